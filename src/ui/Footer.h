#pragma once

// The navigation bar at the bottom of a full screen: twelve buttons in two
// rows of six, one row visible at a time. The menu button opens the menu
// overlay and slides the second row in; its close button slides it out. Each
// button may carry a count badge, a caution mark or the limited-time mark, a
// lock for a feature not yet open, and the quest button the room-invitation
// balloon. A tap first saves any pending outfit change, then fades to the
// destination.
//
// What the badges read (counts, tutorial flags, unlock states) and what the
// buttons open belong to features: the footer reads a FooterData snapshot
// and calls the hooks the features install at start-up; destinations are
// SceneTable entries. Without them every button is plain and an empty
// destination opens nothing. Badges and locks are built by reload, which
// screens call after the data has changed.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class ListenerManager;
class ModalLayer;
class TouchNode;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// A snapshot of the player's records that the badges and locks follow.
struct FooterData {
    std::uint32_t beginTutorialStep { 0 };
    // The stored per-feature tutorial flags (a feature is learnt when its mask shares a bit).
    std::int64_t eachTutorialFlags { 0 };
    std::uint32_t presentCount { 0 };
    std::uint32_t missionClearCount { 0 }; // cleared and not received
    bool statusPointsLeft { false };
    std::uint32_t emphaisFlg { 0 };
    float equipPowerUpRate { 1 };
    bool fopperyUnlocked { false };
    bool equipStampUnlocked { false };
    bool repositoryUnlocked { false }; // any warehouse slot
    bool gachaLimited { false };
    std::uint32_t gachaCount { 0 };
    bool shopSale { false }; // a sale period holds now or a purchase campaign exists
    bool guardianLocked { false };
    bool guildLocked { false };
    bool partnerLocked { false };
    std::uint32_t finishedExplorations { 0 };
    std::uint32_t friendRequests { 0 };
    bool inGuild { false };
    std::uint32_t guildJoinRequests { 0 };
    std::uint32_t guildInvitations { 0 };
    bool hasPartner { false };
    std::uint32_t partnerRequests { 0 };
    std::uint32_t unreadLetters { 0 };
};

class Footer : public engine::Node {
public:
    using SenderCallback = std::function<void(engine::Node* sender)>;

    enum Tag : std::int8_t {
        Quest = 1,
        Lobby = 2,
        Equip = 3,
        Gacha = 4,
        Shop = 5,
        Menu = 6,
        Guardian = 7,
        Friend = 8,
        Guild = 9,
        Partner = 10,
        Event = 11,
        Close = 12,
    };
    static constexpr int kLocalZ = 2147483646;
    static constexpr int kDisabledBlockerZ = 2147483647;
    static constexpr int kMenuCautionTag = 100;
    static constexpr int kBalloonTag = 13;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
    static constexpr const char* kCountImage = "Parts/General/IconInfo.png";

    // The features' side of the footer; every member may be empty.
    struct Hooks {
        std::function<FooterData()> data;
        std::function<bool()> roomInvitePending;
        std::function<void()> writeRoomInviteEntry;
        // The quest scene of the pending invitation, or null.
        std::function<engine::Scene*()> inviteQuestScene;
        std::function<engine::Node*()> inviteBalloon;
        // Starts saving the pending outfit changes, owned by the node, and
        // answers true; false when none are pending. `done` gets the outcome.
        std::function<bool(engine::Node* owner, std::function<void(bool ok)> done)> savePendingOutfit;
        // Opens the menu overlay, which then calls viewMenuChange; without it
        // the rows slide on their own.
        std::function<void(Footer* footer)> openMenu;
        std::function<void()> removeMenu;
    };
    static void setHooks(Hooks hooks);
    // The twelve buttons in building order: the first row (lobby to menu),
    // then the second (guardians to close).
    struct ButtonEntry {
        std::int8_t tag;
        const char* image;
        // What scripts find the button by.
        const char* name;
    };
    static const std::array<ButtonEntry, 12>& buttonTable();
    // The records the badges follow, through the installed hook.
    static FooterData currentData();

    static Footer* create();

    // Builds the bar again from the current data. Virtual, so that a screen
    // that reloads its footer keeps the kind of bar it was given.
    virtual void reload();
    // Disabled, a blocker swallows every tap, the buttons turn grey and the
    // next reload builds them grey without touch; enabled again, the buttons
    // that have their touch turn back.
    void setFootMenuEnable(bool enabled);
    bool isFootMenuEnabled() const { return !m_disabled; }

    virtual void callbackMenu(engine::Node* sender);
    virtual void nextScene(engine::Node* sender);
    void fopperyCheck(engine::Node* sender);

    void menuAnimation(bool open, const std::function<void()>& completion);
    void viewMenuChange(const SenderCallback& callback);
    void animationPopScene(engine::Node* menuLayer);

    engine::Node* getButtonNode(std::int8_t tag) const;
    TouchNode* getButtonTouchNode(std::int8_t tag) const;
    // "%d" capped at 99 on the info badge; null for 0.
    static engine::Sprite* createCntInfo(std::uint32_t count);

    virtual engine::Node* getMenuLayer() const { return m_menuLayer.get(); }
    virtual void setMenuLayer(engine::Node* layer) { m_menuLayer = layer; }
    std::int8_t getRowState() const { return m_rowState; }
    bool isBusy() const { return m_busy; }

protected:
    Footer() = default;
    using Node::init;
    virtual bool init();
    const char* getDumpKind() const override { return "Footer"; }
    // For a bar that builds its own buttons: the tag maps getButtonNode and
    // getButtonTouchNode read.
    void clearButtonNodes();
    void setButtonNode(std::int8_t tag, engine::Node* button, TouchNode* touch = nullptr);
    // The ornaments in the free space on each side of a row centred at
    // rowX, when a whole one fits there.
    void addDecorations(float rowX, float rowWidth, float baseHeight);

private:
    void applyMarks(engine::Sprite* button, std::int8_t tag, const FooterData& data, bool& locked);
    bool menuCautionHolds(const FooterData& data) const;
    void addInviteBalloon(engine::Sprite* questButton);
    void openInvitation();

    std::map<std::int8_t, engine::Node*> m_buttons;
    std::map<std::int8_t, TouchNode*> m_touchNodes;
    ModalLayer* m_blocker { nullptr };
    ListenerManager* m_listeners { nullptr };
    ModalLayer* m_rowLayer { nullptr };
    bool m_busy { false };
    std::int8_t m_rowState { 1 };
    bool m_disabled { false };
    engine::Node* m_balloon { nullptr };
    int m_savedZOrder { 0 };
    // Held: the overlay may go before it asks the rows back.
    engine::RefPtr<engine::Node> m_menuLayer;
};
