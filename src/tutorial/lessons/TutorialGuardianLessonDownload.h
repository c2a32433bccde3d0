#pragma once

// The guardian battle lesson's battle download: the download progress
// screen with one plain request for the lesson battle's start data (no
// socket, no other player; weight 20), then the normal battle's 33 preload
// steps, each started on the frame after the one before has called back
// (weight 80; the section name "d_" and the next step's name), then the fade
// to the scripted battle with the model. The main guardian's motivation
// before the battle is kept for the results. The back key is held; the
// request's errors offer their retry.
//
// Threads: main thread only.

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/screens/GuardianBattleDownloadView.h"

#include "ui/WaitDownloadEx.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class MyScene;
class WaitDownloadModel;
namespace engine {
class Scene;
}

class TutorialGuardianBattleDownloadView final : public WaitDownloadEx {
public:
    static constexpr std::int8_t kRequestWeight = 20;
    static constexpr std::int8_t kPreloadWeight = 80;
    static constexpr const char* kLockName = "lockKeyBoard";
    using BattleSceneBuilder = std::function<engine::Scene*(GuardianBattleMainModel*)>;

    static MyScene* scene();
    static TutorialGuardianBattleDownloadView* create();
    // The scripted battle; installed by the screen that builds it.
    static void setBattleSceneBuilder(BattleSceneBuilder builder);

    void onNext() override;
    void onChipsPopEnd() override { }
    void onEnd() override;
    // The screen stays as the device has it.
    void onEnterTransitionDidFinish() override;

    void preload();
    void preloadEnd();

    GuardianBattleMainModel* getModel() const { return m_model.get(); }
    WaitDownloadModel* getRequestModel() const { return m_requestModel; }
    WaitDownloadModel* getPreloadModel() const { return m_preloadModel; }
    const GuardianBattleDownloadView::StepList& getPreloadSteps() const { return m_run.getSteps(); }
    std::int8_t getStepIndex() const { return m_run.getIndex(); }

private:
    TutorialGuardianBattleDownloadView() = default;
    ~TutorialGuardianBattleDownloadView() override;
    bool init() override;
    using WaitDownloadEx::init;
    const char* getDumpKind() const override { return "TutorialGuardianBattleDownloadView"; }

    WaitDownloadModel* m_requestModel { nullptr };
    WaitDownloadModel* m_preloadModel { nullptr };
    engine::RefPtr<GuardianBattleMainModel> m_model;
    GuardianBattlePreloadRun m_run;
    bool m_requested { false };
    bool m_ended { false };
};
