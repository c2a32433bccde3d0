#pragma once

// The avatar standing and moving in the lobby and rooms (anim kind 0), also
// drawn into appearance pictures: the motion table's file for weapon kind 0
// with the general part pattern, its ground shadow and log-in effect
// images, and the three emotes that hold their last section ("combo_awkward",
// "combo_pose", "combo_sit").

#include "avatar/AvatarAnim.h"

class AvatarAnimLobby : public AvatarAnim {
public:
    // nullptr when the animation file cannot be loaded.
    static AvatarAnimLobby* create(float scale);
    // The images a new figure shows before its looks come: the rig's own
    // parts, the shadow and the log-in effect, for a screen that loads them
    // ahead of its build.
    static std::vector<std::string> getImageFiles();

protected:
    AvatarAnimLobby() = default;
    using AvatarAnim::init;
    bool init(AnimKind kind, float scale);
    const char* getDumpKind() const override { return "AvatarAnimLobby"; }

private:
    static std::vector<ReplaceData> effects();
};
