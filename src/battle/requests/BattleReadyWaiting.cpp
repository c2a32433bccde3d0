/*
 * Translates between the waiting-room screen and the socket: the emit methods pack their arguments
 * into a message, and the handlers unpack a message and call the screen's callback. create() leads
 * through init(), which fixes the namespace and registers the handlers before the screen has set
 * its callbacks; this works because a handler looks its callback up when the message arrives.
 * Three handlers do more than forward: connecting emits joinRoom, the room avatar message
 * schedules a follow-up request, and the wait-end message posts a shared event.
 */
#include "battle/requests/BattleReadyWaiting.h"

#include "battle/engine/BattleRoom.h"

#include "core/AnswerFieldRegistry.h"
#include "core/NumberFormat.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "core/SharedEvents.h"
#include "data/UserData.h"
#include "quest/data/QuestAvatarData.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <cmath>
#include <string>

namespace {

// Numbers go out as decimal text. The parameter widens smaller types, so a motion byte of 7 is
// sent as "7" and not as a character.
std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

std::uint32_t readId(const VariantMap& message, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(message, key, 0));
}

std::uint8_t readByte(const VariantMap& message, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(message, key, 0));
}

// A peer's coordinate that is no finite number places the avatar at 0.
float readCoordinate(const VariantMap& message, const char* key)
{
    const float value = ServerResponse::getFVal(message, key, 0);
    return std::isfinite(value) ? value : 0.0f;
}

// Any positive number counts as set; 0, a negative number and an absent key count as not set.
bool readFlag(const VariantMap& message, const char* key)
{
    return ServerResponse::getIVal(message, key, 0) > 0;
}

} // namespace

BattleReadyWaiting* BattleReadyWaiting::create(BattleRoom* room)
{
    auto* controller = new BattleReadyWaiting();
    return engine::autoreleaseIfInitialised(controller, controller->init(room));
}

// This overload is the one that registers the handlers. The inherited init with a namespace leaves
// them out, so a controller started that way would not even join its room.
bool BattleReadyWaiting::init(BattleRoom* room)
{
    if (!BattleReady::init(SocketNameSpace::BattleWait, room))
        return false;
    m_onJoin = nullptr;
    m_onAvatar = nullptr;
    m_onReady = nullptr;
    m_onStart = nullptr;
    registerHandlers();
    return true;
}

// Every handler calls a local copy of its callback, so a callback can replace or clear itself on
// the controller without destroying the function that is running.
void BattleReadyWaiting::registerHandlers()
{
    setCallback("onConnect", [this](const VariantMap&) { emit("joinRoom"); });
    setCallback("onSocketJoinRoom", [this](const VariantMap& message) {
        if (const JoinCallback callback = m_onJoin)
            callback(readByte(message, "order_id"), readId(message, "make_room_time"));
    });
    setCallback("onSocketRequestAvatarData", [this](const VariantMap& message) {
        if (const TextCallback callback = m_onAvatarRequest)
            callback(ServerResponse::getString(message, "send_socket_id", ""));
    });
    // Shared by the plain avatar message and the room avatar message, so the screen receives both
    // through one callback, with the whole message map.
    const auto avatar = [this](const VariantMap& message) {
        if (const MapCallback callback = m_onAvatar)
            callback(message);
    };
    setCallback("onSocketGetAvatarData", avatar);
    setCallback("onSocketUpdateAvatarPos", [this](const VariantMap& message) {
        if (const PosCallback callback = m_onAvatarPos) {
            callback(readId(message, "avatar_id"),
                engine::Vec2(readCoordinate(message, "pos_x"), readCoordinate(message, "pos_y")));
        }
    });
    setCallback("onSocketUpdateAvatarMotion", [this](const VariantMap& message) {
        if (const MotionCallback callback = m_onAvatarMotion)
            callback(readId(message, "avatar_id"), readByte(message, "motion"));
    });
    setCallback("onSocketSendNice", [this](const VariantMap& message) {
        // Points beyond the popup's count are a hostile message, not a wrapped gift.
        if (const NiceCallback callback = m_onNice;
            callback && ServerResponseRange::isInRange(message, "get_friend_pt", 0, UINT16_MAX)) {
            // The range check keeps this cast exact; 70000 would otherwise arrive as 4464.
            callback(readId(message, "avatar_id"),
                static_cast<std::uint16_t>(ServerResponse::getIVal(message, "get_friend_pt", 0)));
        }
    });
    setCallback("onSocketReady", [this](const VariantMap& message) {
        if (const ReadyCallback callback = m_onReady)
            callback(readId(message, "avatar_id"), readFlag(message, "ready"));
    });
    setCallback("onSocketAllReady", [this](const VariantMap& message) {
        if (const FlagCallback callback = m_onAllReady)
            callback(readFlag(message, "ready"));
    });
    setCallback("onSocketSharePassword", [this](const VariantMap& message) {
        if (const TextCallback callback = m_onSharePass)
            callback(ServerResponse::getString(message, "pass", ""));
    });
    setCallback("onSocketGetQuestRule", [this](const VariantMap& message) {
        if (const ByteCallback callback = m_onQuestRule)
            callback(readByte(message, "quest_rule"));
    });
    // Also registered for onSocketGetRoomAvatarDataError, so a failed room avatar lookup takes the
    // screen down the same path as a dissolved room.
    const auto dissolution = [this](const VariantMap&) {
        if (const PlainCallback callback = m_onDissolution)
            callback();
    };
    setCallback("onSocketDissolutionRoom", dissolution);
    setCallback("onSocketWaitEnd", [this](const VariantMap& message) {
        // Keeps the controller alive through the listeners of the event.
        const engine::RefPtr<BattleReadyWaiting> keep(this);
        // The event goes out first and does not depend on a callback. m_onStart is read only after
        // post() returns, which is why the controller must still exist at that point.
        SharedEvents::kQuestStartedEvent.post();
        if (const MapCallback callback = m_onStart)
            callback(message);
    });
    setCallback("onSocketCheckDeparture", [this](const VariantMap& message) {
        if (const ByteCallback callback = m_onCheckDeparture)
            callback(readByte(message, "state"));
    });
    setCallback("onSocketGetRoomAvatarData", [this, avatar](const VariantMap& message) {
        // The screen gets the message at once, even when it names no avatar and the follow-up
        // below is skipped.
        avatar(message);
        const std::uint32_t avatarId
            = readId(ServerResponse::getMap(message, AnswerFieldRegistry::kAvatarData), "avatar_id");
        // A message that names no avatar must not become a request for avatar 0.
        if (avatarId == 0)
            return;
        // The id is captured by value, because the message reference is not valid once this
        // handler has returned.
        scheduleOnce([this, avatarId](float) { emitRequestAvatarData(avatarId); }, kRoomAvatarDelay, kRoomAvatarKey);
    });
    setCallback("onSocketGetRoomAvatarDataError", dissolution);
    setCallback("onSocketCheckRoomState", [this](const VariantMap& message) {
        if (const ByteCallback callback = m_onRoomState)
            callback(readByte(message, "state"));
    });
    setCallback("onSocketCheckRoomStateError", [this](const VariantMap&) {
        if (const PlainCallback callback = m_onRoomStateError)
            callback();
    });
}

// The socket is ignored and only the text is passed on; with no errorCallback assigned the error
// is dropped.
void BattleReadyWaiting::onError(Socket* /*socket*/, const std::string& error)
{
    if (const TextCallback callback = errorCallback)
        callback(error);
}

bool BattleReadyWaiting::emitReady()
{
    return emit("ready", VariantMap { { "ready", "1" } });
}

bool BattleReadyWaiting::emitNotReady()
{
    return emit("ready", VariantMap { { "ready", "0" } });
}

// The same message as emitNotReady() with all_flg added. Unlike that method it does not report
// whether the message went out.
void BattleReadyWaiting::emitAllNotReady()
{
    emit("ready", VariantMap { { "ready", "0" }, { "all_flg", "1" } });
}

// Uses the keys pos_x and pos_y, the same ones the position handler reads from a peer's message.
void BattleReadyWaiting::emitUpdatePos(const engine::Vec2& position)
{
    emit("updatePos", VariantMap { { "pos_x", NumberFormat::fixed(position.x) }, { "pos_y", NumberFormat::fixed(position.y) } });
}

void BattleReadyWaiting::emitUpdateMotion(std::uint8_t motion)
{
    emit("updateMotion", VariantMap { { "motion", decimal(motion) } });
}

void BattleReadyWaiting::emitSendNice(std::uint32_t ownId, std::uint32_t avatarId)
{
    emit("sendNice", VariantMap { { "send_own_id", decimal(ownId) }, { "send_avatar_id", decimal(avatarId) } });
}

// Called by the screen and also by the delayed task that onSocketGetRoomAvatarData schedules.
void BattleReadyWaiting::emitRequestAvatarData(std::uint32_t avatarId)
{
    emit("requestAvatarData", VariantMap { { "request_avatar_id", decimal(avatarId) } });
}

// Describes the local player: the position and motion come from the caller, the ids from UserData.
// The avatar-request handler reads its text from the same send_socket_id key, so the screen can
// pass that text straight back as socketId.
void BattleReadyWaiting::emitSendAvatarData(const std::string& socketId, const engine::Vec2& position, std::uint8_t motion)
{
    const UserData* user = UserData::getInstance();
    emit("sendAvatarData",
        VariantMap {
            { "send_socket_id", socketId },
            { "pos_x", NumberFormat::fixed(position.x) },
            { "pos_y", NumberFormat::fixed(position.y) },
            { "motion", decimal(motion) },
            { "get_own_id", decimal(user->getOwnId()) },
            { "get_avatar_id", decimal(user->getAvatarId()) },
            { "battle_flg", "1" },
        });
}

void BattleReadyWaiting::emitSharePassword(const std::string& pass)
{
    emit("sharePassword", VariantMap { { "pass", pass } });
}

void BattleReadyWaiting::emitGetQuestRule()
{
    // The room can be used without a null check, because init() fails for a null room.
    emit("getQuestRule", VariantMap { { "quest_kind", decimal(getBattleRoom()->getQuestKind()) } });
}

// Flattens the member list into numbered keys. Three members with an empty second slot give
// own_id0, own_id1 as "0" and own_id2, with npc_size "3".
void BattleReadyWaiting::emitWaitEnd(const std::vector<engine::RefPtr<QuestAvatarData>>& members)
{
    VariantMap message;
    std::uint8_t index = 0;
    for (const auto& member : members) {
        const std::string suffix = decimal(index);
        // An empty slot is written as zeros instead of being skipped, so each number stays the
        // member's position in the list and the numbering matches npc_size.
        message["own_id" + suffix] = decimal(member ? member->getOwnId() : 0);
        message["avatar_id" + suffix] = decimal(member ? member->getAvatarId() : 0);
        message["npc_id" + suffix] = decimal(member ? member->getNpcId() : 0);
        message["npc_flg" + suffix] = decimal(member ? member->getNpcFlg() : 0);
        ++index;
    }
    message["npc_size"] = decimal(static_cast<std::uint8_t>(members.size()));
    emit("waitEnd", message);
}

void BattleReadyWaiting::emitExpel(std::uint32_t avatarId)
{
    emit("expelAvatar", VariantMap { { "expel_avatar_id", decimal(avatarId) } });
}

void BattleReadyWaiting::emitDissolutionRoom()
{
    emit("dissolutionRoom");
}

void BattleReadyWaiting::emitCheckMemberList()
{
    emit("checkRoomMember");
}

void BattleReadyWaiting::emitWantedStart()
{
    emit("wantedStart");
}

void BattleReadyWaiting::emitRoomStateCheck()
{
    emit("checkRoomState");
}

void BattleReadyWaiting::emitJoinUser(std::uint32_t id)
{
    emit("joinAvatar", VariantMap { { "join_id", decimal(id) } });
}

void BattleReadyWaiting::emitLeaveUser(std::uint32_t id)
{
    emit("leaveAvatar", VariantMap { { "leave_id", decimal(id) } });
}

// The CPU data is nested as a map under one key, not turned into text like the other values.
void BattleReadyWaiting::emitCheckDeparture(const VariantMap& cpuData)
{
    emit("checkDeparture", VariantMap { { "cpu_data", cpuData } });
}

// Unlike emitRequestAvatarData(), this asks under get_avatar_id. When onSocketGetRoomAvatarData
// arrives and names an avatar, its handler follows up with emitRequestAvatarData() after
// kRoomAvatarDelay.
void BattleReadyWaiting::emitGetRoomAvatarData(std::uint32_t avatarId)
{
    emit("getRoomAvatarData", VariantMap { { "get_avatar_id", decimal(avatarId) } });
}
