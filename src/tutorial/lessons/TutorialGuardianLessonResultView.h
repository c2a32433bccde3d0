#pragma once

// The guardian battle lesson's result screen and its popups: the normal
// result screen, which first dims, lets the guide comment (the lesson's page
// 12; a skip leaves for the hub's way back) and then runs the normal
// presentation. Its closing popups are the lesson's: the step reward (the
// guide's word of the beginning tutorial's main-quest text when it is
// loaded, then the finger on "閉じる"; a skip leaves for the hub's way back)
// and the level-up, whose "次へ" leaves for the match select's way back.
// The lesson shows no friend request. The analytics event of the lesson's
// end is sent once per screen.
//
// Threads: main thread only.

#include "guardian_battle/screens/GuardianBattleResultView.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include "reward/data/RewardModel.h"

#include <functional>

class MyScene;
class PopupBase;
class UserGuardian;

class TutorialGuardianBattleResultView final : public GuardianBattleResultView {
public:
    enum Section : int { FadeOut = 0, FadeIn = 1, StartComment = 2 };
    static constexpr std::uint32_t kCommentPage = 12;

    static MyScene* scene(GuardianBattleResultModel* result);
    static TutorialGuardianBattleResultView* create(GuardianBattleResultModel* result);

    void viewPopup() override;
    void nextScene() override;

    int getSection() const { return m_sections.current(); }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

    // The lesson's popups, pushed by viewPopup.
    static MyScene* stepRewardPopup(const RewardModel& reward);
    static MyScene* rankupPopup(const UserGuardian* before, const UserGuardian* after, std::function<void()> close);

private:
    TutorialGuardianBattleResultView()
        : m_sections([this](int section) { playSection(section); })
    {
    }
    using GuardianBattleResultView::init;
    bool init(GuardianBattleResultModel* result);
    const char* getDumpKind() const override { return "TutorialGuardianBattleResultView"; }
    void onFirstEnter() override;
    void playSection(int section);

    TutorialGuardianSectionRunner m_sections;
    NpcTourWindow::Overlay m_overlay;
    bool m_left { false };
};
