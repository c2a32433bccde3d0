#pragma once

// The appearance picture: a lobby rig standing on a mount image, drawn once
// into a texture (the central fractions of the mount) and cached per owner
// and frame kind with the look it shows. Frame kind 0 lays a yellow
// transparent square over the rig; 1 frames the returned sprite.
//
// A picture is drawn at once. One drawn while a part pack of the look is not
// on the device shows the loading look: it is returned but never cached, so
// the next call draws again; and a cached picture of another look of the
// same owner is replaced by the new drawing.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/Sprite.h"

#include <cstdint>
#include <string>

class AvatarAppearanceThum final {
public:
    static constexpr float kFrameMargin = 14;

    // An empty sprite when the mount image cannot be loaded. Owner id 0 is
    // drawn but never cached.
    static engine::Sprite* makeThum(std::uint32_t ownerId, const AvatarAppearanceData& data, float widthFraction,
        float heightFraction, float rigScale, const std::string& mount, std::uint8_t frameKind);

private:
    AvatarAppearanceThum() = delete;
};
