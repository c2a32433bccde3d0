/*
 * A new touch starts with its three locations equal, so its delta is zero until moveTo sets a new
 * one.
 */
#include "engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location)
{
    auto* touch = new Touch();
    touch->m_id = id;
    touch->m_location = touch->m_previousLocation = touch->m_startLocation = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location)
{
    m_previousLocation = m_location;
    m_location = location;
}

} // namespace engine
