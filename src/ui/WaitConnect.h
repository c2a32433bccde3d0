#pragma once

// The modal waiting layer of a request: it swallows every touch on the screen
// and plays the loading animation at the centre, drawn above every screen
// element (global z 4080 for its whole tree).
//
// Threads: main thread only.

#include "ui/RenderSceneBase.h"
#include "ui/TouchSimple.h"

class AnimBase;

class WaitConnect final : public RenderSceneBase, public TouchSimple {
public:
    static constexpr float kGlobalZOrder = 4080;
    static constexpr float kAnimScale = 2.0f;
    static constexpr const char* kMotion = "start";

    ENGINE_CREATE_FUNC(WaitConnect)
    // The waiting mark alone, looping, for a place that waits without
    // blocking the screen; null when the animation file could not be loaded.
    static AnimBase* createMark(float scale);

    bool init() override;

    // Shows or hides the loading animation.
    void animEnabled(bool enabled);
    // Nothing when the animation file could not be loaded: the layer still blocks.
    AnimBase* getLoadingAnim() const { return m_anim; }

private:
    WaitConnect() = default;
    const char* getDumpKind() const override { return "WaitConnect"; }

    AnimBase* m_anim { nullptr };
};
