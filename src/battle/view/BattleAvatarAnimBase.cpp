/*
 * Keeps one avatar's usual animation and its skill sub-rigs under one node and switches between
 * them, and turns a battle skill into section callbacks. A skill passes through skillSections
 * first; the motion it answers then picks the play operation in playSkillMotion, or the callbacks
 * that reportSkillWithoutFigure runs when no sub-rig can show it. The sub-rigs live in
 * m_motionRigs, which flips and outfits walk through as well. The set-up has to run before
 * addVisibleMotion, since it stores the scale the sub-rigs are built with and empties the map.
 */
#include "battle/view/BattleAvatarAnimBase.h"

#include "battle/view/BattlePooledStagingEffect.h"

#include "avatar/AvatarAnimWeaponSkillMotion.h"
#include "battle/engine/BattleSkill.h"
#include "data/Define.h"

#include "anim/AnimNode.h"

#include <array>
#include <cstdio>

namespace battle_avatar_rigs {

// The table counts from 0 and kinds from 1, so kind 4 reads entry 3, the bow with finish 8. Kind 0
// or one above 9 gets the silent entry with the plain finish, so the reference is valid for every
// kind.
const WeaponSounds& weaponSounds(AvatarAnim::AnimKind kind)
{
    static constexpr const char* kSwing = "Se/General/Battle/Swing.ogg";
    // By anim kind from 1; the five-hit finishes are the weapons' own
    // staging effects (gun 6 to medicine 11), 5 the plain one.
    static constexpr std::array<WeaponSounds, 9> kWeapons = { {
        { kSwing, "Se/Avatar/Battle/AtkSword.ogg", 5 },
        { "", "Se/Avatar/Battle/AtkSpear.ogg", 5 },
        { kSwing, "Se/Avatar/Battle/AtkAx.ogg", 5 },
        { "", "Se/Avatar/Battle/AtkBow.ogg", 8 },
        { "", "Se/Avatar/Battle/AtkGun.ogg", 6 },
        { "", "Se/Avatar/Battle/AtkThrow.ogg", 9 },
        { "", "Se/Avatar/Battle/AtkHeel.ogg", 7 },
        { "", "Se/Avatar/Battle/AtkGuitar.ogg", 10 },
        { "", "Se/Avatar/Battle/AtkHeel.ogg", 11 },
    } };
    static constexpr WeaponSounds kNone { "", "", 5 };
    return kind >= 1 && kind <= kWeapons.size() ? kWeapons[kind - 1] : kNone;
}

// Both maps are emptied first, so a caller may reuse them from skill to skill. The order of the
// tests matters for a skill that answers yes to more than one of them: the first match wins.
SkillMotion skillSections(
    const BattleSkill& skill, const SkillRoles& roles, AnimBase::CallbackMap& starts, AnimBase::CallbackMap& ends)
{
    starts.clear();
    ends.clear();
    // With prefix "5" and count 5 this binds 5skill_hit_dmg1 to 5skill_hit_dmg5 and the matching
    // eff sections. The end callback hangs on the last damage section alone, 5skill_hit_dmg5, so
    // the skill ends once and after its final hit.
    auto hits = [&](const std::string& prefix, int count) {
        for (int n = 1; n <= count; ++n) {
            starts[prefix + "skill_hit_dmg" + std::to_string(n)] = roles.damage;
            starts[prefix + "skill_hit_eff" + std::to_string(n)] = roles.hitEffect;
        }
        ends[prefix + "skill_hit_dmg" + std::to_string(count)] = roles.end;
    };
    if (skill.isFiveAttackSkill()) {
        hits("5", 5);
        starts["5skill_hit_eff_last"] = roles.lastEffect;
        starts["5skill_hit_eff_set"] = roles.setEffect;
        return SkillMotion::Five;
    }
    if (skill.isThreeAttackSkill()) {
        hits("3", 3);
        return SkillMotion::Three;
    }
    if (skill.isSupportSkill()) {
        starts = { { "support_eff", roles.effect }, { "support_dmg", roles.damage } };
        ends = { { "support_dmg", roles.end } };
        return SkillMotion::Support;
    }
    if (skill.isAllAttackSkill()) {
        starts = { { "allskill_hit_eff", roles.effectAll }, { "allskill_hit_dmg", roles.damage } };
        ends = { { "allskill_hit_dmg", roles.end } };
        return SkillMotion::All;
    }
    starts = { { "skill_hit_eff", roles.effect }, { "skill_hit_dmg", roles.damage } };
    ends = { { "skill_hit_dmg", roles.end } };
    return SkillMotion::Single;
}

void playSkillMotion(
    AvatarAnim& rig, SkillMotion motion, const AnimBase::CallbackMap& starts, const AnimBase::CallbackMap& ends)
{
    switch (motion) {
    case SkillMotion::Five:
        rig.playMotion5Skill(false, starts, ends);
        break;
    case SkillMotion::Three:
        rig.playMotion3Skill(false, starts, ends);
        break;
    case SkillMotion::Support:
        rig.playMotionSupport(false, starts, ends);
        break;
    case SkillMotion::All:
        rig.playMotionAllSkill(false, starts, ends);
        break;
    case SkillMotion::Single:
        rig.playMotionSkill(false, starts, ends);
        break;
    }
}

// False means that the sub-rig exists and nothing was reported, so the caller still has to play
// the motion.
bool reportSkillWithoutFigure(
    BattleAvatarAnimBase& rig, std::uint8_t motionKind, SkillMotion motion, const SkillRoles& roles)
{
    if (rig.getMotionRigs().count(motionKind) != 0)
        return false;
    // One line for the whole run of the program, whichever rig or kind comes first; later cases
    // report without logging.
    static bool s_logged = false;
    if (!s_logged) {
        s_logged = true;
        std::fprintf(stderr, "[BattleAvatarAnimBase] no figure for skill motion kind %d: the skill only reports\n",
            static_cast<int>(motionKind));
    }
    const AnimBase::AnimCallback& effect = motion == SkillMotion::All ? roles.effectAll
        : motion == SkillMotion::Five || motion == SkillMotion::Three ? roles.hitEffect
                                                                      : roles.effect;
    // The controller applies the skill at its damage and frees the subject
    // at its end; all must come even though nothing plays. Each hit of a
    // three- or five-hit skill is a damage moment of its own, which lands
    // that hit's group as the figure's sections do on every other client.
    const int hits = motion == SkillMotion::Five ? 5 : motion == SkillMotion::Three ? 3 : 1;
    // The callbacks are captured by value because the function runs after this call has returned,
    // when the caller's roles may be gone. A three-hit skill gives effect, damage, effect, damage,
    // effect, damage and then one end.
    runInsteadOfStaging(rig, [effect, damage = roles.damage, end = roles.end, hits] {
        for (int hit = 0; hit < hits; ++hit) {
            for (const AnimBase::AnimCallback* moment : { &effect, &damage }) {
                if (*moment)
                    (*moment)(nullptr, {});
            }
        }
        if (end)
            end(nullptr, {});
    });
    return true;
}

} // namespace battle_avatar_rigs

BattleAvatarAnimBase::~BattleAvatarAnimBase() { m_motionRigs.clear(); }

// The qualified call runs the weapon rig's own set-up without coming back into an override; the
// bookkeeping follows only if that succeeded.
bool BattleAvatarAnimBase::init(AnimKind kind, float scale)
{
    return AvatarAnimWeapon::init(kind, scale) && initVisibleMotions(scale);
}

// Starts on the usual motion with the rig itself as the one shown, which is the state
// setVisibleMotion expects on its first switch.
bool BattleAvatarAnimBase::initVisibleMotions(float scale)
{
    m_rigScale = scale;
    m_visibleMotion = DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL;
    m_visibleRig = this;
    m_motionRigs.clear();
    return true;
}

std::string BattleAvatarAnimBase::getUsualGuardSe() { return "Se/General/Battle/Guard.ogg"; }

void BattleAvatarAnimBase::addVisibleMotion(std::uint8_t motionKind)
{
    if (m_motionRigs.count(motionKind) != 0)
        return;
    const Define define = DefineUtil::getDefine();
    const AnimKind kind = getAnimKind();
    AvatarAnim* rig = nullptr;
    if (motionKind == define.DEF_WEAPON_MOTION_SKILL_SINGLE)
        rig = AvatarAnimWeaponSkillSingle::create(kind, m_rigScale);
    else if (motionKind == define.DEF_WEAPON_MOTION_SKILL_FIVE)
        rig = AvatarAnimWeaponSkillFive::create(kind, m_rigScale);
    else if (motionKind == define.DEF_WEAPON_MOTION_SKILL_THREE)
        rig = AvatarAnimWeaponSkillThree::create(kind, m_rigScale);
    else if (motionKind == define.DEF_WEAPON_MOTION_SKILL_ALL)
        rig = AvatarAnimWeaponSkillAll::create(kind, m_rigScale);
    else if (motionKind == define.DEF_WEAPON_MOTION_SKILL_SUPPORT)
        rig = AvatarAnimWeaponSkillSupport::create(kind, m_rigScale);
    // An unknown kind or a failed create leaves no entry, so the map holds no null pointer and the
    // loops over it need no check.
    if (!rig)
        return;
    // Sub-rigs start hidden until setVisibleMotion picks them. Flips and outfits reach the
    // sub-rigs in the map at that moment, so one added later has not been given the earlier ones
    // here.
    rig->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    rig->setVisible(false);
    addChild(rig);
    m_motionRigs[motionKind] = rig;
}

void BattleAvatarAnimBase::setVisibleMotion(std::uint8_t motionKind)
{
    if (motionKind == m_visibleMotion)
        return;
    const std::uint8_t usual = DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL;
    // The rig node carries the sub-rigs, so only its own animation hides.
    anim::AnimNode* own = getAnimNode();
    if (m_visibleMotion == usual) {
        if (own) {
            own->setVisible(false);
            own->pauseAnimation();
        }
        // The usual figure's motion is paused as well as its node, so its sections do not go on
        // while a skill figure is shown.
        AnimBase::pauseMotion();
    } else if (m_visibleRig) {
        m_visibleRig->setVisible(false);
        m_visibleRig->AnimBase::pauseMotion();
    }
    m_visibleMotion = motionKind;
    if (motionKind == usual) {
        if (own) {
            own->setVisible(true);
            // Matches the pause made when the usual animation was hidden. A sub-rig gets no such
            // resume here; it is made visible and waits for a motion to be played on it.
            own->resumeAnimation();
        }
        m_visibleRig = this;
    } else {
        const auto it = m_motionRigs.find(motionKind);
        if (it != m_motionRigs.end())
            m_visibleRig = it->second;
    }
    if (m_visibleRig)
        m_visibleRig->setVisible(true);
}

void BattleAvatarAnimBase::setFlipX(bool flip)
{
    AnimBase::setFlipX(flip);
    for (const auto& [kind, rig] : m_motionRigs)
        rig->setFlipX(flip);
}

void BattleAvatarAnimBase::changeAppearance(AvatarAppear* appear)
{
    AvatarAnim::changeAppearance(appear);
    for (const auto& [kind, rig] : m_motionRigs)
        rig->changeAppearance(appear);
}
