#pragma once

// The waiting room of a cooperative quest: a walking room on the battleWait
// namespace where the party gathers before the battle. Over the room it
// shows the quest's title with level and difficulty, the lock-key button or
// a teaser menu, the random boost switch, the count of members not ready,
// a state icon over each ready member, the motion and readiness buttons, the
// host's invitation button, the chat and the button bar.
//
// The host dissolves, invites, locks and starts; a guest leaves or toggles
// its ready state. Presence is watched on two sockets: the waiting-room
// protocol (joins, avatars, ready states, the departure) and the player
// check (who is really connected), whose member lists every 2 s remove a
// member missing from more than three of them. The departure checks the
// party with the server, fills missing places with companions, announces
// the end of the wait and leaves with every member for the battle download.
//
// Peers are outside input: a relayed leave counts only once the presence
// server's member list, asked for after it, no longer names the leaver, and
// avatar data of a player the server seats in no order (and who is no
// entrant or recent leaver) is dropped.
//
// The own ready state is what the player last chose: each send of it comes
// back once, and only the echo of the last one is weighed (a stale echo is
// neither shown nor answered).
//
// Threads: main thread only.

#include "battle/engine/BattlePlayerCheckListener.h"
#include "quest/data/QuestAvatarData.h"
#include "quest/data/QuestModels.h"
#include "room/screens/RoomCommon.h"
#include "ui/CautionDisconnectEvent.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BattlePlayerCheckManager;
class BattleReadyWaiting;
class BattleRoom;
class ChatView;
class MyScene;
class QuestPassViewButton;
class QuestStartWaitMenu;
class QuestStartingWaitPreparationDetail;
class QuestTitleFrame;
class RandomBoostMenu;
class TouchNode;

namespace engine {
class Touch;
}

class QuestStartingWaitScene : public RoomCommon, public BattlePlayerCheckListener, public CautionDisconnectEvent {
public:
    static constexpr int kMenuTag = 1;
    static constexpr int kModalTag = 2;
    static constexpr int kTitleTag = 3;
    static constexpr int kLevelTag = 4;
    static constexpr int kMotionTag = 6;
    static constexpr int kCountTag = 7;
    static constexpr int kStateIconTag = 10;
    static constexpr const char* kLayerName = "QuestStartingWaitScene";
    static constexpr const char* kLoadingLayerName = "loading layer";
    static constexpr const char* kLockKeyBoardName = "lockKeyBoard";
    static constexpr const char* kDissolvedText = "パーティが解散されました";
    static constexpr const char* kErrorText = "通信エラーが発生しました";
    static constexpr const char* kDepartureFailedText = "出発の確認ができませんでした";
    static constexpr float kFirstMemberCheck = 5.0f;
    static constexpr float kMemberCheckInterval = 2.0f;
    static constexpr float kMemberListTimeout = 10.0f;
    static constexpr std::uint8_t kAbsenceLimit = 3;

    using Companions = std::vector<engine::RefPtr<QuestAvatarData>>;
    // The equipment change screen, pushed over the room; the equipment
    // feature installs it.
    static void setEquipChangeScene(std::function<MyScene*()> scene);
    // The partner's (own id, avatar id) of a partner quest short of members;
    // the partner feature installs it, and until then no partner comes.
    static void setPartnerSource(std::function<std::optional<std::pair<std::uint32_t, std::uint32_t>>()> source);
    // For a child of the running scene that is another player's status
    // popup: locks its close and answers whether its close is running (false
    // for any other node); the profile feature installs it.
    static void setStatusCloseLock(std::function<bool(engine::Node*)> lock);

    // The pictures the room's build draws with: its field, the figure, the
    // chat panel and the widgets most rooms show.
    static std::vector<std::string> getImageFiles(BattleRoom* room);
    // Starts them decoding off the main thread, for a transition that builds
    // the screen at its middle.
    static void loadImagesAhead(BattleRoom* room);
    // Nothing without a room or when the set-up fails.
    static MyScene* scene(BattleRoom* room);
    static QuestStartingWaitScene* create(BattleRoom* room);
    // False when the room layer or the player check cannot be set up.
    virtual bool init(BattleRoom* room, bool tutorial);
    ~QuestStartingWaitScene() override;

    virtual void nextScene();
    virtual void callbackDissolution();
    virtual void callbackLeave();
    virtual void callbackEquipChange();
    virtual void callbackEquipChangeEnd();
    virtual void callbackStart();
    virtual void callbackReady();
    virtual void callbackDeparture();
    virtual void callbackDrawAvatar(const VariantMap& member, bool entrant);
    virtual void callbackDissolutionPopup();
    void callbackConnected() override;
    void callbackPlayerJoin(const VariantMap& payload) override;
    void callbackPlayerAlive(const VariantMap& payload) override;
    void callbackPlayerLeave(const VariantMap& payload) override;
    void callbackPlayerClose() override;
    void callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds) override;

    void onNice(const std::string& avatarName) override;
    void eraseAvatarCallBack(std::uint32_t avatarId) override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onEnterTransitionDidFinish() override;

    // The screen's operations, used by the departure, the membership side
    // and the tutorial rooms.
    void createModalLayer();
    void emitNowReady();
    void readyUpdate();
    void notReadyUpdate();
    void setWaitMenuEnabled(bool enabled);
    void showDissolutionPopup();
    void returnSceneHost(float dt);
    void returnSceneGuest(float dt);
    void createPreparationIcon();
    void addReadyView(std::uint32_t avatarId, bool ready, bool entrant);
    void setAvatarReady(const std::vector<std::uint32_t>& readyIds);
    void addAllReadyView(bool ready);
    void changeEnableInviteButton();
    void createInviteButton();
    void reloadQuestCpuSelectScene();
    void closeMotionDetail();
    void addLoadingLayer();
    void removeLoadingLayer();
    void updateAvatarPos(std::uint32_t avatarId, const engine::Vec2& position);
    void updateAvatarMotion(std::uint32_t avatarId, std::uint8_t motion);
    void onErrorFromBattleReadyWaiting(const std::string& message);
    void callbackOnLeaveRoom(std::uint32_t avatarId);
    void callbackSocketDisconnect(engine::EventCustom* event);
    void inviteAfterCallBack();

    // The departure's steps.
    bool enoughMemberNext(bool allReady);
    void notEnoughMemberNext(std::uint8_t shortage, bool allReady);
    void nextCpuSelect();
    void departuresCaveat(const std::function<void()>& continuation);
    void onUnsetStartReady();
    void startDeparture();
    void createSlotAnim();
    // The departure state of the server, or the start.
    void onCheckDeparture(std::uint8_t state);
    void onQuestRule(std::uint8_t rule);
    void onWaitEnd(const VariantMap& message);

    // The waiting-room protocol's events.
    void onJoin(std::uint8_t orderId, std::uint32_t makeRoomTime);
    void onAvatarRequest(const std::string& socketId);
    void onAvatarArrival(const VariantMap& message);
    void onReady(std::uint32_t avatarId, bool ready);
    void onSharePassword(const std::string& key);
    void onRoomState(std::uint8_t state);

    BattleRoom* getRoom() const { return m_room.get(); }
    const QuestModel& getQuest() const { return m_quest; }
    BattleReadyWaiting* getWaitingSocket() const { return m_waiting; }
    ChatView* getChatView() const { return m_chatView; }
    QuestStartWaitMenu* getMenu() const { return m_menu; }
    QuestPassViewButton* getPassViewButton() const { return m_passView; }
    RandomBoostMenu* getRandomBoostMenu() const { return m_boostMenu; }
    TouchNode* getInviteButton() const { return m_inviteButton; }
    const Companions& getCompanions() const { return m_companions; }
    std::uint8_t getAbsenceCount(std::uint32_t avatarId) const;
    bool isJoined() const { return m_joined; }
    bool isOwnReady() const { return m_ownReady; }
    bool isDeparting() const { return m_departing; }
    bool isStartInProgress() const { return m_startInProgress; }
    bool isDissolutionShown() const { return m_dissolutionShown; }
    bool isMemberChecksOn() const { return m_memberChecksOn; }
    bool isLeaving() const { return m_leaving; }

protected:
    QuestStartingWaitScene() = default;
    const char* getDumpKind() const override { return "QuestStartingWaitScene"; }
    // The two sockets and the chat's connection; a test's second device
    // brings sockets of its own.
    virtual BattlePlayerCheckManager* createPlayerCheckManager(BattleRoom* room);
    virtual BattleReadyWaiting* createWaitingSocket(BattleRoom* room);
    virtual void reconnectChat();
    // The fade to the battle download with the companions.
    virtual void replaceWithBattleDownload();
    // Sends the own ready state; false when it could not go out.
    virtual bool sendOwnReady(bool ready);
    // For the tutorial rooms, which choose companions and join by script.
    Companions& companions() { return m_companions; }
    void setJoined(bool joined) { m_joined = joined; }
    // A start whose departure check is on its way.
    void setStartInProgress(bool inProgress) { m_startInProgress = inProgress; }
    // The own figure's rank-and-power plate, with the total the own status
    // shows (the worn equipment counted).
    void addOwnPlate();
    // The kind of the weapon worn in the main slot (0 without one).
    std::uint8_t getOwnEquipKind() override;

private:
    using RoomCommon::init;
    static std::optional<std::pair<std::uint32_t, std::uint32_t>> partner();
    // Locks the close of each status popup over the room; true when one is closing.
    bool lockClosingStatusPopups() const;
    std::uint32_t ownAvatarId() const;
    bool isHost() const;
    bool isFull() const;
    bool hasNpcs() const;
    bool isRaid() const;
    void buildWidgets();
    void buildRightSlot(engine::Node* title);
    template <class Menu, class Popup> void addTeaserMenu(const engine::Vec2& slot);
    void buildTitleMarks(engine::Node* title, std::uint8_t difficulty);
    void buildMotionButton(engine::Node* title);
    void registerWaitingHandlers();
    void addStateIcon(RoomAvatar* avatar, std::uint32_t avatarId);
    void playerLeave(std::uint32_t avatarId);
    void askRoomMembers();
    // Weighs an echo of the own state; false when it is not to be shown.
    bool takeOwnEcho(bool ready);
    void memberChecks(float dt);
    void dropAbsence(std::uint32_t avatarId);
    void openInvite();
    void lockRoom();
    void selectMotion(std::uint8_t motion);
    void onDepartureCheckFailed(std::int16_t code);
    void sendWaitEnd();
    void waitJoinMembers(const std::function<void()>& continuation);

    engine::RefPtr<BattleRoom> m_room;
    BattleReadyWaiting* m_waiting { nullptr };
    QuestModel m_quest;
    Companions m_companions;
    ChatView* m_chatView { nullptr };
    QuestStartWaitMenu* m_menu { nullptr };
    QuestTitleFrame* m_title { nullptr };
    QuestPassViewButton* m_passView { nullptr };
    RandomBoostMenu* m_boostMenu { nullptr };
    QuestStartingWaitPreparationDetail* m_preparationDetail { nullptr };
    TouchNode* m_inviteButton { nullptr };
    engine::Node* m_motionButton { nullptr };
    std::map<std::uint32_t, std::uint8_t> m_absence;
    // Reported leavers and the count of answered member lists that settles each.
    std::map<std::uint32_t, std::uint32_t> m_reportedLeaves;
    std::uint32_t m_listsAsked { 0 };
    std::uint32_t m_listsAnswered { 0 };
    std::uint8_t m_ownReadySends { 0 };
    std::set<std::uint32_t> m_leavers;
    std::string m_lastSocketId;
    float m_memberCheckCountdown { kFirstMemberCheck };
    float m_sinceMemberList { 0 };
    std::uint8_t m_shortage { 0 };
    std::uint8_t m_caveatFlg { 0 };
    bool m_tutorial { false };
    bool m_forceFlg { false };
    bool m_joined { false };
    bool m_ownReady { false };
    bool m_dissolutionShown { false };
    bool m_departing { false };
    bool m_ownNotReadyEchoSeen { false };
    bool m_wantedStartPending { false };
    bool m_deferredDeparture { false };
    bool m_departureAnswer { false };
    bool m_firstEntry { true };
    bool m_startInProgress { false };
    bool m_memberChecksOn { false };
    bool m_menuEnabled { false };
    bool m_leaving { false };
    bool m_roomAllReady { false };
};
