#pragma once

// The equipment hub ("装備"): the guide who says one of two lines, four
// small buttons above the footer (list, sale, equipment cards, warehouse)
// and three large ones (change, outfit, power-up). A feature the server has
// not opened is grey and, while held, shows the rank that opens it; one
// whose tour is not done carries a caution mark. Each button drops the
// pushed scenes and puts its screen at the root; a destination without a
// screen keeps the hub.
//
// The footer and the lobby open it walking in: the guide slides in and,
// without the outfit tour's pointer, speaks her line. A return from a
// sub-screen shows her standing, silent.
//
// Threads: main thread only.

#include "ui/PopViewScene.h"
#include "ui/TutorialBaseScene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;
class NpcAnim;

namespace engine {
class Scene;
}

class EquipTopScene : public PopViewScene, public TutorialBaseScene {
public:
    static constexpr std::uint8_t kNpcId = 11;
    static constexpr int kBalloonTag = 1;
    static constexpr int kOutfitTag = 10;
    static constexpr int kStampTag = 20;
    static constexpr int kRepositoryTag = 30;
    static constexpr float kWalkTime = 0.3f;
    // The ends of the guide's downloaded voice names, without ".ogg": no
    // package file carries them.
    static constexpr std::array<const char*, 2> kVoices { "_8_1", "_8_2" };

    // The destinations of the buttons that live in other folders or are
    // still to come; an empty one (or one that builds nothing) keeps the hub.
    struct Openers {
        std::function<engine::Scene*()> list;
        std::function<engine::Scene*()> sale;
        std::function<engine::Scene*()> stamp;
        std::function<engine::Scene*()> repository;
        std::function<engine::Scene*()> foppery;
        std::function<engine::Scene*()> powerup;
    };
    static void setOpeners(Openers openers);

    // How a feature's button looks: grey and held for its notice while the
    // server keeps it closed, marked while its tour is undone.
    struct ButtonLook {
        bool locked = false;
        bool caution = false;
    };
    static ButtonLook lookFor(bool unlocked, bool tourDone);
    // The rank notice of a locked button by its tag (4 outfit, 3 cards,
    // 5 warehouse); 0 for any other tag.
    static std::uint8_t noticeKind(int tag);
    // The guide's line of a talk index; index 0 speaks of the power-up.
    static const char* talkText(std::uint8_t index);
    // The limited-time badge on the power-up: after the beginning tutorial
    // and while the campaign's rate is above 1.
    static bool showsPowerupBadge(bool beginDone, float rate);

    static MyScene* scene(bool walkIn);
    static EquipTopScene* create(bool walkIn);

    void npcTalk(std::uint8_t index);
    void caveatPopupOpen(engine::Node* sender);
    void caveatPopupClose();

    NpcAnim* getNpc() const { return m_npc; }
    BubbleNodeLayer* getTutorialOverlay() const { return m_tutorialOverlay; }

    ~EquipTopScene() override;

protected:
    EquipTopScene() = default;
    using PopViewScene::init;
    bool init(bool walkIn);
    const char* getDumpKind() const override { return "EquipTopScene"; }
    // A large button of the hub: the yellow frame with its icon, caption and
    // green text.
    engine::Node* makeLargeButton(const char* icon, const char* caption, const char* greenText);

private:
    void addHeaderAndFooter();
    void addGuide();
    void addSmallButtons();
    void addLargeButtons();
    void addOutfitTutorial();
    // Makes the node a locked button: grey, scaled while held, the notice of
    // its tag on the press and hidden again on the release or a cancel.
    void lockButton(engine::Node* node, int tag);
    void speak();
    // Drops the pushed scenes and puts the built screen at the root; a
    // destination that builds nothing keeps the hub.
    static void leaveFor(const std::function<engine::Scene*()>& open, const char* what);

    std::uint8_t m_talkIndex { 0 };
    bool m_walkIn { false };
    float m_footerHeight { 0 };
    float m_headerHeight { 0 };
    NpcAnim* m_npc { nullptr };
    engine::Node* m_outfitLayer { nullptr };
    BubbleNodeLayer* m_tutorialOverlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
};
