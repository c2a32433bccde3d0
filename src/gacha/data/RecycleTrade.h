#pragma once

// The recycle exchange line-up ("ReTrDa.plist", a row of simple_table): the
// caution box and banner of the exchange page and the offers, each a reward
// for recycle points, optionally within a period and with a limit. Readers
// build a fresh record from the stored file and keep it as a child while
// they need it; every stored change posts kUpdateEvent.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class RecycleTradeData final : public engine::Node {
public:
    // None for an empty map.
    static RecycleTradeData* create(const VariantMap& map);

    std::int32_t getUId() const { return m_uId; }
    void setUId(std::int32_t id) { m_uId = id; }
    RewardModel getRewardModel() const { return m_reward; }
    void setRewardModel(const RewardModel& reward) { m_reward = reward; }
    std::int32_t getStart() const { return m_start; }
    void setStart(std::int32_t start) { m_start = start; }
    std::int32_t getEnd() const { return m_end; }
    void setEnd(std::int32_t end) { m_end = end; }
    std::int32_t getPrice() const { return m_price; }
    void setPrice(std::int32_t price) { m_price = price; }
    std::int16_t getViewPriority() const { return m_viewPriority; }
    void setViewPriority(std::int16_t priority) { m_viewPriority = priority; }
    std::int16_t getStock() const { return m_stock; }
    void setStock(std::int16_t stock) { m_stock = stock; }
    std::int16_t getUserStock() const { return m_userStock; }
    void setUserStock(std::int16_t stock) { m_userStock = stock; }
    const std::string& getCheckStr() const { return m_checkStr; }
    void setCheckStr(const std::string& checkStr) { m_checkStr = checkStr; }

private:
    RecycleTradeData() = default;
    const char* getDumpKind() const override { return "RecycleTradeData"; }
    using engine::Node::init;
    bool init(const VariantMap& map);

    std::int32_t m_uId { 0 };
    RewardModel m_reward;
    std::int32_t m_start { 0 };
    std::int32_t m_end { 0 };
    std::int32_t m_price { 0 };
    std::int16_t m_viewPriority { 0 };
    std::int16_t m_stock { 0 };
    std::int16_t m_userStock { 0 };
    std::string m_checkStr;
};

class RecycleTrade final : public engine::Node {
public:
    static constexpr const char* kFileName = "ReTrDa.plist";
    static constexpr const char* kUpdateEvent = "updateModelRecycleTradeData";

    static RecycleTrade* createWithFile();
    static RecycleTrade* create(const VariantMap& map);
    // Stores the line-up and posts kUpdateEvent, unless the map holds
    // "chk_ok" (the stored copy is current).
    static void writeFile(const VariantMap& map);

    // Replaces the line-up by the contents' map entries, under their keys'
    // decimal values; other entries are left out.
    void setRecycleTrade(const VariantMap& contents);
    void removeAllRecycleTradeChildren();
    // None when no offer has the key.
    RecycleTradeData* getRecycleTradeData(std::int32_t key) const;
    const std::map<std::int32_t, RecycleTradeData*>& getRecycleTradeMap() const { return m_lineUp; }

    const std::string& getCheckStr() const { return m_checkStr; }
    void setCheckStr(const std::string& checkStr) { m_checkStr = checkStr; }
    const std::string& getBannerId() const { return m_bannerId; }
    void setBannerId(const std::string& bannerId) { m_bannerId = bannerId; }
    const std::string& getCautionMsg() const { return m_cautionMsg; }
    void setCautionMsg(const std::string& message) { m_cautionMsg = message; }
    const std::string& getCautionTitle() const { return m_cautionTitle; }
    void setCautionTitle(const std::string& title) { m_cautionTitle = title; }

private:
    RecycleTrade() = default;
    const char* getDumpKind() const override { return "RecycleTrade"; }
    using engine::Node::init;
    bool init(const VariantMap& map);

    std::string m_checkStr;
    std::string m_bannerId;
    std::string m_cautionMsg;
    std::string m_cautionTitle;
    std::map<std::int32_t, RecycleTradeData*> m_lineUp; // children
};
