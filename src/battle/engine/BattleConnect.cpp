/*
 * Carries battle events between the local event bus and the connection. Events from the connect
 * filter reach callbackEmitEvent, which stamps them and sends them out directly, to the host, or
 * through sendAsHost. The host first announces a message with a notice and keeps it in m_replyData
 * until runReply has counted enough acknowledgements. callbackReceiveSocket answers notices,
 * counts acknowledgements, relays guests' events and delivers the rest to the bus. init must fill
 * the method tables before createConnect, which registers a listener for each sendable event.
 */
#include "battle/engine/BattleConnect.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleTimeKey.h"
#include "battle/engine/BattleUsefulItem.h"
#include "battle/data/BattleValueRead.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"

#include <algorithm>
#include <utility>

namespace {

// Null until getInstance builds the channel. callbackReceiveSocket compares it with this to notice
// that a handler has removed or exchanged the channel.
BattleConnect* s_instance = nullptr;

namespace name = BattleEventName;

// One row of the protocol. An empty emit means that callbackEmitEvent cannot send the event, an
// empty on that callbackReceiveSocket never delivers it. The mask adds up filter bits: 134 is 128
// + 4 + 2, so the event goes out under three of them.
struct MethodRow {
    const char* event;
    const char* emit;
    const char* on;
    std::uint16_t mask;
};

// Event, emit method, on method (the socket event receivers get), delivery
// mask. The methods travel between clients and never change.
constexpr MethodRow kMethods[] = {
    { name::ConnectConnect, "connect", "onConnect", 4 },
    { name::ConnectEnterRoom, "enterRoom", "onSocketFinishedEnteringRoom", 134 },
    { name::ConnectEnterRoomOther, "", "onSocketFinishedEnteringRoomOther", 132 },
    { name::ConnectStartQuest, "1", "_1", 4 },
    { name::ConnectEndQuest, "2", "_2", 4 },
    { name::ConnectStartWave, "3", "_3", 4 },
    { name::ConnectEndWave, "3_1", "_3_1", 4 },
    { name::ConnectSectionCheck, "4", "_4", 4 },
    { name::ConnectChangeRequest, "5", "_5", 32 },
    { name::ConnectChangeResponse, "6", "_6", 32 },
    { name::ConnectChangeRun, "7", "_7", 32 },
    { name::ConnectChangeCancel, "8", "_8", 32 },
    { name::ConnectActionAvatar, "9", "_9", 128 },
    { name::ConnectComboEndRequest, "10", "_10", 32 },
    { name::ConnectSummonStart, "11", "_11", 128 },
    { name::ConnectSummonTimeOut, "12", "_12", 128 },
    { name::ConnectSummonEnd, "13", "_13", 4 },
    { name::ConnectVanguardCharge, "14", "_14", 128 },
    { name::ConnectActionEnemy, "15", "_15", 128 },
    { name::ConnectBurstTargetEnemy, "16", "_16", 128 },
    { name::ConnectBurstEnemy, "17", "_17", 128 },
    { name::ConnectBurstWarning, "18", "_18", 128 },
    { name::ConnectBurstDefence, "19", "_19", 132 },
    { name::ConnectReviveAvatar, "20", "_20", 128 },
    { name::ConnectSyncRequest, "21", "_21", 4 },
    { name::ConnectSyncParam, "22", "_22", 128 },
    { name::ConnectSyncComplete, "23", "_23", 128 },
    { name::ConnectSyncPeriodicAll, "24", "_24", 128 },
    { name::ConnectSyncPeriodicAvatar, "25", "_25", 32 },
    { name::ConnectSyncPeriodicEnemy, "26", "_26", 64 },
    { name::ConnectBattlePause, "27", "_27", 4 },
    { name::ConnectBattleResume, "28", "_28", 4 },
    { name::ConnectBattleSpeedChange, "29", "_29", 12 },
    { name::ConnectCandidacyHost, "candidacyHost", "onSocketCandidacyHost", 32 },
    { name::ConnectConfluenceNotice, "confluenceNotice", "onSocketConfluenceNotice", 4 },
    { name::ConnectConfluenceComplete, "confluenceComplete", "onSocketConfluenceComplete", 128 },
    { name::ConnectSetHelpRequest, "setHelpRequest", "onSocketSetHelpRequest", 6 },
    { name::ConnectSetBossHp, "setBossHp", "", 0 },
};

// Events that skip the notice and acknowledgement round: host and guests alike send them with
// emitEvent.
constexpr const char* kDirectEvents[] = { name::ConnectEnterRoom, name::ConnectConfluenceNotice,
    name::ConnectConfluenceComplete, name::ConnectCandidacyHost, name::ConnectSetHelpRequest, name::ConnectSetBossHp };

// Events callbackReceiveSocket accepts while isQuestStart() is false; others are dropped then.
// ConnectStartQuest has to be listed, or the message announcing the start would be dropped too.
constexpr const char* kPreQuestEvents[] = { name::ConnectConnect, name::ConnectEnterRoom, name::ConnectEnterRoomOther,
    name::ConnectStartQuest, name::ConnectEndQuest, name::ConnectStartWave, name::ConnectEndWave,
    name::ConnectSectionCheck, name::ConnectCandidacyHost, name::ConnectSyncRequest, name::ConnectSyncParam,
    name::ConnectSyncComplete, name::ConnectConfluenceNotice, name::ConnectConfluenceComplete,
    name::ConnectBattlePause, name::ConnectBattleResume, name::ConnectBattleSpeedChange,
    name::ConnectSetHelpRequest };

// The key of a host-stamped message's reply function, "<time key>_<counter>":
// its reply key without the emit method in front; empty without one.
std::string replyFunctionKey(const VariantMap& message)
{
    const std::string replyKey = ServerResponse::getString(message, BattleConnect::ReplyEventKey, "");
    const std::string emit = ServerResponse::getString(message, BattleConnect::EmitMethodName, "");
    // The prefix is matched against the known emit method because a method may itself contain an
    // underscore: with "3_1", the key "3_1_500_2" gives "500_2". The size test demands at least
    // one character after the separator and keeps the index below within the string.
    if (emit.empty() || replyKey.size() <= emit.size() + 1 || replyKey.compare(0, emit.size(), emit) != 0
        || replyKey[emit.size()] != '_')
        return {};
    return replyKey.substr(emit.size() + 1);
}

bool isPeriodic(const std::string& event)
{
    return event == name::ConnectSyncPeriodicAll || event == name::ConnectSyncPeriodicAvatar
        || event == name::ConnectSyncPeriodicEnemy;
}

// Only the host decides these: the enemies, the shared state and the
// parameters of a re-synchronisation. A guest's copy is never relayed.
bool isHostAuthored(const std::string& event)
{
    return isPeriodic(event) || event == name::ConnectActionEnemy || event == name::ConnectBurstTargetEnemy
        || event == name::ConnectBurstEnemy || event == name::ConnectSyncParam;
}

enum class Owner : std::uint8_t {
    // The sender's own avatar alone.
    Self,
    // The sender's avatar or its computer-controlled partner (the owner's
    // client decides for it).
    SelfOrNpcPartner,
    // Either avatar of the sender's line: a client also reports its human
    // partner's fall and the changes that follow.
    SelfOrPartner,
};

// Names the payload field that must hold an avatar the sender may act for, and how far that right
// reaches.
struct OwnedField {
    const char* event;
    const char* field;
    Owner owner;
};

// An event may have several rows, and then each must pass: ConnectChangeRun is tested on both the
// sending and the first changing avatar.
constexpr OwnedField kOwnedFields[] = {
    { name::ConnectActionAvatar, "action_avatar_id", Owner::Self },
    { name::ConnectReviveAvatar, "revive_avatar_id", Owner::Self },
    { name::ConnectCandidacyHost, "host_id", Owner::Self },
    { name::ConnectSummonStart, "summon_avatar_id", Owner::SelfOrNpcPartner },
    { name::ConnectSummonTimeOut, "timeout_avatar_id", Owner::SelfOrNpcPartner },
    { name::ConnectVanguardCharge, "subject_id", Owner::SelfOrNpcPartner },
    { name::ConnectBurstWarning, "from_avatar_id", Owner::SelfOrNpcPartner },
    { name::ConnectChangeRequest, "send_avatar_id", Owner::SelfOrPartner },
    { name::ConnectChangeResponse, "send_avatar_id", Owner::SelfOrPartner },
    { name::ConnectChangeCancel, "send_avatar_id", Owner::SelfOrPartner },
    { name::ConnectChangeRun, "send_avatar_id", Owner::SelfOrPartner },
    { name::ConnectChangeRun, "change_avatar_id_1", Owner::SelfOrPartner },
};

} // namespace

BattleConnect* BattleConnect::getInstance()
{
    // Created on first use; after delInstance the next call builds a fresh channel with empty
    // reply data and counters.
    if (s_instance == nullptr) {
        s_instance = new BattleConnect();
        s_instance->init();
    }
    return s_instance;
}

void BattleConnect::delInstance()
{
    BattleConnect* instance = s_instance;
    // Cleared before the delete, so that nothing run by the destructor can reach the dying object
    // through s_instance.
    s_instance = nullptr;
    delete instance;
}

BattleConnect* BattleConnect::exchangeInstance(BattleConnect* channel)
{
    // Nothing is deleted here: the caller receives the previous channel and has to keep or destroy
    // it. Passing null is allowed and makes the next getInstance build a new one.
    BattleConnect* previous = s_instance;
    s_instance = channel;
    return previous;
}

bool BattleConnect::init()
{
    // Emptied first because m_onEvents is filled by push_back; a second init would otherwise list
    // every event twice.
    m_emitMethods.clear();
    m_onMethods.clear();
    m_deliveryMasks.clear();
    m_onEvents.clear();
    for (const MethodRow& row : kMethods) {
        // m_emitMethods is keyed by event but m_onMethods by emit method, so going from event to
        // on method takes two lookups, as in callbackEmitEvent.
        if (row.emit[0] != '\0') {
            m_emitMethods[row.event] = row.emit;
            m_onMethods[row.emit] = row.on;
        }
        // Mask and event list are entered together, so an on method found in m_onEvents also has a
        // mask; callbackReceiveSocket relies on this.
        if (row.on[0] != '\0') {
            m_deliveryMasks[row.on] = row.mask;
            m_onEvents[row.on].push_back(row.event);
        }
    }
    m_preQuestEvents = { std::begin(kPreQuestEvents), std::end(kPreQuestEvents) };
    m_directEvents = { std::begin(kDirectEvents), std::end(kDirectEvents) };
    m_replyData.clear();
    m_counters.clear();
    return true;
}

void BattleConnect::createConnect(BattleRoom* room, BattleCharacter* world, engine::Node* controller)
{
    // Controller and world are replaced even when a connection already exists; connection and
    // listeners are built only once.
    m_controller = controller;
    m_world = world;
    if (m_connect)
        return;
    // A factory, when set, supplies the connection in place of the standard one.
    m_connect = m_factory ? m_factory(room) : BattleConnectBase::create(room);
    if (!m_connect)
        return;
    if (controller != nullptr)
        controller->addChild(m_connect.get());
    MyListener* listener
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterConnect, 0));
    if (listener == nullptr)
        return;
    m_listeners.emplace_back(listener);
    // ConnectConnect opens the connection instead of sending a message, so it gets its own
    // callback and is left out of the loop below. The callbacks capture this, so the listeners
    // must not outlive the channel.
    listener->setCallBack(name::ConnectConnect, [this]() { callbackEmitConnect(); });
    for (const auto& [event, emit] : m_emitMethods)
        if (event != name::ConnectConnect)
            listener->setCallBack(event, [this](VariantMap payload) { callbackEmitEvent(std::move(payload)); });
}

void BattleConnect::recreateConnect(BattleRoom* room, BattleCharacter* world, engine::Node* controller)
{
    // Only replaces an existing connection; a first one has to come from createConnect.
    if (!m_connect)
        return;
    m_connect->removeFromParent();
    // Both resets must precede createConnect: it returns early while m_connect is set, and
    // listeners left in the list would stand beside the new ones.
    m_connect = nullptr;
    m_listeners.clear();
    createConnect(room, world, controller);
}

void BattleConnect::disConnect()
{
    if (m_connect)
        m_connect->disConnect(m_controller);
}

void BattleConnect::callbackEmitConnect()
{
    if (m_connect)
        m_connect->connect(m_controller);
}

// Null without a connection, which callers have to test for.
BattleRoom* BattleConnect::getRoom() const { return m_connect ? m_connect->getRoomData() : nullptr; }

std::string BattleConnect::getEmitMethod(const std::string& eventName) const
{
    // An unknown event gives an empty string, which callbackEmitEvent takes as not sendable.
    const auto it = m_emitMethods.find(eventName);
    return it == m_emitMethods.end() ? std::string() : it->second;
}

std::string BattleConnect::getOnMethod(const std::string& emitMethod) const
{
    // Expects the emit method, not the event name: "3_1" gives "_3_1".
    const auto it = m_onMethods.find(emitMethod);
    return it == m_onMethods.end() ? std::string() : it->second;
}

std::vector<std::string> BattleConnect::getOnMethodNamePair() const
{
    // Taken from the map's keys, so each on method appears once and the empty one is absent.
    std::vector<std::string> names;
    for (const auto& [on, events] : m_onEvents)
        names.push_back(on);
    return names;
}

void BattleConnect::connectConsumeRevive(
    BattleUsefulItemManager* items, std::uint32_t avatarId, std::function<void()> onRefused)
{
    // Without a connection or item manager the refusal is reported at once, so the caller still
    // gets an answer.
    if (!m_connect || !items) {
        if (onRefused)
            onRefused();
        return;
    }
    // The item is chosen now and held by the callback, so the one consumed later is the one whose
    // id was sent. Without an item the id is 0 and consumeRevive receives null.
    engine::RefPtr<BattleUsefulItem> item(items->getConsumeItemRevive());
    // The item is consumed and the revival announced only in the first callback. The announcement
    // goes onto the connect filter, where the listener from createConnect passes it to
    // callbackEmitEvent like any other event.
    m_connect->connectConsumeRevive(
        item ? item->getItemId() : 0,
        [items = engine::RefPtr<BattleUsefulItemManager>(items), item, avatarId]() {
            items->consumeRevive(item.get());
            BattleRootEmitter::getInstance()->emitListener(name::ConnectReviveAvatar,
                VariantMap { { "revive_avatar_id", std::to_string(avatarId) } }, BattleRootEmitter::kFilterConnect, 0);
        },
        std::move(onRefused));
}

void BattleConnect::callbackEmitEvent(VariantMap payload)
{
    // All events but ConnectConnect share this callback, so the name in the payload tells them
    // apart. It is taken out again because it serves only the local bus.
    const std::string eventName = ServerResponse::getString(payload, BattleRootEmitter::kEventNameKey, "");
    payload.erase(BattleRootEmitter::kEventNameKey);
    const std::string emit = getEmitMethod(eventName);
    BattleRoom* room = getRoom();
    if (emit.empty() || !m_connect || room == nullptr)
        return;
    // These stamps overwrite fields of the same name. A guest's event relayed by the host thus
    // loses the guest's time key and gets the host's.
    payload[RoomName] = room->getRoomName();
    payload[TimeKey] = m_connect->getTimeKey();
    payload[EmitMethodName] = emit;
    payload[OnMethodName] = getOnMethod(emit);

    if (m_directEvents.count(eventName) != 0) {
        m_connect->emitEvent(emit, payload);
        return;
    }
    // Sent to all at once by host or guest, without a notice round.
    if (eventName == name::ConnectSectionCheck) {
        m_connect->emitAll(emit, payload);
        return;
    }
    if (room->getHostFlg()) {
        // In single play the host sends no periodic synchronisation.
        if (room->isSinglePlay() && isPeriodic(eventName))
            return;
        sendAsHost(std::move(payload));
        return;
    }
    // Periodic state comes from the host alone, so a guest drops its own.
    if (isPeriodic(eventName))
        return;
    // The flag marks the message as a guest's request: the host's callbackReceiveSocket checks and
    // relays it instead of delivering it directly.
    payload[ChildEventFlg] = "1";
    m_connect->emitIndividual(emit, payload, room->getHostId());
}

// First phase of a host message: store it, then ask for acknowledgements with a small notice.
// runReply sends the message itself later.
void BattleConnect::sendAsHost(VariantMap payload)
{
    const std::string timeKey = ServerResponse::getString(payload, TimeKey, "");
    const std::string emit = ServerResponse::getString(payload, EmitMethodName, "");
    // The counters restart at every delivery, so a later message of the same
    // method and time key could get the key of one still waiting and take
    // its place: the waiting one would be lost. A key in use is skipped.
    std::uint32_t counter = 0;
    std::string replyKey;
    do {
        // A new time key starts at 0, so its first message gets 1: method "9" at time key "500"
        // yields the reply key "9_500_1". The count is shared by all methods of that time key, so
        // a following method "15" gets "15_500_2" and the function keys "500_1" and "500_2" differ
        // as well.
        counter = ++m_counters[timeKey];
        replyKey = emit + "_" + timeKey + "_" + std::to_string(counter);
    } while (m_replyData.count(replyKey) != 0);
    payload[ReplyEventKey] = replyKey;

    // Built before the payload is moved away below. It carries only routing fields and the reply
    // key, none of the event's own data.
    VariantMap notice { { EmitMethodName, payload[EmitMethodName] }, { OnMethodName, payload[OnMethodName] },
        { RoomName, payload[RoomName] }, { ReplyRequireFlg, "1" }, { ReplyEventKey, replyKey } };
    BattleConnectReplyData& reply = m_replyData[replyKey];
    reply = BattleConnectReplyData {};
    reply.message = std::move(payload);
    reply.notice = notice;
    // Entry and function are in place before the notice goes out, so an early answer finds them.
    // The function captures the key rather than the entry, because the entry may be erased in the
    // meantime.
    m_connect->setReplyFunc(timeKey + "_" + std::to_string(counter), [this, replyKey]() { return runReply(replyKey); });
    m_connect->emitAll(emit, notice);
}

bool BattleConnect::runReply(const std::string& replyKey)
{
    const auto it = m_replyData.find(replyKey);
    BattleRoom* room = getRoom();
    // True means nothing is left to wait for. That includes an entry already erased, a lost
    // connection or a missing room.
    if (it == m_replyData.end() || room == nullptr || !m_connect)
        return true;
    BattleConnectReplyData& reply = it->second;
    // The entrants are counted on every run, so a change in the room shifts the number needed:
    // with two replies, three entrants keep the message waiting and two release it.
    if (reply.replies.size() < room->getEntrant().size()) {
        // Every kNoticeRepeatRuns unfinished runs the notice is sent again to all, in case it or
        // an answer was lost. Members who have already answered may answer again;
        // callbackReceiveSocket counts them once.
        if (++reply.retry >= kNoticeRepeatRuns) {
            reply.retry = 0;
            m_connect->emitAll(ServerResponse::getString(reply.notice, EmitMethodName, ""), reply.notice);
        }
        return false;
    }
    // Moved out before the erase, which destroys the entry that reply refers to.
    VariantMap message = std::move(reply.message);
    m_replyData.erase(it);
    const std::string on = ServerResponse::getString(message, OnMethodName, "");
    const auto events = m_onEvents.find(on);
    // The snapshot is taken now, not when the message was queued, so it shows the host's world at
    // the moment of sending. Only avatar and enemy actions carry one.
    if (events != m_onEvents.end() && m_world != nullptr
        && (events->second.front() == name::ConnectActionAvatar || events->second.front() == name::ConnectActionEnemy))
        message[Snapshot] = m_world->getSnapshot();
    m_connect->emitAll(ServerResponse::getString(message, EmitMethodName, ""), message);
    return true;
}

bool BattleConnect::isOwnedBySender(const std::string& eventName, const VariantMap& payload) const
{
    // Refused before any id is looked at, whoever the sender is.
    if (isHostAuthored(eventName))
        return false;
    const std::uint32_t sender = battleread::u32(payload, "avatar_id");
    BattleAvatarManager* avatars = m_world != nullptr ? m_world->getAvatarManager() : nullptr;
    BattleAvatar* senderAvatar = avatars != nullptr ? avatars->getAvatar(sender) : nullptr;
    BattleAvatar* partner = senderAvatar != nullptr ? senderAvatar->getPairAvatar() : nullptr;
    for (const OwnedField& row : kOwnedFields) {
        if (eventName != row.event)
            continue;
        const std::uint32_t named = battleread::u32(payload, row.field);
        // A sender of 0 does not match a named id of 0.
        bool owned = sender != 0 && named == sender;
        // For sender 11 with partner 12, a ConnectChangeRequest naming 12 passes, a
        // ConnectVanguardCharge naming 12 passes only if 12 is computer-controlled, and a
        // ConnectActionAvatar naming 12 is refused.
        if (!owned && partner != nullptr && named == partner->getAvatarId())
            owned = row.owner == Owner::SelfOrPartner
                || (row.owner == Owner::SelfOrNpcPartner && partner->getNpcFlg());
        if (!owned)
            return false;
    }
    return true;
}

void BattleConnect::callbackReceiveSocket(const VariantMap& payload)
{
    const std::string on = ServerResponse::getString(payload, OnMethodName, "");
    const auto events = m_onEvents.find(on);
    // Unknown on methods end here, so the event list read below exists and has at least one entry.
    if (on.empty() || events == m_onEvents.end())
        return;
    const std::string eventName = events->second.front();
    const std::string replyKey = ServerResponse::getString(payload, ReplyEventKey, "");
    // Stands before the notice branch on purpose of order: a client that has not started the quest
    // does not acknowledge such an event either, so the host goes on waiting for it.
    if (!isQuestStart() && m_preQuestEvents.count(eventName) == 0)
        return;
    BattleRoom* room = getRoom();

    // A notice is only answered, to its sender alone; the event reaches the bus when the full
    // message follows.
    if (payload.count(ReplyRequireFlg) != 0) {
        if (!m_connect)
            return;
        const std::string emit = ServerResponse::getString(payload, EmitMethodName, "");
        // Echoes the reply key so the host can find the waiting message, and carries ReplyFlg in
        // place of ReplyRequireFlg, so the answer is not itself answered.
        const VariantMap answer { { EmitMethodName, emit }, { OnMethodName, on },
            { RoomName, ServerResponse::getString(payload, RoomName, "") }, { ReplyEventKey, replyKey },
            { ReplyFlg, ServerResponse::getString(payload, ReplyRequireFlg, "") } };
        m_connect->emitIndividual(emit, answer, battleread::u32(payload, "avatar_id"));
        return;
    }
    if (payload.count(ReplyFlg) != 0) {
        // Only the host keeps waiting messages.
        if (room == nullptr || !room->getHostFlg())
            return;
        const auto reply = m_replyData.find(replyKey);
        const std::uint32_t sender = battleread::u32(payload, "avatar_id");
        // Only an entrant's acknowledgement counts towards the entrants.
        if (reply == m_replyData.end() || !room->isEntrant(sender))
            return;
        const std::string id = std::to_string(sender);
        std::vector<std::string>& replies = reply->second.replies;
        // A repeated notice can bring a second answer from the same member. Each id is stored once
        // because runReply compares the size of this list with the number of entrants.
        if (std::find(replies.begin(), replies.end(), id) == replies.end())
            replies.push_back(id);
        return;
    }
    // A guest's event is not applied on arrival: the host sends it on, and it takes effect when it
    // comes back without the flag.
    if (payload.count(ChildEventFlg) != 0 && room != nullptr && room->getHostFlg()) {
        if (!isOwnedBySender(eventName, payload))
            return;
        VariantMap relayed = payload;
        // Left in, the flag would lead a receiving host back into this branch instead of on to
        // delivery.
        relayed.erase(ChildEventFlg);
        // The seed that decides the message's draws is the host's: a guest
        // choosing its own could pick the criticals and rolls it likes.
        if (relayed.count("seed") != 0)
            relayed["seed"] = std::to_string(BattleCharacter::getSeed());
        // Direct events go on with the guest's own stamps. The others pass through
        // callbackEmitEvent, which renews the stamps and, on the host, normally starts the notice
        // round.
        if (m_directEvents.count(eventName) != 0) {
            if (m_connect)
                m_connect->emitEvent(ServerResponse::getString(relayed, EmitMethodName, ""), relayed);
            return;
        }
        // callbackEmitEvent identifies the event by this key, which it had removed before the
        // guest sent the message.
        relayed[BattleRootEmitter::kEventNameKey] = eventName;
        callbackEmitEvent(std::move(relayed));
        return;
    }

    // Only the host's stamped messages carry a reply key: every member gets
    // them and applies them in the same order.
    if (m_timelineObserver && !replyKey.empty())
        m_timelineObserver(eventName, payload);
    // A copy, because the snapshot has to be removed before delivery and the payload is const.
    VariantMap delivered = payload;
    const auto snapshot = delivered.find(Snapshot);
    if (snapshot != delivered.end()) {
        // Applied before the event is emitted, so that handlers already work on the host's state.
        if (m_world != nullptr && snapshot->second.isMap())
            m_world->setSnapshot(snapshot->second.getMap(), true);
        delivered.erase(Snapshot);
    }
    // Needs no end test: init enters the mask together with the event list found above.
    const auto mask = m_deliveryMasks.find(on);
    BattleRootEmitter::getInstance()->emitListener(eventName, delivered, mask->second, 0);
    // A handler may have ended the battle and this channel with it.
    if (s_instance != this)
        return;
    if ((eventName == name::ConnectStartQuest || eventName == name::ConnectEndWave) && m_connect) {
        // The notices sent before it and still waiting are abandoned with
        // their functions. Those sent after it still go: the host's state of
        // the wave's end follows the end at once.
        const std::string through = replyFunctionKey(payload);
        // Without a reply key there is no position to cut at, so everything waiting is dropped.
        if (through.empty()) {
            m_connect->clearReplyFunc();
            m_replyData.clear();
        } else {
            m_connect->clearReplyFuncThrough(through);
            // The negated less-than also removes the entry whose key equals through; only entries
            // ordered after it stay. Functions and entries are cut at the same key, so the two
            // stay in step.
            std::erase_if(m_replyData, [&through](const auto& entry) {
                return !BattleTimeKeyLess {}(through, replyFunctionKey(entry.second.message));
            });
        }
    }
    // Reached only after a delivery; notices, acknowledgements and guests' requests return earlier
    // and leave the counters running.
    m_counters.clear();
}
