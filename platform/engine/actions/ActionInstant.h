/*
 * Declares actions that finish in a single step. Each class supplies a factory and an update
 * holding its effect, while ActionInstant provides the start, the done flag and the one update(1)
 * call. Their duration stays 0 unless set, so in a sequence they take no share of the time.
 */
#pragma once

#include "engine/Geometry.h"
#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class Show final : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide final : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent, with clean-up unless told otherwise.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_cleanup { true };
};

class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

private:
    // Set as it is, not added to the node's current position.
    Vec2 m_position;
};

class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;

private:
    // A copy held by the action, so captured values live at least as long as the action does.
    std::function<void()> m_function;
};

// Calls the function with the action's target.
class CallFuncN final : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    void update(float t) override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace engine
