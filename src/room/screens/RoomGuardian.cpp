/*
 * Shows a guardian figure, plays its motions and walks it after its avatar. startMove() arms the
 * follow, updateMove() counts out the delay and then steps towards a spot beside the avatar, and
 * stopMove() returns it to waiting once both have come to rest. The rig may be null, so motion
 * code and mirroring are also kept in members and stay readable without one. A long press goes to
 * the listener with the ids given at creation.
 */
#include "room/screens/RoomGuardian.h"

#include "data/UserData.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/UserGuardian.h"
#include "room/screens/RoomBgBase.h"

#include <cmath>

RoomGuardian* RoomGuardian::create(
    RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian)
{
    auto* figure = new RoomGuardian();
    return engine::autoreleaseIfInitialised(figure, figure->init(listener, ownId, avatarId, guardian));
}

// Fills a new guardian from the record and goes on through the other overload, so both kinds of
// figure share one init().
RoomGuardian* RoomGuardian::create(
    RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, const VariantMap& record)
{
    UserGuardian* guardian = UserGuardian::create();
    if (!guardian)
        return nullptr;
    guardian->setData(record);
    return create(listener, ownId, avatarId, guardian);
}

bool RoomGuardian::init(
    RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian)
{
    if (!Node::init())
        return false;
    m_listener = listener;
    m_ownId = ownId;
    m_avatarId = avatarId;
    // An id of 0 never counts as own, even if the user data also still holds 0.
    m_ownFlg = ownId != 0 && ownId == UserData::getInstance()->getOwnId();
    m_guardian = guardian;
    m_rig = guardian ? guardian->createAnim(1.5f) : nullptr;
    if (m_rig) {
        // The node takes the rig's size and the rig sits at its middle: a 100 by 80 rig is placed
        // at (50, 40).
        const engine::Size size = m_rig->getContentSize();
        m_rig->setPosition(size.width / 2, size.height / 2);
        addChild(m_rig, 0);
        setContentSize(size);
    }
    setAnchorPoint({ 0.5f, 0.5f });
    // Called after the rig is made, so that the rig is mirrored along with m_flip.
    setFlipX(true);
    Init(this);
    setLongTouchTime(0.5f);
    enableTouch(this, this, true);
    return true;
}

void RoomGuardian::playMotionWait(bool loop)
{
    // Recorded before the rig is tested, so getNowPlayMotion() answers the same for an empty
    // figure.
    m_nowMotion = Wait;
    if (m_rig)
        m_rig->playMotionWait(loop);
}

void RoomGuardian::playMotionWalk(bool loop)
{
    m_nowMotion = Walk;
    if (m_rig)
        m_rig->playMotionWalk(loop);
}

void RoomGuardian::playMotionJump(bool loop)
{
    m_nowMotion = Jump;
    if (m_rig)
        m_rig->playJump(loop);
}

void RoomGuardian::playMotionHealthy2(bool loop)
{
    // Stored as Wait, so getNowPlayMotion() returns 0 and not 5 while this motion plays.
    m_nowMotion = Wait;
    if (m_rig)
        m_rig->playMotionHealthy2(loop);
}

void RoomGuardian::playMotionLogin(bool loop)
{
    m_nowMotion = Login;
    if (m_rig)
        m_rig->playMotionLogin(loop, nullptr);
}

void RoomGuardian::playMotionLogout(bool loop)
{
    m_nowMotion = Logout;
    if (m_rig)
        m_rig->playMotionLogout(loop, nullptr);
}

// Walk has no case here, so code 1 plays the wait motion; updateMove() calls playMotionWalk()
// directly.
void RoomGuardian::playMotion(std::uint8_t code)
{
    switch (code) {
    case Jump:
        playMotionJump(true);
        break;
    case Healthy:
        playMotionHealthy2(true);
        break;
    case Login:
        playMotionLogin(false);
        break;
    case Logout:
        playMotionLogout(false);
        break;
    default:
        playMotionWait(true);
        break;
    }
}

void RoomGuardian::startUpdateMotion(std::uint8_t avatarMotion)
{
    playMotion(avatarMotion == Healthy ? Healthy : Jump);
}

void RoomGuardian::endUpdateMotion(std::uint8_t avatarMotion)
{
    // The avatar's jump (2) and bow (3) end by themselves; the others loop.
    if (avatarMotion == 2 || avatarMotion == 3)
        playMotion(Wait);
}

void RoomGuardian::setFlipX(bool flip)
{
    m_flip = flip;
    if (m_rig)
        m_rig->setFlipX(flip);
}

bool RoomGuardian::isFlipX() const
{
    return m_flip;
}

// A call during the delay or the walk changes nothing, so repeated calls do not start the delay
// again.
void RoomGuardian::startMove()
{
    if (m_followState == Idle)
        m_followState = AboutToFollow;
}

void RoomGuardian::stopMove()
{
    playMotionWait(true);
    m_followState = Idle;
}

void RoomGuardian::updateMove(const engine::Vec2& avatarPos, const engine::Vec2& avatarMove,
    const engine::Vec2& avatarFrameMove, bool avatarFlip)
{
    const engine::Vec2 pos = getPosition();
    // Always looking towards its avatar.
    if (avatarPos.x >= pos.x && !isFlipX())
        setFlipX(true);
    else if (avatarPos.x < pos.x && isFlipX())
        setFlipX(false);
    // The delay counts calls, not seconds. The 30th call starts the walk motion and returns, so
    // the first step is taken on the 31st.
    if (m_followState == AboutToFollow) {
        m_delayCounter += 1;
        if (m_delayCounter >= kFollowDelayFrames) {
            m_delayCounter = 0;
            playMotionWalk(true);
            m_followState = Following;
        }
        return;
    }
    if (m_followState != Following)
        return;
    const engine::Vec2 shift = RoomBgBase::kGuardianShiftPos;
    // The side follows the avatar's horizontal move: going right puts the spot on its left. With
    // no horizontal move, the mirroring decides.
    const bool behindLeft = avatarMove.x > 0 || (avatarMove.x == 0 && !avatarFlip);
    const engine::Vec2 target { behindLeft ? avatarPos.x - shift.x : avatarPos.x + shift.x, avatarPos.y - shift.y };
    // The angle points from the target to the guardian, so subtracting the step moves closer. From
    // (100, 50) to target (60, 20) the cosine is 0.8 and the sine 0.6, which gives (98.4, 48.8).
    const float angle = std::atan2(pos.y - target.y, pos.x - target.x);
    const engine::Vec2 candidate { pos.x - kFollowStep * std::cos(angle), pos.y - kFollowStep * std::sin(angle) };
    // An axis whose step would reach or pass its target stays: arrived.
    const auto reaches = [](float from, float to, float target) {
        // Going from 61 to 59 with the target at 60 counts as reached, so the axis stays at 61
        // instead of swinging around the target.
        return (to > from && to >= target) || (to < from && to <= target) || to == from;
    };
    engine::Vec2 next = pos;
    const bool movedX = !reaches(pos.x, candidate.x, target.x);
    const bool movedY = !reaches(pos.y, candidate.y, target.y);
    if (movedX)
        next.x = candidate.x;
    if (movedY)
        next.y = candidate.y;
    setPosition(next);
    if (movedY)
        return;
    // While the avatar still has a move left, the guardian stays in Following even if it did not
    // step itself, so it can go on without a new delay.
    const bool avatarStands = avatarMove.x == 0 && avatarMove.y == 0 && avatarFrameMove.x == 0 && avatarFrameMove.y == 0;
    if (!movedX && avatarStands)
        stopMove();
}

void RoomGuardian::onTouchSingle(engine::Touch*, engine::Event*) { }

void RoomGuardian::onTouchDouble(engine::Touch*, engine::Event*) { }

void RoomGuardian::onTouchLong(engine::Touch*, engine::Event*)
{
    if (m_listener)
        m_listener->onTouchRoomGuardian(m_ownId, m_avatarId, m_guardian.get());
}

bool RoomGuardian::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // A hidden figure, such as one waiting in the login queue, takes no touches.
    if (!isVisible() || !isTouch(touch, event))
        return false;
    return TouchComplex::onTouchBegan(touch, event);
}
