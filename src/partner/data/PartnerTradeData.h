#pragma once

// The partner exchange: its catalogue of offers (PartnerTradeMasterData,
// built from the stored "PTMDa.plist" each time an exchange screen opens)
// and the player's exchange counters with the last exchange's reward
// (UserPartnerTrade).
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"
#include "reward/data/RewardModel.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <vector>

class PartnerTradeMasterDataBase final : public engine::Node {
public:
    // Null when it cannot be made.
    static PartnerTradeMasterDataBase* create(const VariantMap& map);

    // Missing numbers read 0, missing dates 0 (no period).
    virtual bool init(const VariantMap& map);
    virtual std::uint32_t getPartnerTradeId() const { return m_id; }
    virtual std::uint32_t getSortId() const { return m_sortId; }
    virtual std::uint8_t getTradeKind() const { return m_kind; }
    virtual std::uint8_t getTradeLimit() const { return m_limit; }
    virtual RewardModel getRewardModelData() const { return m_reward; }
    // 0: without limit.
    virtual std::uint8_t getStock() const { return m_stock; }
    virtual std::uint8_t getPresentStock() const { return m_presentStock; }
    virtual std::uint32_t getPrice() const { return m_price; }
    virtual std::uint32_t getPresentPrice() const { return m_presentPrice; }
    // Unix seconds.
    virtual std::int32_t getStartDate() const { return m_start; }
    virtual std::int32_t getEndDate() const { return m_end; }

private:
    PartnerTradeMasterDataBase() = default;
    using engine::Node::init;
    std::uint32_t m_id { 0 };
    std::uint32_t m_sortId { 0 };
    std::uint8_t m_kind { 0 };
    std::uint8_t m_limit { 0 };
    RewardModel m_reward;
    std::uint8_t m_stock { 0 };
    std::uint8_t m_presentStock { 0 };
    std::uint32_t m_price { 0 };
    std::uint32_t m_presentPrice { 0 };
    std::int32_t m_start { 0 };
    std::int32_t m_end { 0 };
};

class PartnerTradeMasterData final : public engine::Node {
public:
    static constexpr const char* kFile = "PTMDa.plist";
    using Offers = std::vector<PartnerTradeMasterDataBase*>;

    // The catalogue of the stored map: its entries in the order of their
    // keys (decimal positions; others are left out), each kind's offers by
    // ascending sort id. The offers are its children.
    static PartnerTradeMasterData* create();
    bool init() override;

    // Stores the answer's map whole; true when stored.
    static bool writeData(const VariantMap& map);
    // Empty when nothing is stored.
    static VariantMap readData();

    // The kind's offers whose period holds now, in order.
    Offers getPartnerTradeMasterData(std::uint8_t kind) const;
    // The row of that list; null past its end.
    PartnerTradeMasterDataBase* getPartnerTradeMasterData(std::uint8_t kind, std::size_t row) const;
    // Every kind, unfiltered.
    std::map<std::uint8_t, Offers> getPartnerTradeMasterData() const { return m_kinds; }
    // Some time-limited offer is in its period now.
    bool isLimitOpen() const;

private:
    PartnerTradeMasterData() = default;
    std::map<std::uint8_t, Offers> m_kinds;
};

class UserPartnerTrade final : public GuildSingleton<UserPartnerTrade> {
public:
    struct CntData {
        std::int32_t cnt { 0 };
        std::int32_t present_cnt { 0 };
    };
    // Offer kind, then the offer's id, whole: ids that differ only above
    // their low byte are different offers.
    using Counters = std::map<std::uint8_t, std::map<std::uint32_t, CntData>>;

    static constexpr const char* kAnswerKey = "user_partner_trade_data";

    // Empties the counters, then each entry's "trade_kind", "id", "cnt" and
    // "present_cnt" (0 when absent) set that offer's counts; a later entry
    // for an offer replaces an earlier one. Entries that are no map are left
    // out.
    void setAllData(const VariantMap& map);
    // 0 and 0 for an offer without counters.
    CntData getCnt(std::uint8_t kind, std::uint32_t id) const;

    virtual RewardModel getRewardData() const { return m_reward; }
    virtual void setRewardData(const RewardModel& reward) { m_reward = reward; }
    virtual ~UserPartnerTrade() = default;

private:
    friend class GuildSingleton<UserPartnerTrade>;
    UserPartnerTrade() = default;
    Counters m_counters;
    RewardModel m_reward;
};
