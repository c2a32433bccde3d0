#pragma once

// Stock show and hide actions of the battle's status panels; each answers a
// sequence for the caller to run on its node.
//
// Threads: main thread only.

namespace engine {
class Sequence;
}

class BattleObjectAction final {
public:
    // Shows the node, then scales it to (scale, scale).
    static engine::Sequence* openAction(float duration, float scale);
    // Scales to (0, scaleY), then hides the node.
    static engine::Sequence* closeAction(float duration, float scaleY);
    // Scales to (0, scaleY), then takes the node from its parent.
    static engine::Sequence* removeAfterCloseAction(float duration, float scaleY);

private:
    BattleObjectAction() = delete;
};
