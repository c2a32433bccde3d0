#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// An action changes its target over time. The action manager starts it on its
// target at once (`startWithTarget`) and steps it once per frame from the next
// frame on; when it is done the manager calls `stop` and drops it. An action
// can also be stepped by hand: `startWithTarget`, then `step(dt)` until
// `isDone`. Removing an action early does not call `stop`.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's time.
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    // The node the action was started on; an inner action's target may differ.
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target { nullptr };
    Node* m_originalTarget { nullptr };

private:
    int m_tag { INVALID_TAG };
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration { 0 };
};

// Runs over a duration: each step adds the frame's time and calls update with
// the elapsed fraction; the last step calls update(1). A duration of 0 (a
// zero delay) completes on its first step, which is the frame after it started.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    float getElapsed() const { return static_cast<float>(m_elapsed); }

protected:
    bool initWithDuration(float duration);

private:
    double m_elapsed { 0 };
    bool m_done { false };
};

// Done on its first step, which calls update(1).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done { false };
};

// Repeats an interval action without end.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner; }

    ~RepeatForever() override;

private:
    RepeatForever() = default;
    ActionInterval* m_inner { nullptr };
};

// Runs an action faster (speed above 1) or slower.
class Speed final : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }

    ~Speed() override;

private:
    Speed() = default;
    ActionInterval* m_inner { nullptr };
    float m_speed { 1 };
};

} // namespace engine
