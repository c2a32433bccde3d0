#pragma once

// After an evolution: the evolved guardian's detail page over the result
// layout, whose button returns to the evolution screen.
//
// Threads: main thread only.

#include "ui/MyScene.h"

#include "engine/Layer.h"

#include <cstdint>

class GuardianEvolveResultScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/GachaEndParts.csb";
    static constexpr int kBackButtonTag = 271;

    // The scene after it starts the default music; the evolution screen
    // when the guardian is not stored.
    static MyScene* scene(std::uint32_t uid);
    // None when the guardian is not stored.
    static GuardianEvolveResultScene* create(std::uint32_t uid);

protected:
    GuardianEvolveResultScene() = default;
    using engine::Layer::init;
    bool init(std::uint32_t uid);
};
