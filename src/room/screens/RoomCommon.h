#pragma once

// The walking room: the layer on which the players' avatars walk, emote and
// show chat balloons, each followed by its guardian. It builds the field,
// the own avatar and guardian and the login queue; a tap in the field walks
// the own avatar there (the camera follows); it keeps one figure pair per
// member from the room protocol (entries, walks, motions, departures, Nice)
// or, in the waiting room, from drawAvatar; orders the figures by depth
// every frame and removes departed ones after their logout.
//
// The base of the lobby (namespace 1), the guild room (2) and the waiting
// room (3, whose protocol is the waiting room's own: the room only sends its
// walks and Nice on that socket). The screens call init, then connectStart
// and viewStart, and override the empty hooks.
//
// Threads: main thread only.

#include "room/requests/RoomSocket.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomGuardian.h"
#include "ui/TouchSimple.h"

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CommentBalloon;
class RoomBgBase;
class RoomLogin;

// Where a chat view hands each new message of a balloon-showing kind.
class ChatBalloonListener {
public:
    virtual ~ChatBalloonListener() = default;
    virtual void onChatMessage(std::uint32_t avatarId, const std::string& text) = 0;
    // The bonus flag is the chat message's; the room ignores it.
    virtual void onChatStamp(std::uint32_t avatarId, std::uint32_t stampImgId, bool bonusFlg) = 0;
    ChatBalloonListener* getChatBalloonListener() const { return m_chatBalloonListener; }
    void setChatBalloonListener(ChatBalloonListener* listener) { m_chatBalloonListener = listener; }

private:
    ChatBalloonListener* m_chatBalloonListener { nullptr };
};

class RoomCommon : public engine::Layer,
                   public TouchSimple,
                   public RoomSocket,
                   public RoomAvatarListener,
                   public RoomGuardianListener,
                   public ChatBalloonListener {
public:
    using LeaveCallback = std::function<void(std::uint32_t avatarId)>;
    static constexpr const char* kFieldTouchKey = "lobby_field_touch";
    static constexpr const char* kViewStartKey = "room_common_view_start";
    // The long press's follow-ups, run when the room runs again (after a
    // pushed screen closed).
    static constexpr const char* kUpdateStatusKey = "update_status";
    static constexpr const char* kAvatarPopupKey = "avatar_popup";
    static constexpr const char* kGuardianPopupKey = "guardian_popup";
    static constexpr float kTapDelay = 0.15f;
    static constexpr int kPlateTag = 300;
    static constexpr int kTeamIconTag = 10;
    static constexpr int kAvatarDepth = 51;
    static constexpr int kGuardianDepth = 50;

    static RoomCommon* create(SocketNameSpace nameSpace, const engine::Rect& field, std::uint32_t bgId);
    ~RoomCommon() override;

    // Namespaces 1 to 3 only; false otherwise, or when the own figures
    // cannot be made.
    virtual bool init(SocketNameSpace nameSpace, const engine::Rect& field, std::uint32_t bgId);
    // The pictures a room's build draws with: the lobby's or the guild
    // room's default field, the avatars' figure and the chat panel (for the
    // waiting room, whose field its room names, the last two).
    static std::vector<std::string> getImageFiles(SocketNameSpace nameSpace);
    // Starts decoding those of the lobby or the guild room off the main
    // thread, for a screen that builds the room a few frames later.
    static void loadImagesAhead(SocketNameSpace nameSpace);
    using Layer::init;
    // Records the namespace and connects it (not the waiting room's).
    void connectStart();
    // 0.5 s later the own figures appear with their login motions.
    void viewStart();

    // The screens' hooks.
    virtual void onNice(const std::string& /*avatarName*/) { }
    virtual void onNiceGetFriendPt() { }
    virtual void connectEnd() { }
    virtual void eraseAvatarCallBack(std::uint32_t /*avatarId*/) { }

    // The own avatar picks a motion (the lobby's and guild room's picker).
    void selectMyMotion(std::uint8_t motion);
    // A waiting-room member from its member map.
    void drawAvatar(const VariantMap& member, std::uint32_t hostAvatarId, std::uint8_t team);
    // The name and guild plate; the rank and power plate with the host and team marks.
    void addAvatarParamView(RoomAvatar* figure, std::uint32_t avatarId, const std::string& name);
    void addAvatarParamView(RoomAvatar* figure, std::uint32_t avatarId, const std::string& name,
        std::uint32_t hostAvatarId, std::uint8_t team, std::uint16_t rank, std::uint32_t totalPoint);
    void updateTeamIcon(const std::map<std::uint32_t, std::uint8_t>& teams);
    void changeName(RoomAvatar* figure, const std::string& name);
    static std::string getTeamIconPath(std::uint8_t team);
    static engine::Vec2 getFixedMoveAmount(const engine::Vec2& move);
    engine::Vec2 getAvatarRandPos() const;
    const LeaveCallback& getOnLeaveRoomCallback() const { return m_leaveCallback; }
    void setOnLeaveRoomCallback(const LeaveCallback& callback) { m_leaveCallback = callback; }

    // The room protocol's side.
    engine::Vec2 getAvatarPos() override;
    std::uint8_t getAvatarMotion() override;
    void onRoomSocketReady() override;
    void onRoomEntryAvatar(std::uint32_t ownId, std::uint32_t avatarId, const std::string& name, std::uint16_t rank,
        std::uint32_t totalPoint, AvatarAppear* appear, std::uint8_t equipKind, const VariantMap& guardian,
        std::uint8_t guildUnlockFlg, std::uint8_t guildEntryFlg, const std::string& guildName,
        std::uint8_t partnerUnlockFlg, std::uint8_t partnerEntryFlg, const engine::Vec2& pos,
        std::uint8_t motion) override;
    void onRoomGetFriendPoint(std::uint32_t avatarId, std::uint16_t points) override;
    void onRoomUpdateAvatarPos(std::uint32_t avatarId, const engine::Vec2& pos, std::uint8_t flip) override;
    void onRoomUpdateAvatarMotion(std::uint32_t avatarId, std::uint8_t motion) override;
    void onLeaveRoom(std::uint32_t avatarId) override;
    void onRoomSetSelfFriendPoint(std::uint32_t avatarId, std::uint16_t total) override;
    // A long press: the own avatar opens the player's status screen,
    // another the avatar menu for it (the menu target), a guardian its
    // detail; the screens come through RoomMenuScenes.
    void onTouchRoomAvatar(std::uint32_t ownId, std::uint32_t avatarId) override;
    void onTouchRoomGuardian(std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian) override;
    // The avatar menu's choice for the menu target (LobbyAvatarPopupProc).
    void callbackPopup(std::int8_t choice);
    // The friend-request status came for the menu target: the request
    // screen when someone may be asked.
    void callbackFriendStatus(const VariantMap& applyData);
    std::uint32_t getMenuAvatarId() const { return m_menuAvatarId; }
    void onChatMessage(std::uint32_t avatarId, const std::string& text) override;
    void onChatStamp(std::uint32_t avatarId, std::uint32_t stampImgId, bool bonusFlg) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    bool getTouchCancelFlg() const { return m_touchCancelFlg; }
    void setTouchCancelFlg(bool flag) { m_touchCancelFlg = flag; }
    bool getPopupOpenFlg() const { return m_popupOpenFlg; }
    void setPopupOpenFlg(bool flag) { m_popupOpenFlg = flag; }
    RoomBgBase* getBg() const { return m_bg; }
    RoomAvatar* getMyAvatar() const { return m_myAvatar; }
    RoomGuardian* getMyGuardian() const { return m_myGuardian; }
    RoomLogin* getLogin() const { return m_login; }
    RoomAvatar* findAvatar(std::uint32_t avatarId) const;
    RoomGuardian* findGuardian(std::uint32_t avatarId) const;
    const std::map<std::uint32_t, engine::RefPtr<RoomAvatar>>& getAvatars() const { return m_avatars; }

protected:
    RoomCommon() = default;
    const char* getDumpKind() const override { return "RoomCommon"; }
    // The own figure's equipment kind: the main weapon's in the waiting room.
    virtual std::uint8_t getOwnEquipKind() { return 0; }

private:
    void onFieldTap();
    void showBalloon(RoomAvatar* avatar, CommentBalloon* balloon);
    // Adds the guardian of a new figure behind it.
    RoomGuardian* addGuardian(std::uint32_t ownId, std::uint32_t avatarId, const VariantMap& record);
    void removeFigures(std::uint32_t avatarId);
    void placePair(RoomAvatar* avatar, const engine::Vec2& pos);
    void followGuardians();
    void orderDepths();
    void addFriendPoints(std::int32_t points, bool add);
    static std::uint8_t guardianEntryMotion(std::uint8_t motion);
    void openAvatarMenu(RoomAvatar* figure);
    void requestFriendStatus();
    // The friend request screen's kind for this room.
    std::uint8_t friendApplyKind() const;

    RoomBgBase* m_bg { nullptr };
    RoomAvatar* m_myAvatar { nullptr };
    RoomGuardian* m_myGuardian { nullptr };
    std::map<std::uint32_t, engine::RefPtr<RoomAvatar>> m_avatars;
    std::map<std::uint32_t, engine::RefPtr<RoomGuardian>> m_guardians;
    RoomLogin* m_login { nullptr };
    bool m_touchCancelFlg { false };
    bool m_popupOpenFlg { false };
    std::uint32_t m_menuOwnId { 0 };
    std::uint32_t m_menuAvatarId { 0 };
    SocketNameSpace m_nameSpace { SocketNameSpace::None };
    engine::Vec2 m_pendingTap;
    engine::Rect m_field;
    LeaveCallback m_leaveCallback;
};
