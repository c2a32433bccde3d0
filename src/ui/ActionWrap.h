#pragma once

// The stock actions many screens share. Each call answers a new action to
// run on a node; durations are seconds, scales factors, and a callback at
// the end is called only when it is set.
//
// Threads: main thread only.

#include <functional>

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
} // namespace engine

class ActionWrap final {
public:
    using Callback = std::function<void()>;

    static engine::FiniteTimeAction* createDelayCallFunc(float delay, const Callback& callback);
    // For ever: to 1.15 times the scale over 0.5 s and back over 0.5 s.
    static engine::Action* createRoopExpansion(float scale);
    // A spin about the horizontal axis while fading and growing in, then a
    // bounce: 1.4 s in all.
    static engine::FiniteTimeAction* createRotateAppear();
    // Out of a chest: from a scale of 0.1 up to the scale while jumping the
    // height up and back down.
    static engine::FiniteTimeAction* createPopTreasure(
        float height, float duration, float scale, const Callback& callback);
    // Sets the node's scale to 0 now; the action grows it back to the scale
    // it had. A null node grows to 1.
    static engine::FiniteTimeAction* createExpansion(engine::Node* node, float duration, const Callback& callback);
    static engine::FiniteTimeAction* createReducing(float duration, const Callback& callback);

private:
    ActionWrap() = delete;
};
