/*
 * Builds the rig for a monster and runs its battle motions. Creation picks the size class first
 * and then the shape by kind, and every rig is initialised through the virtual init of the enemy
 * rig base, which fills the callback maps before the figure is loaded. A motion request names the
 * file's sections whose start or end reports back to the battle, and playMotion filters it before
 * the animation sees it. Actions and specials then take the motion lock, which a section end gives
 * back. A rig without an animation takes another path: the same reports are queued by hand, so the
 * battle's sequence still goes on.
 */
#include "battle/view/BattleEnemyAnimTypeEnemy.h"

#include "battle/view/BattlePooledStagingEffect.h"

#include "battle/engine/BattleEnemy.h"

#include "data/Define.h"

#include "anim/AnimNode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// init is virtual, so the call through the BattleEnemyAnim pointer runs the override of the rig's
// real class: a small rig goes through initSize at 1.3, the plain base rig only fills its callback
// maps.
template <typename Rig>
Rig* build(Rig* rig, BattleEnemy* enemy)
{
    BattleEnemyAnim* base = rig;
    return engine::autoreleaseIfInitialised(rig, base->init(enemy));
}

// The shape rig of the enemy's kind by the server's constants, or the size
// rig alone that makePlain allocates for a kind they do not name.
template <typename SizeRig, typename SizeFigure, typename MakePlain>
SizeRig* createRigOfSize(BattleEnemy* enemy, MakePlain makePlain)
{
    // The constants are values read at run time, so they cannot be switch labels; the first match
    // wins. The template numbers 1 to 4 are the shapes' own compile-time numbers and need not
    // equal the constants. A small enemy of the dog kind thus becomes the small rig joined with
    // EnemyAnimShape<EnemyAnimSmall, 2>.
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = enemy->getKind();
    if (kind == define.DEF_ENEMY_KIND_HUMAN)
        return BattleEnemyAnimTypeEnemyShape<SizeRig, EnemyAnimShape<SizeFigure, 1>>::create(enemy);
    if (kind == define.DEF_ENEMY_KIND_DOG)
        return BattleEnemyAnimTypeEnemyShape<SizeRig, EnemyAnimShape<SizeFigure, 2>>::create(enemy);
    if (kind == define.DEF_ENEMY_KIND_BIRD)
        return BattleEnemyAnimTypeEnemyShape<SizeRig, EnemyAnimShape<SizeFigure, 3>>::create(enemy);
    if (kind == define.DEF_ENEMY_KIND_FLOAT)
        return BattleEnemyAnimTypeEnemyShape<SizeRig, EnemyAnimShape<SizeFigure, 4>>::create(enemy);
    // makePlain is called only here, so nothing is allocated when a shape matched.
    return build(makePlain(), enemy);
}

} // namespace

// Returns null for a null enemy. An unnamed size takes the plain rig at once and without a
// message; a named size gets there only after its own rig could not be initialised. The plain rig
// must pass init as well, so callers still have to check the result.
BattleEnemyAnimTypeEnemy* BattleEnemyAnimTypeEnemy::create(BattleEnemy* enemy)
{
    if (!enemy)
        return nullptr;
    const Define define = DefineUtil::getDefine();
    const std::uint8_t size = enemy->getSizeId();
    BattleEnemyAnimTypeEnemy* rig = nullptr;
    if (size == define.DEF_ENEMY_SIZE_SMALL)
        rig = BattleEnemyAnimTypeEnemySmall::create(enemy);
    else if (size == define.DEF_ENEMY_SIZE_MIDDLE)
        rig = BattleEnemyAnimTypeEnemyMiddle::create(enemy);
    else if (size == define.DEF_ENEMY_SIZE_LARGE)
        rig = BattleEnemyAnimTypeEnemyLarge::create(enemy);
    else
        return build(new BattleEnemyAnimTypeEnemy(), enemy);
    if (rig != nullptr)
        return rig;
    // Without a rig the enemy would never report its appearance and the
    // battle would wait for it: it gets the rig that draws nothing and only
    // reports its motions, and the missing file is told.
    const std::string file = EnemyAnim::makeAnimFilePath(size, enemy->getKind(), enemy->getMotionId());
    std::fprintf(stderr, "[BattleEnemyAnimTypeEnemy] enemy %u: no animation file %s; its motions only report\n",
        static_cast<unsigned>(enemy->getSubjectId()), file.empty() ? "(refused path)" : file.c_str());
    return build(new BattleEnemyAnimTypeEnemy(), enemy);
}

// True means the reports are queued and the caller must return without starting a motion, a lock
// or a sound.
bool BattleEnemyAnimTypeEnemy::reportUnplayed(std::initializer_list<Slot> slots)
{
    if (getAnimNode())
        return false;
    // The flag is shared by all rigs, so the line is printed once per run of the program, with the
    // size of whichever enemy came first.
    static bool s_logged = false;
    if (!s_logged) {
        s_logged = true;
        BattleEnemy* enemy = getEnemy();
        std::fprintf(stderr, "[BattleEnemyAnimTypeEnemy] no animation for enemy size %d: motions only report\n",
            enemy ? static_cast<int>(enemy->getSizeId()) : -1);
    }
    // Nothing plays, so no section end would ever release the lock, and the
    // battle waits for these reports to go on.
    setMotionLock(false);
    // The slots are copied into a vector because the array behind an initializer_list ends with
    // the caller's expression, while the lambda runs a frame later.
    runInsteadOfStaging(*this, [this, run = std::vector<Slot>(slots)] {
        // The list order is the order of the reports: for the first action effect, damage, end,
        // all in the same frame. Each slot gets a null first argument and an empty second one, so
        // a callback listed here must cope with both.
        for (Slot slot : run)
            (this->*slot)(nullptr, {});
    });
    return true;
}

BattleEnemyAnimTypeEnemySmall* BattleEnemyAnimTypeEnemySmall::create(BattleEnemy* enemy)
{
    // The constructor is protected; the lambda may call it because it is written inside a member
    // function, which the free template is not.
    return createRigOfSize<BattleEnemyAnimTypeEnemySmall, EnemyAnimSmall>(
        enemy, [] { return new BattleEnemyAnimTypeEnemySmall(); });
}

BattleEnemyAnimTypeEnemyMiddle* BattleEnemyAnimTypeEnemyMiddle::create(BattleEnemy* enemy)
{
    return createRigOfSize<BattleEnemyAnimTypeEnemyMiddle, EnemyAnimMiddle>(
        enemy, [] { return new BattleEnemyAnimTypeEnemyMiddle(); });
}

BattleEnemyAnimTypeEnemyLarge* BattleEnemyAnimTypeEnemyLarge::create(BattleEnemy* enemy)
{
    return createRigOfSize<BattleEnemyAnimTypeEnemyLarge, EnemyAnimLarge>(
        enemy, [] { return new BattleEnemyAnimTypeEnemyLarge(); });
}

// Also runs for the plain rig, which therefore owns the same maps though it has no figure.
bool BattleEnemyAnimTypeEnemy::init(BattleEnemy* enemy)
{
    if (!BattleEnemyAnim::init(enemy))
        return false;
    // The keys are section labels of the animation file. The start of "skill_hit_eff" shows the
    // effect, the start of "skill_hit_dmg" reports the damage and the end of that same section
    // closes the skill.
    m_skillStartCallbacks = { { "skill_hit_eff", bind(&BattleEnemyAnim::callbackSkillEffect) },
        { "skill_hit_dmg", bind(&BattleEnemyAnim::callbackSkillDamage) } };
    m_skillEndCallbacks = { { "skill_hit_dmg", bind(&BattleEnemyAnim::callbackSkillEnd) } };
    m_burstStartCallbacks = { { "burst_hit_eff", bind(&BattleEnemyAnim::callbackBurstEffect) },
        { "burst_hit_dmg", bind(&BattleEnemyAnim::callbackBurstDamage) } };
    m_burstEndCallbacks = { { "burst_hit_dmg", bind(&BattleEnemyAnim::callbackBurstEnd) } };
    // A middle monster's stamp is made of its burst sections.
    const bool middle = enemy->getSizeId() == DefineUtil::getDefine().DEF_ENEMY_SIZE_MIDDLE;
    // Gives "burst_hit_eff" and "burst_hit_dmg" for a middle monster, "stamp_hit_eff" and
    // "stamp_hit_dmg" for the others. The stamp keeps maps of its own because equal labels must
    // still lead to the stamp callbacks.
    const std::string stamp = middle ? "burst" : "stamp";
    m_stampStartCallbacks = { { stamp + "_hit_eff", bind(&BattleEnemyAnim::callbackStampEffect) },
        { stamp + "_hit_dmg", bind(&BattleEnemyAnim::callbackStampDamage) } };
    m_stampEndCallbacks = { { stamp + "_hit_dmg", bind(&BattleEnemyAnim::callbackStampEnd) } };
    m_pulseStartCallbacks = { { "denpa_hit_eff", bind(&BattleEnemyAnim::callbackPulseEffect) },
        { "denpa_hit_dmg", bind(&BattleEnemyAnim::callbackPulseDamage) } };
    m_pulseEndCallbacks = { { "denpa_hit_dmg", bind(&BattleEnemyAnim::callbackPulseEnd) } };
    return true;
}

bool BattleEnemyAnimTypeEnemy::initSize(BattleEnemy* enemy, float scale)
{
    // The qualified call is needed: a plain init(enemy) would dispatch to the size rig's override,
    // which calls initSize again without end.
    if (!BattleEnemyAnimTypeEnemy::init(enemy))
        return false;
    EnemyAnim* figure = this;
    // A failure here, such as a missing animation file, is what sends create to its fallback rig.
    if (!figure->init(enemy->getImgId(), enemy->getSizeId(), enemy->getKind(), enemy->getMotionId(),
            enemy->getAttrId(), scale))
        return false;
    setTouch();
    return true;
}

void BattleEnemyAnimTypeEnemy::scheduleUpdate()
{
    // The plain rig has no node, but its own update is scheduled all the same.
    if (anim::AnimNode* node = getAnimNode())
        node->scheduleUpdate();
    BattleSubjectAnim::scheduleUpdate();
}

void BattleEnemyAnimTypeEnemy::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    // The filter compares the requested name with the running section, "down" being this rig's
    // label for the fall. A refused request leaves the running motion and its callbacks as they
    // are.
    if (!passesFilter(name, getCurrentSection(), "down"))
        return;
    // The parameters are references; the copies stay whole until the call returns, whatever
    // happens meanwhile to the maps they came from.
    const CallbackMap starts = startCallbacks;
    const CallbackMap ends = endCallbacks;
    AnimBase::playMotion(name, repeat, starts, ends);
}

void BattleEnemyAnimTypeEnemy::onAnimSectionEnd(int id, const std::string& label)
{
    // Cleared before the base handles the end, so anything started from there finds the rig
    // unlocked. The first section to end after an action began is enough; it need not be the
    // action's last.
    setMotionLock(false);
    AnimBase::onAnimSectionEnd(id, label);
}

void BattleEnemyAnimTypeEnemy::playBattleMotionAppear()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackAppearEnd }))
        return;
    // It shows up where it stands.
    playMotionAppear(false, {}, { { "appear", bind(&BattleEnemyAnim::callbackAppearEnd) } });
    playSe(getAppearSe());
}

// Waiting and running loop and report nothing, hence the empty maps.
void BattleEnemyAnimTypeEnemy::playBattleMotionWait() { playMotionWait(true, {}, {}); }

void BattleEnemyAnimTypeEnemy::playBattleMotionRun() { playMotionWalk(true, {}, {}); }

void BattleEnemyAnimTypeEnemy::playBattleMotionDamage()
{
    BattleEnemy* enemy = getEnemy();
    // An enemy in any other state does not flinch, and no damage end is reported from here.
    if (!enemy || enemy->getNowState() != SubjectState::None)
        return;
    playMotionDamage(false, {}, { { "damage", bind(&BattleEnemyAnim::callbackDamageEnd) } });
}

void BattleEnemyAnimTypeEnemy::playBattleMotionDown()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackDownEnd }))
        return;
    // A fall can come in the middle of a locked action, so the lock is dropped before the request
    // and not left to a section end.
    setMotionLock(false);
    playMotionDown(false, {}, { { "down", bind(&BattleEnemyAnim::callbackDownEnd) } });
    // The size rigs return this same sound from getDownSe.
    playSe(getAppearSe());
}

void BattleEnemyAnimTypeEnemy::playBattleMotionFirstAction()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackShortActionEffect, &BattleEnemyAnim::callbackActionDamage, &BattleEnemyAnim::callbackShortAttackEnd }))
        return;
    playMotionShortAttack(false,
        { { "atk_hit_eff", bind(&BattleEnemyAnim::callbackShortActionEffect) },
            { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
        { { "atk_hit_dmg", bind(&BattleEnemyAnim::callbackShortAttackEnd) } });
    // Taken after the request, so the motion's own request is filtered with the lock as it stood
    // before.
    setMotionLock(true);
}

// Differs from the first action in its "atk2" sections and in the effect and end callbacks; the
// damage callback is shared.
void BattleEnemyAnimTypeEnemy::playBattleMotionSecondAction()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackLongActionEffect, &BattleEnemyAnim::callbackActionDamage, &BattleEnemyAnim::callbackLongAttackEnd }))
        return;
    playMotionLongAttack(false,
        { { "atk2_hit_eff", bind(&BattleEnemyAnim::callbackLongActionEffect) },
            { "atk2_hit_dmg", bind(&BattleEnemyAnim::callbackActionDamage) } },
        { { "atk2_hit_dmg", bind(&BattleEnemyAnim::callbackLongAttackEnd) } });
    setMotionLock(true);
}

void BattleEnemyAnimTypeEnemy::playBattleMotionFirstSkill()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackSkillEffect, &BattleEnemyAnim::callbackSkillDamage, &BattleEnemyAnim::callbackSkillEnd }))
        return;
    playMotionSkill(false, m_skillStartCallbacks, m_skillEndCallbacks);
    setMotionLock(true);
    playSe("Se/General/Battle/Cutin.ogg");
}

// A size whose file lacks the special plays nothing, yet locks until the
// next section end of what still runs.
void BattleEnemyAnimTypeEnemy::playBattleMotionBurst()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackBurstEffect, &BattleEnemyAnim::callbackBurstDamage, &BattleEnemyAnim::callbackBurstEnd }))
        return;
    playMotionBurst(false, m_burstStartCallbacks, m_burstEndCallbacks);
    setMotionLock(true);
    playSe("Se/Avatar/Battle/EnemyBurst.ogg");
}

void BattleEnemyAnimTypeEnemy::playBattleMotionStamp()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackStampEffect, &BattleEnemyAnim::callbackStampDamage, &BattleEnemyAnim::callbackStampEnd }))
        return;
    // The maps already hold the section names that fit the size, so nothing branches here.
    playMotionStamp(false, m_stampStartCallbacks, m_stampEndCallbacks);
    setMotionLock(true);
    playSe("Se/Avatar/Battle/EnemyStamp.ogg");
}

void BattleEnemyAnimTypeEnemy::playBattleMotionPulse()
{
    if (reportUnplayed({ &BattleEnemyAnim::callbackPulseEffect, &BattleEnemyAnim::callbackPulseDamage, &BattleEnemyAnim::callbackPulseEnd }))
        return;
    playMotionPulse(false, m_pulseStartCallbacks, m_pulseEndCallbacks);
    setMotionLock(true);
    playSe("Se/Avatar/Battle/EnemyRadioWaves.ogg");
}

engine::Vec2 BattleEnemyAnimTypeEnemy::getPointStatusIconGrant(engine::Node* node)
{
    // For a body of 200 by 300 and a node 40 high this is (100, 310), just above the head. The
    // node must not be null.
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height + node->getContentSize().height * 0.25f);
}

engine::Vec2 BattleEnemyAnimTypeEnemyLarge::getPointActionEffect(engine::Node* node)
{
    // With the same numbers (100, 130): a node anchored at its bottom edge is then centred on the
    // body at 150.
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height * 0.5f - node->getContentSize().height * 0.5f);
}

engine::Vec2 BattleEnemyAnimTypeEnemyLarge::getPointCommentBalloon(engine::Node* node)
{
    // With the same numbers (100, 280), so a node anchored at its bottom edge overlaps the body
    // with its lower half.
    return engine::Vec2(
        getContentSize().width * 0.5f, getContentSize().height - node->getContentSize().height * 0.5f);
}

engine::Vec2 BattleEnemyAnimTypeEnemyLarge::getPointEnemySpAction(engine::Node* node)
{
    // Tied to the balloon's point: moving one moves both.
    return getPointCommentBalloon(node);
}
