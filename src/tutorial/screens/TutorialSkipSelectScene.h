#pragma once

// The skip choice of an account's later avatars: what the shortened path
// keeps and what it leaves, in a popup frame. "はい" puts the step machine on
// the skip path, "いいえ" keeps the full chain; both then leave the step
// through the step machine. No header, no footer; the back key is off.
//
// Threads: main thread only.

#include "tutorial/screens/TutorialPageLayer.h"

class MyScene;

class TutorialSkipSelectScene final : public TutorialPageLayer {
public:
    static constexpr const char* kSceneName = "TutorialSkipSelectScene";

    static MyScene* scene();
    ENGINE_CREATE_FUNC(TutorialSkipSelectScene)
    bool init() override;

    // "はい": the skip path, then the next step.
    void skip();

private:
    TutorialSkipSelectScene() = default;
    const char* getDumpKind() const override { return "TutorialSkipSelectScene"; }
};
