/*
 * Registers a touch listener while the layer is on the stage and accepts touches that begin inside
 * its rectangle. The move, end and cancel handlers are empty here, and the flags do not change by
 * themselves. A caller stores the flick points before setFlickFlg, or marks press and release and
 * then polls updateTapFlg, which compares the stored clocks with the present.
 */
#include "ui/TapLayerColor.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Touch.h"

#include <cmath>

TapLayerColor* TapLayerColor::create(const engine::Color4B& color, float width, float height)
{
    auto* layer = new TapLayerColor();
    return engine::autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool TapLayerColor::initWithColor(const engine::Color4B& color, float width, float height)
{
    if (!LayerColor::initWithColor(color, width, height))
        return false;
    m_flickStart = engine::Vec2::ZERO;
    m_flickEnd = engine::Vec2::ZERO;
    return true;
}

TapLayerColor::~TapLayerColor() { removeListener(); }

void TapLayerColor::onEnter()
{
    LayerColor::onEnter();
    // Entering again with a listener still held must not register a second one.
    if (m_listener)
        return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        // The reference lasts for the call, so a handler that removes the layer does not destroy
        // it while its own code is running.
        engine::RefPtr<TapLayerColor> keepAlive(this);
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<TapLayerColor> keepAlive(this);
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<TapLayerColor> keepAlive(this);
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<TapLayerColor> keepAlive(this);
        onTouchCanceled(touch, event);
    };
    m_listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TapLayerColor::onExit()
{
    removeListener();
    LayerColor::onExit();
}

void TapLayerColor::removeListener()
{
    if (!m_listener)
        return;
    // This also runs from the destructor, when the director may already be gone.
    if (m_listener->isRegistered() && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
    m_listener.reset();
}

bool TapLayerColor::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 centre = convertToWorldSpace(getAnchorPointInPoints());
    // A mirrored layer has a negative scale, which would otherwise give a negative width.
    const float width = getContentSize().width * std::fabs(getScaleX());
    const float height = getContentSize().height * std::fabs(getScaleY());
    return engine::Rect(centre.x - width / 2, centre.y - height / 2, width, height).containsPoint(touch->getLocation());
}

void TapLayerColor::onTouchMoved(engine::Touch*, engine::Event*) { }

void TapLayerColor::onTouchEnded(engine::Touch*, engine::Event*) { }

void TapLayerColor::onTouchCanceled(engine::Touch*, engine::Event*) { }

void TapLayerColor::setFlickFlg()
{
    const engine::Vec2 diff = getStartEndDiff();
    std::int8_t flag = 0;
    // The difference is start minus end, so the signs look reversed: from (100, 50) to (70, 90) it
    // is (30, -40), which gives left and up, 2 | 1 = 3.
    if (diff.x >= kFlickDistance)
        flag = kFlickLeft;
    else if (diff.x <= -kFlickDistance)
        flag = kFlickRight;
    if (diff.y <= -kFlickDistance)
        flag |= kFlickUp;
    else if (diff.y >= kFlickDistance)
        flag |= kFlickDown;
    m_flickFlg = flag;
}

void TapLayerColor::initTapFlg()
{
    m_tapFlg = kTapNone;
    m_pressClock = 0;
    m_releaseClock = 0;
}

void TapLayerColor::setShortTapFlg()
{
    m_pressClock = DeviceClock::get().processorTicks();
    m_tapFlg = kTapPressed;
}

void TapLayerColor::setReleaseTapFlg()
{
    m_releaseClock = DeviceClock::get().processorTicks();
    m_tapFlg = kTapReleased;
}

void TapLayerColor::updateTapFlg()
{
    if (m_tapFlg == kTapPressed) {
        if (DateTime::checkLongTap(m_pressClock))
            m_tapFlg = kTapLong;
    } else if (m_tapFlg == kTapReleased) {
        // The first update after the release settles this. Neither result matches a branch here,
        // so a fresh release stays fresh until the flag is set anew.
        m_tapFlg = DateTime::checkClockOver(m_releaseClock, kReleaseFreshSeconds) ? kTapReleasedStale : kTapReleasedFresh;
    }
}
