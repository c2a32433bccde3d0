/*
 * Puts one avatar rig inside a room node and drives its motions, its walk and its touches. Each
 * motion method goes through play, which records the motion's state and numbers it; the rig's end
 * report comes back through onRigMotionEnd, which drops it when a newer motion has started. A walk
 * is a repeating update: startMove sets the rest, the frame step and the destination, updateMove
 * uses them up, and stopMove ends the walk after an optional turn to the requested facing. Of the
 * touches, a long press alone is passed on, to the listener.
 */
#include "room/screens/RoomAvatar.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarAppear.h"
#include "data/UserData.h"
#include "room/screens/RoomStep.h"
#include "ui/Layout.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

RoomAvatar* RoomAvatar::create(RoomAvatarListener* listener, std::uint32_t ownId, std::uint32_t avatarId,
    const std::string& name, std::uint16_t rank, std::uint32_t totalPoint, std::uint8_t equipKind,
    std::uint8_t guildUnlockFlg, std::uint8_t guildEntryFlg, const std::string& guildName,
    std::uint8_t partnerUnlockFlg, std::uint8_t partnerEntryFlg)
{
    auto* avatar = new RoomAvatar();
    return engine::autoreleaseIfInitialised(avatar,
        avatar->init(listener, ownId, avatarId, name, rank, totalPoint, equipKind, guildUnlockFlg, guildEntryFlg,
            guildName, partnerUnlockFlg, partnerEntryFlg));
}

bool RoomAvatar::init(RoomAvatarListener* listener, std::uint32_t ownId, std::uint32_t avatarId,
    const std::string& name, std::uint16_t rank, std::uint32_t totalPoint, std::uint8_t equipKind,
    std::uint8_t guildUnlockFlg, std::uint8_t guildEntryFlg, const std::string& guildName,
    std::uint8_t partnerUnlockFlg, std::uint8_t partnerEntryFlg)
{
    if (!Node::init())
        return false;
    // Made before any state is stored: without a rig init fails, so the other methods use m_rig
    // without a null check.
    m_rig = AvatarAnim::create(0, 1.0f);
    if (!m_rig)
        return false;
    m_listener = listener;
    // Decided once, here: an id of 0 is never the own player, and a later setOwnId leaves this
    // flag as it is.
    m_ownFlg = ownId != 0 && ownId == UserData::getInstance()->getOwnId();
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_name = name;
    m_rank = rank;
    m_totalPoint = totalPoint;
    m_equipKind = equipKind;
    m_guildUnlockFlg = guildUnlockFlg;
    m_guildEntryFlg = guildEntryFlg;
    m_guildName = guildName;
    m_partnerUnlockFlg = partnerUnlockFlg;
    m_partnerEntryFlg = partnerEntryFlg;
    const engine::Size size = m_rig->getContentSize();
    m_rig->setPosition(size.width / 2, size.height / 2);
    addChild(m_rig, 0);
    setContentSize(size);
    // With the anchor in the middle, the node's position is the centre of the figure's box, and
    // walks move that centre.
    setAnchorPoint({ 0.5f, 0.5f });
    Init(this);
    setLongTouchTime(0.5f);
    // Swallowing: a touch on the figure never walks the own avatar there.
    enableTouch(this, this, true);
    return true;
}

void RoomAvatar::setAppear(AvatarAppear* appear)
{
    if (!appear)
        return;
    m_appear = appear->getAvatarAppearanceData();
    m_rig->changeAppearance(appear);
}

void RoomAvatar::setAppear(const AvatarAppearanceData& data)
{
    m_appear = data;
    m_rig->changeAppearance(data);
}

// Stores code, loop flag and callback before the rig starts, so an end reported at once already
// finds them. The serial is captured by value: if motion 4 runs and motion 5 replaces it, a late
// end carrying 4 no longer matches and cannot fire the callback of 5.
void RoomAvatar::play(std::uint8_t code, bool loop, const MotionEndCallback& callback, const RigPlay& rigPlay)
{
    m_loop = loop;
    m_nowMotion = code;
    m_motionEnd = callback;
    const std::uint64_t serial = ++m_motionSerial;
    rigPlay([this, serial] { onRigMotionEnd(serial); });
}

void RoomAvatar::onRigMotionEnd(std::uint64_t serial)
{
    if (serial != m_motionSerial)
        return;
    // Taken first: the callback may start the next motion.
    const MotionEndCallback callback = std::move(m_motionEnd);
    // Cleared so that a looping motion, whose end may be reported again under the same serial,
    // calls back once.
    m_motionEnd = nullptr;
    // Copied because a motion played once falls back to Wait below, before the callback is told
    // which code ended. A looped motion keeps its code.
    const std::uint8_t ended = m_nowMotion;
    if (!m_loop)
        m_nowMotion = Wait;
    if (callback)
        callback(ended);
}

void RoomAvatar::playMotionWait(bool loop, const MotionEndCallback& callback)
{
    play(Wait, loop, callback, [this, loop](const auto& end) { m_rig->playMotionWait(loop, end); });
}

void RoomAvatar::playMotionWalk(bool loop, const MotionEndCallback& callback)
{
    play(Wait, loop, callback, [this, loop](const auto& end) { m_rig->playMotionWalk(loop, end); });
}

void RoomAvatar::playMotionJump(bool loop, const MotionEndCallback& callback)
{
    // The rig's jump takes no loop flag, and neither do bow, login and logout. For these four,
    // loop just decides whether getNowPlayMotion returns to Wait after the end.
    play(Jump, loop, callback, [this](const auto& end) { m_rig->playMotionJump(end); });
}

void RoomAvatar::playMotionBow(bool loop, const MotionEndCallback& callback)
{
    play(Bow, loop, callback, [this](const auto& end) { m_rig->playMotionBow(end); });
}

void RoomAvatar::playMotionAwkward(bool loop, const MotionEndCallback& callback)
{
    play(Awkward, loop, callback, [this, loop](const auto& end) { m_rig->playMotionAwkward(loop, end); });
}

void RoomAvatar::playMotionDance1(bool loop, const MotionEndCallback& callback)
{
    play(Dance1, loop, callback, [this, loop](const auto& end) { m_rig->playMotionDance(loop, end); });
}

void RoomAvatar::playMotionDance2(bool loop, const MotionEndCallback& callback)
{
    play(Dance2, loop, callback, [this, loop](const auto& end) { m_rig->playMotionPose(loop, end); });
}

void RoomAvatar::playMotionSit(bool loop, const MotionEndCallback& callback)
{
    play(Sit, loop, callback, [this, loop](const auto& end) { m_rig->playMotionSit(loop, end); });
}

void RoomAvatar::playMotionLogin(bool loop, const MotionEndCallback& callback)
{
    // On this early return neither the sound nor the callback happens, so a caller must not count
    // on the callback to continue.
    if (m_nowMotion == Logout)
        return;
    TouchSePlayer::playSe(kLoginSe);
    play(Login, loop, callback, [this](const auto& end) { m_rig->playMotionLogin(end); });
}

void RoomAvatar::playMotionLogout(bool loop, const MotionEndCallback& callback)
{
    if (m_nowMotion == Logout)
        return;
    TouchSePlayer::playSe(kLoginSe);
    play(Logout, loop, callback, [this](const auto& end) { m_rig->playMotionLogout(end); });
}

// Fixes the loop flag per code: jump, bow, login and logout play once, the rest loop. A code
// without a case, such as 1, shows the looping wait.
void RoomAvatar::playMotion(std::uint8_t code, const MotionEndCallback& callback)
{
    switch (code) {
    case Jump:
        playMotionJump(false, callback);
        break;
    case Bow:
        playMotionBow(false, callback);
        break;
    case Awkward:
        playMotionAwkward(true, callback);
        break;
    case Dance1:
        playMotionDance1(true, callback);
        break;
    case Dance2:
        playMotionDance2(true, callback);
        break;
    case Sit:
        playMotionSit(true, callback);
        break;
    case Login:
        playMotionLogin(false, callback);
        break;
    case Logout:
        playMotionLogout(false, callback);
        break;
    default:
        playMotionWait(true, callback);
        break;
    }
}

void RoomAvatar::startMove(const engine::Vec2& move)
{
    unschedule(kMoveKey);
    m_move = move;
    // Taken from the position before the first step; updateMove puts the figure exactly here at
    // the end.
    m_walkEnd = getPosition() + move;
    m_frameMove = roomstep::fixedMoveAmount(move);
    m_keepWait = false;
    // The comparison is a bool, so this picks the overload that mirrors at once. A walk with no
    // sideways step faces the unmirrored way.
    setFlipX(m_frameMove.x < 0);
    playMotionWalk(true, nullptr);
    schedule([this](float dt) { updateMove(dt); }, kMoveKey);
}

// Leaves the figure where it stands, without jumping to m_walkEnd. Unscheduling matters: with no
// move left, a further update would come back here and restart the wait motion.
void RoomAvatar::stopMove()
{
    m_move = {};
    m_frameMove = {};
    unschedule(kMoveKey);
    // After a turn the wait motion is already running, and playing it again would restart it.
    if (!m_keepWait)
        playMotionWait(true, nullptr);
}

// Runs each frame while scheduled. Frames with a rest left move the figure; the first frame
// without one handles the facing or stops, so a walk ends one frame after arrival.
void RoomAvatar::updateMove(float /*dt*/)
{
    if (m_move.x != 0 || m_move.y != 0) {
        const engine::Vec2 step { roomstep::clampStep(m_frameMove.x, m_move.x),
            roomstep::clampStep(m_frameMove.y, m_move.y) };
        m_move = m_move - step;
        // A step that rounds to nothing would never end the walk.
        if (step.x == 0 && step.y == 0)
            m_move = {};
        // The last step lands on the destination itself: summed float steps
        // would stop a hair short of it.
        setPosition(m_move.x == 0 && m_move.y == 0 ? m_walkEnd : getPosition() + step);
        return;
    }
    const bool wantFlip = m_requestedFlip != 0;
    if (m_flipPending && wantFlip != isFlipX()) {
        // Cleared before the step back, so that its own end goes to stopMove instead of turning
        // again.
        m_flipPending = false;
        if (m_frameMove.x != 0) {
            // One point back against the last step at a tenth of the speed,
            // facing the requested way.
            const engine::Vec2 last = m_frameMove;
            // After a walk to the right with a frame step of 5, the rest becomes −1 and the frame
            // step −0.5, and the figure mirrors. The update stays scheduled to carry out this
            // short move, and m_walkEnd has to move too or the last step would undo it.
            m_move = { last.x > 0 ? -1.0f : 1.0f, 0 };
            m_walkEnd = getPosition() + m_move;
            m_frameMove = { last.x * -0.1f, last.y * -0.1f };
            setFlipX(m_frameMove.x < 0);
            m_keepWait = true;
            playMotionWait(true, nullptr);
            return;
        }
        // A straight vertical walk has no step to turn with: it just faces.
        setFlipX(wantFlip);
    }
    stopMove();
}

// Mirrors the rig and not the node, so other children such as the points label stay readable.
void RoomAvatar::setFlipX(bool flip)
{
    m_rig->setFlipX(flip);
}

// Moves nothing by itself: updateMove reads the request when a walk ends. The argument's type
// picks the overload, so pass a real std::uint8_t; a plain int fits both equally and does not
// compile.
void RoomAvatar::setFlipX(std::uint8_t flip)
{
    m_requestedFlip = flip;
    m_flipPending = true;
}

bool RoomAvatar::isFlipX() const
{
    return m_rig->isFlipX();
}

// At (100, 50) with (−30, 0) still to go this gives (70, 50); when standing it is the position
// itself.
engine::Vec2 RoomAvatar::getNowPos() const
{
    return getPosition() + m_move;
}

void RoomAvatar::viewGetPoint(std::uint16_t points)
{
    if (points == 0)
        return;
    // The Nice mark: the points rise over the head and go.
    engine::Label* label = Layout::createDefaultLabel("+" + std::to_string(points), 14);
    label->setPosition(getContentSize().width * 0.5f, getContentSize().height + 10);
    // The label removes itself after one second, so nothing has to keep track of it, and marks
    // from quick successive calls can overlap.
    label->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.0f, { 0, 20 }), engine::RemoveSelf::create()));
    addChild(label, 2);
}

void RoomAvatar::onTouchSingle(engine::Touch*, engine::Event*) { }

void RoomAvatar::onTouchDouble(engine::Touch*, engine::Event*) { }

void RoomAvatar::onTouchLong(engine::Touch*, engine::Event*)
{
    if (!m_listener)
        return;
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    m_listener->onTouchRoomAvatar(m_ownId, m_avatarId);
}

bool RoomAvatar::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // A hidden figure has to refuse here, since an accepted touch is swallowed and would not reach
    // the field below.
    if (!isVisible() || !isTouch(touch, event))
        return false;
    return TouchComplex::onTouchBegan(touch, event);
}
