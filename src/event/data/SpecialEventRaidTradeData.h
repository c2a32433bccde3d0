#pragma once

// The event-point trade: the player's counts per trade line ("USERTD.plist"),
// the trade lines with their stock and price levels ("MSERTD.plist",
// "trade_data" as "stock:price" pairs joined by ","), combined into what a
// line offers the player now, as one list or by trade kind; and whether the
// last trade's reward went to the present box ("USERTPD.plist").
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class UserSpecialEventRaidTradeDataBase final : public engine::Ref {
public:
    static UserSpecialEventRaidTradeDataBase* create(const VariantMap& map);

    std::uint8_t getTradeKind() const { return m_tradeKind; }
    std::int32_t getId() const { return m_id; }
    std::uint8_t getCnt() const { return m_cnt; }
    std::uint8_t getLv() const { return m_lv; }

private:
    UserSpecialEventRaidTradeDataBase() = default;
    bool init(const VariantMap& map);

    std::uint8_t m_tradeKind { 0 };
    std::int32_t m_id { 0 };
    std::uint8_t m_cnt { 0 };
    std::uint8_t m_lv { 0 };
};

using UserSpecialEventRaidTradeList = std::vector<engine::RefPtr<UserSpecialEventRaidTradeDataBase>>;

class UserSpecialEventRaidTradeData final : public engine::Ref {
public:
    static constexpr const char* kFile = "USERTD.plist";
    static constexpr const char* kPresentFile = "USERTPD.plist";

    static UserSpecialEventRaidTradeData* create();

    UserSpecialEventRaidTradeList getUserTradeData() const { return m_trades; }
    UserSpecialEventRaidTradeDataBase* getData(std::int32_t id) const;

    static bool writeData(const VariantMap& map);
    static bool writePresentData(std::uint8_t flag);
    // 0 when never written.
    static std::uint8_t readPresentData();

private:
    UserSpecialEventRaidTradeData() = default;
    bool init();

    UserSpecialEventRaidTradeList m_trades;
};

class MasterSpecialEventRaidTradeDataBase final : public engine::Ref {
public:
    // (stock, price) of one level.
    using Level = std::pair<std::int32_t, std::int32_t>;

    static MasterSpecialEventRaidTradeDataBase* create(const VariantMap& map, const UserSpecialEventRaidTradeData* user);

    std::int32_t getSpecialEventTradeId() const { return m_tradeId; }
    std::int32_t getSortId() const { return m_sortId; }
    std::uint8_t getTradeKind() const { return m_tradeKind; }
    // What is left at the player's level (never below 0); a level past the
    // line's last has none left and price 0.
    std::uint8_t getStock() const { return m_stock; }
    std::int32_t getPrice() const { return m_price; }
    std::vector<Level> getTradeData() const { return m_levels; }
    std::uint8_t getLv() const { return m_lv; }
    RewardModel getRewardData() const { return m_reward; }
    // A later level is left, or stock at this one.
    bool isStock() const;

    // The levels of a "trade_data" text, one per piece; a part that is no
    // decimal reads 0, so later levels keep their places.
    static std::vector<Level> parseTradeData(const std::string& text);

private:
    MasterSpecialEventRaidTradeDataBase() = default;
    bool init(const VariantMap& map, const UserSpecialEventRaidTradeData* user);

    std::int32_t m_tradeId { 0 };
    std::int32_t m_sortId { 0 };
    std::uint8_t m_tradeKind { 0 };
    std::uint8_t m_stock { 0 };
    std::int32_t m_price { 0 };
    std::vector<Level> m_levels;
    std::uint8_t m_lv { 0 };
    RewardModel m_reward;
};

using MasterSpecialEventRaidTradeList = std::vector<engine::RefPtr<MasterSpecialEventRaidTradeDataBase>>;

class MasterSpecialEventRaidTradeData final : public engine::Ref {
public:
    static constexpr const char* kFile = "MSERTD.plist";
    // List: the lines with stock, by sort id then price (highest first);
    // ByTradeKind: every line under its trade kind, by sort id.
    enum class DataKind : std::uint8_t { List = 0, ByTradeKind = 1 };

    static MasterSpecialEventRaidTradeData* create(const UserSpecialEventRaidTradeData* user, DataKind kind);

    // Lines (List) or trade kinds (ByTradeKind).
    std::size_t getSize() const;
    // Lines of the kind (ByTradeKind); 0 for List.
    std::size_t getSize(std::uint8_t tradeKind) const;
    // The whole list (List, whatever the kind) or the kind's lines.
    MasterSpecialEventRaidTradeList getData(std::uint8_t tradeKind) const;
    // Null past the end.
    MasterSpecialEventRaidTradeDataBase* getData(std::uint8_t tradeKind, std::size_t index) const;
    void pointDescSort();
    void sortIdAscSort();

    static bool writeData(const VariantMap& map);

private:
    MasterSpecialEventRaidTradeData() = default;
    bool init(const UserSpecialEventRaidTradeData* user, DataKind kind);
    template <typename Order> void sortEach(Order order);

    DataKind m_kind { DataKind::List };
    MasterSpecialEventRaidTradeList m_list;
    std::map<std::uint8_t, MasterSpecialEventRaidTradeList> m_byKind;
};
