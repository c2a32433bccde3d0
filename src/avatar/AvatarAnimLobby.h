#pragma once

// The avatar standing and moving in the lobby and rooms (anim kind 0): the
// motion table's file for weapon kind 0 with the general part pattern. So
// far the least the rig needs; the shadow, the log-in effect and the emote
// motions come with the lobby screens.

#include "avatar/AvatarAnim.h"

class AvatarAnimLobby : public AvatarAnim {
public:
    // nullptr when the animation file cannot be loaded.
    static AvatarAnimLobby* create(float scale);

protected:
    AvatarAnimLobby() = default;
    const char* getDumpKind() const override { return "AvatarAnimLobby"; }
};
