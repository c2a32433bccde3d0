#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Hands the inner action an eased time.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return m_inner; }

    ~ActionEase() override;

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_inner { nullptr };
};

// Starts slowly: t to the power of the rate.
class EaseIn final : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    void update(float t) override;

private:
    float m_rate { 1 };
};

// Ends slowly: t to the power of 1 / rate.
class EaseOut final : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void update(float t) override;

private:
    float m_rate { 1 };
};

} // namespace engine
