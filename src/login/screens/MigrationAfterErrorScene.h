#pragma once

// The transfer-error notice's layer (Part 0.4): the account now lives on
// another device; shown on the user-agent error code or the code 6. Only its
// entry point is here yet: the scene holding an empty layer named
// "MigrationAfterErrorScene"; the notice's own work builds the screen.

#include "engine/Layer.h"
#include "engine/Scene.h"

class MigrationAfterErrorScene : public engine::Layer {
public:
    static constexpr const char* kName = "MigrationAfterErrorScene";

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(MigrationAfterErrorScene)

protected:
    MigrationAfterErrorScene() = default;
    bool init() override;
};
