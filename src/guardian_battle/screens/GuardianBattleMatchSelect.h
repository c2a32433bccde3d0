#pragma once

// The top of the guardian battle: it fetches the weekly record and the step
// rewards, then shows the record panel (period, weekly wins, the main
// guardian's grade), the random match button and the buttons to the help,
// the guardian list and the step reward list. Every guardian battle path
// returns here.
//
// A refused answer shows the communication error popup with the server's
// code (-1 when nothing came back); its retry asks again, its cancel returns
// to the guardian top.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Layer.h"

#include <cstdint>
#include <functional>
#include <memory>

class MyScene;
class UserGuardianBattlePerf;

namespace engine {
class Scene;
class Sprite;
}

class GuardianBattleMatchSelect : public engine::Layer {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleMatchSelect.csb";
    static constexpr const char* kRandomButton = "Parts/Guardian/Battle/ButtonGuardianBattleRandom.png";
    static constexpr const char* kDownloadPath = "guardian/battle/download_match_scene.php";
    static constexpr const char* kTitle = "ペルモ";
    static constexpr const char* kDownloadLayerName = "download";
    static constexpr int kHeaderTag = 1;
    static constexpr int kLayoutTag = 2;
    static constexpr int kRandomButtonTag = 100;
    using SceneBuilder = std::function<engine::Scene*()>;

    static MyScene* scene();
    static GuardianBattleMatchSelect* create();
    bool init() override;

    // Where the random match button, the guardian list and the step reward
    // list lead; an empty builder leaves the button without effect.
    static void setMatchingBuilder(SceneBuilder builder);
    static void setGuardianListBuilder(SceneBuilder builder);
    static void setStepRewardBuilder(SceneBuilder builder);

    void downloadStart(std::function<void()> completion);
    void callbackDownloadStart(const VariantMap& answer);
    void onErrorUpdate(std::int16_t code);

    virtual void onLoaded();
    virtual void pushEntry(engine::Ref* tapped);
    virtual engine::Node* makeHeader();

    UserGuardianBattlePerf* getPerf() const { return m_perf; }
    engine::Sprite* getRandomButton() const { return m_randomButton; }

protected:
    GuardianBattleMatchSelect() = default;
    const char* getDumpKind() const override { return "GuardianBattleMatchSelect"; }

private:
    // The grade badge and level range of the main guardian into the panel.
    void drawMainGrade();
    static void backToGuardianTop();

    std::function<void()> m_completion;
    UserGuardianBattlePerf* m_perf { nullptr };
    engine::Sprite* m_randomButton { nullptr };
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
