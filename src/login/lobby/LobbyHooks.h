#pragma once

// What the lobby needs of features that plug in from their own folders: the
// login bonus check, the status-point popup, the own avatar's round
// thumbnail and whether a special event is open. Each is installed at
// start-up by its feature; an empty one reads as "nothing to do" (no check
// due, no popup, the bare mount, no event), so the lobby still reaches its
// ready step.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

struct LobbyHooks {
    // Starts the login bonus check owned by the node when one is due today,
    // and answers true; false when none is due. Exactly one of the two
    // callables runs when it ends.
    std::function<bool(engine::Node* owner, std::function<void()> finished, std::function<void()> failed)>
        startLoginBonusCheck;
    // Opens the status-point distribution over the node; `closed` runs when it goes.
    std::function<void(engine::Node* owner, std::function<void()> closed)> openStatusPointPopup;
    // The own avatar's round thumbnail, or null.
    std::function<engine::Node*(std::uint32_t avatarId, const AvatarAppearanceData& appearance)> makeThumCircle;
    std::function<bool()> specialEventOpen;

    static void install(LobbyHooks hooks);
    static const LobbyHooks& get();
};
