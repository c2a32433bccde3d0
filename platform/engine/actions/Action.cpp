/*
 * Turns frame time into progress: a start records the target and clears the elapsed time, each
 * interval step converts the total so far into a fraction from 0 to 1, and update receives that
 * fraction. RepeatForever and Speed keep no clock of their own; they forward start and step to one
 * inner action, which they retain until destroyed. A start must come before the first step, as it
 * sets the target that updates work on.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// As in the scheduler: a step that reaches the duration within this margin ends it.
constexpr double kTimeTolerance = 1e-5;

} // namespace

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

// The original target stays readable after a stop.
void Action::stop()
{
    m_target = nullptr;
}

void Action::update(float)
{
}

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    m_done = m_elapsed + kTimeTolerance >= m_duration;
    // Testing done first makes the last update exactly 1 and keeps a zero duration out of the
    // division.
    float t = m_done || m_duration <= 0 ? 1.0f : static_cast<float>(m_elapsed / m_duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    m_done = true;
    update(1);
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action)
        return nullptr;
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    if (m_inner)
        m_inner->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    m_inner->step(dt);
    if (!m_inner->isDone())
        return;
    // The time past the end starts the next round; a round ends once a frame at most.
    double duration = m_inner->getDuration();
    // A 1 second round that reached 1.3 restarts and is stepped by 0.3; fmod drops whole rounds
    // skipped in a long frame.
    double overflow = duration > 0 ? std::fmod(m_inner->getElapsed() - duration, duration) : 0;
    m_inner->startWithTarget(m_target);
    // A remainder within the tolerance of a full round would finish the new round at once, so it
    // is dropped.
    if (overflow > 0 && overflow + kTimeTolerance < duration)
        m_inner->step(static_cast<float>(overflow));
}

Speed* Speed::create(ActionInterval* action, float speed)
{
    if (!action)
        return nullptr;
    auto* result = new Speed();
    action->retain();
    result->m_inner = action;
    result->m_speed = speed;
    result->autorelease();
    return result;
}

Speed::~Speed()
{
    if (m_inner)
        m_inner->release();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop()
{
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    m_inner->step(dt * m_speed);
}

bool Speed::isDone() const
{
    return m_inner->isDone();
}

} // namespace engine
