#pragma once

// The guardian battle lesson's battle: the normal guardian battle screen
// over the lesson's locally hosted battle, with a script laid over it. An
// introduction runs before the start staging; the count times 59, 45 and 35
// start the attack, flick-bonus and tag-skill lessons, the first damage to
// the player's guardian the recovery lesson (once the guardian is back at
// its place), each fever the fever lesson. A lesson holds the battle, dims
// the screen, lets the guide explain one control with the lesson's pages,
// lifts the control, points at it, waits for the player to use it, and lets
// the battle go on. Skill slots 1 and 2 and the tag gauge stay locked until
// their lessons; the chat takes no touch. A skip ends the battle as a win.
// The end opens the lesson's result download at once.
//
// Threads: main thread only.

#include "guardian_battle/screens/GuardianBattleMainView.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BarPointedArrow;

class TutorialGuardianBattleMainView final : public GuardianBattleMainView {
public:
    enum Section : int {
        FadeOut = 0,
        FadeIn = 1,
        RedayComment = 2,
        InputComment = 3,
        InputWaitAtack = 4,
        RecoveryComment = 5,
        InputWaitRecovery = 6,
        FreeBattleComment = 7,
        FrickBonusComment = 8,
        InputWaitFrickBonus = 9,
        FeaverComment = 10,
        FrickBonusEndComment = 11,
        TagSkillComment = 12,
        TagSkillEndComment = 13,
        InputWaitTagSkill = 14,
        StateReset = 15,
    };
    static constexpr std::int8_t kAttackCount = 59;
    static constexpr std::int8_t kFlickCount = 45;
    static constexpr std::int8_t kTagSkillCount = 35;
    static constexpr std::int8_t kEnemyEntry = 3;
    static constexpr std::int8_t kRecoveryEntry = 1;
    static constexpr std::int32_t kCheerDirection = 270;
    static constexpr std::uint32_t kTagPoints = 1000;
    static constexpr const char* kChatGuardName = "chatGuard";

    static MyScene* scene(GuardianBattleMainModel* model);
    ENGINE_CREATE_FUNC(TutorialGuardianBattleMainView)
    bool init() override { return true; }
    bool init(GuardianBattleMainModel* model) override;

    void Ready() override;
    void nextScene() override;
    void onMoveStretch(float) override { }
    void onSetFeaver() override;

    void countProc(std::int8_t count);
    void setRecoveryTutorial();
    void skipEnd();
    void continueFeaver();

    // Skill slots 1 to 5 of the own skill panel; a missing slot does nothing.
    void lockSkill(std::int8_t slot);
    void unLockSkill(std::int8_t slot);

    int getSection() const { return m_sections.current(); }
    bool getSkipped() const { return m_skipped; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

private:
    TutorialGuardianBattleMainView()
        : m_sections([this](int section) { playSection(section); })
    {
    }
    const char* getDumpKind() const override { return "TutorialGuardianBattleMainView"; }

    void playSection(int section);
    // A lesson's list; a held battle first when pause is set.
    void startLesson(std::vector<int> list, std::function<void()> endAction, bool pause);
    void pause();
    void resume();
    void later(float seconds, std::function<void()> action);
    // A callback that does nothing once another lesson has started.
    std::function<void()> guarded(std::function<void()> action);
    void listenOnce(MyEmitter* target, const char* event, std::function<void()> action);
    NpcMessageWindow* talk(std::uint32_t page, std::function<void()> onEnd);
    void endTalk();
    void liftPlayerViews(std::int8_t entry);
    void waitForTarget(std::int8_t entry, std::int8_t slot, std::function<void()> then);
    void armRecovery();

    void sectionFadeOut();
    void sectionFadeIn();
    void sectionRedayComment();
    void sectioninputComment();
    void sectionInputWaitAtack();
    void sectionRecoveryComment();
    void sectionInputWaitRecovery();
    void sectionFreeBattleComment();
    void sectionFrickBonusComment();
    void sectionInputWaitFrickBonus();
    void sectionFeaverComment();
    void sectionFrickBonusEndComment();
    void sectionTagSkillComment();
    void sectionTagSkillEndComment();
    void sectionInputWaitTagSkill();
    void sectionStateReset();

    TutorialGuardianSectionRunner m_sections;
    NpcTourWindow::Overlay m_overlay;
    BarPointedArrow* m_arrow2 { nullptr };
    std::map<std::int8_t, std::function<void()>> m_triggers;
    std::vector<engine::Node*> m_feverSprites;
    std::uint32_t m_generation { 0 };
    bool m_recoveryArmed { false };
    bool m_skipped { false };
    bool m_resultOpened { false };
};
