#pragma once

// A popup screen base that can take a still picture of a node, usually the
// screen below, to lie under the popup while the real screen is paused.
//
// Threads: main thread only.

#include "ui/PopViewScene.h"

#include <functional>

namespace engine {
class RenderTexture;
}

class RenderSceneBase : public PopViewScene {
public:
    static constexpr const char* kPopImmediateKey = "RenderSceneBase_setPopImmediate";
    static constexpr float kCaptureGlobalZBegin = -65536.0f;
    static constexpr float kCaptureGlobalZEnd = 65536.0f;

    ENGINE_CREATE_FUNC(RenderSceneBase)

    bool init() override;

    // A new render texture (autoreleased) holding a picture of the node as it
    // is now, placed so that the picture lies where the node lies; nothing for
    // no node or a node without area.
    static engine::RenderTexture* getSceneRender(engine::Node* node);
    // The picture of the running scene's screen layer: its child after the
    // default camera, over the frozen pictures (render textures) the scene
    // holds before the camera. Nothing when there is no such layer.
    static engine::RenderTexture* getNowSceneRender();

    // Runs the function once at the next frame, on this layer.
    void setPopImmediate(const std::function<void()>& function);

protected:
    RenderSceneBase() = default;
    const char* getDumpKind() const override { return "RenderSceneBase"; }
};
