/*
 * Shows touch effects without keeping touches from the nodes below. A touch that begins plays a
 * tap animation; its moves are counted and now and then throw sparks backwards along the path. A
 * spark is taken from the pool, reset, given an action and stepped in update until the action
 * hides it, which makes it free again. Visibility is thus the pool's only record of what is in
 * use.
 */
#include "ui/TouchTrajectoryView.h"

#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "ui/AnimBase.h"
#include "ui/Layout.h"

#include <cmath>
#include <numbers>
#include <string>

bool TouchTrajectoryView::init()
{
    if (!Layer::init())
        return false;
    m_moveCount = 0;
    enableTouch(this, this, false);
    scheduleUpdate();
    return true;
}

bool TouchTrajectoryView::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    engine::Random& random = engine::Random::shared();
    // The animation is optional: if it can't be created, the touch is still claimed, so its moves
    // still give sparks. The end of the motion flags the animation for removal.
    if (AnimBase* tap = AnimBase::create(kTapAnimPath, 2.0f, 0, nullptr)) {
        tap->setRotation(static_cast<float>(random.uniformInt(1, 360)));
        Layout::setGlobalZorderAllChildren(tap, getGlobalZOrder());
        tap->setPosition(convertToNodeSpace(touch->getLocation()));
        addChild(tap);
        tap->playMotion("tap", AnimBase::Once, nullptr, [tap](engine::Node*, const std::string&) { tap->setRemoveFlg(true); });
    }
    m_moveCount = 0;
    return true;
}

void TouchTrajectoryView::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Moves 1 and 2 only count; move 3 resets the count and draws. The count is shared by all
    // fingers, and a new touch restarts it.
    ++m_moveCount;
    if (m_moveCount <= 2)
        return;
    m_moveCount = 0;
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 previous = touch->getPreviousLocation();
    // Covers just the latest move, not all three. atan2 answers -180 to 180, so a move straight
    // down, (0, -5), gives -90 and becomes 270.
    double degrees = std::atan2(location.y - previous.y, location.x - previous.x) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360;
    const float direction = static_cast<float>(std::floor(degrees));
    addSpark(location, direction);
    addSpark(location, direction);
}

engine::Sprite* TouchTrajectoryView::takeSpark()
{
    for (const auto& spark : m_sparks) {
        if (!spark->isVisible())
            return spark.get();
    }
    engine::Sprite* spark = engine::Sprite::create(kSparkImage);
    if (!spark)
        return nullptr;
    addChild(spark);
    m_sparks.emplace_back(spark);
    return spark;
}

void TouchTrajectoryView::addSpark(const engine::Vec2& location, float direction)
{
    engine::Random& random = engine::Random::shared();
    const float offset = static_cast<float>(random.uniformInt(-35, 35));
    const float distance = static_cast<float>(random.uniformInt(20, 50));
    const double radians = (direction + offset) * std::numbers::pi / 180;
    const engine::Vec2 local = convertToNodeSpace(location);
    // Subtracting sends the spark against the movement: for direction 0 (rightwards), offset 0 and
    // distance 30, the goal lies 30 to the left of the touch.
    const engine::Vec2 goal = local
        - engine::Vec2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))) * distance;
    engine::Sprite* spark = takeSpark();
    if (!spark)
        return;
    // A pooled spark comes back hidden, shrunk and transparent from its last run, so all of this
    // must be set again before the action starts.
    spark->setVisible(true);
    spark->setScale(0.2f + static_cast<float>(random.uniformReal()) * 0.8f);
    spark->setOpacity(255);
    spark->setPosition(local);
    spark->setRotation(static_cast<float>(random.uniformInt(0, 180)));
    spark->setGlobalZOrder(getGlobalZOrder());
    engine::FiniteTimeAction* action = createMoveEffectAction(goal);
    action->startWithTarget(spark);
    m_running.emplace_back(action);
}

engine::FiniteTimeAction* TouchTrajectoryView::createMoveEffectAction(const engine::Vec2& goal)
{
    // The delay of 0.3 and the fade of 0.2 fill the same 0.5 s as the other actions. Hide must
    // come last, since it returns the spark to the pool. ScaleBy multiplies: a spark starting at
    // 0.5 ends at 0.1.
    return engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(0.5f, 160), engine::ScaleBy::create(0.5f, 0.2f),
            engine::MoveTo::create(0.5f, goal),
            engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeOut::create(0.2f))),
        engine::Hide::create());
}

void TouchTrajectoryView::update(float dt)
{
    // Steps a copy, so the loop stays valid if a step leads to a change of m_running. Finished
    // actions are dropped afterwards.
    std::vector<engine::RefPtr<engine::Action>> running = m_running;
    for (const auto& action : running)
        action->step(dt);
    std::erase_if(m_running, [](const engine::RefPtr<engine::Action>& action) { return action->isDone(); });
}
