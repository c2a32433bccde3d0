#include "battle/engine/BattleConnectBase.h"

#include "battle/engine/BattleConnect.h"

#include <cstdio>
#include <utility>

BattleConnectBase::~BattleConnectBase() = default;

BattleConnectBase* BattleConnectBase::create(BattleRoom* room)
{
    auto* connection = new BattleConnectBase();
    return engine::autoreleaseIfInitialised(connection, connection->init(room));
}

bool BattleConnectBase::init(BattleRoom* room)
{
    if (!engine::Node::init())
        return false;
    m_room = room;
    m_time = 0.0f;
    {
        const std::lock_guard<std::mutex> lock(m_receiveMutex);
        m_receiveQueue.clear();
    }
    m_replyFuncs.clear();
    return true;
}

void BattleConnectBase::connect(engine::Node*) { scheduleUpdate(); }

std::string BattleConnectBase::getTimeKey() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<unsigned>(m_time * 10000.0)));
    return text;
}

void BattleConnectBase::setCallbackQueue(const std::string& timeKey, Queued callable)
{
    const std::lock_guard<std::mutex> lock(m_receiveMutex);
    m_receiveQueue[timeKey].push_back(std::move(callable));
}

void BattleConnectBase::setReplyFunc(const std::string& key, ReplyFunc func)
{
    auto& funcs = m_replyFuncs[key];
    const auto sequence = funcs.empty() ? std::uint8_t { 0 } : static_cast<std::uint8_t>(funcs.rbegin()->first + 1);
    funcs[sequence] = std::move(func);
}

void BattleConnectBase::callbackOnConnect()
{
    BattleConnect::getInstance()->callbackReceiveSocket(VariantMap { { BattleConnect::OnMethodName, "onConnect" } });
}

std::size_t BattleConnectBase::getReceiveKeyCount()
{
    const std::lock_guard<std::mutex> lock(m_receiveMutex);
    return m_receiveQueue.size();
}

void BattleConnectBase::update(float dt)
{
    m_time += dt;
    // Kept alive: a delivered message may end the battle and this node.
    const engine::RefPtr<BattleConnectBase> keep(this);
    std::vector<Queued> callables;
    {
        const std::lock_guard<std::mutex> lock(m_receiveMutex);
        if (!m_receiveQueue.empty()) {
            callables = std::move(m_receiveQueue.begin()->second);
            m_receiveQueue.erase(m_receiveQueue.begin());
        }
    }
    for (const Queued& callable : callables)
        if (callable)
            callable();

    if (m_replyFuncs.empty())
        return;
    const std::string key = m_replyFuncs.begin()->first;
    // A copy: a function may send, and a send may clear the functions.
    const std::map<std::uint8_t, ReplyFunc> funcs = m_replyFuncs.begin()->second;
    std::vector<std::uint8_t> done;
    for (const auto& [sequence, func] : funcs)
        if (func && func())
            done.push_back(sequence);
    const auto entry = m_replyFuncs.find(key);
    if (entry == m_replyFuncs.end())
        return;
    for (const std::uint8_t sequence : done)
        entry->second.erase(sequence);
    if (entry->second.empty())
        m_replyFuncs.erase(entry);
}
