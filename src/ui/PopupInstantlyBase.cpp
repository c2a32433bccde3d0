/*
 * Runs a timed notice as one action sequence on the popup node. m_state decides whether playStart
 * and playEnd are accepted, and both ways of closing finish in callbackEnd. init clears m_popup,
 * so a subclass has to set the node after calling it.
 */
#include "ui/PopupInstantlyBase.h"

#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

bool PopupInstantlyBase::init()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, kDimAlpha), visible.width, visible.height))
        return false;
    m_state = kIdle;
    m_popup = nullptr;
    setVisible(false);
    return true;
}

void PopupInstantlyBase::playStart(float scaleTime, float showTime)
{
    if (!m_popup || m_state != kIdle)
        return;
    const engine::Size size = getContentSize();
    m_popup->setPosition(size.width / 2, size.height / 2);
    m_popup->setScale(0);
    setVisible(true);
    m_state = kOpening;
    // With scaleTime 0.2 and showTime 2 the notice ends after 0.2 + 2 + 0.2 = 2.4 seconds; playEnd
    // is accepted only during the middle 2.
    m_popup->runAction(engine::Sequence::create(engine::ScaleTo::create(scaleTime, 1),
        engine::CallFunc::create([this] { m_state = kShown; }), engine::DelayTime::create(showTime),
        engine::CallFunc::create([this] { m_state = kClosing; }), engine::ScaleTo::create(scaleTime, 0),
        engine::CallFunc::create([this] { callbackEnd(); })));
}

void PopupInstantlyBase::playEnd(float scaleTime)
{
    if (!m_popup || m_state != kShown)
        return;
    m_state = kClosing;
    m_popup->runAction(engine::Sequence::create(
        engine::ScaleTo::create(scaleTime, 0), engine::CallFunc::create([this] { callbackEnd(); })));
}

void PopupInstantlyBase::callbackEnd()
{
    m_state = kIdle;
    if (m_popup) {
        // After playEnd the sequence from playStart is still on the node; left running, it would
        // reach its own callbackEnd later and could cut off a notice started since.
        m_popup->stopAllActions();
        m_popup->setScale(0);
    }
    setVisible(false);
}
