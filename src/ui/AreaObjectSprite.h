#pragma once

// A map object's icon (a special stage, a treasure spot), fetched on demand.
// It is 167 x 145 and transparent from the start, so layouts can place it
// before the image exists; the spinner named LoadingIcon::kChildName stands
// at its centre while the pack downloads. When the sheet and its frame
// "object_<id>.png" are there, the sprite takes the frame, turns opaque and
// runs the callback one frame later; otherwise it stays transparent and the
// callback never runs (it means "the image is shown").
//
// Threads: main thread only.

#include "engine/Sprite.h"

#include <functional>

class AreaObjectSprite final : public engine::Sprite {
public:
    using Callback = std::function<void()>;
    static constexpr float kWidth = 167;
    static constexpr float kHeight = 145;

    // The flag has no effect.
    static AreaObjectSprite* create(int objectId, const Callback& shown = nullptr, bool flag = false);

private:
    AreaObjectSprite() = default;
    using Sprite::init;
    bool init(int objectId, const Callback& shown);
    void onPackReady(int objectId, const Callback& shown);
    const char* getDumpKind() const override { return "AreaObjectSprite"; }
};
