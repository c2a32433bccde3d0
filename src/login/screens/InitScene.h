#pragma once

// The logo splash, the application's first scene. Built so far: the scene
// holding the splash layer, which shows nothing yet and fades to the title
// kTitleDelay seconds after it has entered.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class InitScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "InitScene";
    static constexpr float kTitleDelay = 3.0f;
    static constexpr const char* kTitleKey = "init_title";

    // A new scene (autoreleased) holding the splash layer.
    static engine::Scene* scene();

private:
    InitScene() = default;
    bool init() override;
    void onEnter() override;
    const char* getDumpKind() const override { return "InitScene"; }
};
