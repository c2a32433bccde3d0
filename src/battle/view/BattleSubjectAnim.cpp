/*
 * Moves a battle rig between its home and the places where it acts, and reports arrival through
 * callbacks. Following a target is stepped from update, while the run to the centre and the walk
 * home are tagged engine actions made by runMove. m_positionState ties them together: both
 * approaches set it to 2, endReturn sets it to 1, and runAfterCancel reads it to decide whether a
 * walk home comes first. The rest serves what hangs on the rig: placement points, the tap area,
 * and a guard mark reached through hooks that all rigs share.
 */
#include "battle/view/BattleSubjectAnim.h"

#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSubject.h"

#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <string>
#include <utility>

namespace {

// The engine's constant move time of a rig's run.
constexpr float kMoveTime = 0.25f;
// The avatars' channel of the bus, which hears taps on any rig.
constexpr std::uint16_t kFilterAvatar = 32;

struct DefenceHooks {
    BattleSubjectAnim::DefenceFetch fetch;
    BattleSubjectAnim::DefencePlay play;
};

// The pair is built on first use and stays empty until setDefenceStaging fills it, so users test
// each hook before calling it.
DefenceHooks& defenceHooks()
{
    static DefenceHooks hooks;
    return hooks;
}

// A node's position in world space.
engine::Vec2 worldPosition(const engine::Node* node)
{
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The x by which a rig faces another: its parent's when it has one, since
// layers carry the rigs.
float facingX(const engine::Node* node)
{
    const engine::Node* parent = node->getParent();
    return worldPosition(parent ? parent : node).x;
}

} // namespace

void BattleSubjectAnim::setDefenceStaging(DefenceFetch fetch, DefencePlay play)
{
    defenceHooks() = DefenceHooks { std::move(fetch), std::move(play) };
}

BattleSubjectAnim::~BattleSubjectAnim() = default;

bool BattleSubjectAnim::init(BattleSubject* subject)
{
    if (!engine::Node::init())
        return false;
    m_subject = subject;
    m_touchNode = nullptr;
    m_touchFunc = nullptr;
    m_approaching = false;
    m_approachTarget = nullptr;
    m_returning = false;
    m_moveTimeLeft = 0.0f;
    m_afterApproach = nullptr;
    m_pendingBack.clear();
    m_deferred.clear();
    m_stagingDefence = nullptr;
    return true;
}

void BattleSubjectAnim::update(float dt)
{
    if (m_approaching)
        updateApproach(dt);
}

void BattleSubjectAnim::scheduleUpdate() { engine::Node::scheduleUpdate(); }

void BattleSubjectAnim::runAfterApproach(const Callback& callback, BattleSubjectAnim* target)
{
    // Without a target the rig does not move, so m_positionState is left alone and a later
    // runAfterCancel does not send a rig on a needless walk.
    if (!target) {
        deferToNextFrame("runAfterApproach", callback);
        return;
    }
    m_afterApproach = callback;
    m_approachTarget = target;
    m_moveTimeLeft = kMoveTime;
    if (facingX(target) > facingX(this))
        setFlipRight();
    else
        setFlipLeft();
    playBattleMotionRun();
    m_approaching = true;
    m_positionState = 2;
}

void BattleSubjectAnim::updateApproach(float dt)
{
    if (m_approachTarget) {
        // Both positions are read again on each step, in world space because the rigs can have
        // different parents, so the run bends towards a target that moves.
        const engine::Vec2 step
            = BattleCommon::getMove(worldPosition(this), worldPosition(m_approachTarget.get()), dt, kMoveTime);
        setPosition(getPosition().x + step.x, getPosition().y + step.y);
    }
    // Arrival is decided by time, not by distance. With frames of 0.1 the 0.25 runs down to 0.15,
    // 0.05 and -0.05, so the third frame ends the approach.
    m_moveTimeLeft -= dt;
    if (m_moveTimeLeft > 0.0f)
        return;
    // Taken first: the callback may start the next approach.
    const Callback done = std::move(m_afterApproach);
    m_afterApproach = nullptr;
    // This too comes before done: afterwards it would drop the target of an approach that done had
    // just started.
    stopUpdateApproach();
    if (done)
        done();
}

// Ends the following only. m_afterApproach is not called, and m_positionState stays 2, so the rig
// still counts as away.
void BattleSubjectAnim::stopUpdateApproach()
{
    m_approaching = false;
    m_approachTarget = nullptr;
}

void BattleSubjectAnim::runAfterCenterApproach(const Callback& callback)
{
    m_afterApproach = callback;
    m_moveTimeLeft = kMoveTime;
    // The move runs in the parent's space, where the rig's position is.
    const engine::Node* parent = getParent();
    const engine::Vec2 destination = parent ? parent->convertToNodeSpace(m_centerPos) : m_centerPos;
    runMove(destination, kTagMove, [this] {
        setFlipUsual();
        const Callback done = m_afterApproach;
        if (done)
            done();
    });
    // Set when the run starts, not on arrival, so a runAfterCancel during the run also brings the
    // rig home.
    m_positionState = 2;
}

void BattleSubjectAnim::runAfterBack(const Callback& callback)
{
    if (getPosition() == m_neutralPos) {
        deferToNextFrame("runAfterBack", callback);
        return;
    }
    // Queued before the test for a walk under way, so a caller who asks during the walk joins the
    // list and is served by the same endReturn.
    m_pendingBack.push_back(callback);
    if (m_returning)
        return;
    m_returning = true;
    // Otherwise update would go on pulling the rig towards its target while the walk home moves it
    // too.
    stopUpdateApproach();
    m_moveTimeLeft = kMoveTime;
    runMove(m_neutralPos, kTagBack, [this] { endReturn(); });
}

void BattleSubjectAnim::runMove(const engine::Vec2& destination, int tag, const Callback& then)
{
    if (destination.x > getPosition().x)
        setFlipRight();
    else
        setFlipLeft();
    // A new run replaces the one running.
    stopAllActionsByTag(kTagMove);
    // Both tags are cleared, since two moves running together would both write the position.
    stopAllActionsByTag(kTagBack);
    engine::Action* move
        = engine::Sequence::create(engine::MoveTo::create(kMoveTime, destination), engine::CallFunc::create(then));
    move->setTag(tag);
    runAction(move);
    playBattleMotionRun();
}

void BattleSubjectAnim::endReturn()
{
    // Exactly home: the move's last step may round, and home is compared.
    setPosition(m_neutralPos);
    setFlipUsual();
    m_positionState = 1;
    m_returning = false;
    std::vector<Callback> waiting;
    // The list is emptied before the loop because a callback may call runAfterBack, which would
    // grow the vector being walked. m_returning is already false, so such a call can start a new
    // walk.
    waiting.swap(m_pendingBack);
    for (const Callback& callback : waiting) {
        if (callback)
            callback();
    }
}

void BattleSubjectAnim::runAfterCancel(const Callback& callback)
{
    // The state stays 2 during the walk home, so a call made then waits for that walk. In states 0
    // and 1 the callback runs inside this call.
    if (m_positionState == 2) {
        runAfterBack(callback);
        return;
    }
    if (callback)
        callback();
}

void BattleSubjectAnim::deferToNextFrame(const std::string& key, const Callback& callback)
{
    if (!callback)
        return;
    // One schedule per key, which a second one would replace: callers that
    // ask in the same frame wait in a list instead of dropping each other.
    std::vector<Callback>& waiting = m_deferred[key];
    waiting.push_back(callback);
    // The first caller alone schedules. Of three calls in one frame, the second and third find
    // sizes 2 and 3 and return, and the one scheduled run calls all three in order.
    if (waiting.size() > 1)
        return;
    scheduleOnce(
        [this, key](float) {
            std::vector<Callback> due;
            // Swapped out first, so a callback that defers again under the same key starts a fresh
            // list instead of changing the one being walked.
            due.swap(m_deferred[key]);
            for (const Callback& each : due)
                each();
        },
        0.0f, key);
}

void BattleSubjectAnim::setRevival()
{
    runAfterCancel([this] {
        playBattleMotionWait();
        if (m_touchNode)
            m_touchNode->setEnabled(true);
    });
}

void BattleSubjectAnim::setCenterPos(const engine::Rect& area)
{
    m_centerPos = engine::Vec2(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
}

engine::Rect BattleSubjectAnim::getAnimRect() const
{
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0, 0));
    return engine::Rect(origin.x, origin.y, getContentSize().width, getContentSize().height);
}

engine::Vec2 BattleSubjectAnim::getPointActionEffect(engine::Node*)
{
    return engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

engine::Vec2 BattleSubjectAnim::getPointStatusEffect(engine::Node* node) { return getPointActionEffect(node); }

engine::Vec2 BattleSubjectAnim::getPointStatusIcon(engine::Node* node)
{
    return engine::Vec2(0, getContentSize().height - node->getContentSize().height * 0.25f);
}

engine::Vec2 BattleSubjectAnim::getPointStatusIconGrant(engine::Node* node)
{
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height - node->getContentSize().height * 0.5f);
}

engine::Vec2 BattleSubjectAnim::getPointCommentBalloon(engine::Node* node)
{
    // For a balloon anchored at its centre, this rests its lower edge on the rig's top: a rig 200
    // high and a balloon 40 high give y 220.
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height + node->getContentSize().height * 0.5f);
}

engine::Vec2 BattleSubjectAnim::getPointEnemySpAction(engine::Node* node) { return getPointCommentBalloon(node); }

engine::Vec2 BattleSubjectAnim::getPointEffectValue(engine::Node* value, engine::Node* previous)
{
    const engine::Size& size = getContentSize();
    // The place of the first number, and of one that no longer fits. On a rig 100 wide, away from
    // the screen edge, successive numbers stand at x 30, 45, 60 and 75; the next would reach 90,
    // which is not below 90, so it starts again at 30.
    const engine::Vec2 fallback(size.width * 0.3f, size.height * 0.55f);
    if (!previous)
        return fallback;
    const engine::Vec2 p = previous->getPosition();
    const engine::Vec2 q = convertToWorldSpace(p);
    const engine::Director* director = engine::Director::getInstance();
    const float rightEdge = director->getVisibleOrigin().x + director->getVisibleSize().width;
    if (p.x + 15 < size.width * 0.9f && q.x + 15 + value->getContentSize().width * 0.5f < rightEdge)
        return engine::Vec2(p.x + 15, p.y);
    return fallback;
}

void BattleSubjectAnim::setTouch()
{
    if (m_touchNode)
        return;
    m_touchNode = TouchNode::addTouchNode(
        this, [this](engine::Ref*) { callbackTouch(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (!m_touchNode)
        return;
    m_touchNode->setScaleFlg(false, 0, 1.2f);
    m_touchNode->setTouchSe(TouchSe::None);
}

void BattleSubjectAnim::callbackTouch()
{
    if (!m_subject || !m_subject->getAppearEnd())
        return;
    if (m_touchFunc) {
        // Moved out and cleared before the call, so that it runs once and may itself set the next
        // tap function.
        const Callback once = std::move(m_touchFunc);
        m_touchFunc = nullptr;
        once();
        return;
    }
    // The flag goes out turned round: a subject whose getThemselves is 1 is sent as "0", any other
    // as "1".
    VariantMap payload { { "subject_id", std::to_string(m_subject->getSubjectId()) },
        { "themselves", std::string(m_subject->getThemselves() == 1 ? "0" : "1") } };
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::SubjectTarget, payload, kFilterAvatar, 0);
}

void BattleSubjectAnim::addStagingDefense()
{
    // Holding the mark is not enough, as another rig may have taken it since; the parent tells
    // whether it is still on this one.
    if (m_stagingDefence && m_stagingDefence->getParent() == this)
        return;
    const DefenceHooks& hooks = defenceHooks();
    engine::Node* mark = hooks.fetch ? hooks.fetch() : nullptr;
    m_stagingDefence = mark;
    if (!mark)
        return;
    // The mark can still hang on the rig that used it last, and a node must leave its old parent
    // before addChild.
    if (mark->getParent()) {
        // Kept alive by the reference above while it changes parents.
        mark->removeFromParentAndCleanup(false);
    }
    addChild(mark, 230);
}

void BattleSubjectAnim::playDefenceMark(const engine::Vec2& position, DefenceMark what)
{
    addStagingDefense();
    const DefenceHooks& hooks = defenceHooks();
    if (!m_stagingDefence || !hooks.play)
        return;
    m_stagingDefence->setPosition(position);
    hooks.play(m_stagingDefence.get(), what);
}

void BattleSubjectAnim::playStagingDefense()
{
    playDefenceMark(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.75f), DefenceMark::Defense);
}

void BattleSubjectAnim::playStagingHalf()
{
    playDefenceMark(engine::Vec2(getContentSize().width * 0.25f, getContentSize().height * 0.55f), DefenceMark::Half);
}

void BattleSubjectAnim::playStagingStore()
{
    playDefenceMark(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.75f), DefenceMark::Store);
}

void BattleSubjectAnim::stopStagingStore()
{
    // No mark is fetched here: if none is on this rig, there is nothing to stop.
    const DefenceHooks& hooks = defenceHooks();
    if (m_stagingDefence && m_stagingDefence->getParent() == this && hooks.play)
        hooks.play(m_stagingDefence.get(), DefenceMark::StopStore);
}
