/*
 * Scrolls and zooms a container node inside a fixed view by moving and scaling that container. The
 * node's own size is the view size, while the public content size and children belong to the
 * container. Touches drag with one finger or pinch with two; a released drag goes on as a
 * scheduled fling, and content left beyond its limits is brought back by an action. Drags, flings
 * and scroll actions move the content through applyOffset and zooming goes through zoomAround, and
 * both end in notifyScrolled. Offsets are container positions, so scrolling towards the content's
 * right end makes x smaller.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Touch.h"
#include "engine/View.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Separate tags let a scroll be stopped without ending a zoom, and the other way round.
constexpr int kScrollActionTag = 0x5c011;
constexpr int kZoomActionTag = 0x5c012;
const char* const kFlingKey = "scrollView.fling";

// Shared by all scroll views; it only affects how far a finger must travel before a drag starts.
float s_deviceDpi = ScrollView::kDefaultDeviceDpi;

} // namespace

// Moves the content offset (or the zoom) to a target over a duration,
// reporting every step. It runs on the container and reaches the view as the
// container's parent, so it holds no pointer that could outlive the view.
class ScrollOffsetAction final : public ActionInterval {
public:
    static ScrollOffsetAction* create(float duration, const Vec2& to)
    {
        auto* action = new ScrollOffsetAction();
        action->m_to = to;
        return autoreleaseIfInitialised(action, action->initWithDuration(duration));
    }
    static ScrollOffsetAction* createZoom(float duration, float to)
    {
        auto* action = new ScrollOffsetAction();
        action->m_zoom = true;
        action->m_toScale = to;
        return autoreleaseIfInitialised(action, action->initWithDuration(duration));
    }

    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        // The start is read when the action begins, not when it is created, so the motion sets out
        // from where the content then is.
        if (ScrollView* view = scrollView()) {
            m_from = view->getContentOffset();
            m_fromScale = view->getZoomScale();
        }
    }
    void update(float t) override
    {
        ScrollView* view = scrollView();
        if (!view)
            return;
        if (m_zoom) {
            Size size = view->getViewSize();
            // Interpolates from the starting scale: from 1 to 2, t = 0.5 gives 1.5. The middle of
            // the view stays fixed.
            view->zoomAround(m_fromScale + (m_toScale - m_fromScale) * t, Vec2(size.width / 2, size.height / 2));
            return;
        }
        view->applyOffset(m_from + (m_to - m_from) * t);
    }

private:
    ScrollOffsetAction() = default;
    // None once the container has left its view.
    ScrollView* scrollView() const
    {
        Node* target = getTarget();
        auto* view = target ? dynamic_cast<ScrollView*>(target->getParent()) : nullptr;
        // The parent may be a scroll view that has since taken another container; such a target
        // must not move it.
        return view && view->getContainer() == target ? view : nullptr;
    }

    bool m_zoom { false };
    Vec2 m_from;
    Vec2 m_to;
    float m_fromScale { 1 };
    float m_toScale { 1 };
};

void ScrollView::setDeviceDpi(float dpi)
{
    // Zero and negative values are ignored, as distanceInInches divides by this.
    if (dpi > 0)
        s_deviceDpi = dpi;
}

float ScrollView::getDeviceDpi()
{
    return s_deviceDpi;
}

ScrollView* ScrollView::create()
{
    return create(Size(200, 200), nullptr);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    return autoreleaseIfInitialised(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    // Calls Node's version because the override would send the size to the container once there is
    // one.
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView()
{
    // At shutdown the director may already be gone, and must not be asked for or created again
    // from here.
    if (Director::hasInstance())
        stopContainerActions();
}

void ScrollView::stopContainerActions()
{
    if (!m_container)
        return;
    getActionManager()->removeAllActionsByTag(kScrollActionTag, m_container.get());
    getActionManager()->removeAllActionsByTag(kZoomActionTag, m_container.get());
}

void ScrollView::setViewSize(const Size& size)
{
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == m_container.get())
        return;
    // Holds the new container while it is taken from its old parent, which may have had the only
    // reference.
    RefPtr<Node> next(container);
    if (m_container) {
        stopContainerActions();
        Node::removeChild(m_container.get(), true);
    }
    m_container = std::move(next);
    if (container->getParent())
        container->removeFromParentAndCleanup(false);
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the bottom left corner the container's position is the content offset
    // itself, and the largest offset is zero.
    container->setAnchorPoint(Vec2::ZERO);
    // Node's version again: this class's addChild is meant for content and places it inside the
    // container.
    Node::addChild(container, container->getLocalZOrder(), container->getTag());
}

void ScrollView::setContentSize(const Size& size)
{
    if (!m_container) {
        // Layer set-up, before the container exists: the view size.
        Node::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    return m_container ? m_container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const
{
    return m_container ? m_container->getPosition() : Vec2::ZERO;
}

// The largest offset puts the content's left and bottom edges on the view's. Scale matters only
// for an anchor other than zero.
Vec2 ScrollView::maxContainerOffset() const
{
    if (!m_container)
        return Vec2::ZERO;
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : m_container->getAnchorPoint();
    Size content = m_container->getContentSize();
    return { content.width * m_container->getScaleX() * anchor.x,
        content.height * m_container->getScaleY() * anchor.y };
}

// The smallest offset puts the content's right and top edges on the view's. With a view 200 wide,
// content 500 wide and a zero anchor, x runs from −300 to 0; at zoom 2 it runs from −800.
Vec2 ScrollView::minContainerOffset() const
{
    if (!m_container)
        return Vec2::ZERO;
    Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : m_container->getAnchorPoint();
    Size content = m_container->getContentSize();
    Size view = getViewSize();
    return { view.width - content.width * m_container->getScaleX() * (1 - anchor.x),
        view.height - content.height * m_container->getScaleY() * (1 - anchor.y) };
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const
{
    Vec2 low = minContainerOffset();
    Vec2 high = maxContainerOffset();
    // The upper limit first, so that the lower one wins when the content is
    // smaller than the view: its top-left corner shows.
    float x = std::max(std::min(offset.x, high.x), low.x);
    // Content 120 high in a view 200 high has low.y 80 and high.y 0, so y becomes 80 and the
    // content hangs from the top.
    float y = std::max(std::min(offset.y, high.y), low.y);
    return { x, y };
}

void ScrollView::notifyScrolled()
{
    // A handler may release the view, which must last until both calls are done.
    RefPtr<ScrollView> keep(this);
    onScrolled();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::applyOffset(const Vec2& offset)
{
    if (!m_container)
        return;
    // A bouncing view accepts offsets beyond the limits and relies on relocateContainer to bring
    // it back later; otherwise each step is held inside.
    m_container->setPosition(m_bounceable ? offset : clampedOffset(offset));
    notifyScrolled();
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // A scroll action still running would overwrite the new offset at its next step. A fling is
    // not ended here: it goes on from the new offset.
    if (m_container)
        getActionManager()->removeAllActionsByTag(kScrollActionTag, m_container.get());
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    if (!m_container)
        return;
    // Replaces the scroll under way, so two actions do not pull the container to different
    // targets.
    getActionManager()->removeAllActionsByTag(kScrollActionTag, m_container.get());
    ScrollOffsetAction* action = ScrollOffsetAction::create(std::max(duration, 0.0f), offset);
    action->setTag(kScrollActionTag);
    m_container->runAction(action);
}

bool ScrollView::isScrolling() const
{
    if (isScheduled(kFlingKey))
        return true;
    return m_container && getActionManager()->getActionByTag(kScrollActionTag, m_container.get());
}

// Ends the fling and the scroll action but leaves a running zoom alone.
void ScrollView::stopScrolling()
{
    unschedule(kFlingKey);
    if (m_container)
        getActionManager()->removeAllActionsByTag(kScrollActionTag, m_container.get());
}

void ScrollView::relocateContainer(bool animated)
{
    if (!m_container)
        return;
    Vec2 now = getContentOffset();
    Vec2 target = clampedOffset(now);
    // Content already within its limits starts no action and sends no callbacks.
    if (target == now)
        return;
    setContentOffset(target, animated);
}

float ScrollView::getZoomScale() const
{
    return m_container ? m_container->getScaleX() : 1;
}

void ScrollView::zoomAround(float scale, const Vec2& viewPoint)
{
    if (!m_container)
        return;
    // The limits are sorted first because std::clamp is undefined when the lower bound is above
    // the upper.
    scale = std::clamp(scale, std::min(m_minScale, m_maxScale), std::max(m_minScale, m_maxScale));
    if (scale == m_container->getScaleX() && scale == m_container->getScaleY())
        return;
    RefPtr<ScrollView> keep(this);
    // The content point under viewPoint stays under it.
    Vec2 world = convertToWorldSpace(viewPoint);
    // Example: with the container at (0, 0) and scale 1, view point (100, 100) lies on content
    // point (100, 100). At scale 2 that content point appears at (200, 200), so the container
    // moves by (−100, −100) to bring it back under the finger.
    Vec2 contentPoint = m_container->convertToNodeSpace(world);
    m_container->setScale(scale);
    Vec2 moved = convertToNodeSpace(m_container->convertToWorldSpace(contentPoint));
    // The limits are not applied here; after a pinch, finishTouch settles the content once the
    // last finger is up.
    m_container->setPosition(m_container->getPosition() + (viewPoint - moved));
    if (m_delegate)
        m_delegate->scrollViewDidZoom(this);
    notifyScrolled();
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (animated) {
        setZoomScaleInDuration(scale, kBounceDuration);
        return;
    }
    Size view = getViewSize();
    // During a pinch the zoom centres on the middle between the fingers, otherwise on the middle
    // of the view.
    Vec2 center = m_touches.size() == 2 ? m_touchPoint : Vec2(view.width / 2, view.height / 2);
    zoomAround(scale, center);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration)
{
    if (!m_container)
        return;
    getActionManager()->removeAllActionsByTag(kZoomActionTag, m_container.get());
    ScrollOffsetAction* action = ScrollOffsetAction::createZoom(std::max(duration, 0.0f), scale);
    action->setTag(kZoomActionTag);
    m_container->runAction(action);
}

Rect ScrollView::getViewRectInWorld() const
{
    // Goes through the node's transform, so the view's own scale and position, and those of its
    // parents, are included.
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, getViewSize()));
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (!node)
        return false;
    // Compares world boxes only: a node partly inside counts as visible, and its visible flag is
    // not looked at.
    Rect world = node->getWorldBoundingBox();
    return getViewRectInWorld().intersectsRect(world);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    // A listener the dispatcher no longer holds is dead; forgetting it lets a new one be added
    // below.
    if (m_touchListener && !m_touchListener->isRegistered())
        m_touchListener = nullptr;
    m_touchEnabled = enabled;
    if (!enabled) {
        if (m_touchListener) {
            getEventDispatcher()->removeEventListener(m_touchListener.get());
            m_touchListener = nullptr;
        }
        // With the listener gone the ends of held touches would not arrive, and they would block
        // new ones.
        forgetTouches();
        return;
    }
    if (m_touchListener)
        return;
    EventListenerTouchOneByOne* listener = forwardTouchesTo(this, m_swallowTouches);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void ScrollView::forgetTouches()
{
    m_touches.clear();
    m_dragging = false;
    m_touchMoved = false;
}

void ScrollView::onExit()
{
    Layer::onExit();
    // The ends of the touches held now go unheard while the view is away.
    forgetTouches();
}

void ScrollView::setSwallowTouches(bool swallow)
{
    // Kept for listeners made later as well as passed to the present one.
    m_swallowTouches = swallow;
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallow);
}

Vec2 ScrollView::alongDirection(const Vec2& move) const
{
    switch (m_direction) {
    case Direction::VERTICAL:
        return { 0, move.y };
    case Direction::HORIZONTAL:
        return { move.x, 0 };
    case Direction::BOTH:
        return move;
    case Direction::NONE:
        break;
    }
    return Vec2::ZERO;
}

float ScrollView::distanceInInches(const Vec2& move) const
{
    // Only movement along the scroll direction counts, so a sideways swipe does not start a
    // vertical drag. With 10 points, view scale 2 and 160 dpi the result is 10 × 2 / 160 = 0.125
    // inch.
    float points = alongDirection(move).length();
    float scale = 1;
    if (View* view = Director::getInstance()->getView())
        scale = (view->getScaleX() + view->getScaleY()) / 2;
    return points * scale / s_deviceDpi;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!m_touchEnabled || !m_container || !isAncestorsVisible())
        return false;
    // Once a drag has started no second finger is taken, so a drag does not turn into a pinch
    // halfway.
    if (m_touches.size() >= 2 || m_touchMoved || !getViewRectInWorld().containsPoint(touch->getLocation()))
        return false;
    if (m_touches.contains(touch))
        return false;
    RefPtr<ScrollView> keep(this);
    // A finger put down catches moving content. This comes after the checks, so a refused touch
    // leaves the fling running.
    stopScrolling();
    m_touches.push_back(touch);
    if (m_touches.size() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_dragging = true;
        m_scrollDistance = Vec2::ZERO;
        m_touchLength = 0;
    } else {
        Vec2 a = convertTouchToNodeSpace(m_touches[0]);
        Vec2 b = convertTouchToNodeSpace(m_touches[1]);
        m_touchPoint = (a + b) / 2;
        m_touchLength = a.distance(b);
        m_zoomAtTouch = getZoomScale();
        // Stays off when one finger of a pinch lifts, so the finger left behind does not drag; a
        // fresh first touch turns it on again.
        m_dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!m_touches.contains(touch))
        return;
    RefPtr<ScrollView> keep(this);
    if (m_touches.size() == 1 && m_dragging) {
        Vec2 newPoint = convertTouchToNodeSpace(touch);
        Vec2 move = newPoint - m_touchPoint;
        if (!m_touchMoved && distanceInInches(move) < kStartThresholdInches)
            return;
        // The move that crosses the threshold only starts the drag. Applying it would make the
        // content jump by the distance built up so far.
        if (!m_touchMoved)
            move = Vec2::ZERO;
        m_touchPoint = newPoint;
        m_touchMoved = true;
        // The last point has been updated already, so a finger coming back into the view does not
        // cause a jump for the way it went outside.
        if (!getViewRectInWorld().containsPoint(touch->getLocation()))
            return;
        move = alongDirection(move);
        Vec2 now = getContentOffset();
        Vec2 wanted = now + move;
        if (m_bounceable) {
            // Beyond a limit the content follows the finger only in part.
            Vec2 inside = clampedOffset(wanted);
            if (inside.x != wanted.x)
                move.x *= kEdgeFactor;
            if (inside.y != wanted.y)
                move.y *= kEdgeFactor;
        }
        // The last step, damped or not, becomes the speed with which a fling sets out.
        m_scrollDistance = move;
        if (!move.isZero())
            setContentOffset(now + move);
    } else if (m_touches.size() == 2) {
        Vec2 a = convertTouchToNodeSpace(m_touches[0]);
        Vec2 b = convertTouchToNodeSpace(m_touches[1]);
        m_touchPoint = (a + b) / 2;
        // Measured against the start of the pinch, so rounding errors do not add up: fingers 100
        // apart at zoom 1 and now 150 apart give 1.5. The test avoids dividing by zero when both
        // began at one point.
        if (m_touchLength > 0)
            zoomAround(m_zoomAtTouch * a.distance(b) / m_touchLength, m_touchPoint);
    }
}

void ScrollView::finishTouch(Touch* touch, bool flingAllowed)
{
    auto found = m_touches.find(touch);
    if (found == m_touches.end())
        return;
    RefPtr<ScrollView> keep(this);
    // Must be read before the touch is erased and the flags are reset.
    bool wasDrag = m_touches.size() == 1 && m_touchMoved;
    m_touches.erase(found);
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
    if (wasDrag && flingAllowed && !m_scrollDistance.isZero()) {
        schedule([this](float dt) { fling(dt); }, kFlingKey);
        // The fling settles the content itself when it ends, so nothing is relocated here.
        return;
    }
    if (m_touches.empty())
        relocateContainer(true);
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    finishTouch(touch, true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    // A cancelled drag gets no fling, but the content is still brought back inside its limits.
    finishTouch(touch, false);
}

// Each call moves by one step whatever time has passed, as the speed is a distance per call.
void ScrollView::fling(float)
{
    RefPtr<ScrollView> keep(this);
    if (m_dragging) {
        unschedule(kFlingKey);
        return;
    }
    // Kept to be compared with the offset really reached, which shows whether a limit held the
    // content back.
    Vec2 next = getContentOffset() + m_scrollDistance;
    m_scrollDistance *= kFlingDeceleration;
    applyOffset(next);
    Vec2 now = getContentOffset();
    // Past a limit (bouncing), or held at it (not bouncing).
    bool beyond = clampedOffset(now) != now || now != next;
    bool slow
        = std::fabs(m_scrollDistance.x) <= kFlingStopDistance && std::fabs(m_scrollDistance.y) <= kFlingStopDistance;
    // Either end hands over to relocateContainer, which animates the way back, or does nothing
    // when the content is in place.
    if (beyond || slow) {
        unschedule(kFlingKey);
        relocateContainer(true);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    // Children land in the container and so scroll with the content; only the container itself, or
    // a child added before there is one, becomes a direct child.
    if (m_container && child != m_container.get())
        m_container->addChild(child, localZOrder, tag);
    else
        Node::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (m_container && child != m_container.get())
        m_container->addChild(child, localZOrder, name);
    else
        Node::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // Decided by the child's actual parent, so direct children such as the container can still be
    // removed.
    if (m_container && child && child->getParent() == m_container.get())
        m_container->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void ScrollView::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("viewSize", getViewSize());
    line.add("offset", getContentOffset());
    line.add("direction", static_cast<int>(m_direction));
    // Bounce and zoom are written only when they differ from a bouncing view at scale 1.
    if (!m_bounceable)
        line.add("bounce", false);
    if (getZoomScale() != 1)
        line.add("zoom", getZoomScale());
}

} // namespace engine::ui
