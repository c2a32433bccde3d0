/*
 * Builds the exchange line-up from a server map or the stored file and looks offers up by number.
 * writeFile stores a new answer and posts the update event; it does not touch records already
 * built, so readers build a new one with createWithFile. Each offer is a child node of the
 * line-up, and m_lineUp indexes the same nodes by key. The two must change together, as the index
 * holds plain pointers.
 */
#include "gacha/data/RecycleTrade.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <charconv>

RecycleTradeData* RecycleTradeData::create(const VariantMap& map)
{
    auto* record = new RecycleTradeData();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool RecycleTradeData::init(const VariantMap& map)
{
    // An empty map is refused before the node is set up, so setRecycleTrade skips offers without
    // data.
    if (map.empty() || !engine::Node::init())
        return false;
    m_uId = ServerResponse::getIVal(map, "u_id", 0);
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    m_start = ServerResponse::getIVal(map, "start", 0);
    m_end = ServerResponse::getIVal(map, "end", 0);
    m_price = ServerResponse::getIVal(map, "price", 0);
    m_checkStr = ServerResponse::getString(map, "check_str", "");
    m_viewPriority = static_cast<std::int16_t>(ServerResponse::getIVal(map, "view_priority", 0));
    m_stock = static_cast<std::int16_t>(ServerResponse::getIVal(map, "stock", 0));
    m_userStock = static_cast<std::int16_t>(ServerResponse::getIVal(map, "user_stock", 0));
    return true;
}

RecycleTrade* RecycleTrade::createWithFile()
{
    return create(FileAsync::getInstance()->readValueMap(kFileName, true));
}

RecycleTrade* RecycleTrade::create(const VariantMap& map)
{
    auto* record = new RecycleTrade();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool RecycleTrade::init(const VariantMap& map)
{
    // Unlike a single offer, the line-up does not refuse an empty map.
    if (!engine::Node::init())
        return false;
    const VariantMap setting = ServerResponse::getMap(map, "setting");
    m_cautionTitle = ServerResponse::getString(setting, "caution_title", "");
    m_cautionMsg = ServerResponse::getString(setting, "caution_msg", "");
    m_bannerId = ServerResponse::getString(setting, "banner_id", "");
    setRecycleTrade(ServerResponse::getMap(map, "contents"));
    return true;
}

void RecycleTrade::writeFile(const VariantMap& map)
{
    // The answer then carries no line-up to keep; writing it would replace the stored copy.
    if (map.contains("chk_ok"))
        return;
    FileAsync::getInstance()->writeValueMap(kFileName, map, true);
    // Posted after the write call, since listeners react by reading the stored file again.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUpdateEvent);
}

void RecycleTrade::setRecycleTrade(const VariantMap& contents)
{
    // The old offers must go first: the duplicate test below would otherwise keep an old offer and
    // drop the new one with the same key.
    removeAllRecycleTradeChildren();
    for (const auto& [key, value] : contents) {
        const VariantMap* entry = value.getMapIf();
        std::int32_t number = 0;
        const char* end = key.data() + key.size();
        // The whole key must be a number that fits 32 bits, so "12a" is skipped. Different texts
        // can mean the same number: of "7" and "07", the first one met is kept and the other left
        // out.
        const auto [last, error] = std::from_chars(key.data(), end, number);
        // A key that is no whole number would file the offer under 0 and
        // hide another one.
        if (!entry || key.empty() || error != std::errc() || last != end || m_lineUp.contains(number))
            continue;
        RecycleTradeData* record = RecycleTradeData::create(*entry);
        if (!record)
            continue;
        // Being a child keeps the record alive; the map entry alone would not hold it.
        addChild(record);
        m_lineUp[number] = record;
    }
}

void RecycleTrade::removeAllRecycleTradeChildren()
{
    // Leaving the parent can free the record, so the pointers in m_lineUp may not be used between
    // this loop and the clear.
    for (const auto& [key, record] : m_lineUp)
        record->removeFromParent();
    m_lineUp.clear();
}

// The pointer is owned by the line-up and is good only while the offer stays its child;
// setRecycleTrade and removeAllRecycleTradeChildren end that.
RecycleTradeData* RecycleTrade::getRecycleTradeData(std::int32_t key) const
{
    const auto found = m_lineUp.find(key);
    return found == m_lineUp.end() ? nullptr : found->second;
}
