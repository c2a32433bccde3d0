#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// One finger on the screen. Locations are in world points (the design space,
// y up); the view fills them in from screen coordinates.
class Touch final : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    // The next location of a moving finger.
    void moveTo(const Vec2& location);

private:
    Touch() = default;
    int m_id { 0 };
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace engine
