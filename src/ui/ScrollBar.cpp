/*
 * Draws a list's scroll bar as a vertical progress timer: the percentage gives the bar its length,
 * and its position is recomputed from the view's offset on each update. The createBarNode
 * overloads fill in a missing width or height, then put the bar on a base node that the caller
 * places.
 */
#include "ui/ScrollBar.h"

#include "ui/Layout.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

ScrollBar* ScrollBar::create(engine::Sprite* sprite, engine::ui::ScrollView* view)
{
    auto* bar = new ScrollBar();
    return engine::autoreleaseIfInitialised(bar, bar->init(sprite, view));
}

bool ScrollBar::init(engine::Sprite* sprite, engine::ui::ScrollView* view)
{
    // A view is required, since update reads it every frame.
    if (!ProgressTimer::init() || !view)
        return false;
    setSprite(sprite);
    m_view = view;
    setType(Type::Bar);
    setMidpoint(engine::Vec2::ZERO);
    // Grows upwards only.
    setBarChangeRate(engine::Vec2(0, 1));
    setAnchorPoint(engine::Vec2::ZERO);
    const float content = view->getContentSize().height;
    // A view 200 high over content 800 high gives 25 percent. Content shorter than the view is
    // capped at 100, and a zero height skips the division.
    setPercentage(content > 0 ? std::min(view->getViewSize().height / content * 100, 100.0f) : 100.0f);
    scheduleUpdate();
    return true;
}

engine::Node* ScrollBar::createBarNode(engine::ui::ScrollView* view, const engine::Size& size)
{
    engine::Scale9Sprite* base = Layout::makeBlackBase(size);
    base->setAnchorPoint(engine::Vec2(1, 0.5f));
    engine::Sprite* sprite = engine::Sprite::create(kBarImage, engine::Rect(5, 15, size.width, base->getContentSize().height));
    // If the bar can't be created, the caller still gets the bare base.
    if (ScrollBar* bar = create(sprite, view)) {
        bar->setPosition(engine::Vec2::ZERO);
        base->addChild(bar);
    }
    return base;
}

engine::Node* ScrollBar::createBarNode(engine::ui::ScrollView* view, float height)
{
    return createBarNode(view, engine::Size(kWidth, height));
}

engine::Node* ScrollBar::createBarNode(engine::ui::ScrollView* view)
{
    return createBarNode(view, view->getViewSize().height);
}

void ScrollBar::update(float)
{
    const float view = m_view->getViewSize().height;
    // Content that fits has nothing to scroll, and leaving here also avoids dividing by a lowest
    // offset of zero.
    if (view >= m_view->getContentSize().height)
        return;
    const float lowest = m_view->minContainerOffset().y;
    // Both offsets are negative while scrolling, so the quotient is positive: -300 of -600 gives
    // 50. A bar 200 high at 25 percent then has 150 of free travel and sits at y 75. Overshoot at
    // either end is clamped to 0 or 100.
    const float position = m_view->getContentOffset().y / lowest * 100;
    const float height = getContentSize().height;
    float y = 0;
    if (position > 0)
        y = (height - height * getPercentage() / 100) * std::min(position, 100.0f) / 100;
    setPositionY(y);
}
