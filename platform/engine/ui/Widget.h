#pragma once

#include "engine/EventListenerTouch.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace engine::ui {

// The base of the widgets: a node that can take touches and tells its
// listener about them, with an enabled switch (gates touches) and a bright
// state (only a look). Kinds with renderers show the disabled look while not
// bright or not enabled, the pressed look while highlighted, else normal.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    // Where a texture comes from: a file, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget)

    // On: one one-by-one listener at the widget's own scene-graph priority
    // (so it follows its place on screen and hears nothing while not
    // running). Off, or the node's clean-up, drops it and any touch in
    // progress.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // On by default; off, the listeners behind (a table view the widget sits
    // in) get the touch as well.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // The listener while touch is enabled; nullptr otherwise.
    EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener.get(); }

    // One listener of each kind; a new one replaces the old.
    void addTouchEventListener(const TouchEventCallback& callback) { m_touchEventCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { m_clickCallback = callback; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // NORMAL or HIGHLIGHT while bright; NONE while not.
    BrightStyle getBrightStyle() const;
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    // World points of the current or last touch.
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // Whether a world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether a world point lies inside the view of every scroll view above.
    bool isInsideScrollViewsAbove(const Vec2& worldPoint) const;

    // The listener's handlers; kinds may override them (calling the base).
    // "Began" is taken when the widget is enabled, it and its ancestors are
    // visible, and the point passes hitTest and isInsideScrollViewsAbove (a
    // button scrolled out of its list cannot be pressed); it highlights the
    // widget and reports BEGAN. A move reports MOVED and keeps the highlight
    // while the finger stays on it. The end reports ENDED and then the click
    // when still highlighted, CANCELED otherwise, as does a cancelled touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Content size: kinds with a renderer follow its size while
    // `ignoreContentAdaptWithSize(true)`; with false the size set with
    // `setContentSize` is kept (a nine-slice button of a fixed size).
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    // The size of what the widget shows.
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    // The node that shows the widget (a sprite, a label); nullptr for the base.
    virtual Node* getVirtualRenderer() { return nullptr; }

    ~Widget() override;

protected:
    Widget() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Widget"; }
    void describe(DumpLine& line) const override;

    // Called when the look changes; `refreshLook` picks the one that applies.
    virtual void onPressStateChangedToNormal() { }
    virtual void onPressStateChangedToPressed() { }
    virtual void onPressStateChangedToDisabled() { }
    void refreshLook();
    // Which look applies now.
    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;
    // Shows the look at once, even if it is the one already shown (for when the
    // pictures behind it change).
    void showLook(Look look);

    // Reports to the listeners; the widget is kept alive meanwhile.
    void sendTouchEvent(TouchEventType type);
    // Called after ENDED on a release inside the widget, before the click
    // callback; kinds (the edit box) react to a tap here.
    virtual void onReleasedInside() { }

    bool m_ignoreSize { true };

private:
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    bool m_touchEnabled { false };
    bool m_swallowTouches { true };
    bool m_enabled { true };
    bool m_bright { true };
    bool m_highlighted { false };
    bool m_hasLook { false };
    Look m_look { Look::Normal };
    TouchEventCallback m_touchEventCallback;
    ClickCallback m_clickCallback;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
};

} // namespace engine::ui
