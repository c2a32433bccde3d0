#pragma once

// The logo splash, the application's first scene. Built so far: the scene
// holding the splash layer, which shows nothing yet.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class InitScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "InitScene";

    // A new scene (autoreleased) holding the splash layer.
    static engine::Scene* scene();

private:
    InitScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "InitScene"; }
};
