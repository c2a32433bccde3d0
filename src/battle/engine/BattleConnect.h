#pragma once

// The channel of every message between the clients of a quest battle.
// Battle code sends by emitting on filter 1 of the battle bus; the channel
// wraps the payload in the battle envelope and hands it to the current
// connection. The room's host is the single author of the timeline: a guest
// sends its game messages to the host, the host stamps them with its own
// time key, broadcasts a notice, waits until every entrant (itself
// included) has acknowledged it and only then broadcasts the full message,
// which every client, the host too, applies when it arrives. Room commands
// (the direct list) go straight to the real-time host. Received messages
// come back from the connection's queue and are emitted on the bus under
// their event's name, to the filters of their on method.
//
// A guest's message reaches the host with the sender's "avatar_id"; the
// host relays it only when that avatar owns the subject the message acts
// for, and counts acknowledgements only from entrants of the room; the
// seed of a relayed message is drawn afresh by the host.
//
// Threads: main thread only (the connection queues what its socket
// receives and calls callbackReceiveSocket from its frame step).

#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleRoom.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class BattleCharacter;
class MyListener;
class BattleUsefulItemManager;

// One host message waiting for acknowledgements.
struct BattleConnectReplyData {
    // Decimal avatar ids in arrival order, no repeats.
    std::vector<std::string> replies;
    VariantMap message;
    VariantMap notice;
    std::uint8_t retry { 0 };
};

class BattleConnect final {
public:
    // Envelope keys.
    static constexpr const char* RoomName = "room_name";
    static constexpr const char* TimeKey = "bc2";
    static constexpr const char* EmitMethodName = "bc3";
    static constexpr const char* OnMethodName = "bc4";
    static constexpr const char* SendAvatarId = "bc5";
    static constexpr const char* ChildEventFlg = "bc6";
    static constexpr const char* ReplyRequireFlg = "bc7";
    static constexpr const char* ReplyFlg = "bc8";
    static constexpr const char* ReplyEventKey = "bc9";
    static constexpr const char* Snapshot = "bc10";
    // The host repeats an unanswered notice after this many runs.
    static constexpr std::uint8_t kNoticeRepeatRuns = 30;

    using Factory = std::function<BattleConnectBase*(BattleRoom* room)>;
    using QuestStartCheck = std::function<bool()>;
    // A message of the room's common timeline (host-stamped, applied by every
    // client alike), as received, with its event, just before its delivery.
    using TimelineObserver = std::function<void(const std::string& eventName, const VariantMap& message)>;

    static BattleConnect* getInstance();
    static void delInstance();
    // Makes channel (nullptr for none) the current one and answers the one
    // it replaces, so that one process can hold several clients' battles.
    static BattleConnect* exchangeInstance(BattleConnect* channel);
    bool init();

    // Keeps world and controller; without a connection makes one for the
    // room (by the factory), adds it under the controller and listens on
    // filter 1 for every event it can send.
    void createConnect(BattleRoom* room, BattleCharacter* world, engine::Node* controller);
    // Replaces the connection and its listeners (the battle turned single play).
    void recreateConnect(BattleRoom* room, BattleCharacter* world, engine::Node* controller);
    void disConnect();
    void callbackEmitConnect();
    // The send path of a bus event of filter 1 ("bel__1" names it).
    void callbackEmitEvent(VariantMap payload);
    // The receive path of one message.
    void callbackReceiveSocket(const VariantMap& payload);
    // The on methods, for the socket handlers.
    std::vector<std::string> getOnMethodNamePair() const;
    // Spends the manager's revive item (or its points when it has none) on
    // the server through the connection; on success the manager spends it
    // too and the avatar revives on every client ("ConnectReviveAvatar").
    // onRefused runs when nothing was spent.
    void connectConsumeRevive(BattleUsefulItemManager* items, std::uint32_t avatarId, std::function<void()> onRefused);

    // How connections are made; BattleConnectBase::create by default.
    void setConnectFactory(Factory factory) { m_factory = std::move(factory); }
    // The section controller answers whether the quest has started; until it
    // says so only the pre-quest events are delivered.
    void setQuestStartCheck(QuestStartCheck check) { m_questStartCheck = std::move(check); }
    // One observer; a second one chains the first (getTimelineObserver).
    void setTimelineObserver(TimelineObserver observer) { m_timelineObserver = std::move(observer); }
    const TimelineObserver& getTimelineObserver() const { return m_timelineObserver; }

    BattleConnectBase* getConnect() const { return m_connect.get(); }
    const std::map<std::string, BattleConnectReplyData, BattleTimeKeyLess>& getReplyData() const
    {
        return m_replyData;
    }
    std::string getEmitMethod(const std::string& eventName) const;
    std::string getOnMethod(const std::string& emitMethod) const;

    BattleConnect(const BattleConnect&) = delete;
    BattleConnect& operator=(const BattleConnect&) = delete;

private:
    BattleConnect() = default;

    BattleRoom* getRoom() const;
    bool isQuestStart() const { return m_questStartCheck && m_questStartCheck(); }
    void sendAsHost(VariantMap payload);
    bool runReply(const std::string& replyKey);
    // Whether the sender of a guest's message may act for what it names.
    bool isOwnedBySender(const std::string& eventName, const VariantMap& payload) const;

    engine::RefPtr<BattleConnectBase> m_connect;
    engine::Node* m_controller { nullptr };
    BattleCharacter* m_world { nullptr };
    std::vector<engine::RefPtr<MyListener>> m_listeners;
    std::map<std::string, std::string> m_emitMethods;
    std::map<std::string, std::string> m_onMethods;
    std::map<std::string, std::uint16_t> m_deliveryMasks;
    std::set<std::string> m_preQuestEvents;
    std::set<std::string> m_directEvents;
    std::map<std::string, BattleConnectReplyData, BattleTimeKeyLess> m_replyData;
    std::map<std::string, std::uint32_t, BattleTimeKeyLess> m_counters;
    std::map<std::string, std::vector<std::string>> m_onEvents;
    Factory m_factory;
    QuestStartCheck m_questStartCheck;
    TimelineObserver m_timelineObserver;
};
