#pragma once

// The transport under the battle message channel (BattleConnect): the
// time-key clock, the receive queue and the host's reply functions, and the
// sends, which the kinds below implement (BattleConnectMulti over the
// battleMain socket, BattleConnectSingle looped back). The bare base (no
// room) accepts every send and does nothing with it.
//
// The frame step delivers at most one time key of received messages and runs
// the first key of reply functions; a reply function that is not done holds
// back every later one. Both queues take their keys in time order
// (BattleTimeKeyLess).
//
// Threads: socket handlers may queue received messages from another thread
// (m_receiveMutex); everything else, the frame step included, runs on the
// main thread.

#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleTimeKey.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class BattleConnectBase : public engine::Node {
public:
    enum class Kind : std::uint8_t { Base = 0, Single = 1, Multi = 2 };

    using Queued = std::function<void()>;
    // True when it is done and may go.
    using ReplyFunc = std::function<bool()>;
    using ReceiveQueue = std::map<std::string, std::vector<Queued>, BattleTimeKeyLess>;
    using ReplyFuncs = std::map<std::string, std::map<std::uint8_t, ReplyFunc>, BattleTimeKeyLess>;
    // What a revive runs once the item is spent, and what a refused one runs.
    using ReviveStep = std::function<void()>;

    // No room: the bare base; a single-play room: BattleConnectSingle; any
    // other: BattleConnectMulti. Null when init fails.
    static BattleConnectBase* create(BattleRoom* room);
    // Keeps the room; time 0, both queues empty.
    virtual bool init(BattleRoom* room);
    using Node::init;

    virtual Kind getKind() const { return Kind::Base; }
    // Starts the frame step.
    virtual void connect(engine::Node* parent);
    virtual void disConnect(engine::Node* /*parent*/) { }
    // To every member of the room, the sender included.
    virtual void emitAll(const std::string& /*emitMethod*/, const VariantMap& /*payload*/) { }
    virtual void emitBroadcast(const std::string& /*emitMethod*/, const VariantMap& /*payload*/) { }
    // To the member whose avatar is avatarId.
    virtual void emitIndividual(const std::string& /*emitMethod*/, const VariantMap& /*payload*/,
        std::uint32_t /*avatarId*/) { }
    // A room command to the real-time host.
    virtual void emitEvent(const std::string& /*emitMethod*/, const VariantMap& /*payload*/) { }
    // Spends the revive item itemId (0: none) on the server; reviveStep runs
    // when it was spent, onRefused when it was not.
    virtual void connectConsumeRevive(
        std::uint32_t /*itemId*/, const ReviveStep& /*reviveStep*/, const ReviveStep& /*onRefused*/) { }
    BattleRoom* getRoomData() const { return m_room.get(); }

    // "%d" of (seconds since init × 10000).
    std::string getTimeKey() const;
    // Appended to the callables of that key, in arrival order.
    void setCallbackQueue(const std::string& timeKey, Queued callback);
    // Under the key with the next sequence number (0 for a new key, 8-bit).
    void setReplyFunc(const std::string& key, ReplyFunc callback);
    void clearReplyFunc();
    // Drops the functions of through and of every key before it.
    void clearReplyFuncThrough(const std::string& through);
    // Delivers "ConnectConnect" through the channel.
    void callbackOnConnect();
    // {"item_id": itemId}.
    static VariantMap getConsumeItemArgs(std::uint32_t itemId);

    // The time, then every callable of the smallest receive key, then the
    // functions of the first reply key (those done go).
    void update(float dt) override;

    std::size_t getReplyKeyCount() const { return m_replyFuncs.size(); }

protected:
    BattleConnectBase() = default;
    // Queues, under the payload's own time key, its delivery to the channel.
    void queueReceive(const std::string& timeKey, const VariantMap& payload);

private:
    ReceiveQueue m_receiveQueue;
    std::mutex m_receiveMutex;
    float m_time { 0 };
    ReplyFuncs m_replyFuncs;
    engine::RefPtr<BattleRoom> m_room;
};
