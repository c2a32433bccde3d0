#pragma once

// The guardian battle lesson's result download: the normal result wait and
// request (the same arguments, the same stores written in the same order),
// posted to the lesson's endpoint, whose answer opens the lesson's result
// screen (`setResultSceneBuilder`; until it is installed, logged and
// nothing) instead of the normal one.
//
// Threads: main thread only.

#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/screens/GuardianBattleResultDownloadView.h"

class MyScene;

class TutorialGuardianBattleResultDownloadController final : public GuardianBattleResultDownloadController {
public:
    static constexpr const char* kLessonPath = "tutorial/guardian/battle/download_result.php";

    static TutorialGuardianBattleResultDownloadController* create(
        GuardianBattleResultDownloadModel* model, engine::Node* view);
    using GuardianBattleResultDownloadController::init;
    bool init(GuardianBattleResultDownloadModel* model, engine::Node* view) override;
    void onFinishedUpdate() override;

    // The lesson's result screen of a result.
    static void setResultSceneBuilder(ResultSceneBuilder builder);

private:
    TutorialGuardianBattleResultDownloadController() = default;
    const char* getDumpKind() const override { return "TutorialGuardianBattleResultDownloadController"; }
};

class TutorialGuardianBattleResultDownloadView final : public GuardianBattleResultDownloadView {
public:
    // A snapshot of the running scene behind a new waiting view.
    static MyScene* scene(const Args& args);
    static TutorialGuardianBattleResultDownloadView* create(const Args& args);

    GuardianBattleResultDownloadController* createContoroller() override;

private:
    TutorialGuardianBattleResultDownloadView() = default;
    const char* getDumpKind() const override { return "TutorialGuardianBattleResultDownloadView"; }
};
