#pragma once

// The lobby hub, where the login hands over. Only its entry point is here
// yet: the scene holding an empty layer named "LobbyScene"; the lobby's own
// work builds the screen.

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class LobbyScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "LobbyScene";

    // A new scene (autoreleased) holding the layer.
    static engine::Scene* scene();

private:
    LobbyScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "LobbyScene"; }
};
