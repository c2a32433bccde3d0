#pragma once

// The guardian battle lesson's match select: the normal one with the
// lesson laid over it. On the way to the battle (SectionType 0) the guide
// explains the record panel and the random match button and waits for its
// tap, which opens the lesson's waiting screen (no socket, no matching);
// skipping the talk goes straight to the lesson battle's download. On the
// way back (1) the panel counts the lesson's win and the guide points at the
// header's back button, which leads to the hub's way back. The back key is
// held.
//
// Threads: main thread only.

#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include "tutorial/tours/NpcTourWindow.h"

#include <cstdint>

class MyScene;

class TutorialGuardianBattleMatchSelect final : public GuardianBattleMatchSelect {
public:
    enum SectionType : std::uint8_t { WayToBattle = 0, WayBack = 1 };
    enum Section : int { FadeOut = 0, BattleComment = 1, BattleTouch = 2, RetTouch = 3 };
    static constexpr const char* kLockName = "lockKeyBoard";

    static MyScene* scene(SectionType type);
    static TutorialGuardianBattleMatchSelect* create(SectionType type);

    void onLoaded() override;
    void pushEntry(engine::Ref* tapped) override;
    engine::Node* makeHeader() override;

    int getSection() const { return m_sections.current(); }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

private:
    TutorialGuardianBattleMatchSelect() = default;
    using GuardianBattleMatchSelect::init;
    bool init(SectionType type);
    const char* getDumpKind() const override { return "TutorialGuardianBattleMatchSelect"; }

    void playSection(int section);
    void sectionFadeOut();
    void sectionBattleComment();
    void sectionBattleTouch();
    void sectionRetTouch();
    engine::Node* backButton() const;

    SectionType m_type { WayToBattle };
    TutorialGuardianSectionRunner m_sections { [this](int section) { playSection(section); } };
    NpcTourWindow::Overlay m_overlay;
    bool m_left { false };
};
