/*
 * Applies one effect to the target from each update, which the inherited step calls with 1. The
 * fraction is ignored, so a composite that calls update directly triggers the full effect on every
 * such call. The factories return autoreleased objects, so a caller that keeps one must retain it.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

namespace {

template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

} // namespace

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    m_target->setVisible(true);
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float)
{
    m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float)
{
    // The flag is handed to the node unchanged.
    m_target->removeFromParentAndCleanup(m_cleanup);
}

Place* Place::create(const Vec2& position)
{
    auto* action = new Place();
    action->m_position = position;
    return autoreleased(action);
}

void Place::update(float)
{
    m_target->setPosition(m_position);
}

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new CallFunc();
    action->m_function = function;
    return autoreleased(action);
}

void CallFunc::update(float)
{
    // Calling an empty std::function would throw, so an action made without a function does
    // nothing.
    if (m_function)
        m_function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    auto* action = new CallFuncN();
    action->m_function = function;
    return autoreleased(action);
}

void CallFuncN::update(float)
{
    // Inside a TargetedAction this is the forced node, not the one the outer action was started
    // on.
    if (m_function)
        m_function(m_target);
}

} // namespace engine
