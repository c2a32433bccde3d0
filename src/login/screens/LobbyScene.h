#pragma once

// The lobby, the hub screen and the usual target of every return. Each
// visit builds it anew and runs its arrival sequence of numbered steps: the
// login bonus (check, reward images, screen), then the news pages, the
// assist reward, the weekly ranking result and the hall of fame, each only
// when there is something to show; then the room starts, and once it is
// ready the footer menu, the chat connection, the field touch and the back
// key are enabled. A step that pushes a screen goes on once the lobby runs
// again, that is after the pushed screen has been popped.
//
// The lobby is the walking room of the lobby namespace: the own avatar and
// every other connected player's walk in its field, emote through the
// motion picker and exchange Nice; the sequence waits at its room step
// until the room socket is ready.
//
// Threads: main thread only.

#include "room/screens/RoomCommon.h"

#include <cstdint>
#include <string>

class ChatView;
class Footer;
class KeyBoardBase;
class ListenerManager;
class MyScene;
class UserAvatar;

namespace engine {
class MenuItemSprite;
class Ref;
}

class LobbyScene final : public RoomCommon {
public:
    static constexpr const char* kLayerName = "LobbyScene";
    static constexpr const char* kWaitName = "waitTmp";
    static constexpr const char* kMotionImage = "Parts/Lobby/ButtonMotion.png";
    static constexpr const char* kPresentImage = "Parts/Lobby/ButtonPresent.png";
    static constexpr const char* kMissionImage = "Parts/Lobby/ButtonMission.png";
    static constexpr const char* kCostImage = "Parts/Lobby/ButtonCost.png";
    static constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
    // The buttons' names, by which tools and tests find them: their places
    // among the lobby's children move as the room and the chat fill it.
    static constexpr const char* kMotionName = "lobby_motion";
    static constexpr const char* kPresentName = "lobby_present";
    static constexpr const char* kMissionName = "lobby_mission";
    static constexpr const char* kCostName = "lobby_cost";
    enum Tag : int {
        StatusTag = 2,
        MotionTag = 3,
        PresentTag = 4,
        MissionTag = 5,
        CostTag = 6,
        MotionPickerTag = 7,
        MenuTag = 8,
        CostCautionTag = 9,
        FooterTag = 10,
        BadgeTag = 1,
    };
    enum ZOrder : int { StatusZ = 51, MenuZ = 51, MotionPickerZ = 52, FooterZ = 53, ChatZ = 55 };
    // The picker's balloon opens downwards from above the motion button.
    // Under every figure's depth on the field (the room orders them from
    // 50): the sign is part of the ground the members walk over.
    static constexpr int kEventSignZ = 1;
    static constexpr float kMotionPickerWidth = 125;
    static constexpr float kMotionPickerHeight = 210;
    static constexpr float kMotionPickerRaise = 78;
    static constexpr int kSectionDone = 10;

    // A scene with the default music; its back key is locked while a
    // tutorial kind is set.
    static MyScene* scene();
    static LobbyScene* create();
    // Starts the pictures of the lobby's build decoding off the main thread
    // (the room's, the footer's, the status panel's and the side buttons'),
    // for a fade or iris that builds it a few frames later.
    static void loadImagesAhead();

    // The step after the current one (0 → 1 → 3 → 2 → 4 … 9 → 10).
    static int followingSection(int section);
    void nextSection();
    // Starts the feature lesson of the tutorial kind (login/lobby/LobbyTutorialLesson).
    void updateTutorial();
    // The room socket is ready: the sequence goes on.
    void connectEnd() override;
    // A Nice sent to the avatar of that name: the Nice line in the lobby chat.
    void onNice(const std::string& avatarName) override;
    void onNiceGetFriendPt() override;
    void popupBackTitle();
    void callbackSelect(engine::Ref* sender);
    void closeMotionDetail();
    void costButtonDeleteCheck();
    void updateAvatarName();

    int getSection() const { return m_section; }
    ChatView* getChatView() const { return m_chatView; }
    Footer* getFooter() const;
    KeyBoardBase* getKeyHandler() const { return m_keyHandler; }
    // The badge count of the mission button for a cleared count.
    static std::uint32_t missionBadgeCount(std::int32_t cleared);

    // Any touch first closes the motion picker.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    LobbyScene() = default;
    using RoomCommon::init;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    const char* getDumpKind() const override { return "LobbyScene"; }
    void describe(engine::DumpLine& line) const override;

    void runSection();
    // Pushes the scene (when there is one) and goes on when the lobby runs again.
    void pushAndContinue(MyScene* scene, const char* key);
    void rebuild();
    void loginBonusImages();
    // Rebuilds the own avatar model from the stored data; false when it cannot be read.
    bool refreshOwnAvatar();
    // The own figure's plate with the model's name.
    void renameOwnFigure();
    void addMissionBadge(engine::Node* button);
    engine::MenuItemSprite* makeItem(const std::string& image, int tag, const char* name);

    int m_section { 0 };
    ChatView* m_chatView { nullptr };
    UserAvatar* m_ownAvatar { nullptr };
    KeyBoardBase* m_keyHandler { nullptr };
    bool m_loginBonusRequestFlg { false };
    ListenerManager* m_listeners { nullptr };
};
