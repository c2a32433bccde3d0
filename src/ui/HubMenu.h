#pragma once

// The menu of a feature's hub for a player outside it (the guild's, the
// partner's): yellow-framed entries 259 by 50 with a caption and an icon, a
// count badge on the entry of what waits for the player, and the blue help
// button 259 by 33. Each is added to the caller's menu node, centred
// horizontally in the visible area.
//
// Threads: main thread only.

#include "ui/TouchNode.h"

#include <cstddef>
#include <string>

namespace engine {
class Node;
}

class HubMenu final {
public:
    static constexpr float kEntryHeight = 50;
    static constexpr float kHelpHeight = 33;

    // The entry centred at y, tagged, its tap swallowing touches.
    static engine::Node* addEntry(engine::Node* menu, int tag, const std::string& caption, const char* icon, float y,
        const TouchNode::Callback& tap);
    // With a count, a badge holding it at the entry's top right corner;
    // without, the entry grey and inert.
    static void showCount(engine::Node* entry, std::size_t count);
    // The entry grey (its children too) and deaf to touches.
    static void setInert(engine::Node* entry);
    // The help button centred at y.
    static engine::Node* addHelp(engine::Node* menu, const std::string& caption, float y, const TouchNode::Callback& tap);

private:
    HubMenu() = delete;
};
