#pragma once

// Greys controls while they do not answer, so that a player sees why a tap
// does nothing, and gives each back the colour it had. A node is greyed with
// its whole subtree (its colour cascades while grey).
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <vector>

class GreyTintKeeper final {
public:
    // Greys the node, remembering its colour; a node already grey is left.
    void grey(engine::Node* node);
    // Every greyed node gets its colour and cascade back.
    void restoreAll();
    bool isGrey() const { return !m_saved.empty(); }

private:
    struct Saved {
        engine::RefPtr<engine::Node> node;
        engine::Color3B colour;
        bool cascade;
    };
    std::vector<Saved> m_saved;
};
