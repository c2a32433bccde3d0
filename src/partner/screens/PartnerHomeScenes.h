#pragma once

// The two screens the partner entry leads to: the partnered home
// (PartnerEntryScene: the pair's name with the days since it formed, the
// two members' avatars and guardians face to face, the requesting member on
// the left, the chat and management buttons (the pair's menu), the header's partner
// log, the breakup warning while one is requested (the withdrawal or the
// partner's request), the partner chat pane and the five
// activity buttons, the battle's off and inert outside its period; a tap on
// an avatar plays one shared motion of the four figures, a long press on the
// own one opens the own status; so far without the tutorial) and the unpartnered hub (PartnerNotEntryScene): the banner, the search (or, while a sent
// request is pending, the sent requests), the desired stances, the received
// requests (grey and inert without any, else with a count badge) and the
// help page; on the first visit its tour (HubTourGuide: the top entry, the
// stances and the received requests in turn, then a picture popup), the back
// key waiting for its report. Both are titled "パートナー"; their back button
// leads to the lobby.
//
// Threads: main thread only.

#include "partner/data/PartnerMainData.h"

#include "tutorial/HubTourGuide.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <vector>

class AvatarAnim;
class ChatView;
class GuardianAnim;
class HeaderEx;
class MyScene;
class PartnerEntryTour;
class UserGuardian;

class PartnerEntryScene final : public engine::Layer {
public:
    // The activity buttons' tags.
    enum Activity : int { Quest = 0, Battle = 1, Trade = 2, Scout = 3, Warehouse = 4 };
    static constexpr const char* kBattleOff = "Parts/Partner/PartnerBattleButtonOff.png";

    // The screens a long press opens, which other features build; start-up
    // installs them, an empty one opens nothing.
    struct Screens {
        // The player's own status with its two flags.
        std::function<MyScene*(bool flag, bool statusMenuFlg)> myStatus;
        std::function<MyScene*(std::uint32_t ownId, std::uint32_t avatarId, bool flag)> otherStatus;
        // The guardian's detail; own when it is the player's.
        std::function<MyScene*(UserGuardian* guardian, bool own)> guardianDetail;
    };
    static void setScreens(Screens screens);

    // Default music. resume: back from the scout screen, where an untaken
    // tour goes on after the scout's part.
    static MyScene* scene(bool resume);
    static PartnerEntryScene* create(bool resume);

    bool isResume() const { return m_resume; }
    // Whole days between the server clock and the pair's forming, either way.
    static std::int32_t daysSinceForming(std::int32_t registDate);

    static constexpr float kAvatarScale = 1.35f;
    static constexpr float kGuardianScale = 1.75f;

    // The figures' shared motions, by the draw's remainder of 3.
    enum Motion : int { HighFive = 0, Bow = 1, Pose = 2 };
    static constexpr float kHighFiveStep = 16;

    // A tap on an avatar: one shared motion drawn from the engine's
    // generator; nothing while a motion or a status screen's opening runs.
    void callbackMotion();
    void playMotion(Motion motion);
    bool isBusy() const { return m_busy; }

    void callbackQuest();
    void callbackBattle();
    void callbackWarehouse();
    void callbackScout();
    void callbackLog();
    void callbackManagement();
    // The breakup screen of the pending request: the withdrawal or the partner's notice.
    void callbackWarning();
    void callbackChat();
    engine::Node* getActivity(Activity activity) const;
    // The tour, null once it is done.
    PartnerEntryTour* getTour() const { return m_tour; }
    void onEnterTransitionDidFinish() override;
    // The breakup warning, shown while a breakup is requested.
    engine::Node* getWarning() const { return m_warning; }
    // The figures in the order made: the requesting member's first. A member
    // whose guardian could not be made has no guardian figure.
    const std::vector<AvatarAnim*>& getAvatars() const { return m_avatars; }
    const std::vector<GuardianAnim*>& getGuardians() const { return m_guardians; }

    // One member's figure at position (its name below it, in the own colours
    // for the player's own avatar), mirrored when mirror is set.
    void createAvatar(const engine::Vec2& position, const BasePartnerMainData::PartnerUserData& member, bool mirror);
    void createGuardian(const engine::Vec2& position, const BasePartnerMainData::PartnerUserData& member, bool mirror);

private:
    PartnerEntryScene() = default;
    using engine::Layer::init;
    bool init(bool resume);
    const char* getDumpKind() const override { return "PartnerEntryScene"; }
    // The header's partner log and the back key, which acts once the tour is
    // reported and no chat lesson runs (each new header bar again).
    void dressHeader();
    // A long press pushes at most one screen until the next frame.
    void openOnce(const std::function<MyScene*()>& make, const char* key);
    bool m_resume { false };
    HeaderEx* m_header { nullptr };
    ChatView* m_chat { nullptr };
    PartnerEntryTour* m_tour { nullptr };
    engine::Node* m_activities { nullptr };
    engine::Node* m_warning { nullptr };
    std::vector<AvatarAnim*> m_avatars;
    std::vector<GuardianAnim*> m_guardians;
    bool m_busy { false };
};

// The picture popup at the hub tour's end ("パートナーを作る"); its button pops it.
class PartnerNotEntryTutorialPopup final : public HubTourPicturePopup {
public:
    static constexpr const char* kPicture = "Parts/Tutorial/TutorialPartner.png";
    static MyScene* scene();

private:
    PartnerNotEntryTutorialPopup() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryTutorialPopup"; }
};

class PartnerNotEntryScene final : public engine::Layer {
public:
    static constexpr const char* kBanner = "Parts/Partner/PartnerTopBanner.png";
    // The entries' tags; the top one is the search, or while a sent request
    // is pending the sent requests.
    enum Entry : int {
        Search = 1,
        Stance = 2,
        Solicitation = 3,
        RequestDelete = 4,
    };

    // Default music.
    static MyScene* scene();
    static PartnerNotEntryScene* create();
    bool init() override;

    // The search during a waiting period after a pair ended shows the time left.
    void callbackSearch(engine::Ref* node);
    void callbackRequestDelete(engine::Ref* node);
    void callbackStance(engine::Ref* node);
    void callbackSolicitation(engine::Ref* node);
    void callbackHelp(engine::Ref* node);
    void createPenaltyPopup();

    engine::Node* getEntry(Entry entry) const;

    static bool tourDone();
    // The tour, null once it is done.
    HubTourGuide* getTour() const { return m_tour; }
    void onEnterTransitionDidFinish() override;

private:
    PartnerNotEntryScene() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryScene"; }
    // The back key acts once the tour is reported (each new header bar again).
    void guardBackKey();
    engine::Node* m_menu { nullptr };
    HeaderEx* m_header { nullptr };
    HubTourGuide* m_tour { nullptr };
};
