/*
 * Lets a guardian figure act as an enemy by translating each battle motion into one of the
 * figure's labels and hooking the battle's callbacks to the sections inside that label. Requests
 * pass a motion filter before the animation gets them, attacks and the skill take the motion lock
 * afterwards, and a section end releases it. The skill's callback maps are filled in init, so init
 * must succeed before the skill is played.
 */
#include "battle/view/BattleEnemyAnimTypeGuardian.h"

#include "battle/engine/BattleEnemy.h"

BattleEnemyAnimTypeGuardian* BattleEnemyAnimTypeGuardian::create(BattleEnemy* enemy)
{
    auto* rig = new BattleEnemyAnimTypeGuardian();
    // There is no fallback rig here: if init fails, the caller gets no rig.
    return engine::autoreleaseIfInitialised(rig, rig->init(enemy));
}

bool BattleEnemyAnimTypeGuardian::init(BattleEnemy* enemy)
{
    // The order matters: the enemy is read for the figure only after the base has accepted it. The
    // tribe id is narrowed to eight signed bits, so it has to lie within -128 to 127.
    if (!BattleEnemyAnim::init(enemy)
        || !GuardianAnim::init(
            1.3f, static_cast<std::int32_t>(enemy->getImgId()), static_cast<std::int8_t>(enemy->getTribeId())))
        return false;
    // The skill plays the figure's second attack, so its keys are the "atk2" sections and not
    // skill sections.
    m_skillStartCallbacks = { { "atk2_hit_eff", bind(&BattleEnemyAnim::callbackSkillEffect) },
        { "atk2_hit_dmg", bind(&BattleEnemyAnim::callbackSkillDamage) } };
    m_skillEndCallbacks = { { "atk2_hit_dmg", bind(&BattleEnemyAnim::callbackSkillEnd) } };
    setTouch();
    return true;
}

void BattleEnemyAnimTypeGuardian::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    // Requests use label names while callbacks use section names; the fall is requested as
    // "combo_label_down", so that is the name the filter needs.
    if (!passesFilter(name, getCurrentSection(), "combo_label_down"))
        return;
    const CallbackMap starts = startCallbacks;
    const CallbackMap ends = endCallbacks;
    AnimBase::playMotion(name, repeat, starts, ends);
}

void BattleEnemyAnimTypeGuardian::onAnimSectionEnd(int id, const std::string& label)
{
    // Released before the base runs, so a motion started from there is not held by the old lock.
    setMotionLock(false);
    AnimBase::onAnimSectionEnd(id, label);
}

void BattleEnemyAnimTypeGuardian::playBattleMotionAppear()
{
    playMotion("log_in", Once, {}, { { "log_in", bind(&BattleEnemyAnim::callbackAppearEnd) } });
    playSe(getAppearSe());
}

void BattleEnemyAnimTypeGuardian::playBattleMotionWait() { playMotionWait(true); }

void BattleEnemyAnimTypeGuardian::playBattleMotionRun() { playMotionWalk(true); }

void BattleEnemyAnimTypeGuardian::playBattleMotionDamage()
{
    BattleEnemy* enemy = getEnemy();
    // Only an enemy in state None flinches; otherwise the running motion goes on.
    if (!enemy || enemy->getNowState() != SubjectState::None)
        return;
    playMotion("damage", Once, {}, { { "damage", bind(&BattleEnemyAnim::callbackDamageEnd) } });
}

void BattleEnemyAnimTypeGuardian::playBattleMotionDown()
{
    // Drops the lock of an action the fall interrupts.
    setMotionLock(false);
    // The label's first section is "down", whose end reports the fall.
    playMotion("combo_label_down", Once, {}, { { "down", bind(&BattleEnemyAnim::callbackDownEnd) } });
    playSe(getAppearSe());
}

void BattleEnemyAnimTypeGuardian::playBattleMotionFirstAction()
{
    playMotion("combo_label_attack", Once,
        { { "atk_hit_eff", bind(&BattleEnemyAnim::callbackShortActionEffect) },
            { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
        { { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackShortAttackEnd) } });
    setMotionLock(true);
}

void BattleEnemyAnimTypeGuardian::playBattleMotionSecondAction()
{
    // The same label and sections as the first action. Only the callbacks differ, reporting a long
    // attack's effect and end, so a change to the label's sections touches both actions.
    playMotion("combo_label_attack", Once,
        { { "atk_hit_eff", bind(&BattleEnemyAnim::callbackLongActionEffect) },
            { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
        { { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackLongAttackEnd) } });
    setMotionLock(true);
}

void BattleEnemyAnimTypeGuardian::playBattleMotionFirstSkill()
{
    // This label holds the "atk2" sections the maps are keyed by; the two must change together.
    playMotion("combo_label_attack2", Once, m_skillStartCallbacks, m_skillEndCallbacks);
    setMotionLock(true);
    playSe("Se/General/Battle/Cutin.ogg");
}

engine::Vec2 BattleEnemyAnimTypeGuardian::getPointStatusIconGrant(engine::Node* node)
{
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height + node->getContentSize().height * 0.25f);
}
