#pragma once

// The equipment lesson's hub: the equipment hub (without its guide's talk)
// under the lesson's dimming overlay, the back key held. Section 1 prepares
// the lesson on the server (its two items), loads the lesson's texts, lets
// the guide introduce it (text 1) and then offers only a copy of the
// power-up button, whose tap opens the power-up lesson; skipping the talk
// opens the lesson at once. Section 3 is the closing talk (text 5) after the
// lesson; its end or skip reports the lesson done and opens the normal hub,
// whether the report succeeded or not.
//
// Declining the retry of the start or of the texts returns to the lobby:
// the hub has nothing to show without them, and its overlay would hold the
// player for good. The lesson is offered again on the next visit.
//
// Threads: main thread only.

#include "equip/screens/EquipTopScene.h"
#include "tutorial/data/TutorialEquipChangeModel.h"

#include "tutorial/tours/NpcTourWindow.h"

#include "engine/RefPtr.h"

#include <cstdint>

class MyScene;

class TutorialEquipTopScene final : public EquipTopScene {
public:
    enum Section : std::uint8_t { Lesson = 1, Closing = 3 };
    static constexpr const char* kLockName = "lockKeyBoard";
    static constexpr const char* kPowerupCopyName = "lessonPowerup";

    // The lesson's per-feature flag, the key of its texts and its report.
    static std::uint64_t lessonKey();

    static MyScene* scene(std::uint8_t section);
    // Nothing for a section other than 1 and 3.
    static TutorialEquipTopScene* create(std::uint8_t section);

    void sectionNPC();
    void sectionPowerUpSelect();
    void replaceTutorialEquipPowerupScene();
    void replaceEquipTopSceneWithUpdate();

    std::uint8_t getSection() const { return m_section; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }
    // The lesson's two items once the start was answered.
    TutorialEquipChangeModel* getModel() const { return m_model.get(); }

private:
    TutorialEquipTopScene() = default;
    using EquipTopScene::init;
    bool init(std::uint8_t section);
    const char* getDumpKind() const override { return "TutorialEquipTopScene"; }

    void startLesson();
    void loadTexts();

    std::uint8_t m_section { Lesson };
    NpcTourWindow::Overlay m_overlay;
    engine::RefPtr<TutorialEquipChangeModel> m_model;
    bool m_left { false };
};
