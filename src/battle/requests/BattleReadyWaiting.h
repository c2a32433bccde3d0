#pragma once

// The waiting room's socket controller (namespace battleWait): it joins the
// room when the namespace connects, offers one emit per client message and
// turns each server message into a call of the callback the waiting-room
// screen set. It keeps no game state: the screen holds the members, their
// ready marks and the room state. A message whose callback is empty is
// dropped, except "onSocketWaitEnd", which always posts SharedEvents::kQuestStartedEvent.
//
// "onSocketGetRoomAvatarData" asks for the named avatar's data once, 1 s
// later (one pending request, under "get_room_avatar"); a message that
// names no avatar asks for nothing (the request would be for avatar 0). A
// peer's position that is no finite number reads 0.
//
// Threads: main thread only.

#include "battle/requests/BattleReady.h"

#include "engine/Geometry.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QuestAvatarData;

class BattleReadyWaiting final : public BattleReady {
public:
    static constexpr const char* kRoomAvatarKey = "get_room_avatar";
    static constexpr float kRoomAvatarDelay = 1.0f;

    static BattleReadyWaiting* create(BattleRoom* room);
    bool init(BattleRoom* room);
    using BattleReady::init;

    // False when the message could not go out (the handshake has not ended).
    bool emitReady();
    bool emitNotReady();
    void emitAllNotReady();
    void emitUpdatePos(const engine::Vec2& position);
    void emitUpdateMotion(std::uint8_t motion);
    void emitSendNice(std::uint32_t ownId, std::uint32_t avatarId);
    void emitRequestAvatarData(std::uint32_t avatarId);
    void emitSendAvatarData(const std::string& socketId, const engine::Vec2& position, std::uint8_t motion);
    void emitSharePassword(const std::string& pass);
    void emitGetQuestRule();
    void emitWaitEnd(const std::vector<engine::RefPtr<QuestAvatarData>>& members);
    void emitExpel(std::uint32_t avatarId);
    void emitDissolutionRoom();
    void emitCheckMemberList();
    void emitWantedStart();
    void emitRoomStateCheck();
    void emitJoinUser(std::uint32_t id);
    void emitLeaveUser(std::uint32_t id);
    void emitCheckDeparture(const VariantMap& cpuData);
    void emitGetRoomAvatarData(std::uint32_t avatarId);

    void onError(Socket* socket, const std::string& error) override;

    using JoinCallback = std::function<void(std::uint8_t orderId, std::uint32_t makeRoomTime)>;
    using TextCallback = std::function<void(const std::string& text)>;
    using MapCallback = std::function<void(const VariantMap& message)>;
    using PosCallback = std::function<void(std::uint32_t avatarId, const engine::Vec2& position)>;
    using MotionCallback = std::function<void(std::uint32_t avatarId, std::uint8_t motion)>;
    using NiceCallback = std::function<void(std::uint32_t avatarId, std::uint16_t friendPoint)>;
    using ReadyCallback = std::function<void(std::uint32_t avatarId, bool ready)>;
    using FlagCallback = std::function<void(bool ready)>;
    using ByteCallback = std::function<void(std::uint8_t value)>;
    using PlainCallback = std::function<void()>;

    JoinCallback getJoinCallback() const { return m_onJoin; }
    void setJoinCallback(JoinCallback callback) { m_onJoin = std::move(callback); }
    TextCallback getAvatarRequestCallback() const { return m_onAvatarRequest; }
    void setAvatarRequestCallback(TextCallback callback) { m_onAvatarRequest = std::move(callback); }
    MapCallback getAvatarCallback() const { return m_onAvatar; }
    void setAvatarCallback(MapCallback callback) { m_onAvatar = std::move(callback); }
    PosCallback getAvatarPosCallback() const { return m_onAvatarPos; }
    void setAvatarPosCallback(PosCallback callback) { m_onAvatarPos = std::move(callback); }
    MotionCallback getAvatarMotionCallback() const { return m_onAvatarMotion; }
    void setAvatarMotionCallback(MotionCallback callback) { m_onAvatarMotion = std::move(callback); }
    NiceCallback getNiceCallback() const { return m_onNice; }
    void setNiceCallback(NiceCallback callback) { m_onNice = std::move(callback); }
    ReadyCallback getReadyCallback() const { return m_onReady; }
    void setReadyCallback(ReadyCallback callback) { m_onReady = std::move(callback); }
    FlagCallback getAllReadyCallback() const { return m_onAllReady; }
    void setAllReadyCallback(FlagCallback callback) { m_onAllReady = std::move(callback); }
    TextCallback getSharePassCallback() const { return m_onSharePass; }
    void setSharePassCallback(TextCallback callback) { m_onSharePass = std::move(callback); }
    ByteCallback getGetQuestRuleCallback() const { return m_onQuestRule; }
    void setGetQuestRuleCallback(ByteCallback callback) { m_onQuestRule = std::move(callback); }
    PlainCallback getDissolutionCallback() const { return m_onDissolution; }
    void setDissolutionCallback(PlainCallback callback) { m_onDissolution = std::move(callback); }
    MapCallback getStartCallback() const { return m_onStart; }
    void setStartCallback(MapCallback callback) { m_onStart = std::move(callback); }
    ByteCallback getCheckDepartureCallback() const { return m_onCheckDeparture; }
    void setCheckDepartureCallback(ByteCallback callback) { m_onCheckDeparture = std::move(callback); }
    ByteCallback getRoomStateCheckCallback() const { return m_onRoomState; }
    void setRoomStateCheckCallback(ByteCallback callback) { m_onRoomState = std::move(callback); }
    PlainCallback getRoomStateCheckErrorCallback() const { return m_onRoomStateError; }
    void setRoomStateCheckErrorCallback(PlainCallback callback) { m_onRoomStateError = std::move(callback); }

    // A socket error of the namespace, with its text; the owner assigns it.
    TextCallback errorCallback;

protected:
    const char* getDumpKind() const override { return "BattleReadyWaiting"; }

private:
    BattleReadyWaiting() = default;
    void registerHandlers();

    JoinCallback m_onJoin;
    TextCallback m_onAvatarRequest;
    MapCallback m_onAvatar;
    PosCallback m_onAvatarPos;
    MotionCallback m_onAvatarMotion;
    NiceCallback m_onNice;
    ReadyCallback m_onReady;
    FlagCallback m_onAllReady;
    TextCallback m_onSharePass;
    ByteCallback m_onQuestRule;
    PlainCallback m_onDissolution;
    MapCallback m_onStart;
    ByteCallback m_onCheckDeparture;
    ByteCallback m_onRoomState;
    PlainCallback m_onRoomStateError;
};
