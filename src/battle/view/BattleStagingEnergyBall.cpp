#include "battle/view/BattleStagingEnergyBall.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

bool BattleStagingEnergyBall::init()
{
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init("Battle/LumoBall/LumoBall.sam", engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    setMotionPath("");
    setVisible(false);
    m_arrived = nullptr;
    return true;
}

void BattleStagingEnergyBall::playStart(const engine::Vec2& target, Arrived arrived)
{
    m_target = target;
    m_arrived = std::move(arrived);
    setRemoveFlg(false);
    setVisible(true);
    playMotion("start", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackMove(); });
}

void BattleStagingEnergyBall::callbackMove()
{
    playMotion("repeat", RepeatAll, AnimCallback {}, AnimCallback {});
    runAction(engine::Sequence::create(engine::MoveTo::create(kFlightTime, m_target), engine::CallFunc::create([this] {
        playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackEnd(); });
    })));
}

void BattleStagingEnergyBall::callbackEnd()
{
    // No pause: the animation base detaches the node as this section-end
    // callback returns, and a pause here would count as a new motion and
    // keep it attached, out of its pool.
    setVisible(false);
    setRemoveFlg(true);
    const Arrived arrived = m_arrived;
    if (arrived)
        arrived();
}
