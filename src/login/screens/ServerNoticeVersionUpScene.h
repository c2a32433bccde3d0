#pragma once

// The version-up notice's layer (Part 0.4), shown when an answer carries the
// version-up code. Only its entry point is here yet: the scene holding an
// empty layer named "ServerNoticeVersionUpScene"; the notice's own work
// builds the screen.

#include "engine/Layer.h"
#include "engine/Scene.h"

class ServerNoticeVersionUpScene : public engine::Layer {
public:
    static constexpr const char* kName = "ServerNoticeVersionUpScene";

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ServerNoticeVersionUpScene)

protected:
    ServerNoticeVersionUpScene() = default;
    bool init() override;
};
