#pragma once

// The still bust of an avatar that thumbnails are drawn from: the downloaded
// "AvatarThum" animation (looked up in the writable directory under the
// avatar motion path, not through the search paths) with the general part
// pattern, paused on the first frame of "thum". Parts that arrive after a
// download still show, since they swap sprites, not frames.

#include "avatar/AvatarAnim.h"

class AvatarAppear;

class AvatarAnimThumbnail : public AvatarAnim {
public:
    static constexpr const char* kName = "AvatarThum";

    // Showing the appearance, or the loading look without one; nullptr when
    // the animation is not on the device.
    static AvatarAnimThumbnail* create(AvatarAppear* appear);

protected:
    AvatarAnimThumbnail() = default;
    using AvatarAnim::init;
    bool init(AvatarAppear* appear);
    const char* getDumpKind() const override { return "AvatarAnimThumbnail"; }
};
