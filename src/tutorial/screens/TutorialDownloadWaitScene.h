#pragma once

// The screen of the beginning tutorial while the step machine cannot open the
// current step yet (its data is loading, or the report of the step just left
// is on its way): the loading animation only, keys off, the music of the
// screen before. It replaces itself with the step's screen once the machine
// emits "endSection" and the step counts as loaded: through the fade when it
// has finished entering, else at once when it does (the step may become
// ready while this screen is still being built). The machine's loading (the
// step's download, the report of the step left) starts when this screen is
// first entered: an error popup a request pushes at once then stands over
// this screen instead of under the replacement that brings it in.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

namespace engine {
class Scene;
}

class TutorialDownloadWaitScene final : public engine::Layer {
public:
    static constexpr const char* kSceneName = "TutorialDownloadWaitScene";
    static constexpr const char* kReplaceKey = "tutorial_wait_replace";

    // A scene (autoreleased) holding the layer; the step id is not used.
    static engine::Scene* scene(std::uint8_t stepId);
    static TutorialDownloadWaitScene* create(std::uint8_t stepId);

    bool getReadyFlg() const { return m_readyFlg; }
    bool getEnteredFlg() const { return m_enteredFlg; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    TutorialDownloadWaitScene() = default;
    using Layer::init;
    bool init(std::uint8_t stepId);
    const char* getDumpKind() const override { return "TutorialDownloadWaitScene"; }

    void checkReady();

    bool m_readyFlg { false };
    bool m_enteredFlg { false };
    bool m_leavingFlg { false };
    bool m_loadStartedFlg { false };
};
