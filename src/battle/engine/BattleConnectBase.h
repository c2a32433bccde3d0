#pragma once

// The transport under the battle message channel (BattleConnect): the
// time-key clock, the receive queue processed one time key per frame, and
// the host's reply functions, one key per frame. This is the bare base
// connection (every send does nothing); the single-play and multi-play
// connections derive from it and send through the virtual operations.
//
// Threads: socket handlers may call setCallbackQueue from another thread;
// the receive queue's mutex guards it. Everything else, the frame step
// included, runs on the main thread.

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
    using Queued = std::function<void()>;
    // True when it is done and may go.
    using ReplyFunc = std::function<bool()>;

    enum class Kind : std::uint8_t { Base = 0, Single = 1, Multi = 2 };

    // The bare base connection; nullptr when it cannot be initialised.
    static BattleConnectBase* create(BattleRoom* room);
    // Keeps the room; time 0, both queues empty.
    virtual bool init(BattleRoom* room);
    using engine::Node::init;

    virtual Kind getKind() const { return Kind::Base; }
    // Starts the frame step.
    virtual void connect(engine::Node* parent);
    virtual void disConnect(engine::Node*) { }
    virtual void emitAll(const std::string&, const VariantMap&) { }
    virtual void emitBroadcast(const std::string&, const VariantMap&) { }
    virtual void emitIndividual(const std::string&, const VariantMap&, std::uint32_t) { }
    virtual void emitEvent(const std::string&, const VariantMap&) { }
    BattleRoom* getRoomData() const { return m_room.get(); }

    // "%d" of the unsigned seconds × 10000 since init.
    std::string getTimeKey() const;
    // Appended to the callables of that key, in arrival order.
    void setCallbackQueue(const std::string& timeKey, Queued callable);
    // Sequence 0 for a new key, else one past the key's last (8-bit).
    void setReplyFunc(const std::string& key, ReplyFunc func);
    void clearReplyFunc() { m_replyFuncs.clear(); }
    // {"bc4": "onConnect"} to the channel's receive path.
    void callbackOnConnect();

    // The time, then every callable of the smallest receive key, then the
    // functions of the first reply key (those done go).
    void update(float dt) override;

    std::size_t getReceiveKeyCount();
    std::size_t getReplyKeyCount() const { return m_replyFuncs.size(); }

protected:
    BattleConnectBase() = default;
    ~BattleConnectBase() override;

private:
    std::map<std::string, std::vector<Queued>, BattleTimeKeyLess> m_receiveQueue;
    std::mutex m_receiveMutex;
    float m_time { 0.0f };
    std::map<std::string, std::map<std::uint8_t, ReplyFunc>, BattleTimeKeyLess> m_replyFuncs;
    engine::RefPtr<BattleRoom> m_room;
};
