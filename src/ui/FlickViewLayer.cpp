/*
 * Shows one page at a time in a clipped window and slides to a neighbour when a drag is long and
 * straight enough or a timer runs out. The touch handlers only record points and direction bits;
 * update polls those bits each frame and hands them to changeView, which the timer calls too.
 * changeView moves the index, then starts one slide for the leaving page and one for the arriving
 * page. No further change starts until callbackMoveEnd has brought m_movingCount back to 0.
 */
#include "ui/FlickViewLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ui/TouchSe.h"

#include <cmath>
#include <numbers>

FlickViewLayer* FlickViewLayer::create(
    const engine::Color4B& color, float width, float height, const std::vector<engine::Node*>& pages)
{
    auto* layer = new FlickViewLayer();
    return engine::autoreleaseIfInitialised(
        layer, layer->initWithColor(color, width, height) && layer->init(pages));
}

// Fails on an empty list or a null page, so a created layer has at least one page and
// getCurrentPage can index unchecked. Only the first page enters the window; the others wait in
// m_pages, which holds them while they have no parent.
bool FlickViewLayer::init(const std::vector<engine::Node*>& pages)
{
    if (pages.empty())
        return false;
    for (engine::Node* page : pages) {
        if (!page)
            return false;
        m_pages.emplace_back(page);
    }
    const engine::Size size = getContentSize();
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    stencil->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    m_window = engine::ClippingNode::create(stencil);
    m_window->setInverted(false);
    m_window->setAlphaThreshold(1);
    m_window->setContentSize(size);
    engine::Node* first = m_pages.front().get();
    first->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    first->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    m_window->addChild(first);
    addChild(m_window.get());
    scheduleUpdate();
    return true;
}

FlickViewLayer::~FlickViewLayer()
{
    // The slides call back into this layer; the pages may outlive it. With
    // the director gone no action runs any more.
    if (!engine::Director::hasInstance())
        return;
    for (const engine::RefPtr<engine::Node>& page : m_pages)
        page->stopActionByTag(kMoveTag);
}

engine::Node* FlickViewLayer::getCurrentPage() const { return m_pages[m_current].get(); }

void FlickViewLayer::setAutoChange(std::int8_t seconds, std::int8_t direction)
{
    m_autoChangeTime = seconds;
    m_autoChangeDirection = direction;
    startAutoChange();
}

// Arms a single shot; it recurs because changeView arms it again at its end. The old timer is
// stopped first, so a time of 0 or less simply ends the automatic changes.
void FlickViewLayer::startAutoChange()
{
    stopActionByTag(kAutoChangeTag);
    if (m_autoChangeTime <= 0)
        return;
    const std::int8_t direction = m_autoChangeDirection;
    engine::Action* timer = engine::Sequence::create(engine::DelayTime::create(m_autoChangeTime),
        engine::CallFunc::create([this, direction] { changeView(direction); }));
    timer->setTag(kAutoChangeTag);
    runAction(timer);
}

void FlickViewLayer::setFlickFlg()
{
    const engine::Vec2 diff = getStartEndDiff();
    const double length = std::hypot(static_cast<double>(diff.x), static_cast<double>(diff.y));
    std::int8_t flag = 0;
    if (length > 0) {
        // The sine of half the cone is the largest share the other axis may have, about 0.259 for
        // 30 degrees. A difference of (100, 20) has a y share of 0.196 and can count as
        // horizontal; (100, 30) has 0.287 and cannot.
        const double limit = std::sin(flickCone / 2 * std::numbers::pi / 180);
        if (std::fabs(diff.y) / length <= limit) {
            if (diff.x >= kFlickDistance)
                flag = kFlickLeft;
            else if (diff.x <= -kFlickDistance)
                flag = kFlickRight;
        }
        if (std::fabs(diff.x) / length <= limit) {
            if (diff.y <= -kFlickDistance)
                flag |= kFlickUp;
            else if (diff.y >= kFlickDistance)
                flag |= kFlickDown;
        }
    }
    // Passed on even when it is 0, so a drag that comes back within the distance no longer asks
    // for a change.
    setFlickFlg(flag);
}

bool FlickViewLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!TapLayerColor::onTouchBegan(touch, event))
        return false;
    setFlickStartPoint(touch->getLocation());
    setShortTapFlg();
    return true;
}

void FlickViewLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    setFlickEndPoint(touch->getLocation());
    setFlickFlg();
}

void FlickViewLayer::onTouchEnded(engine::Touch*, engine::Event*)
{
    initFlickFlg();
    if (getTapFlg() == kTapNone) {
        setTapFlg(kTapReleasedStale);
        return;
    }
    startAutoChange();
    setReleaseTapFlg();
}

void FlickViewLayer::onTouchCanceled(engine::Touch*, engine::Event*)
{
    initFlickFlg();
    initTapFlg();
}

void FlickViewLayer::update(float)
{
    if (m_movingCount >= 1)
        return;
    const auto directions = static_cast<std::int8_t>(getFlickFlg() & enabledDirections);
    if (directions == 0)
        return;
    changeView(directions);
    if (m_pages.size() >= 2)
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
}

void FlickViewLayer::changeView(std::int8_t directions)
{
    // A page cannot slide in while it is still sliding out.
    if (m_pages.size() < 2 || m_movingCount > 0)
        return;
    stopActionByTag(kAutoChangeTag);
    engine::Node* old = getCurrentPage();
    if (directions & forwardDirections)
        m_current = (m_current + 1) % m_pages.size();
    else
        m_current = (m_current + m_pages.size() - 1) % m_pages.size();
    engine::Node* next = getCurrentPage();
    if (pageChangedCallback)
        pageChangedCallback(next);

    // The sign is the way both pages travel. In a 300 by 100 layer a left flick sends the old page
    // from (150, 50) to (-150, 50), while the new one starts at (450, 50) and ends at (150, 50).
    const float x = (directions & kFlickRight) ? 1.0f : (directions & kFlickLeft) ? -1.0f : 0.0f;
    const float y = (directions & kFlickUp) ? 1.0f : (directions & kFlickDown) ? -1.0f : 0.0f;
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    m_leavingPage = old;
    slide(old, centre + engine::Vec2(x * size.width, y * size.height), true);
    next->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    next->setPosition(centre - engine::Vec2(x * size.width, y * size.height));
    m_window->addChild(next);
    slide(next, centre, false);
    startAutoChange();
}

void FlickViewLayer::slide(engine::Node* page, const engine::Vec2& to, bool leaving)
{
    // Paired with the decrement in callbackMoveEnd; a change calls this twice, so the count goes
    // to 2.
    ++m_movingCount;
    engine::Action* move = engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, to),
        engine::CallFunc::create([this, page, leaving] {
            // The clean-up stops this very sequence, so it goes last but one.
            if (leaving)
                page->removeFromParentAndCleanup(true);
            callbackMoveEnd();
        }));
    move->setTag(kMoveTag);
    page->runAction(move);
}

void FlickViewLayer::callbackMoveEnd()
{
    const std::int8_t before = m_movingCount;
    --m_movingCount;
    // Of the two slides, the first to end sees 2 and stops here; the second sees 1 and reports the
    // change, whichever page it belongs to.
    if (before != 1 || !m_leavingPage)
        return;
    // The local reference keeps the page alive through the callback and the parent check below.
    engine::RefPtr<engine::Node> left = std::move(m_leavingPage);
    if (pageLeftCallback)
        pageLeftCallback(getCurrentPage(), left.get());
    if (left->getParent() == m_window.get())
        left->removeFromParent();
}
