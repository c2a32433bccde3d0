/*
 * Bends the progress of an inner action: the ease does the timing over the inner action's duration
 * and passes a power of its own fraction to the inner update. The inner action is started and
 * stopped along with the ease but not stepped, so its own elapsed time stays 0.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
        return false;
    // Copied once; a later change to the inner duration does not reach the ease.
    initWithDuration(action->getDuration());
    action->retain();
    m_inner = action;
    return true;
}

ActionEase::~ActionEase()
{
    if (m_inner)
        m_inner->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseIn();
    ease->m_rate = rate;
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

void EaseIn::update(float t)
{
    // At rate 2, half the time gives 0.25 of the progress.
    m_inner->update(std::pow(t, m_rate));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* ease = new EaseOut();
    ease->m_rate = rate;
    return autoreleaseIfInitialised(ease, ease->initWithAction(action));
}

void EaseOut::update(float t)
{
    // At rate 2, a quarter of the time already gives 0.5.
    m_inner->update(std::pow(t, 1 / m_rate));
}

} // namespace engine
