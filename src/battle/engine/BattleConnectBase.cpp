/*
 * Moves received messages from whatever thread brought them to the battle's main thread. Socket
 * handlers and looped-back sends put callables into a receive queue sorted by time key, under a
 * mutex, and the frame step takes out one key and runs its callables into the channel. After that
 * it asks the reply functions of the earliest key whether they are done and drops those that are.
 * The clock that yields the time keys advances in the same step, so nothing moves before connect
 * has started it.
 */
#include "battle/engine/BattleConnectBase.h"

#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattleConnectSingle.h"
#include "battle/engine/BattleRoom.h"

#include <cstdio>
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
    char text[16];
    // At 1.5 seconds the key is "15000". The text is not padded, so plain string order would put
    // "9000" behind it; the queues need BattleTimeKeyLess for that reason.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<unsigned>(static_cast<double>(m_time) * 10000.0)));
    return text;
}

void BattleConnectBase::setCallbackQueue(const std::string& timeKey, Queued callback)
{
    const std::lock_guard<std::mutex> lock(m_receiveMutex);
    m_receiveQueue[timeKey].push_back(std::move(callback));
}

void BattleConnectBase::queueReceive(const std::string& timeKey, const VariantMap& payload)
{
    // The payload is captured by value because the delivery runs in a later frame, when the
    // caller's map may be gone.
    setCallbackQueue(timeKey, [payload] { BattleConnect::getInstance()->callbackReceiveSocket(payload); });
}

void BattleConnectBase::setReplyFunc(const std::string& key, ReplyFunc callback)
{
    auto& functions = m_replyFuncs[key];
    // Counts on from the highest sequence still present, so with 0 and 2 left the next one is 3
    // and the functions keep the order in which they were set.
    const std::uint8_t sequence = functions.empty() ? 0 : static_cast<std::uint8_t>(functions.rbegin()->first + 1);
    functions[sequence] = std::move(callback);
}

void BattleConnectBase::clearReplyFunc()
{
    m_replyFuncs.clear();
}

void BattleConnectBase::clearReplyFuncThrough(const std::string& through)
{
    // With keys "100", "200" and "300", passing "200" leaves "300". The given key need not be in
    // the map.
    m_replyFuncs.erase(m_replyFuncs.begin(), m_replyFuncs.upper_bound(through));
}

void BattleConnectBase::callbackOnConnect()
{
    BattleConnect::getInstance()->callbackReceiveSocket(VariantMap { { BattleConnect::OnMethodName, "onConnect" } });
}

VariantMap BattleConnectBase::getConsumeItemArgs(std::uint32_t itemId)
{
    return VariantMap { { "item_id", std::to_string(static_cast<std::int32_t>(itemId)) } };
}

void BattleConnectBase::update(float dt)
{
    m_time += dt;
    // A delivered message may end the battle or replace this connection.
    const engine::RefPtr<BattleConnectBase> self(this);
    std::vector<Queued> callbacks;
    {
        // The callables are moved out and run after the lock is released, since a delivery may
        // queue again and would block on the same mutex. What it queues waits for a later frame
        // step, even under the same key.
        const std::lock_guard<std::mutex> lock(m_receiveMutex);
        if (!m_receiveQueue.empty()) {
            callbacks = std::move(m_receiveQueue.begin()->second);
            m_receiveQueue.erase(m_receiveQueue.begin());
        }
    }
    for (const Queued& callback : callbacks)
        if (callback)
            callback();

    if (m_replyFuncs.empty())
        return;
    const std::string key = m_replyFuncs.begin()->first;
    // Run from a copy: a reply function's send may add or clear entries.
    const auto functions = m_replyFuncs.begin()->second;
    for (const auto& [sequence, function] : functions) {
        // An empty function counts as done and is dropped.
        if (function && !function())
            continue;
        // Looked up anew after each call, because the function may have cleared the key; an
        // iterator kept from before would then be invalid.
        const auto found = m_replyFuncs.find(key);
        if (found == m_replyFuncs.end())
            continue;
        found->second.erase(sequence);
        if (found->second.empty())
            m_replyFuncs.erase(found);
    }
}
