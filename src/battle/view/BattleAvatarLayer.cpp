/*
 * Shows one avatar on the battle field: its rig, its parameter panel, and the prompts, stamps and
 * markers that hang on the rig. After init, events from the battle bus and the run calls of the
 * battle's sections drive it, and it answers with events of its own when a move or a prompt is
 * over. Moves share one action tag, so a new one replaces the one under way. Motions that must not
 * cut into a running action go through the rig's runAfterCancel, with the layer held by reference
 * where the callback needs it.
 */
#include "battle/view/BattleAvatarLayer.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleAvatarAnim.h"
#include "battle/view/BattleAvatarOwnIcon.h"
#include "battle/view/BattleAvatarParameter.h"
#include "battle/view/BattleLayerActionEffect.h"
#include "battle/view/BattleObjectAvatarLineBase.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingEffectBonus.h"
#include "battle/view/BattleStagingEnemySpAction.h"
#include "battle/view/BattleStagingStamp.h"
#include "battle/view/BattleStagingSummonChance.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"

#include "anim/AnimNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <limits>
#include <string>
#include <utility>

namespace {

// Draw order of the layer's children: the bonus banner above the rig, the panel above both. kZTop
// is used among the rig's own children, where the prompts must cover all the rest.
constexpr int kZRig = 1;
constexpr int kZBonus = 2;
constexpr int kZPanel = 3;
constexpr int kZTop = std::numeric_limits<int>::max();
// Shared by the own icon and the computer text, so that adding one marker removes the other.
constexpr int kMarkerTag = 100;
// Forbids the avatar's line change.
constexpr std::uint16_t kOverlapChangeSealed = 32;

// The distance an avatar runs when it enters or leaves the field.
float halfScreen() { return engine::Director::getInstance()->getVisibleSize().width * 0.5f; }

// Narrowed to 8 bits, so an id of 300 becomes 44; callbackEnemyDown narrows its id the same way so
// that the two compare equal. A missing field gives 0.
std::uint8_t enemyIdOf(const VariantMap& payload)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "enemy_id", 0));
}

} // namespace

BattleAvatarLayer::BattleAvatarLayer() = default;

BattleAvatarLayer::~BattleAvatarLayer() = default;

BattleAvatarLayer* BattleAvatarLayer::create(BattleAvatar* avatar, BattleAvatarManager* manager, BattleRoom* room)
{
    auto* layer = new BattleAvatarLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(avatar, manager, room));
}

// Follows what init builds, so a prompt added there belongs here too. An avatar without rig images
// gets an empty list, since init fails without a rig and no prompt would be shown.
std::vector<std::string> BattleAvatarLayer::getImageFiles(BattleAvatar* avatar, BattleAvatarManager* manager)
{
    std::vector<std::string> files = BattleAvatarAnim::getImageFiles(avatar);
    if (files.empty() || !manager)
        return files;
    std::vector<const char*> prompts { BattleStagingSummonCount::kAnimFile, BattleStagingSummonChance::kAnimFile };
    if (avatar == manager->getMyAvatar() || avatar == manager->getPairAvatar())
        prompts.insert(prompts.end(),
            { BattleStagingBurstTarget::kAnimFile, BattleStagingBurstWarning::kAnimFile,
                BattleStagingBurstDefence::kAnimFile });
    for (const char* prompt : prompts) {
        const std::vector<std::string> images = anim::AnimNode::getImageFiles(prompt);
        files.insert(files.end(), images.begin(), images.end());
    }
    return files;
}

// The rig and the panel are required and their failure fails the layer. The effects and prompts
// are optional: their pointers may stay null, and each use of them checks for that.
bool BattleAvatarLayer::init(BattleAvatar* avatar, BattleAvatarManager* manager, BattleRoom* room)
{
    if (!avatar || !manager || !BattleSubjectLayer::init(avatar, manager))
        return false;
    m_avatar = avatar;
    // Taken again in callbackChangeMoveEnd, so during a line change it keeps the value from before
    // the run.
    m_guardFlag = getGuard();
    // Only the first layer built in a battle plays the banner's sound.
    m_playBonusSe = manager->getPlayEffectBonusSE();
    manager->setPlayEffectBonusSE(false);

    BattleAvatarAnim* rig = BattleAvatarAnim::create(1.0f, avatar, manager);
    if (!rig)
        return false;
    rig->playBattleMotionWait();
    addChild(rig, kZRig);
    rig->changeAppearance(avatar->getAppear());
    const engine::Size rigSize = rig->getContentSize();
    // The rig stands at the bottom centre of the layer. With the layer's anchor at the same point,
    // the layer's position is where the avatar stands, and scaling does not shift it.
    rig->setPosition(rigSize.width * 0.5f, 0.0f);
    rig->setNeutralPos(rig->getPosition());
    setAnim(rig);

    BattleAvatarParameter* panel = BattleAvatarParameter::create(1.0f, avatar, room);
    if (!panel)
        return false;
    panel->setPosition(rigSize.width * 0.5f, panel->getContentSize().height * 0.25f);
    panel->setVisible(false);
    addChild(panel, kZPanel);
    setParameter(panel);

    setContentSize(rigSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // Stays hidden until callbackAppear or runEntry brings the avatar in.
    setVisible(false);

    // The player's own avatar is tested first, so it gets the own icon even if its computer flag
    // is set.
    if (avatar == manager->getMyAvatar())
        addOwnIcon();
    else if (avatar->getNpcFlg())
        addNpcIcon();

    const engine::Vec2 centre(rigSize.width * 0.5f, rigSize.height * 0.5f);
    if (BattleStagingAilmentEffect* ailment = BattleStagingAilmentEffect::create(1.0f)) {
        ailment->setPosition(centre);
        setAilmentEffect(ailment);
    }

    m_bonusEffect = BattleStagingEffectBonus::create(avatar);
    if (m_bonusEffect) {
        addChild(m_bonusEffect, kZBonus);
        // For a 200 by 300 rig and a banner 50 high, a guarding avatar has it at (160, 260), which
        // is 300 - 25 - 15, and any other at (200, 290).
        if (avatar->getGuard())
            m_bonusEffect->setPosition(getContentSize().width * 0.8f,
                getContentSize().height - m_bonusEffect->getContentSize().height * 0.5f - 15.0f);
        else
            m_bonusEffect->setPosition(getContentSize().width, getContentSize().height - 10.0f);
    }

    m_summonCount = BattleStagingSummonCount::create();
    if (m_summonCount) {
        // Captures the avatar and not the layer, as the timeout is reported to all allies and
        // needs nothing from the view.
        m_summonCount->setEndCallback([avatar]() { avatar->emitListenerAllAlly(BattleEventName::AvatarSummonTimeOut); });
        m_summonCount->setPosition(centre);
        // A child of the rig and not of the layer, so it moves with the rig wherever an action
        // carries it.
        rig->addChild(m_summonCount, kZTop);
    }
    m_summonChance = BattleStagingSummonChance::create();
    if (m_summonChance) {
        m_summonChance->setPosition(centre);
        rig->addChild(m_summonChance, kZTop);
    }

    // The burst prompts concern only the player's own line.
    if (avatar == manager->getMyAvatar() || avatar == manager->getPairAvatar()) {
        m_burstTarget = BattleStagingBurstTarget::create();
        m_burstWarning = BattleStagingBurstWarning::create();
        m_burstDefence = BattleStagingBurstDefence::create();
        // One step below the defence prompt, which therefore covers the target and the warning
        // when they show together.
        for (engine::Node* prompt : { static_cast<engine::Node*>(m_burstTarget), static_cast<engine::Node*>(m_burstWarning) })
            if (prompt) {
                prompt->setPosition(centre);
                rig->addChild(prompt, kZTop - 1);
            }
        if (m_burstDefence) {
            m_burstDefence->setPosition(centre);
            rig->addChild(m_burstDefence, kZTop);
        }
    }

    // Sets the scale directly; a later change of the number of lines reaches the layer as an
    // animated scale through runMove.
    setAnimScale(manager);
    initListener();
    return true;
}

// Three listeners: one for this avatar's subject id, one for the avatar channel with id 0 and one
// for the enemy channel with id 0. They are children of the layer, which ties them to its life, as
// their callbacks capture it. If one cannot be created, none is bound.
void BattleAvatarLayer::initListener()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    MyListener* own = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, m_avatar->getSubjectId()));
    MyListener* side = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
    MyListener* enemies = MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterEnemy, 0));
    if (!own || !side || !enemies)
        return;
    addChild(own);
    addChild(side);
    addChild(enemies);
    using namespace BattleEventName;
    own->setCallBack(AvatarChatComment, [this](VariantMap payload) {
        viewCommentBalloon(ServerResponse::getString(payload, "comment", ""));
    });
    own->setCallBack(AvatarChatStamp, [this](VariantMap payload) {
        viewStampBalloon(static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "chat_stamp_id", 0)),
            ServerResponse::getIVal(payload, "bonus", 0) > 0);
    });
    own->setCallBack(SubjectAppear, [this]() { callbackAppear(); });
    own->setCallBack(SubjectAppearEnd, [this]() {
        if (BattleSubjectParameter* panel = getParameter())
            panel->playStart();
    });
    own->setCallBack(AvatarToNpc, [this]() { callbackToNpc(); });
    own->setCallBack(AvatarRunBurstDefense, [this]() { callbackRunBurstDefence(); });
    own->setCallBack(AvatarVanguardCharge, [this]() { callbackVanguardCharge(); });
    own->setCallBack(AvatarReceiveBurstTarget, [this](VariantMap payload) { callbackBurstTarget(payload); });
    own->setCallBack(AvatarReceiveBurstWarning, [this](VariantMap payload) { callbackBurstWarning(payload); });
    own->setCallBack(AvatarReceiveBurstDefense, [this](VariantMap payload) { callbackBurstDefence(payload); });
    own->setCallBack(AvatarSuccessBurstDefense, [this]() { callbackBurstDefenceSuccess(); });
    own->setCallBack(AvatarReceiveChangeRequest, [this]() { callbackReceiveChangeRequest(); });
    own->setCallBack(AvatarReceiveChangeRequestCancel, [this]() { callbackReceiveChangeRequestCancel(); });
    // Whatever the partner's answer, the request is settled and its stamp has to go.
    for (const char* name : { AvatarReceiveChangeAgree, AvatarReceiveChangeDisagree, AvatarReceiveChangeCancel })
        own->setCallBack(name, [this]() { stopChangeStamp(); });
    own->setCallBack(AvatarReceiveStampBonus,
        [this]() { viewStatusEffect(static_cast<SubjectStagingEffect>(22), false, {}); });
    own->setCallBack(AvatarSentChangeRequest, [this]() {
        viewCommentBalloonEnpha(BattleCommon::FixedWordCommentChangeRequest);
        getAnim()->playVoiceChangeRequest();
    });
    own->setCallBack(AvatarSentChangeAgree, [this]() {
        stopChangeStamp();
        viewCommentBalloonEnpha(BattleCommon::FixedWordCommentChangeAgree);
    });
    // Refusing a request and calling it off use the same wording in the balloon.
    for (const char* name : { AvatarSentChangeDisagree, AvatarSentChangeCancel })
        own->setCallBack(name, [this]() {
            stopChangeStamp();
            viewCommentBalloonEnpha(BattleCommon::FixedWordCommentChangeDisagree);
        });
    own->setCallBack(AvatarSummonReady, [this]() {
        if (m_summonCount)
            m_summonCount->playStart();
    });
    own->setCallBack(AvatarSummonChance, [this]() {
        if (m_summonChance)
            m_summonChance->playStart();
    });
    for (const char* name : { AvatarSummonCancel, AvatarPairDown })
        own->setCallBack(name, [this]() { stopSummonPrompts(); });
    own->setCallBack(AvatarSummonRun, [this]() {
        stopSummonPrompts();
        getAnim()->playVoiceSummon();
    });
    own->setCallBack(EnemyBurstStart, [this]() { callbackBurstStart(); });

    side->setCallBack(ScrollStart, [this]() { callbackScroll(true); });
    side->setCallBack(ScrollEnd, [this]() { callbackScroll(false); });
    side->setCallBack(SubjectAppearEndAll, [this]() { callbackAppearEndAll(); });
    side->setCallBack(AvatarChangeSealed, [this](VariantMap payload) { callbackChangeSealed(payload); });
    side->setCallBack(AvatarChangeSealedEnd, [this](VariantMap payload) { callbackChangeSealedEnd(payload); });
    side->setCallBack(SceneWaveEnd, [this]() { stopChangeStamp(); });

    // An enemy's fall closes the burst prompts that were about it.
    enemies->setCallBack(SubjectDownEnd, [this](VariantMap payload) { callbackEnemyDown(payload); });
}

// The cast holds because init sets no other kind of panel; before init has set one there is
// nothing to cast.
BattleAvatarParameter* BattleAvatarLayer::getAvatarParameter() const
{
    return static_cast<BattleAvatarParameter*>(getParameter());
}

// ---- Sections ----

void BattleAvatarLayer::update(float dt)
{
    BattleSubjectLayer::update(dt);
    // The countdown and the chance prompt get their time from here, so they advance only while the
    // layer is updated.
    if (m_summonCount)
        m_summonCount->update(dt);
    if (m_summonChance)
        m_summonChance->update(dt);
}

// For every way a summon can be over: run, cancelled or the partner down. Stopping both spares the
// callers from knowing which one is showing.
void BattleAvatarLayer::stopSummonPrompts()
{
    if (m_summonCount)
        m_summonCount->stop();
    if (m_summonChance)
        m_summonChance->stop();
}

void BattleAvatarLayer::runQuestStart()
{
    if (m_ownIcon)
        m_ownIcon->playStart(true);
    getParameter()->setAbility();
}

// Drops a touch function left over from a burst prompt, so that a tap between waves does not
// answer it, and halts the panel's timer until runBattle starts it again.
void BattleAvatarLayer::runWaveReady()
{
    getAnim()->setTouchFunc({});
    getParameter()->timerAction(false);
}

void BattleAvatarLayer::runBattleStart()
{
    getAnim()->playBattleMotionWait();
    getAnim()->setTouchFunc({});
}

void BattleAvatarLayer::runBattle() { getParameter()->timerAction(true); }

void BattleAvatarLayer::runClear()
{
    BattleSubjectAnim* rig = getAnim();
    // The voice is scheduled inside the callback, so its three seconds count from the start of the
    // joy motion and not from the call.
    rig->runAfterCancel([rig]() {
        rig->playBattleMotionClearJoy();
        rig->scheduleOnce([rig](float) { rig->playVoiceClear(); }, 3.0f, "clear_voice");
    });
    getParameter()->timerAction(false);
}

// Leaves the current motion alone, so a fallen avatar keeps lying there; only the voice is added,
// three seconds later.
void BattleAvatarLayer::runGameOver()
{
    BattleSubjectAnim* rig = getAnim();
    rig->scheduleOnce([rig](float) { rig->playVoiceGameOver(); }, 3.0f, "gameover_voice");
}

// Nothing has to follow, so the function is empty; the call is made for the cancel alone.
void BattleAvatarLayer::runRetire() { getAnim()->runAfterCancel([]() { }); }

// ---- Appearance and moves ----

void BattleAvatarLayer::runMoveAction(engine::FiniteTimeAction* sequence)
{
    // At most one move runs at a time. Stopping the old sequence also drops its remaining steps,
    // so its closing callback does not run and two moves cannot both report their end.
    stopActionByTag(kMoveTag);
    sequence->setTag(kMoveTag);
    runAction(sequence);
}

// Common end of the first appearance and of runMove. The event comes back through this layer's own
// listener and starts the panel; done comes last, so its code finds the avatar already waiting.
void BattleAvatarLayer::endOfMove(const Callback& done)
{
    if (m_lineObject)
        m_lineObject->playStart({});
    getAnim()->playBattleMotionWait();
    m_avatar->emitListenerMyself(BattleEventName::SubjectAppearEnd);
    if (done)
        done();
}

// Handles the first appear event only; a repeat would push the avatar another half screen to the
// right.
void BattleAvatarLayer::callbackAppear()
{
    if (m_appeared)
        return;
    m_appeared = true;
    setVisible(true);
    getAnim()->playBattleMotionRun();
    if (m_ownIcon)
        m_ownIcon->playStart(false);
    getAnim()->playVoiceQuestStart();
    // The layer is expected to stand half a screen left of its place. On a screen 640 wide, x -200
    // leads to 120.
    const engine::Vec2 to(getPositionX() + halfScreen(), getPositionY());
    runMoveAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, to), engine::CallFunc::create([this]() { endOfMove({}); })));
}

void BattleAvatarLayer::callbackAppearEndAll()
{
    // The bonus plays once and then leaves its parent for good: a later
    // appearance of the side (a party joining) must not reach it.
    BattleStagingEffectBonus* bonus = std::exchange(m_bonusEffect, nullptr);
    // Null when the banner could not be created or has already played; in both cases no end event
    // is sent.
    if (!bonus)
        return;
    bonus->playStart(m_playBonusSe, [this]() { m_avatar->emitListenerMyself(BattleEventName::AvatarEffectBonusEnd); });
}

// Passes the current scale, so the move has no scaling part.
void BattleAvatarLayer::runEntry(const Callback& done)
{
    setVisible(true);
    runMove(engine::Vec2(getPositionX() + halfScreen(), getPositionY()), m_animScale, done);
}

// Runs the avatar to a point in one second, scaling it on the way if needed. While a move or an
// exit is under way the request is dropped and its done is not called.
void BattleAvatarLayer::runMove(const engine::Vec2& point, const float& scale, const Callback& done)
{
    if (m_moving)
        return;
    m_moving = true;
    // Copied because the callback may run after this call has returned, and the reference may be
    // to m_animScale itself, as it is from runEntry.
    const float to = scale;
    BattleSubjectAnim* rig = getAnim();
    // Keeps the layer alive until the rig gets to the callback.
    engine::RefPtr<BattleAvatarLayer> self(this);
    rig->runAfterCancel([self, rig, point, to, done]() {
        rig->setFlipUsual();
        rig->playBattleMotionRun();
        engine::FiniteTimeAction* move = engine::MoveTo::create(1.0f, point);
        // The new scale is stored at the start of the move, not at its end. When a third line
        // joins, 1.0 becomes 0.8 and shrinks during the same second as the run.
        if (to != self->m_animScale) {
            self->m_animScale = to;
            move = engine::Spawn::create(move, engine::ScaleTo::create(1.0f, to));
        }
        // A plain pointer is enough from here on, as the action runs on the layer itself. A
        // counted one would have the layer hold an action that holds the layer.
        BattleAvatarLayer* layer = self.get();
        layer->runMoveAction(engine::Sequence::create(move, engine::CallFunc::create([layer, done]() {
            // done runs while m_moving is still set, so a runMove or runExit called directly from
            // it is dropped.
            layer->endOfMove(done);
            layer->m_moving = false;
        })));
    });
}

// The way out mirrors the entry: facing left, half a screen to the left in one second, then the
// layer removes itself. It shares m_moving with runMove, so an exit asked for during a move is
// dropped.
void BattleAvatarLayer::runExit(const Callback& done)
{
    if (m_moving)
        return;
    m_moving = true;
    BattleSubjectAnim* rig = getAnim();
    engine::RefPtr<BattleAvatarLayer> self(this);
    rig->runAfterCancel([self, rig, done]() {
        rig->setFlipLeft();
        rig->playBattleMotionRun();
        BattleAvatarLayer* layer = self.get();
        // Worked out inside the callback, so that it starts from where the layer stands when the
        // run begins.
        const engine::Vec2 to(layer->getPositionX() - halfScreen(), layer->getPositionY());
        layer->runMoveAction(engine::Sequence::create(engine::MoveTo::create(1.0f, to),
            engine::CallFunc::create([layer, done]() {
                // The parent may hold the last reference.
                engine::RefPtr<BattleAvatarLayer> keep(layer);
                // Called before the removal, so that done still finds the layer under its parent.
                if (done)
                    done();
                layer->m_moving = false;
                layer->removeFromParent();
            })));
    });
}

// Up to two lines are shown at full size; from three on the avatars shrink to 0.8 to make room.
// Without a manager the size is full.
float BattleAvatarLayer::getAnimScale(BattleAvatarManager* manager)
{
    return manager && manager->getAllLine().size() > 2 ? 0.8f : 1.0f;
}

void BattleAvatarLayer::setAnimScale(BattleAvatarManager* manager)
{
    m_animScale = getAnimScale(manager);
    setScale(m_animScale);
}

void BattleAvatarLayer::setCharaArea(const engine::Rect& area) { getAnim()->setCenterPos(area); }

// ---- Line changes ----

void BattleAvatarLayer::faceChangeWay()
{
    // A fallen avatar keeps its facing while it is moved.
    if (m_avatar->getNowHp() == 0)
        return;
    // The side comes from the value after the change, since getGuard may still stand for the line
    // being left.
    if (m_avatar->getAfterGuard())
        getAnim()->setFlipLeft();
    else
        getAnim()->setFlipRight();
}

// A line change by agreement: one run of a second to the new place, then callbackChangeMoveEnd
// reports it.
void BattleAvatarLayer::playChange(const engine::Vec2& point, const std::uint32_t& avatarId)
{
    stopChangeStamp();
    BattleSubjectAnim* rig = getAnim();
    // The callback outlives the caller's reference, so the id is copied.
    const std::uint32_t other = avatarId;
    engine::RefPtr<BattleAvatarLayer> self(this);
    rig->runAfterCancel([self, rig, point, other]() {
        BattleAvatar* avatar = self->m_avatar;
        self->faceChangeWay();
        rig->playBattleMotionRun();
        BattleAvatarLayer* layer = self.get();
        layer->runMoveAction(engine::Sequence::create(
            engine::MoveTo::create(1.0f, point), engine::CallFunc::create([layer, rig, avatar, other]() {
                // No voice line from a fallen avatar, nor from the one whose id was passed in, so
                // that a pair changing places does not have to speak twice.
                if (avatar->getNowHp() != 0 && avatar->getAvatarId() != other) {
                    if (avatar->getGuard())
                        rig->playVoiceVanguard();
                    else
                        rig->playVoiceRearguard();
                }
                layer->callbackChangeMoveEnd(false);
            })));
    });
}

// A line change forced on the avatar: it runs to the new place, staggers, runs back, staggers
// again and runs there for good. That takes 0.6 + 0.5 + 0.6 + 0.5 + 0.8 = 3.0 seconds, with the
// pulse effect shown throughout.
void BattleAvatarLayer::playForcingChange(const engine::Vec2& point)
{
    stopChangeStamp();
    BattleSubjectAnim* rig = getAnim();
    engine::RefPtr<BattleAvatarLayer> self(this);
    rig->runAfterCancel([self, rig, point]() {
        BattleAvatarLayer* layer = self.get();
        BattleAvatar* avatar = layer->m_avatar;
        layer->faceChangeWay();
        rig->playBattleMotionRun();
        layer->startPulseEffect();
        // Read before the first move starts, as it is the place the avatar is thrown back to.
        const engine::Vec2 from = layer->getPosition();
        auto stagger = [rig]() { rig->playBattleMotionAbnormalState(); };
        auto turn = [rig, avatar]() {
            // Each turn reverses the facing, so after two turns the avatar faces the way it first
            // ran. A fallen one is not turned, just as faceChangeWay left it alone.
            if (avatar->getNowHp() != 0)
                rig->setFlipReverse();
            rig->playBattleMotionRun();
        };
        layer->runMoveAction(engine::Sequence::create(engine::MoveTo::create(0.6f, point),
            engine::CallFunc::create(stagger), engine::DelayTime::create(0.5f), engine::CallFunc::create(turn),
            engine::MoveTo::create(0.6f, from), engine::CallFunc::create(stagger), engine::DelayTime::create(0.5f),
            engine::CallFunc::create(turn), engine::MoveTo::create(0.8f, point),
            engine::CallFunc::create([layer]() { layer->callbackChangeMoveEnd(true); })));
    });
}

// Ends both kinds of line change. The guard flag is renewed before the event goes out, so a
// listener asking the layer finds the new line. A change by agreement started no pulse, and
// stopping it then does nothing.
void BattleAvatarLayer::callbackChangeMoveEnd(bool forcing)
{
    m_guardFlag = m_avatar->getGuard();
    m_avatar->emitListenerMyself(BattleEventName::AvatarGuardChangeEnd, VariantMap { { "forcing", forcing } });
    getAnim()->setFlipUsual();
    getAnim()->playBattleMotionWait();
    stopPulseEffect();
}

void BattleAvatarLayer::startPulseEffect()
{
    BattleSubjectAnim* rig = getAnim();
    // The effect comes from a shared pool and may since have been handed to another rig, so
    // holding the pointer is not enough; its parent has to be this rig as well.
    if (m_pulseEffect && m_pulseEffect->getParent() == rig) {
        m_pulseEffect->playStart();
        return;
    }
    auto* pool = BattleShare::getInstance()->getPool<BattleStagingEnemyPulse>(ShareEffect::EnemyPulse);
    BattleStagingEnemyPulse* pulse = pool ? pool->getObject() : nullptr;
    if (!pulse)
        return;
    // A pooled node may still hang on the rig that used it last, and a node can have only one
    // parent.
    pulse->removeFromParent();
    m_pulseEffect = pulse;
    pulse->setPosition(
        rig->getContentSize().width * 0.5f, rig->getContentSize().height - pulse->getContentSize().height * 0.25f);
    rig->addChild(pulse);
    pulse->playStart();
}

// The pointer is given up but the node is not detached here; the next start takes one from the
// pool again.
void BattleAvatarLayer::stopPulseEffect()
{
    if (!m_pulseEffect)
        return;
    m_pulseEffect->playStop();
    m_pulseEffect = nullptr;
}

// ---- Markers ----

void BattleAvatarLayer::addOwnIcon()
{
    BattleSubjectAnim* rig = getAnim();
    // Clears either marker, so a second call does not stack icons.
    rig->removeChildByTag(kMarkerTag);
    m_ownIcon = BattleAvatarOwnIcon::create();
    if (!m_ownIcon)
        return;
    m_ownIcon->setPosition(rig->getContentSize().width * 0.5f, rig->getContentSize().height * 0.9f);
    rig->addChild(m_ownIcon, 0, kMarkerTag);
}

void BattleAvatarLayer::addNpcIcon()
{
    BattleSubjectAnim* rig = getAnim();
    rig->removeChildByTag(kMarkerTag);
    // The icon was just removed with the tag, so the pointer must not stay: runQuestStart and
    // callbackAppear use it whenever it is set. This comes before the sprite is created, so it
    // also holds if that fails.
    m_ownIcon = nullptr;
    engine::Sprite* text = engine::Sprite::create("Parts/Guardian/Battle/CpuText.png");
    if (!text)
        return;
    text->setScale(0.7f);
    text->setPosition(rig->getContentSize().width * 0.5f, rig->getContentSize().height * 0.9f);
    rig->addChild(text, 0, kMarkerTag);
}

// ---- Change requests, stamps and balloons ----

bool BattleAvatarLayer::stampOnRig() const { return m_stampEffect && m_stampEffect->getParent() == getAnim(); }

// The change request and the line seal share this one stamp. Null means that the pool had none to
// give, and the callers then show nothing.
BattleStagingStamp* BattleAvatarLayer::addStampEffect()
{
    if (stampOnRig())
        return m_stampEffect.get();
    auto* pool = BattleShare::getInstance()->getPool<BattleStagingStamp>(ShareEffect::Stamp);
    BattleStagingStamp* stamp = pool ? pool->getObject() : nullptr;
    if (!stamp)
        return nullptr;
    stamp->removeFromParent();
    m_stampEffect = stamp;
    BattleSubjectAnim* rig = getAnim();
    stamp->setPosition(10.0f, rig->getContentSize().height - 10.0f);
    rig->addChild(stamp, kZEffect);
    return stamp;
}

// Ends the stamp only while it shows a change request, so a seal stamp on the same node stays. Any
// call also forgets a cancel that was waiting for its request.
void BattleAvatarLayer::stopChangeStamp()
{
    m_skipNextChangeStamp = false;
    if (stampOnRig() && m_stampEffect->isPlayChange())
        m_stampEffect->playEnd();
}

void BattleAvatarLayer::callbackReceiveChangeRequest()
{
    // The request that a cancel raced shows no stamp.
    if (m_skipNextChangeStamp) {
        m_skipNextChangeStamp = false;
        return;
    }
    if (BattleStagingStamp* stamp = addStampEffect())
        stamp->playChange();
}

void BattleAvatarLayer::callbackReceiveChangeRequestCancel()
{
    // This order is needed: stopChangeStamp clears the flag, so setting it first would lose it.
    // The flag then swallows the next request.
    stopChangeStamp();
    m_skipNextChangeStamp = true;
}

bool BattleAvatarLayer::concernsSeal(const VariantMap& payload) const
{
    const auto id = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "subject_id", 0));
    BattleAvatar* pair = m_avatar->getPairAvatar();
    return id == m_avatar->getSubjectId() || (pair && pair->getSubjectId() != 0);
}

void BattleAvatarLayer::callbackChangeSealed(const VariantMap& payload)
{
    // A fallen avatar shows no seal; revivalAfterCallBack puts the stamp up when it rises with the
    // state still on it.
    if (!concernsSeal(payload) || m_avatar->getNowHp() == 0)
        return;
    if (BattleStagingStamp* stamp = addStampEffect())
        stamp->playStamp();
}

void BattleAvatarLayer::callbackChangeSealedEnd(const VariantMap& payload)
{
    if (concernsSeal(payload) && stampOnRig())
        m_stampEffect->playEnd();
}

void BattleAvatarLayer::revivalAfterCallBack()
{
    if (!m_avatar->isOverlapState(kOverlapChangeSealed))
        return;
    if (BattleStagingStamp* stamp = addStampEffect())
        stamp->playStamp();
}

// ---- Other avatar events ----

void BattleAvatarLayer::callbackToNpc()
{
    // The computer text takes the place of the own icon, and the panel loses its timer for the
    // rest of the battle view's use of it here.
    addNpcIcon();
    getParameter()->removeTimerAction();
}

void BattleAvatarLayer::callbackVanguardCharge()
{
    SoundManager::getInstance()->playSe("Se/General/Evolution.ogg");
    // callbackDown stops this staging if the avatar falls.
    getAnim()->playStagingStore();
}

// Waits for the rig's cancel, so a scroll does not cut into an action; the end of the scroll takes
// the same way and so returns to waiting in order.
void BattleAvatarLayer::callbackScroll(bool start)
{
    BattleSubjectAnim* rig = getAnim();
    rig->runAfterCancel([rig, start]() {
        if (start) {
            rig->playVoiceWave();
            rig->playBattleMotionRun();
        } else {
            rig->playBattleMotionWait();
        }
    });
}

// True when the pair partner, and not the avatar itself, caused the effect by action 6 or 7 with
// both flags at 1. Missing fields read as 0 and so fail the test, as does an avatar without a
// partner.
bool BattleAvatarLayer::isThankedFor(BattleAvatar* avatar, const VariantMap& payload)
{
    const auto attacker = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "attacker", 0));
    const int action = ServerResponse::getIVal(payload, "action", 0);
    BattleAvatar* pair = avatar->getPairAvatar();
    return attacker != avatar->getSubjectId() && pair && attacker == pair->getSubjectId()
        && ServerResponse::getIVal(payload, "affect_effect", 0) == 1 && (action == 6 || action == 7)
        && ServerResponse::getIVal(payload, "themselves", 0) == 1;
}

void BattleAvatarLayer::callbackReceiveActionEffect(MyEmitter*, const VariantMap& payload)
{
    // Stays empty when no thanks are due.
    Callback done;
    if (isThankedFor(m_avatar, payload)) {
        BattleSubjectAnim* rig = getAnim();
        done = [rig]() { rig->playVoiceThankYou(); };
    }
    battleview::showReceivedActionEffect(this, payload, done, done);
}

// ---- Enemy burst prompts ----

void BattleAvatarLayer::callbackBurstTarget(const VariantMap& payload)
{
    if (m_burstTarget)
        m_burstTarget->playStart(enemyIdOf(payload));
}

// Shows the warning and makes a tap on the rig answer it: the prompt closes, the avatar speaks and
// all allies are told which enemy is meant.
void BattleAvatarLayer::callbackBurstWarning(const VariantMap& payload)
{
    if (!m_burstWarning)
        return;
    const std::uint8_t enemyId = enemyIdOf(payload);
    BattleStagingBurstWarning* warning = m_burstWarning;
    BattleSubjectAnim* rig = getAnim();
    BattleAvatar* avatar = m_avatar;
    rig->setTouchFunc([warning, rig, avatar, enemyId]() {
        warning->playEnd();
        rig->playVoiceBurstWarning();
        // to_string turns the 8-bit id into digits, so enemy 7 travels as "7" and not as a
        // character with code 7.
        avatar->emitListenerAllAlly(
            BattleEventName::AvatarResponseBurstWarning, VariantMap { { "enemy_id", std::to_string(enemyId) } });
    });
    warning->playStart(enemyId);
}

void BattleAvatarLayer::callbackBurstDefence(const VariantMap& payload)
{
    if (!m_burstDefence)
        return;
    const std::uint8_t enemyId = enemyIdOf(payload);
    BattleStagingBurstDefence* defence = m_burstDefence;
    BattleAvatar* avatar = m_avatar;
    // Replaces the touch function of an earlier warning, so from now on a tap answers the defence.
    getAnim()->setTouchFunc([defence, avatar, enemyId]() {
        defence->playEnd();
        avatar->emitListenerAllAlly(
            BattleEventName::AvatarResponseBurstDefense, VariantMap { { "enemy_id", std::to_string(enemyId) } });
    });
    defence->playDefence(enemyId);
}

void BattleAvatarLayer::callbackRunBurstDefence()
{
    BattleSubjectAnim* rig = getAnim();
    rig->runAfterCancel([rig]() { rig->playBattleMotionWait(); });
}

// The other two prompts are closed first, so that the success is not shown among open questions.
void BattleAvatarLayer::callbackBurstDefenceSuccess()
{
    if (!m_burstDefence)
        return;
    if (m_burstTarget && m_burstTarget->isTarget())
        m_burstTarget->playEnd();
    if (m_burstWarning && m_burstWarning->isWarning())
        m_burstWarning->playEnd();
    m_burstDefence->playSuccess();
}

// The burst is starting, so a tap comes too late and the touch function goes first. Any of the
// three prompts still open means that it was not answered in time, and the failure is then played
// once, however many were open.
void BattleAvatarLayer::callbackBurstStart()
{
    getAnim()->setTouchFunc({});
    if (!m_burstDefence)
        return;
    // Read before the others and without ending the defence prompt, as playFailure follows on that
    // same node.
    bool missed = m_burstDefence->isDefence();
    if (m_burstWarning && m_burstWarning->isWarning()) {
        m_burstWarning->playEnd();
        missed = true;
    }
    if (m_burstTarget && m_burstTarget->isTarget()) {
        m_burstTarget->playEnd();
        missed = true;
    }
    if (missed)
        m_burstDefence->playFailure();
}

// Each prompt is compared with the fallen enemy on its own, so one about another enemy stays open.
// With the 8-bit ids, subject 258 matches a prompt for enemy 2.
void BattleAvatarLayer::callbackEnemyDown(const VariantMap& payload)
{
    // The prompts keep the low 8 bits of the enemy's id.
    const auto enemyId = static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "subject_id", 0) & 0xFF);
    if (m_burstWarning && m_burstWarning->isWarning() && m_burstWarning->getEnemyId() == enemyId)
        m_burstWarning->playEnd();
    if (m_burstTarget && m_burstTarget->isTarget() && m_burstTarget->getEnemyId() == enemyId)
        m_burstTarget->playEnd();
    if (m_burstDefence && m_burstDefence->isDefence() && m_burstDefence->getEnemyId() == enemyId)
        m_burstDefence->playEnd();
}

// Closes whatever is open without asking which enemy it was for, as the avatar itself can no
// longer answer.
void BattleAvatarLayer::endBurstPrompts()
{
    if (m_burstDefence && m_burstDefence->isDefence())
        m_burstDefence->playEnd();
    if (m_burstWarning && m_burstWarning->isWarning())
        m_burstWarning->playEnd();
    if (m_burstTarget && m_burstTarget->isTarget())
        m_burstTarget->playEnd();
}

// Clears what a fallen avatar may not keep before the base class handles the fall: the tap goes
// first, so that no prompt can be answered while it is being closed.
void BattleAvatarLayer::callbackDown(MyEmitter* emitter, const VariantMap& payload)
{
    getAnim()->setTouchFunc({});
    getAnim()->stopStagingStore();
    endBurstPrompts();
    BattleSubjectLayer::callbackDown(emitter, payload);
}
