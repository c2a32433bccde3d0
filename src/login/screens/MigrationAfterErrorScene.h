#pragma once

// The transfer-error notice's layer: the account now lives on another device;
// shown on the user-agent error code or the code 6. Only its entry point is
// here yet: the scene holding an empty layer named "MigrationAfterErrorScene";
// the notice's own work builds the screen.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class MigrationAfterErrorScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "MigrationAfterErrorScene";

    // A new scene (autoreleased) holding the layer.
    static engine::Scene* scene();

private:
    MigrationAfterErrorScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "MigrationAfterErrorScene"; }
};
