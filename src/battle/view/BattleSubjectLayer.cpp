/*
 * Turns the events of one battle subject into what is seen on its rig: motions, numbers, hit and
 * status effects, icon strips and balloons. init subscribes to the subject's emitter, and the
 * handlers read the payload or the subject and call the view methods. Those fetch objects from the
 * battle's shared pools, place them at points the rig gives and add them as its children. A pooled
 * object may move on to another rig, so a remembered strip or balloon counts only while its parent
 * is this rig. Without a rig or a pooled object, the view methods show nothing.
 */
#include "battle/view/BattleSubjectLayer.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"
#include "battle/flow/BattlePopup.h"
#include "battle/view/BattleStagingAilmentEffect.h"
#include "battle/view/BattleStagingEffectBase.h"
#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"
#include "battle/view/BattleStagingEffectValue.h"
#include "battle/view/BattleStagingStatusIcon.h"
#include "battle/view/BattleStagingTarget.h"
#include "battle/view/BattleSubjectAnim.h"
#include "battle/view/BattleSubjectParameter.h"

#include "core/MyListener.h"
#include "data/Define.h"
#include "ui/CommentBalloon.h"
#include "ui/Layout.h"

#include "engine/Sprite.h"

#include <utility>

namespace {

namespace event = BattleEventName;

// Bits of the payload's correction byte. The handlers test the miss bit first and stop there, so
// 0x03 shows a miss and no critical number.
constexpr std::uint8_t kCorrectionMiss = 0x01;
constexpr std::uint8_t kCorrectionCritical = 0x02;
// The heal number stands this far right of the damage numbers' place.
constexpr float kHealShift = 20.0f;
// Above the default global order of 0, so an opened balloon is drawn over ordinary nodes wherever
// it stands in the tree.
constexpr float kGlobalZ = 0.1f;
constexpr char kStampBonus[] = "Parts/Chat/StampBonus.png";

// A free object of the battle's pool of kind, off any old parent; nullptr
// when the battle has no such pool.
template <typename T> T* fetch(ShareEffect kind)
{
    ObjectPool<T>* pool = BattleShare::getInstance()->getPool<T>(kind);
    // An existing pool may also have nothing to give, so callers have to test the result for
    // nullptr in either case.
    T* object = pool != nullptr ? pool->getObject() : nullptr;
    // The pool keeps its reference, so the object outlives the detach.
    if (object != nullptr)
        object->removeFromParent();
    return object;
}

// The action effect of kind, set up, or nullptr for a kind without one.
BattleStagingEffectBase* fetchActionEffect(SubjectStagingEffect kind, std::uint8_t attr, std::uint32_t weaponImgId)
{
    // Generic, so that one helper serves every effect class with a setAttr. It passes nullptr
    // through, which lets the cases below wrap fetch directly.
    const auto withAttr = [attr](auto* effect) -> BattleStagingEffectBase* {
        if (effect != nullptr)
            effect->setAttr(attr);
        return effect;
    };
    switch (static_cast<int>(kind)) {
    case 1:
        return fetch<BattleStagingEffectNormalHit>(ShareEffect::NormalHit);
    case 2: {
        auto* effect = fetch<BattleStagingEffectArrowHit>(ShareEffect::ArrowHit);
        if (effect != nullptr)
            effect->setArrow(weaponImgId);
        return effect;
    }
    // Both kinds use the same class. viewActionEffect starts kind 4 with playLast after a
    // static_cast to BattleStagingEffectAttrHit, so kind 4 must keep returning that class here.
    case 3:
    case 4:
        return withAttr(fetch<BattleStagingEffectAttrHit>(ShareEffect::AttrHit));
    case 5:
        return withAttr(fetch<BattleStagingEffectSkillHit>(ShareEffect::SkillHit));
    case 6:
        return withAttr(fetch<BattleStagingEffect5GunSet>(ShareEffect::FiveGunSet));
    case 7:
        return withAttr(fetch<BattleStagingEffect5CaneSet>(ShareEffect::FiveCaneSet));
    case 8:
        return withAttr(fetch<BattleStagingEffect5BowSet>(ShareEffect::FiveBowSet));
    case 9:
        return withAttr(fetch<BattleStagingEffect5ThrowSet>(ShareEffect::FiveThrowSet));
    case 10:
        return withAttr(fetch<BattleStagingEffect5MusicalSet>(ShareEffect::FiveMusicalSet));
    case 11:
        return withAttr(fetch<BattleStagingEffect5MedicineSet>(ShareEffect::FiveMedicineSet));
    case 12:
        return fetch<BattleStagingEffectRecover>(ShareEffect::Recover);
    case 13:
        return fetch<BattleStagingEffectAbsorb>(ShareEffect::Absorb);
    case 14:
    case 15: {
        auto* effect = fetch<BattleStagingEffectRelease>(ShareEffect::Release);
        if (effect != nullptr) {
            // Both release kinds draw on one pool, so the object may still be set to the other
            // kind from its last use; the kind is set on each fetch.
            effect->setKind(static_cast<int>(kind) == 14 ? BattleStagingEffectRelease::Ailment
                                                          : BattleStagingEffectRelease::Buff);
        }
        return effect;
    }
    default:
        return nullptr;
    }
}

BattleStagingEffectBase* fetchStatusEffect(int kind)
{
    switch (kind) {
    // Kind 22 shares the rising effect with 18; viewStatusEffect adds a second, separate effect
    // for 22.
    case 18:
    case 22:
        return fetch<BattleStagingEffectStatusUp>(ShareEffect::StatusUp);
    case 19:
        return fetch<BattleStagingEffectStatusDown>(ShareEffect::StatusDown);
    case 20:
        return fetch<BattleStagingEffectStatusHate>(ShareEffect::StatusHate);
    case 21:
        return fetch<BattleStagingEffectStatusCharge>(ShareEffect::StatusCharge);
    default:
        return nullptr;
    }
}

// The icon of each occurred effect kind that has one: on the status strip
// with a focus (or the focus of the effect's attribute), or on the grant strip.
struct IconRow {
    // Compared with the integer value of an effect's getOccEffectKind; an effect whose kind has no
    // row shows no icon.
    int kind;
    bool granted;
    SubjectStagingIcon icon;
    // Used only when both granted and byAttr are false; the grant strip takes icons without a
    // focus.
    SubjectStagingIconFocus focus;
    // When true, the focus comes from attrFocus, given the effect's integer parameter, and the
    // focus column is not read.
    bool byAttr;
};
const IconRow kIconRows[] = {
    { 3, false, kIconStatusUp, kFocusAttack, false },
    { 4, false, kIconStatusDown, kFocusAttack, false },
    { 5, false, kIconStatusUp, kFocusDefence, false },
    { 6, false, kIconStatusDown, kFocusDefence, false },
    { 7, false, kIconStatusUp, kFocusSpeed, false },
    { 8, false, kIconStatusDown, kFocusSpeed, false },
    { 24, false, kIconReceivedUp, kFocusNone, true },
    { 25, false, kIconReceivedDown, kFocusNone, true },
    { 28, false, kIconGivenUp, kFocusNone, true },
    { 29, false, kIconGivenDown, kFocusNone, true },
    { 30, true, kIconImmortal, kFocusNone, false },
    { 37, true, kIconHate, kFocusNone, false },
};

SubjectStagingIconFocus attrFocus(std::int32_t attr)
{
    // The attribute ids come from Define at run time, so the rows are built on each call. An
    // attribute outside these five is meant to end at kFocusNone.
    const Define define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, SubjectStagingIconFocus> rows[] = { { define.DEF_ATTR_FIRE, kFocusFire },
        { define.DEF_ATTR_WATER, kFocusWater }, { define.DEF_ATTR_WOOD, kFocusWood },
        { define.DEF_ATTR_SHINE, kFocusShine }, { define.DEF_ATTR_DARK, kFocusDark } };
    return battleread::firstRow(rows, attr, kFocusNone);
}

} // namespace

template <typename T> T* BattleSubjectLayer::onRig(const engine::RefPtr<T>& remembered) const
{
    // The RefPtr keeps the object alive after the pool has passed it on, so its parent can still
    // be read. A different parent, or none, makes the remembered object count as absent.
    return remembered && m_anim && remembered->getParent() == m_anim.get() ? remembered.get() : nullptr;
}

BattleSubjectLayer::BattleSubjectLayer() = default;

BattleSubjectLayer::~BattleSubjectLayer() = default;

bool BattleSubjectLayer::init(BattleSubject* subject, BattleSubjectManager* manager)
{
    if (!engine::Node::init())
        return false;
    m_subject = subject;
    m_subjectManager = manager;
    m_guard = subject != nullptr && subject->getGuard() ? 1 : 0;
    m_commentBalloon = nullptr;
    m_statusIcon = nullptr;
    m_statusIconGrant = nullptr;
    m_ailmentEffect = nullptr;
    // A layer without a subject is valid: it has no listener, and the methods that need a subject
    // test for it.
    if (subject == nullptr)
        return true;
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    // The emitter is chosen by the subject's side and id together, so the layer hears the events
    // of its own subject.
    MyListener* listener = MyListener::create(
        bus->getEmitter(BattleRootEmitter::getThemselvesFilter(subject->getThemselves()), subject->getSubjectId()));
    if (listener == nullptr)
        return false;
    // As a child the listener is held by this layer, whose this pointer the callbacks below
    // capture.
    addChild(listener);
    using Handler = void (BattleSubjectLayer::*)(MyEmitter*, const VariantMap&);
    // Another event needs a row here and a handler with the same signature.
    const std::pair<const char*, Handler> handlers[] = {
        { event::SubjectDown, &BattleSubjectLayer::callbackDown },
        { event::SubjectDownEnd, &BattleSubjectLayer::callbackDownEnd },
        { event::SubjectRevival, &BattleSubjectLayer::callbackRevival },
        { event::SubjectReceiveDamage, &BattleSubjectLayer::callbackReceiveDamage },
        { event::SubjectReceiveHalfDamage, &BattleSubjectLayer::callbackReceiveHalfDamage },
        { event::SubjectReceiveHeal, &BattleSubjectLayer::callbackReceiveHeal },
        { event::SubjectReceiveSpHeal, &BattleSubjectLayer::callbackReceiveSpHeal },
        { event::SubjectReceiveSlipDamage, &BattleSubjectLayer::callbackReceiveSlipDamage },
        { event::SubjectReceiveActionEffect, &BattleSubjectLayer::callbackReceiveActionEffect },
        { event::SubjectReceiveSkillEffect, &BattleSubjectLayer::callbackReceiveSkillEffect },
        { event::SubjectUpdateAilment, &BattleSubjectLayer::callbackUpdateAilment },
    };
    for (const auto& [name, handler] : handlers) {
        // Through the member pointer, so a subclass's override is the one called.
        listener->setCallBack(name, MyListener::Callback([this, handler](MyEmitter* emitter, const VariantMap& payload) {
            (this->*handler)(emitter, payload);
        }));
    }
    return true;
}

void BattleSubjectLayer::setAnim(BattleSubjectAnim* anim) { m_anim = anim; }

void BattleSubjectLayer::setParameter(BattleSubjectParameter* parameter) { m_parameter = parameter; }

void BattleSubjectLayer::setAilmentEffect(BattleStagingAilmentEffect* effect) { m_ailmentEffect = effect; }

void BattleSubjectLayer::update(float)
{
    // The rig runs on the schedule this layer gives it on entering the scene,
    // and the panels schedule their own updates: stepping them here as well
    // would move a rig and slide a gauge twice a frame.
}

void BattleSubjectLayer::onEnter()
{
    engine::Node::onEnter();
    // The rig's stepping is tied to this layer being in the scene, and onExit takes it back.
    // Without it the rig's update, and so its run after a target, would not be driven from here.
    if (m_anim)
        m_anim->scheduleUpdate();
}

void BattleSubjectLayer::onExit()
{
    if (m_anim)
        m_anim->unscheduleUpdate();
    engine::Node::onExit();
}

// --- Actions and skills ---

void BattleSubjectLayer::playFirstAction(BattleSubjectAnim* target)
{
    if (!m_anim || m_subject == nullptr)
        return;
    // A guard mark left from storing is ended before the subject acts; the call does nothing if
    // this rig carries no mark.
    m_anim->stopStagingStore();
    // A raw pointer is captured because the rig itself stores the callback: a RefPtr inside it
    // would make the rig hold itself until the callback is dropped.
    BattleSubjectAnim* rig = m_anim.get();
    // An action that may not approach passes nullptr, which makes the rig play its motion on the
    // spot in the next frame.
    m_anim->runAfterApproach([rig]() { rig->playBattleMotionFirstAction(); },
        m_subject->canApproachFirstAction() ? target : nullptr);
}

void BattleSubjectLayer::playSecondAction(BattleSubjectAnim* target)
{
    if (!m_anim || m_subject == nullptr)
        return;
    m_anim->stopStagingStore();
    BattleSubjectAnim* rig = m_anim.get();
    m_anim->runAfterApproach([rig]() { rig->playBattleMotionSecondAction(); },
        m_subject->canApproachSecondAction() ? target : nullptr);
}

void BattleSubjectLayer::playSkill(BattleSubjectAnim* target, bool second)
{
    if (!m_anim || m_subject == nullptr)
        return;
    m_anim->stopStagingStore();
    const std::string name = second ? m_subject->getSecondSkillName() : m_subject->getFirstSkillName();
    if (!name.empty())
        viewSkillBalloon(name);
    BattleSubjectAnim* rig = m_anim.get();
    const Callback motion = second ? Callback([rig]() { rig->playBattleMotionSecondSkill(); })
                                   : Callback([rig]() { rig->playBattleMotionFirstSkill(); });
    // The three flags are ranked. A support skill is played on the spot even if it is also a
    // centre skill, a centre skill runs to the middle even if it could approach, and the target
    // matters only when neither holds. A skill that cannot approach, or has no target, is played
    // on the spot as well.
    const bool support = second ? m_subject->isSupportSkillSecond() : m_subject->isSupportSkillFirst();
    const bool centre = second ? m_subject->isCenterSkillSecond() : m_subject->isCenterSkillFirst();
    const bool approach = second ? m_subject->canApproachSecondSkill() : m_subject->canApproachFirstSkill();
    if (support)
        m_anim->runAfterApproach(motion, nullptr);
    else if (centre)
        m_anim->runAfterCenterApproach(motion);
    else
        m_anim->runAfterApproach(motion, target != nullptr && approach ? target : nullptr);
}

void BattleSubjectLayer::playFirstSkill(BattleSubjectAnim* target) { playSkill(target, false); }

void BattleSubjectLayer::playSecondSkill(BattleSubjectAnim* target) { playSkill(target, true); }

// --- Target marker ---

engine::Node* BattleSubjectLayer::getShareTarget() const
{
    // The marker is looked up by side, not by subject, so its parent is what tells which rig has
    // it; addTarget and removeTarget both test that.
    return m_subject != nullptr ? BattleShare::getInstance()->getShareTarget(m_subject->getThemselves()) : nullptr;
}

void BattleSubjectLayer::addTarget()
{
    // The cast gives nullptr both for a missing marker and for a node of another type, so one test
    // covers the two.
    auto* marker = dynamic_cast<BattleStagingTarget*>(getShareTarget());
    if (marker == nullptr || !m_anim || marker->getParent() == m_anim.get())
        return;
    marker->playStart(m_anim.get(), m_subject, nullptr);
}

void BattleSubjectLayer::removeTarget()
{
    // The marker may have gone to another rig by now, and ending it there would take the mark off
    // the wrong subject.
    auto* marker = dynamic_cast<BattleStagingTarget*>(getShareTarget());
    if (marker != nullptr && m_anim && marker->getParent() == m_anim.get())
        marker->playEnd(m_anim.get());
}

// --- Events ---

void BattleSubjectLayer::callbackDown(MyEmitter*, const VariantMap&)
{
    // The marker goes only when the fall is final: hp at 0 and no revival to come. A subject that
    // will rise again keeps it.
    if (m_subject != nullptr && m_subject->getNowHp() == 0 && !m_subject->getToRevival())
        removeTarget();
    if (m_ailmentEffect)
        m_ailmentEffect->pauseMotion();
    if (m_anim)
        m_anim->playBattleMotionDown();
}

void BattleSubjectLayer::callbackDownEnd(MyEmitter*, const VariantMap&)
{
    // A rig on its run to the centre is left alone, since runAfterCancel would replace that run
    // with the walk home.
    if (!m_anim || m_anim->getActionByTag(BattleSubjectAnim::kTagMove) != nullptr)
        return;
    BattleSubjectAnim* rig = m_anim.get();
    BattleSubject* subject = m_subject;
    // A rig that is away walks home first, and only then is the state cleared and the wait motion
    // played; at home both happen at once.
    rig->runAfterCancel([rig, subject]() {
        if (subject != nullptr)
            subject->setNowState(SubjectState::None, false);
        rig->playBattleMotionWait();
    });
}

void BattleSubjectLayer::callbackRevival(MyEmitter*, const VariantMap&)
{
    if (m_anim)
        m_anim->setRevival();
    // Forced, so it shows even over another effect. viewActionEffect still refuses a subject with
    // 0 hp that is not in the Hold state, so the hp has to be restored before this event arrives.
    viewActionEffect(SubjectStagingEffect::Recover, 0, 0, true, nullptr);
    revivalAfterCallBack();
}

void BattleSubjectLayer::callbackReceiveDamage(MyEmitter*, const VariantMap& payload)
{
    const std::uint8_t correction = battleread::u8(payload, "correction");
    if ((correction & kCorrectionMiss) != 0) {
        viewMissValue();
        return;
    }
    const std::uint32_t value = battleread::u32(payload, "param");
    // A damage of 0 still shows its number, unlike heals and slip damage, but the test below then
    // skips the damage motion.
    viewDamageValue(value, battleread::u8(payload, "attr_id"), (correction & kCorrectionCritical) != 0,
        battleread::u8(payload, "attr_comp"), battleread::u8(payload, "type_comp"), correction);
    if (value != 0 && m_anim)
        m_anim->playBattleMotionDamage();
}

void BattleSubjectLayer::callbackReceiveHalfDamage(MyEmitter*, const VariantMap&)
{
    if (m_anim)
        m_anim->playStagingHalf();
}

void BattleSubjectLayer::callbackReceiveHeal(MyEmitter*, const VariantMap& payload)
{
    const std::uint8_t correction = battleread::u8(payload, "correction");
    if ((correction & kCorrectionMiss) != 0) {
        viewMissValue();
        return;
    }
    viewHealValue(battleread::u32(payload, "param"), (correction & kCorrectionCritical) != 0,
        battleread::u8(payload, "attr_comp"), correction);
}

void BattleSubjectLayer::callbackReceiveSpHeal(MyEmitter*, const VariantMap& payload)
{
    viewSpHealValue(battleread::u32(payload, "param"));
}

void BattleSubjectLayer::callbackReceiveSlipDamage(MyEmitter*, const VariantMap& payload)
{
    viewSlipDamageValue(battleread::u32(payload, "param"));
}

void BattleSubjectLayer::callbackReceiveSkillEffect(MyEmitter*, const VariantMap&)
{
    if (m_subject == nullptr)
        return;
    // The payload is not used: both lists are built again from the effects the subject has now.
    // The local copy holds references to them while the loop runs.
    const std::vector<engine::RefPtr<BattleOccurredEffect>> effects = m_subject->getNowSkillEffect();
    if (effects.empty()) {
        hideStatusIcon();
        hideStatusIconGrant();
        return;
    }
    std::vector<SubjectStagingIconPair> status;
    std::vector<SubjectStagingIcon> granted;
    for (const auto& effect : effects) {
        BattleOccurredEffectBase* base = effect ? effect->getBase() : nullptr;
        if (base == nullptr)
            continue;
        const int kind = static_cast<int>(base->getOccEffectKind());
        // Effects of kinds 3, 24 and 30, for example, give the status strip a rise with the attack
        // focus and a received rise with the focus of its attribute, and give the grant strip the
        // immortal icon. Effects sharing a kind each add an icon.
        for (const IconRow& row : kIconRows) {
            if (row.kind != kind)
                continue;
            if (row.granted)
                granted.push_back(row.icon);
            else
                status.emplace_back(row.icon, row.byAttr ? attrFocus(base->getEffectParamInt()) : row.focus);
            break;
        }
    }
    viewStatusIcon(status);
    viewStatusIconGrant(granted);
}

void BattleSubjectLayer::callbackUpdateAilment(MyEmitter*, const VariantMap& payload)
{
    if (m_ailmentEffect && m_anim) {
        // The effect is put on the rig by the first update that finds it elsewhere, and stays
        // there for later ones.
        if (m_ailmentEffect->getParent() != m_anim.get()) {
            // Holds the effect through the moment between its old parent and the new one.
            engine::RefPtr<BattleStagingAilmentEffect> keep = m_ailmentEffect;
            m_ailmentEffect->removeFromParent();
            m_anim->addChild(m_ailmentEffect.get(), kZAilment);
        }
        BattleSubjectAnim* rig = m_anim.get();
        switch (battleread::u8(payload, "kind")) {
        case static_cast<std::uint8_t>(OccEffectKind::Poison):
            m_ailmentEffect->playMotionPoison();
            break;
        case static_cast<std::uint8_t>(OccEffectKind::Paralysis):
            m_ailmentEffect->playMotionParalysis();
            // A paralysed rig may have been caught away from home, so it walks back before it
            // takes up the wait motion.
            rig->runAfterCancel([rig]() { rig->playBattleMotionWait(); });
            break;
        case static_cast<std::uint8_t>(OccEffectKind::Darkness):
            m_ailmentEffect->playMotionDarkness();
            break;
        case static_cast<std::uint8_t>(OccEffectKind::Slow):
            m_ailmentEffect->playMotionSlow();
            // The slower speed lasts until an update whose kind is none of these four sets the
            // factor back to 1.
            rig->setSpeedFactor(0.6f);
            break;
        default:
            m_ailmentEffect->pauseMotion();
            rig->setSpeedFactor(1.0f);
            break;
        }
    }
    // Only a subject in the None state returns to waiting, so an ailment arriving during another
    // state does not cut that state's motion. This runs even when the layer has no ailment effect.
    if (m_subject != nullptr && m_anim && m_subject->getNowState() == SubjectState::None)
        m_anim->playBattleMotionWait();
}

// --- Numbers ---

BattleStagingEffectValue* BattleSubjectLayer::addViewValue()
{
    if (!m_anim)
        return nullptr;
    BattleStagingEffectValue* value = fetch<BattleStagingEffectValue>(ShareEffect::Value);
    if (value == nullptr)
        return nullptr;
    // Looked up before the new number is added, or the search could find the new number itself and
    // place it relative to its own position.
    engine::Node* previous = BattleStagingEffectValue::getAddedNode(m_anim.get());
    value->setPosition(m_anim->getPointEffectValue(value, previous));
    m_anim->addChild(value, kZValue);
    return value;
}

void BattleSubjectLayer::viewDamageValue(const std::uint32_t& value, const std::uint8_t& attr, const bool& critical,
    const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility, const std::uint8_t& correction)
{
    BattleStagingEffectValue* number = addViewValue();
    if (number == nullptr)
        return;
    // Pooled numbers may keep the scale of their last use, so each view method sets one before
    // playing: from the correction here and for heals, the usual scale for the others.
    number->setViewScale(correction);
    number->playDamage(value, attr, critical, BattleCommon::getCompatibility(attrCompatibility),
        BattleCommon::getCompatibility(typeCompatibility));
}

void BattleSubjectLayer::viewMissValue()
{
    BattleStagingEffectValue* number = addViewValue();
    if (number == nullptr)
        return;
    number->setScaleUsual();
    number->playMiss();
}

void BattleSubjectLayer::viewSlipDamageValue(const std::uint32_t& value)
{
    // Tested before addViewValue, so a zero neither takes a number from the pool nor uses up a
    // place on the rig.
    if (value == 0)
        return;
    BattleStagingEffectValue* number = addViewValue();
    if (number == nullptr)
        return;
    number->setScaleUsual();
    number->playSlipDamage(value);
}

void BattleSubjectLayer::viewHealValue(
    const std::uint32_t& value, const bool& critical, const std::uint8_t& attrCompatibility, const std::uint8_t& correction)
{
    if (value == 0)
        return;
    BattleStagingEffectValue* number = addViewValue();
    if (number == nullptr)
        return;
    number->setViewScale(correction);
    // Shifted after addViewValue has placed it: on a rig 100 wide a first heal moves from x 30 to
    // 50. A later number placed after it steps on from there, to 65.
    number->setPositionX(number->getPositionX() + kHealShift);
    number->playHeal(value, critical, BattleCommon::getCompatibility(attrCompatibility));
}

void BattleSubjectLayer::viewSpHealValue(const std::uint32_t& value)
{
    if (value == 0)
        return;
    BattleStagingEffectValue* number = addViewValue();
    if (number == nullptr)
        return;
    number->setScaleUsual();
    number->playHealSp(value);
}

// --- Action and status effects ---

void BattleSubjectLayer::viewActionEffect(const SubjectStagingEffect& kind, const std::uint8_t& attr,
    const std::uint32_t& weaponImgId, const bool& force, const Callback& callback)
{
    if (!m_anim || m_subject == nullptr)
        return;
    // A subject at 0 hp takes no effects unless it is in the Hold state. On this and the other
    // early returns the callback is not called, so a caller must not depend on hearing back.
    if (m_subject->getNowHp() == 0 && !m_subject->isOverlapState(SubjectOverlapState::Hold))
        return;
    // Without force a rig shows one such effect at a time, and a new one is dropped, not queued.
    if (!force && BattleStagingEffectBase::isChildStagingEffectBase(m_anim.get()))
        return;
    BattleStagingEffectBase* effect = fetchActionEffect(kind, attr, weaponImgId);
    if (effect == nullptr)
        return;
    effect->setPosition(m_anim->getPointActionEffect(effect));
    m_anim->addChild(effect, kZEffect);
    const bool flip = m_anim->getFlipUsual();
    // Side 1 mirrors the effect against the rig's usual flip. With getFlipUsual false, a subject
    // of side 1 gets a flipped effect and one of the other side does not; with true it is the
    // reverse.
    effect->setFlipX(m_subject->getThemselves() == 1 ? !flip : flip);
    if (static_cast<int>(kind) == 4)
        static_cast<BattleStagingEffectAttrHit*>(effect)->playLast(callback);
    else
        effect->playStart(callback);
}

void BattleSubjectLayer::viewStatusEffect(const SubjectStagingEffect& kind, const bool& force, const Callback& callback)
{
    if (!m_anim || m_subject == nullptr)
        return;
    if (m_subject->getNowHp() == 0 && !m_subject->isOverlapState(SubjectOverlapState::Hold))
        return;
    const int code = static_cast<int>(kind);
    // Kind 22 goes past the one-at-a-time rule even without force, so it shows over an effect
    // already on the rig.
    if (!force && code != 22 && BattleStagingEffectBase::isChildStagingEffectBase(m_anim.get()))
        return;
    // Kind 22 shows two effects. This one gets an empty callback, and the caller's goes to the
    // status effect below, so it is not handed over twice. If no status effect can be fetched, the
    // energy effect plays alone and the callback is not called.
    if (code == 22) {
        if (auto* energy = fetch<BattleStagingEffectStatusEnergyUp>(ShareEffect::StatusEnergyUp)) {
            energy->setPosition(m_anim->getPointStatusEffect(energy));
            m_anim->addChild(energy, kZEnergyUp);
            energy->playStart([]() { });
        }
    }
    BattleStagingEffectBase* effect = fetchStatusEffect(code);
    if (effect == nullptr)
        return;
    effect->setPosition(m_anim->getPointStatusEffect(effect));
    m_anim->addChild(effect, kZEffect);
    // The rig's flip is taken as it is here, without the turn by side that viewActionEffect makes.
    effect->setFlipX(m_anim->getFlipUsual());
    effect->playStart(callback);
}

// --- Icon strips ---

template <typename T>
T* BattleSubjectLayer::addStrip(
    engine::RefPtr<T>& remembered, ShareEffect kind, engine::Vec2 (BattleSubjectAnim::*point)(engine::Node*))
{
    if (!m_anim)
        return nullptr;
    // A strip still on the rig is used again as it stands; it is neither fetched nor placed a
    // second time.
    if (T* strip = onRig(remembered))
        return strip;
    T* strip = fetch<T>(kind);
    if (strip == nullptr)
        return nullptr;
    // Remembered so that the next call and the hide methods can find it. A strip remembered
    // earlier, now on another rig or on none, is let go here.
    remembered = strip;
    // Called through a member pointer to a virtual method, so a rig's own override decides the
    // point. The strip is passed because the points depend on its height.
    strip->setPosition((m_anim.get()->*point)(strip));
    m_anim->addChild(strip, kZStatusIcon);
    return strip;
}

BattleStagingStatusIcon* BattleSubjectLayer::addStatusIcon()
{
    return addStrip(m_statusIcon, ShareEffect::StatusIcon, &BattleSubjectAnim::getPointStatusIcon);
}

BattleStagingStatusIconGrant* BattleSubjectLayer::addStatusIconGrant()
{
    return addStrip(m_statusIconGrant, ShareEffect::StatusIconGrant, &BattleSubjectAnim::getPointStatusIconGrant);
}

void BattleSubjectLayer::viewStatusIcon(const std::vector<SubjectStagingIconPair>& list)
{
    // An empty list returns before a strip is fetched and leaves one already on the rig untouched;
    // clearing icons is the work of hideStatusIcon.
    if (list.empty())
        return;
    if (BattleStagingStatusIcon* strip = addStatusIcon())
        strip->playIcon(list);
}

void BattleSubjectLayer::hideStatusIcon()
{
    // Asks onRig, not addStatusIcon: hiding must not fetch a strip, nor stop one that now serves
    // another rig.
    if (BattleStagingStatusIcon* strip = onRig(m_statusIcon))
        strip->stopIcon();
}

void BattleSubjectLayer::viewStatusIconGrant(const std::vector<SubjectStagingIcon>& list)
{
    if (list.empty())
        return;
    if (BattleStagingStatusIconGrant* strip = addStatusIconGrant())
        strip->playIcon(list);
}

void BattleSubjectLayer::hideStatusIconGrant()
{
    if (BattleStagingStatusIconGrant* strip = onRig(m_statusIconGrant))
        strip->stopIcon();
}

// --- Balloons ---

CommentBalloon* BattleSubjectLayer::addViewBalloon()
{
    if (!m_anim)
        return nullptr;
    // A rig has one balloon at a time: a new text or stamp takes over the one still on it instead
    // of adding another.
    if (CommentBalloon* balloon = onRig(m_commentBalloon))
        return balloon;
    CommentBalloon* balloon = fetch<CommentBalloon>(ShareEffect::CommentBalloon);
    if (balloon == nullptr)
        return nullptr;
    m_commentBalloon = balloon;
    // The position is left to viewBalloon and viewStampBalloon, which set it on every use, for a
    // reused balloon too.
    m_anim->addChild(balloon, kZBalloon);
    return balloon;
}

void BattleSubjectLayer::viewBalloon(std::uint8_t type, const std::string& text, float scale)
{
    CommentBalloon* balloon = addViewBalloon();
    if (balloon == nullptr)
        return;
    balloon->setPosition(m_anim->getPointCommentBalloon(balloon));
    balloon->setVisual(type, text);
    // Set on every use, as the same balloon serves comments at 1.0, skill names at 1.2 and stamps
    // at 0.7.
    balloon->setScale(scale);
    openBalloon(balloon);
}

void BattleSubjectLayer::viewCommentBalloon(const std::string& text) { viewBalloon(CommentBalloon::WhiteOther, text, 1.0f); }

void BattleSubjectLayer::viewCommentBalloonEnpha(const std::string& text)
{
    viewBalloon(CommentBalloon::Orange, text, 1.0f);
}

void BattleSubjectLayer::viewSkillBalloon(const std::string& text) { viewBalloon(CommentBalloon::Skill, text, 1.2f); }

void BattleSubjectLayer::viewStampBalloon(const std::uint32_t& stampId, const bool& bonus)
{
    CommentBalloon* balloon = addViewBalloon();
    if (balloon == nullptr)
        return;
    balloon->setPosition(m_anim->getPointCommentBalloon(balloon));
    balloon->setVisual(CommentBalloon::WhiteOther, stampId);
    if (bonus) {
        if (engine::Sprite* mark = engine::Sprite::create(kStampBonus)) {
            const engine::Size& size = balloon->getContentSize();
            // The middle of the balloon's top edge: a balloon 100 wide and 60 high puts the mark
            // at 50, 60. If the sprite cannot be made, the stamp opens without it.
            mark->setPosition(size.width * 0.5f, size.height);
            balloon->addOtherChild(mark, 20, 0);
        }
    }
    balloon->setScale(0.7f);
    openBalloon(balloon);
}

// Called last, when the balloon has its content and any bonus mark, because the global order is
// given to the children it has at that moment.
void BattleSubjectLayer::openBalloon(CommentBalloon* balloon)
{
    // Under an open battle popup the balloon keeps its place in the drawing
    // order, so that it is not drawn over the popup.
    if (BattlePopup::getAddLayerNum() == 0)
        Layout::setGlobalZorderAllChildren(balloon, kGlobalZ);
    balloon->playOpen();
}

engine::Vec2 BattleSubjectLayer::getAnimPos()
{
    // The rig's position is read as a point in this layer's space, which holds for a rig that is a
    // direct child of the layer. Without a rig the layer's own origin is given.
    return m_anim ? convertToWorldSpace(m_anim->getPosition()) : convertToWorldSpace(engine::Vec2());
}
