/*
 * Builds a dark strip with a waiting message and runs it from two sources: a delayed action that
 * makes it visible and a per-frame update that animates the dots. playStart starts both, and
 * playStop ends both. The listener made in init calls playStop as well, so the strip can go away
 * without its owner acting.
 */
#include "battle/view/BattleStagingPlayerWait.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

BattleStagingPlayerWait* BattleStagingPlayerWait::create()
{
    auto* strip = new BattleStagingPlayerWait();
    return engine::autoreleaseIfInitialised(strip, strip->init());
}

bool BattleStagingPlayerWait::init()
{
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    if (!LayerColor::initWithColor(engine::Color4B(0, 0, 0, 204), width, kHeight))
        return false;
    m_label = engine::Label::createWithTTF(makeMessage(), "FOT-RodinPro-B.otf", 17);
    m_label->setTextColor(NamedColor::SKYBLUE_4B);
    m_label->enableOutline(engine::Color4B(0, 34, 109, 255), 1);
    m_label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The label is anchored at its left edge and placed by its width with the initial three dots,
    // so later messages with fewer dots do not shift the text.
    m_label->setPosition(width / 2 - m_label->getContentSize().width / 2, kHeight / 2 - 8);
    addChild(m_label);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setVisible(false);
    if (MyListener* listener = MyListener::create(
            BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0))) {
        listener->setCallBack(BattleEventName::SubjectAppearEndAll, std::function<void()>([this] { callbackAppearEndAll(); }));
        addChild(listener);
    }
    return true;
}

std::string BattleStagingPlayerWait::makeMessage() const
{
    return "他のプレイヤーを待っています" + std::string(m_dotCount, '.');
}

void BattleStagingPlayerWait::playStart()
{
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowDelay), engine::Show::create()));
    scheduleUpdate();
}

void BattleStagingPlayerWait::update(float dt)
{
    // Updates run from playStart on, so time spent hidden during the delay is not counted.
    if (!isVisible())
        return;
    m_elapsed += dt;
    if (m_elapsed < kDotTime)
        return;
    m_elapsed = 0;
    // Cycles 3, 0, 1, 2, 3.
    m_dotCount = static_cast<std::uint8_t>((m_dotCount + 1) % 4);
    m_label->setString(makeMessage());
}

void BattleStagingPlayerWait::playStop()
{
    // Cancels a Show still waiting in its delay, which would otherwise bring the strip up after
    // the stop.
    stopAllActions();
    setVisible(false);
    unscheduleUpdate();
}

void BattleStagingPlayerWait::callbackAppearEndAll() { playStop(); }
