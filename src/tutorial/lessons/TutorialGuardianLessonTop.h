#pragma once

// The guardian battle lesson's hub: the guardian top with the lesson laid
// over it. The way in (SectionType 0) lends the lesson's guardian, loads the
// lesson's texts when the device lacks them, explains the battle button and
// waits for its tap, which opens the lesson's match select; skipping the talk
// goes straight to the lesson battle's download. The way back (1) shows the
// closing talk, sends the lesson's end (which gives the own guardians back),
// reports the lesson done and fades to the normal guardian top, whether the
// report succeeded or not. No present boxes; the back key is held.
//
// Threads: main thread only.

#include "guardian/screens/GuardianTopScene.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include "tutorial/tours/NpcTourWindow.h"

#include <cstdint>

class TutorialGuardianTopScene final : public GuardianTopScene {
public:
    enum SectionType : std::uint8_t { WayIn = 0, WayBack = 1 };
    enum Section : int {
        None = 0,
        GetTutorialText = 1,
        FadeOut = 2,
        BattleComment = 3,
        BattleTouch = 4,
        RetComment = 6,
        Finish = 7,
    };
    static constexpr const char* kLockName = "lockKeyBoard";

    static MyScene* scene(SectionType type);
    static TutorialGuardianTopScene* create(SectionType type);

    void makePresent() override { }
    void onPushedBattleButton(engine::Node* sender) override;

    int getSection() const { return m_sections.current(); }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

private:
    TutorialGuardianTopScene() = default;
    using GuardianTopScene::init;
    bool init(SectionType type);
    const char* getDumpKind() const override { return "TutorialGuardianTopScene"; }

    void playSection(int section);
    void sectionGetTutorialText();
    void sectionFadeOut();
    void sectionBattleComment();
    void sectionBattleTouch();
    void sectionRetComment();
    void sectionFinish();
    void replaceTopSceneWithUpdate();
    engine::Node* battleButton() const;

    SectionType m_type { WayIn };
    TutorialGuardianSectionRunner m_sections { [this](int section) { playSection(section); } };
    NpcTourWindow::Overlay m_overlay;
    bool m_battlePushed { false };
};
