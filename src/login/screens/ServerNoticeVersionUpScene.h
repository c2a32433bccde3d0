#pragma once

// The version-up notice's layer, shown when an answer carries the version-up
// code. Only its entry point is here yet: the scene holding an empty layer
// named "ServerNoticeVersionUpScene"; the notice's own work builds the screen.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class ServerNoticeVersionUpScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "ServerNoticeVersionUpScene";

    // A new scene (autoreleased) holding the layer.
    static engine::Scene* scene();

private:
    ServerNoticeVersionUpScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "ServerNoticeVersionUpScene"; }
};
