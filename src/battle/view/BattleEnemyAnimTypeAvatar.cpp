/*
 * Drives an enemy shaped like an avatar: picks the rig of its weapon, dresses it and turns each
 * battle request into a motion whose callbacks report through BattleEnemyAnim. Usual motions first
 * pass showUsual, which brings the usual rig to the front, and then playMotion, which filters them
 * by name; a skill switches to its own sub-rig instead. Actions and skills set the motion lock
 * once they have been started. m_downStarted marks a fall in progress and keeps a skill from
 * starting during it.
 */
#include "battle/view/BattleEnemyAnimTypeAvatar.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleSkill.h"

#include "data/Define.h"

#include "anim/AnimNode.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

// Half the design width: an avatar-shaped enemy walks in from there.
constexpr float kAppearOffset = 160.0f;
// In seconds; from the neutral position the walk covers 160 units at 160 units a second.
constexpr float kAppearTime = 1.0f;

} // namespace

BattleEnemyAnimTypeAvatar* BattleEnemyAnimTypeAvatar::create(BattleEnemy* enemy)
{
    if (!enemy)
        return nullptr;
    // The case numbers are the template arguments of the leaf aliases: kind 4 builds the Bow
    // alias, BattleEnemyAnimTypeAvatarLeaf<4>. Cases and aliases have to change together.
    switch (AvatarAnim::getAnimKindWithWeaponKind(enemy->getWeaponKind())) {
    case 1:
        return BattleEnemyAnimTypeAvatarSword::create(enemy);
    case 2:
        return BattleEnemyAnimTypeAvatarSpear::create(enemy);
    case 3:
        return BattleEnemyAnimTypeAvatarAxe::create(enemy);
    case 4:
        return BattleEnemyAnimTypeAvatarBow::create(enemy);
    case 5:
        return BattleEnemyAnimTypeAvatarGun::create(enemy);
    case 6:
        return BattleEnemyAnimTypeAvatarThrow::create(enemy);
    case 7:
        return BattleEnemyAnimTypeAvatarCane::create(enemy);
    case 8:
        return BattleEnemyAnimTypeAvatarMusical::create(enemy);
    case 9:
        return BattleEnemyAnimTypeAvatarMedicine::create(enemy);
    default: {
        // Only init(enemy) runs for this rig, so the weapon, outfit and touch set-up of initWeapon
        // is left out; playMotion returns quietly when there is no visible rig.
        auto* rig = new BattleEnemyAnimTypeAvatar();
        return engine::autoreleaseIfInitialised(rig, rig->init(enemy));
    }
    }
}

bool BattleEnemyAnimTypeAvatar::init(BattleEnemy* enemy)
{
    if (!BattleEnemyAnim::init(enemy))
        return false;
    m_downStarted = false;
    return true;
}

bool BattleEnemyAnimTypeAvatar::initWeapon(BattleEnemy* enemy, AvatarAnim::AnimKind kind, float scale)
{
    // The leaf's own set-up of the weapon rig, through the virtual.
    if (!BattleEnemyAnimTypeAvatar::init(enemy) || !init(kind, scale))
        return false;
    if (BattleSkill* skill = enemy->getSkill()) {
        addVisibleMotion(skill->getSkillMotionKind());
        // Runs after addVisibleMotion so that the skill's sub-rig gets the effect of the attack
        // attribute too.
        for (const auto& [motion, rig] : getMotionRigs())
            rig->changeEffect(enemy->getAttackAttr());
    }
    changeAppearance(enemy->getAppear());
    setTouch();
    return true;
}

bool BattleEnemyAnimTypeAvatar::showUsual()
{
    // While a locked motion plays, a request is refused anyway: switching
    // the rig shown first would pause a skill on its sub-rig for good, and
    // the lock that only its end clears would then never clear.
    if (getMotionLock())
        return false;
    setVisibleMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL);
    return true;
}

void BattleEnemyAnimTypeAvatar::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    if (!passesFilter(name, getCurrentSection(), "down"))
        return;
    AvatarAnim* rig = getVisibleRig();
    if (!rig)
        return;
    // Local copies stay valid even if the references lead to maps that are replaced while the new
    // motion starts.
    const CallbackMap starts = startCallbacks;
    const CallbackMap ends = endCallbacks;
    // The qualified call skips the virtual playMotion; otherwise a request could come back to this
    // method when the rig shown is this one.
    rig->AnimBase::playMotion(name, repeat, starts, ends);
}

void BattleEnemyAnimTypeAvatar::onAnimSectionEnd(int id, const std::string& label)
{
    // Cleared before the base handles the end: an end callback run from there, such as
    // callbackDamageEnd, asks for the wait motion, which a set lock would refuse.
    setMotionLock(false);
    AnimBase::onAnimSectionEnd(id, label);
}

void BattleEnemyAnimTypeAvatar::callbackDownEnd(engine::Node* node, const std::string& label)
{
    BattleEnemyAnim::callbackDownEnd(node, label);
    // Cleared last, so a skill that a listener asks for while the down events go out is still
    // refused.
    m_downStarted = false;
}

void BattleEnemyAnimTypeAvatar::playBattleMotionAppear()
{
    setPositionX(getPositionX() + kAppearOffset);
    setFlipUsual();
    playMotionRun(true, nullptr);
    // The run motion repeats, so the arrival is taken from the end of the move and not from a
    // section. A rig at x 240 starts at 400 and walks to its neutral position.
    engine::Action* walkIn = engine::Sequence::create(engine::MoveTo::create(kAppearTime, getNeutralPos()),
        engine::CallFunc::create([this] { callbackAppearEnd(getAnimNode(), ""); }));
    // The tag lets playBattleMotionDown stop the walk, and with it the pending callbackAppearEnd.
    walkIn->setTag(kTagMove);
    runAction(walkIn);
    playSe("Se/Avatar/Battle/AvatarMove.ogg");
}

void BattleEnemyAnimTypeAvatar::playBattleMotionWait()
{
    if (showUsual())
        playMotionWaitWeapon(true, {}, {});
}

void BattleEnemyAnimTypeAvatar::playBattleMotionRun()
{
    if (showUsual())
        playMotionRun(true, nullptr);
}

void BattleEnemyAnimTypeAvatar::playBattleMotionDamage()
{
    BattleEnemy* enemy = getEnemy();
    // showUsual stands last because it switches the rig shown; a hit refused for the enemy's state
    // must not do that.
    if (!enemy || enemy->getNowState() != SubjectState::None || !showUsual())
        return;
    playMotionDamage(false, {}, { { "damage", bind(&BattleEnemyAnim::callbackDamageEnd) } });
}

void BattleEnemyAnimTypeAvatar::playBattleMotionDown()
{
    stopAllActionsByTag(kTagMove);
    stopAllActionsByTag(kTagBack);
    // The fall breaks through a lock: left set, showUsual would not switch rigs and passesFilter
    // would refuse even "down".
    setMotionLock(false);
    showUsual();
    // The single section, not the avatar's fall with its board.
    playMotion("down", Once, {}, { { "down", bind(&BattleEnemyAnim::callbackDownEnd) } });
    m_downStarted = true;
}

void BattleEnemyAnimTypeAvatar::playBattleMotionFirstAction()
{
    if (!showUsual())
        return;
    BattleEnemy* enemy = getEnemy();
    const SubjectAction action = enemy ? enemy->getUsualAction() : SubjectAction::None;
    if (action == SubjectAction::UsualAttack) {
        // The label atk_hit_dmg serves twice: the start of its section reports the damage, its end
        // finishes the attack.
        playMotionAttack(false,
            { { "atk_hit_eff", bind(&BattleEnemyAnim::callbackShortActionEffect) },
                { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
            { { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackShortAttackEnd) } });
    } else if (action == SubjectAction::UsualHeal) {
        playMotionHeal(false,
            { { "heal_hit_eff", bind(&BattleEnemyAnim::callbackShortActionEffect) },
                { "heal_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
            { { "heal_hit_dmg", bind(&BattleEnemyAnim::callbackShortAttackEnd) } });
    }
    setMotionLock(true);
}

// Plays the attack without asking getUsualAction, and reports its effect through the long callback
// instead of the short one.
void BattleEnemyAnimTypeAvatar::playBattleMotionSecondAction()
{
    if (!showUsual())
        return;
    playMotionAttack(false,
        { { "atk_hit_eff", bind(&BattleEnemyAnim::callbackLongActionEffect) },
            { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
        { { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackShortAttackEnd) } });
    // Set after the request: set earlier, the lock would make the filter refuse the very motion it
    // is to protect.
    setMotionLock(true);
}

void BattleEnemyAnimTypeAvatar::playBattleMotionFirstSkill()
{
    BattleEnemy* enemy = getEnemy();
    BattleSkill* skill = enemy ? enemy->getSkill() : nullptr;
    // The lock is tested here because a skill does not pass showUsual, and setVisibleMotion below
    // must not switch rigs under a locked motion.
    if (m_downStarted || !skill || getMotionLock())
        return;
    using battle_avatar_rigs::SkillMotion;
    // The callbacks are matched by position, so their order must be the one SkillRoles takes them
    // in.
    const battle_avatar_rigs::SkillRoles roles { bind(&BattleEnemyAnim::callbackSkillEffect),
        bind(&BattleEnemyAnim::callback5SkillEffect), bind(&BattleEnemyAnim::callback5SkillEffectLast),
        bind(&BattleEnemyAnim::callback5SkillEffectSet), bind(&BattleEnemyAnim::callbackSkillEffectAll),
        bind(&BattleEnemyAnim::callbackSkillDamage), bind(&BattleEnemyAnim::callbackSkillEnd) };
    CallbackMap starts;
    CallbackMap ends;
    const SkillMotion motion = battle_avatar_rigs::skillSections(*skill, roles, starts, ends);
    // Leaves before the rig is switched or the lock set: without a skill motion there would be no
    // end of one to clear it.
    if (battle_avatar_rigs::reportSkillWithoutFigure(*this, skill->getSkillMotionKind(), motion, roles))
        return;
    setVisibleMotion(skill->getSkillMotionKind());
    battle_avatar_rigs::playSkillMotion(*this, motion, starts, ends);
    setMotionLock(true);
    if (motion == SkillMotion::Support)
        playSe("Se/Avatar/Battle/ClothesSkill.ogg");
}
