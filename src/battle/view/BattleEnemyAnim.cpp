/*
 * Chooses the concrete rig for an enemy and turns the section callbacks of its animation into
 * events on the battle bus. A rig binds these callbacks to the labels of a motion; effect and
 * damage moments then go out through emitAllAlly, while the end of an action, skill or special
 * attack goes out through emitMyself. The end callbacks also ask for the wait motion, except after
 * a fall. The motion lock and the enemy's HP, both read in passesFilter, decide whether a
 * requested motion may start.
 */
#include "battle/view/BattleEnemyAnim.h"

#include "battle/view/BattleEnemyAnimTypeAvatar.h"
#include "battle/view/BattleEnemyAnimTypeEnemy.h"
#include "battle/view/BattleAvatarAnim.h"
#include "battle/view/BattleEnemyAnimTypeGuardian.h"
#include "battle/view/EnemyAnim.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSkill.h"

#include "ui/TouchNode.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "anim/AnimNode.h"

#include <utility>

BattleEnemyAnim* BattleEnemyAnim::create(BattleEnemy* enemy)
{
    if (!enemy)
        return nullptr;
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::uint8_t type = enemy->getAnimType();
    if (type == define.DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR)
        return BattleEnemyAnimTypeAvatar::create(enemy);
    if (type == define.DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN)
        return BattleEnemyAnimTypeGuardian::create(enemy);
    return BattleEnemyAnimTypeEnemy::create(enemy);
}

// Has to choose by the same types as create, or the images loaded ahead belong to another figure.
// An empty list is a normal answer: no enemy, a guardian shape, a weapon kind without a rig (kind
// 0) or an empty figure path.
std::vector<std::string> BattleEnemyAnim::getImageFiles(BattleEnemy* enemy)
{
    if (!enemy)
        return {};
    const std::uint8_t type = enemy->getAnimType();
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (type == define.DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN)
        return {};
    if (type == define.DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR) {
        const AvatarAnim::AnimKind kind = AvatarAnim::getAnimKindWithWeaponKind(enemy->getWeaponKind());
        if (kind == 0)
            return {};
        // The usual motion is listed for every avatar shape; a skill adds its own motion kind, so
        // one or two motions are asked for.
        std::vector<std::uint8_t> motions { DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL };
        if (BattleSkill* skill = enemy->getSkill())
            motions.push_back(skill->getSkillMotionKind());
        return BattleAvatarAnim::getMotionImageFiles(kind, motions);
    }
    const std::string file = EnemyAnim::makeAnimFilePath(enemy->getSizeId(), enemy->getKind(), enemy->getMotionId());
    return file.empty() ? std::vector<std::string>() : anim::AnimNode::getImageFiles(file);
}

BattleEnemyAnim::~BattleEnemyAnim() = default;

bool BattleEnemyAnim::init(BattleEnemy* enemy)
{
    if (!enemy || !BattleSubjectAnim::init(enemy))
        return false;
    m_motionLock = false;
    // Kept without ownership and not cleared here, so the enemy must live as long as the rig can
    // still call back.
    m_enemy = enemy;
    // The anchor is the middle of the bottom edge, so the rig's position marks the point it stands
    // on.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return true;
}

AnimBase::AnimCallback BattleEnemyAnim::bind(Slot slot)
{
    // The lambda holds a bare this and may run only while the rig lives. A call through the member
    // pointer is virtual: &BattleEnemyAnim::callbackDownEnd reaches the override in
    // BattleEnemyAnimTypeAvatar.
    return [this, slot](engine::Node* node, std::string label) { (this->*slot)(node, label); };
}

// The lock is tested first and refuses even the down motion, so a rig that must fall clears the
// lock before it asks. At 0 HP with downMotion "down", a request for "wait" is refused and one for
// "down" passes.
bool BattleEnemyAnim::passesFilter(const std::string& name, const std::string& playing, const std::string& downMotion)
{
    if (m_motionLock || name == playing)
        return false;
    return !(m_enemy && m_enemy->getNowHp() == 0 && name != downMotion);
}

void BattleEnemyAnim::playSe(const std::string& path) const
{
    if (!path.empty())
        SoundManager::getInstance()->playSe(path);
}

void BattleEnemyAnim::emitAllAlly(const std::string& name, VariantMap payload)
{
    if (m_enemy)
        m_enemy->emitListenerAllAlly(name, std::move(payload));
}

void BattleEnemyAnim::emitMyself(const std::string& name)
{
    if (m_enemy)
        m_enemy->emitListenerMyself(name);
}

void BattleEnemyAnim::callbackAppearEnd(engine::Node*, const std::string&)
{
    // The wait motion is requested before the events go out, so that a motion a listener starts in
    // answer is not replaced by it.
    playBattleMotionWait();
    emitAllAlly(BattleEventName::SubjectAppearEnd);
    emitMyself(BattleEventName::SubjectAppearEnd);
}

void BattleEnemyAnim::callbackDownEnd(engine::Node*, const std::string&)
{
    // It stays on the last frame of its fall.
    pauseMotion();
    if (!m_enemy)
        return;
    // An enemy waiting to die leaves the rest to its own function: its touch node is not disabled
    // here and no SubjectDownEnd goes out from here.
    if (m_enemy->isWaitDead()) {
        m_enemy->runWaitDeadFunc();
        return;
    }
    if (TouchNode* touch = getTouchNode())
        touch->setEnabled(false);
    emitAllAlly(BattleEventName::SubjectDownEnd);
    emitMyself(BattleEventName::SubjectDownEnd);
}

void BattleEnemyAnim::callbackDamageEnd(engine::Node*, const std::string&) { playBattleMotionWait(); }

void BattleEnemyAnim::callbackShortActionEffect(engine::Node*, const std::string&)
{
    playSe(getUsualAtkSe());
    emitAllAlly(BattleEventName::SubjectActionEffect);
}

void BattleEnemyAnim::callbackLongActionEffect(engine::Node* node, const std::string& label)
{
    // The qualified call is not virtual, so a rig that overrides the short callback does not
    // change the long one with it.
    BattleEnemyAnim::callbackShortActionEffect(node, label);
}

void BattleEnemyAnim::callbackActionDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::SubjectActionDamage);
}

void BattleEnemyAnim::callbackShortAttackEnd(engine::Node*, const std::string&)
{
    // Wait motion and event sit in the function given to runAfterBack, so SubjectActionEnd goes
    // out when that function runs, not when the section ends.
    runAfterBack([this] {
        playBattleMotionWait();
        emitMyself(BattleEventName::SubjectActionEnd);
    });
}

void BattleEnemyAnim::callbackLongAttackEnd(engine::Node* node, const std::string& label)
{
    BattleEnemyAnim::callbackShortAttackEnd(node, label);
}

void BattleEnemyAnim::callbackSkillEffect(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::SubjectSkillEffect);
}

void BattleEnemyAnim::callback5SkillEffect(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::SubjectSkillEffect);
}

void BattleEnemyAnim::callbackSkillEffectAll(engine::Node*, const std::string&)
{
    // The values travel as text, and a missing skill gives zeros: weapon kind 3 without a skill
    // sends weapon_kind "3", staging_lv "0", attr_id "0" and flip "1".
    BattleSkill* skill = m_enemy ? m_enemy->getSkill() : nullptr;
    emitAllAlly(BattleEventName::SubjectSkillEffectAll,
        { { "weapon_kind", std::to_string(m_enemy ? m_enemy->getWeaponKind() : 0) },
            { "staging_lv", std::to_string(skill ? skill->getStagingLv() : 0) },
            { "attr_id", std::to_string(skill ? skill->getAttrId() : 0) }, { "flip", std::string("1") } });
}

void BattleEnemyAnim::callback5SkillEffectLast(engine::Node*, const std::string&)
{
    // The fifth hit's own staging.
    emitAllAlly(BattleEventName::SubjectSkillEffect, { { "effect_kind", std::string("4") } });
}

void BattleEnemyAnim::callback5SkillEffectSet(engine::Node*, const std::string&)
{
    // The number comes from a virtual: "5" from the base, another where a rig overrides
    // get5SkillSetEffect.
    emitAllAlly(BattleEventName::SubjectSkillEffect, { { "effect_kind", std::to_string(get5SkillSetEffect()) } });
}

void BattleEnemyAnim::callbackSkillDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::SubjectSkillDamage);
}

void BattleEnemyAnim::callbackSkillEnd(engine::Node*, const std::string&)
{
    runAfterBack([this] {
        // Must come before the wait motion: passesFilter refuses everything under the lock, and
        // the rig would not leave the skill's motion.
        m_motionLock = false;
        playBattleMotionWait();
        emitMyself(BattleEventName::SubjectSkillEnd);
    });
}

void BattleEnemyAnim::callbackBurstEffect(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyBurstEffect);
}

void BattleEnemyAnim::callbackBurstDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyBurstDamage);
}

void BattleEnemyAnim::callbackBurstEnd(engine::Node*, const std::string&)
{
    // Unlike callbackSkillEnd, this does not clear the lock itself; the wait motion plays only if
    // the section's end has cleared it already.
    playBattleMotionWait();
    emitMyself(BattleEventName::EnemyBurstEnd);
}

void BattleEnemyAnim::callbackStampEffect(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyStampEffect);
}

void BattleEnemyAnim::callbackStampDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyStampDamage);
}

void BattleEnemyAnim::callbackStampEnd(engine::Node*, const std::string&)
{
    playBattleMotionWait();
    emitMyself(BattleEventName::EnemyStampEnd);
}

void BattleEnemyAnim::callbackPulseEffect(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyPulseEffect);
}

void BattleEnemyAnim::callbackPulseDamage(engine::Node*, const std::string&)
{
    emitAllAlly(BattleEventName::EnemyPulseDamage);
}

// No runAfterBack here, unlike attacks and skills: the wait motion and the event follow within the
// same call.
void BattleEnemyAnim::callbackPulseEnd(engine::Node*, const std::string&)
{
    playBattleMotionWait();
    emitMyself(BattleEventName::EnemyPulseEnd);
}
