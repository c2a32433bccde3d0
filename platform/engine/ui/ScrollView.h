#pragma once

#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace engine::ui {

class ScrollView;

// Told when the content moves or zooms. Not owned by the view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// A window of `viewSize` onto a larger container node that the finger drags.
// The view is a layer (placed by its lower-left corner) whose node size is the
// view size; the container is its child, holds what is added to the view, and
// its position is the content offset: (0, 0) shows the container's lower-left
// corner at the view's. Every change of the offset reports
// `scrollViewDidScroll`, to the kind itself (`onScrolled`) first and then to
// the delegate; zooming also reports `scrollViewDidZoom`.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    static constexpr float kStartThresholdInches = 7.0f / 160;
    static constexpr float kEdgeFactor = 0.35f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kFlingDeceleration = 0.95f;
    static constexpr float kFlingStopDistance = 1.0f;
    static constexpr float kDefaultDeviceDpi = 320;

    // A view of 200 x 200 with a new container.
    static ScrollView* create();
    // A null container means a new, empty one.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    // The device's DPI, for the start threshold; the device layer sets it.
    static void setDeviceDpi(float dpi);
    static float getDeviceDpi();

    virtual void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    // The view holds a reference to it, also while other code has taken it out.
    Node* getContainer() const { return m_container.get(); }
    // Replaces the container (the old one is removed with clean-up).
    void setContainer(Node* container);

    // The container's size (through a ScrollView pointer; as a Node the size
    // is the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // Animated offsets (0.15 s, or the duration) run as an action on the
    // container and report every frame.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The limits: the content's upper-right edge at the view's ("the top" of a
    // vertical list is min.y = -(content height - view height)), and its
    // lower-left edge at the view's. When the content is smaller than the
    // view the minimum wins, so its top-left shows.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setZoomScale(float scale, bool animated = false);
    void setZoomScaleInDuration(float scale, float duration);
    float getZoomScale() const;
    void setMinScale(float scale) { m_minScale = scale; }
    float getMinScale() const { return m_minScale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMaxScale() const { return m_maxScale; }

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    // Recorded for a renderer; touches outside the view are refused anyway.
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isClippingToBounds() const { return m_clippingToBounds; }

    // From a one-touch began to the end.
    bool isDragging() const { return m_dragging; }
    // From the first scrolling move to the end.
    bool isTouchMoved() const { return m_touchMoved; }
    // Whether a fling (the keyed schedule "scrollView.fling", which
    // `unscheduleAllCallbacks` stops) or an animated scroll is running.
    bool isScrolling() const;

    // One one-by-one listener at the view's scene-graph priority, not
    // swallowing by default, so that a list nested in another view leaves the
    // outer one its share of the touch. Off drops the listener and forgets the
    // touches in progress, as leaving the scene does.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }

    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Whether a node of the container overlaps the visible part.
    bool isNodeVisible(const Node* node) const;
    // The view rectangle in world points.
    Rect getViewRectInWorld() const;

    // The touch handlers, virtual so that kinds (a direction filter) can wrap
    // them. Began is taken while touch is enabled, the view and its ancestors
    // are visible, the point is in the view, fewer than two touches are held
    // and the first has not started scrolling; it stops any scrolling. One
    // touch scrolls once it has gone the start threshold: that move only
    // starts, later ones move the container by the finger's move along the
    // direction, times the edge factor beyond the limits (or clamped to them
    // when the view does not bounce). Two touches zoom: the scale at the second
    // touch times the fingers' distance over their distance then, around the
    // point between them. A moved drag's end flings (the last move, shrinking
    // by the deceleration, until within the stop distance or past a limit);
    // then, as after every other end, content beyond the limits bounces back.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Children go into the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    ~ScrollView() override;

protected:
    ScrollView() = default;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);
    const char* getDumpKind() const override { return "ScrollView"; }
    void describe(DumpLine& line) const override;

    // Called on every change of the offset, before the delegate.
    virtual void onScrolled() { }
    // Sets the offset at once (clamped unless bounceable) and reports it.
    void applyOffset(const Vec2& offset);
    // The offset clamped into the limits (the minimum wins).
    Vec2 clampedOffset(const Vec2& offset) const;
    // Brings content beyond the limits back.
    void relocateContainer(bool animated);
    void stopScrolling();
    void notifyScrolled();

    // A move in the view's space, kept to the view's direction.
    Vec2 alongDirection(const Vec2& move) const;
    // The length of a move along the direction, in inches on the device:
    // points times the mean of the window's scales, over the device DPI.
    float distanceInInches(const Vec2& move) const;

    // The state of the touch handlers.
    RefPtrList<Touch> m_touches;
    // The last point of the finger that was taken (one touch), or the point
    // between the fingers (two), in the scroll view's space.
    Vec2 m_touchPoint;
    bool m_dragging { false };
    bool m_touchMoved { false };
    // The container's last move, which a fling continues.
    Vec2 m_scrollDistance;
    float m_touchLength { 0 };
    float m_zoomAtTouch { 1 };

private:
    friend class ScrollOffsetAction;
    void fling(float dt);
    void finishTouch(Touch* touch, bool flingAllowed);
    void zoomAround(float scale, const Vec2& viewPoint);

    void stopContainerActions();
    void forgetTouches();

    RefPtr<Node> m_container;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    ScrollViewDelegate* m_delegate { nullptr };
    Direction m_direction { Direction::BOTH };
    bool m_bounceable { true };
    bool m_clippingToBounds { true };
    bool m_touchEnabled { false };
    bool m_swallowTouches { false };
    float m_minScale { 1 };
    float m_maxScale { 1 };
};

} // namespace engine::ui
