#include "battle/engine/BattleConnectBase.h"

#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattleConnectSingle.h"
#include "battle/engine/BattlePeers.h"
#include "battle/engine/BattleRoom.h"

#include <utility>

BattleConnectBase* BattleConnectBase::create(BattleRoom* room)
{
    if (!room) {
        auto* connection = new BattleConnectBase();
        return engine::autoreleaseIfInitialised(connection, connection->init(nullptr));
    }
    // A room turned single play stays so, a raid that others may still join too.
    if (room->isSinglePlay() || room->getToSinglePlay())
        return BattleConnectSingle::create(room);
    return BattleConnectMulti::create(room);
}

bool BattleConnectBase::init(BattleRoom* room)
{
    if (!Node::init())
        return false;
    m_room = room;
    m_time = 0;
    {
        const std::lock_guard<std::mutex> lock(m_receiveMutex);
        m_receiveQueue.clear();
    }
    m_replyFuncs.clear();
    return true;
}

void BattleConnectBase::connect(engine::Node* /*parent*/)
{
    scheduleUpdate();
}

std::string BattleConnectBase::getTimeKey() const
{
    const auto ticks = static_cast<std::uint32_t>(static_cast<double>(m_time) * 10000.0);
    return std::to_string(static_cast<std::int32_t>(ticks));
}

void BattleConnectBase::setCallbackQueue(const std::string& timeKey, const std::function<void()>& callback)
{
    const std::lock_guard<std::mutex> lock(m_receiveMutex);
    m_receiveQueue[timeKey].push_back(callback);
}

void BattleConnectBase::queueReceive(const std::string& timeKey, const VariantMap& payload)
{
    setCallbackQueue(timeKey, [payload] { BattleConnect::getInstance()->callbackReceiveSocket(payload); });
}

void BattleConnectBase::setReplyFunc(const std::string& key, const std::function<bool()>& callback)
{
    auto& functions = m_replyFuncs[key];
    const std::uint8_t sequence = functions.empty() ? 0 : static_cast<std::uint8_t>(functions.rbegin()->first + 1);
    functions[sequence] = callback;
}

void BattleConnectBase::clearReplyFunc()
{
    m_replyFuncs.clear();
}

void BattleConnectBase::callbackOnConnect()
{
    BattleConnect::getInstance()->callbackReceiveSocket(VariantMap { { "bc4", "onConnect" } });
}

VariantMap BattleConnectBase::getConsumeItemArgs(std::uint32_t itemId)
{
    return VariantMap { { "item_id", std::to_string(static_cast<std::int32_t>(itemId)) } };
}

std::size_t BattleConnectBase::getReceiveKeyCount()
{
    const std::lock_guard<std::mutex> lock(m_receiveMutex);
    return m_receiveQueue.size();
}

void BattleConnectBase::update(float dt)
{
    m_time += dt;
    // A delivered message may replace this connection (single play).
    engine::RefPtr<BattleConnectBase> self(this);
    std::vector<std::function<void()>> callbacks;
    {
        const std::lock_guard<std::mutex> lock(m_receiveMutex);
        if (!m_receiveQueue.empty()) {
            callbacks = std::move(m_receiveQueue.begin()->second);
            m_receiveQueue.erase(m_receiveQueue.begin());
        }
    }
    for (const auto& callback : callbacks)
        callback();

    if (m_replyFuncs.empty())
        return;
    const std::string key = m_replyFuncs.begin()->first;
    // Run from a copy: a reply function's send may add or clear entries.
    const auto functions = m_replyFuncs.begin()->second;
    for (const auto& [sequence, function] : functions) {
        if (!function())
            continue;
        const auto found = m_replyFuncs.find(key);
        if (found == m_replyFuncs.end())
            continue;
        found->second.erase(sequence);
        if (found->second.empty())
            m_replyFuncs.erase(found);
    }
}
