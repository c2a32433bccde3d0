#pragma once

#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <map>
#include <string>

namespace engine {

class Touch;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The window: its frame size in pixels, and how the design resolution maps
// onto it. With the fixed-height policy the design height is kept and the
// design width follows the frame's aspect (rounded up), so a 320x568 design
// on a 4:3 frame becomes 426x568.
//
// It is also where input comes in: tests and the desktop host inject touches
// and keys in screen coordinates (frame pixels, origin at the top left), and
// the view turns them into world points and dispatches them.
class View final : public Ref {
public:
    // A frame of 640x1136 pixels: the 320x568 design at content scale 2.
    static View* create(const std::string& name);
    static View* createWithRect(const std::string& name, const Rect& rect);

    const std::string& getViewName() const { return m_name; }

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // As adjusted by the policy.
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return { getVisibleOrigin(), getVisibleSize() }; }
    // Frame pixels per design point.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lies in the frame, in pixels.
    Rect getViewPortRect() const { return m_viewPort; }

    Vec2 convertScreenToWorld(const Vec2& screenPoint) const;
    Vec2 convertWorldToScreen(const Vec2& worldPoint) const;

    // Input. A touch id starts with "began" and lives until "ended" or
    // "cancelled"; phases for unknown ids are ignored.
    void handleTouchBegan(int id, const Vec2& screenPoint);
    void handleTouchMoved(int id, const Vec2& screenPoint);
    void handleTouchEnded(int id, const Vec2& screenPoint);
    void handleTouchCancelled(int id, const Vec2& screenPoint);
    void handleKeyReleased(KeyCode keyCode);

private:
    View() = default;
    void updateDesignResolution();
    void finishTouch(int id, const Vec2& screenPoint, bool cancelled);

    std::string m_name;
    Size m_frameSize { 640, 1136 };
    Size m_requestedDesignSize { 640, 1136 };
    Size m_designSize { 640, 1136 };
    ResolutionPolicy m_policy { ResolutionPolicy::ShowAll };
    float m_scaleX { 1 };
    float m_scaleY { 1 };
    Rect m_viewPort { 0, 0, 640, 1136 };
    std::map<int, RefPtr<Touch>> m_touches;
};

} // namespace engine
