/*
 * Builds the weapon-skill rigs from two template arguments, the motion and the weapon, with the
 * differences between them held in one table of motions by weapons. Creation picks the leaf for
 * the runtime kind, and its init then runs down the chain: weapon set-up, motion set-up, and last
 * the leaf's own table cell. The later steps rely on the earlier ones, since the leaf sets the
 * part pattern again and registers its effect changers on a list that the skill base has just
 * emptied. Those changers do nothing until an element is given.
 */
#include "avatar/AvatarAnimWeaponSkillMotion.h"

#include "avatar/AvatarAnimPartsManager.h"

#include "data/Define.h"

#include <array>
#include <string>
#include <vector>

namespace {

// These size the table and the name lists. A motion's enumerator value is used directly as a
// column index, so the enumeration, the columns and the motion names must keep the same count and
// order.
constexpr std::size_t kWeapons = 9;
constexpr std::size_t kMotions = 5;

// The changers a leaf registers, always in this order.
enum Changer : std::uint8_t { Upper = 1, Topping = 2, Ground = 4, Ball = 8 };
// Image sets applied once in the leaf's init, whatever the element, unlike the changers.
enum class FixedSet : std::uint8_t { None, MuzzleFlash, Slash };

// One cell of the table. The changers are a bit mask, so { 5, U | TG } means pattern 5 and mask 1
// + 2 + 4 = 7: upper, topping and ground. Zero registers none, and a five-hit list of 0 means
// there is no list to set.
struct SkillLeaf {
    int pattern; // the final weapon part pattern
    std::uint8_t changers;
    FixedSet fixed { FixedSet::None };
    int fiveList { 0 }; // the five-hit section list, 1 to 5
};

// Short forms for the table cells. A bare {} in a cell stands for FixedSet::None and is there so
// that the list number after it can be given.
constexpr std::uint8_t U = Upper;
constexpr std::uint8_t TG = Topping | Ground;
constexpr FixedSet M = FixedSet::MuzzleFlash;

// By weapon (anim kind 1 to 9), then motion in enumeration order.
constexpr std::array<std::array<SkillLeaf, kMotions>, kWeapons> kLeaves = { {
    { { { 2, U }, { 2, U }, { 2, U, {}, 1 }, { 3, U }, { 4, 0 } } }, // sword
    { { { 2, U }, { 2, U }, { 2, U, {}, 1 }, { 5, U }, { 4, 0 } } }, // spear
    { { { 2, U }, { 2, U }, { 3, U, {}, 1 }, { 5, U | TG }, { 4, 0 } } }, // axe
    { { { 2, U }, { 2, U }, { 2, U, {}, 2 }, { 8, 0 }, { 4, 0 } } }, // bow
    { { { 2, 0, M }, { 2, 0, M }, { 2, 0, M, 3 }, { 7, 0, M }, { 4, 0 } } }, // gun
    { { { 2, U }, { 2, U }, { 3, U, {}, 4 }, { 9, Topping | Ball, FixedSet::Slash }, { 4, 0 } } }, // throw
    { { { 15, U }, { 2, U }, { 5, U, {}, 3 }, { 10, U }, { 4, 0 } } }, // cane
    { { { 2, U }, { 12, U }, { 6, U, {}, 5 }, { 11, 0 }, { 4, 0 } } }, // musical
    { { { 16, U }, { 13, U }, { 7, U, {}, 5 }, { 3, TG }, { 4, 0 } } }, // medicine
} };

// Takes 1 to 5 and does not test it; the leaf's init calls it only for a non-zero number. The
// lists are built on the first call and live as long as the program, so the returned reference
// stays valid.
const std::vector<std::string>& fiveList(int number)
{
    // Every list names the five damage sections once, in order; they differ in where the effect
    // sections fall. List 1 puts an effect before each hit, while list 2 has one effect set ahead
    // of hits 1 to 4 and a last effect ahead of hit 5.
    static const std::array<std::vector<std::string>, 5> lists = { {
        { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2", "5skill_hit_eff3",
            "5skill_hit_dmg3", "5skill_hit_eff4", "5skill_hit_dmg4", "5skill_hit_eff_last", "5skill_hit_dmg5" },
        { "5skill", "5skill_hit_eff_set", "5skill_hit_dmg1", "5skill_hit_dmg2", "5skill_hit_dmg3", "5skill_hit_dmg4",
            "5skill_hit_eff_last", "5skill_hit_dmg5" },
        { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2", "5skill_hit_eff_set",
            "5skill_hit_dmg3", "5skill_hit_dmg4", "5skill_hit_dmg5" },
        { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2", "5skill_hit_eff3",
            "5skill_hit_dmg3", "5skill_hit_dmg4", "5skill_hit_dmg5" },
        { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff_set", "5skill_hit_dmg2", "5skill_hit_dmg3",
            "5skill_hit_dmg4", "5skill_hit_dmg5" },
    } };
    return lists[static_cast<std::size_t>(number - 1)];
}

// Read by the same indices as the table, to compose the dump names.
constexpr std::array<const char*, kMotions> kMotionNames = { "Single", "Three", "Five", "All", "Support" };
constexpr std::array<const char*, kWeapons> kWeaponNames = { "Sword", "Spear", "Axe", "Bow", "Gun", "Throw", "Cane",
    "Musical", "Medicine" };

// The factory expects a template whose one parameter is the kind. This fixes the motion and leaves
// the kind open.
template <WeaponSkillMotion Motion>
struct LeavesOf {
    template <AvatarAnim::AnimKind Kind>
    using Leaf = AvatarAnimWeaponSkillLeaf<Motion, Kind>;
};

} // namespace

template <WeaponSkillMotion Motion>
AvatarAnimWeaponSkillMotion<Motion>* AvatarAnimWeaponSkillMotion<Motion>::create(AvatarAnim::AnimKind kind, float scale)
{
    // The word "template" is required, because Leaf is a member of a type that depends on Motion.
    return avatar_rigs::createByKind<AvatarAnimWeaponSkillMotion<Motion>, LeavesOf<Motion>::template Leaf>(
        kind, scale);
}

template <WeaponSkillMotion Motion>
std::uint8_t AvatarAnimWeaponSkillMotion<Motion>::getMotionKind() const
{
    const Define define = DefineUtil::getDefine();
    switch (Motion) {
    case WeaponSkillMotion::Single:
        return define.DEF_WEAPON_MOTION_SKILL_SINGLE;
    case WeaponSkillMotion::Three:
        return define.DEF_WEAPON_MOTION_SKILL_THREE;
    case WeaponSkillMotion::Five:
        return define.DEF_WEAPON_MOTION_SKILL_FIVE;
    case WeaponSkillMotion::All:
        return define.DEF_WEAPON_MOTION_SKILL_ALL;
    case WeaponSkillMotion::Support:
        return define.DEF_WEAPON_MOTION_SKILL_SUPPORT;
    }
    // None of the five enumerators gets here, as each returns above.
    return 0;
}

template <WeaponSkillMotion Motion>
bool AvatarAnimWeaponSkillMotion<Motion>::init(AvatarAnim::AnimKind kind, float scale)
{
    if (!AvatarAnimWeaponSkill::init(kind, scale))
        return false;
    AvatarAnimPartsManager* patterns = AvatarAnimPartsManager::getInstance();
    // A pattern set here holds only until the leaf sets the one from its cell. The motion for
    // every target sets none, so pattern 1 of the weapon set-up stands until then.
    switch (Motion) {
    case WeaponSkillMotion::Single:
        this->setPartPattern(patterns->getWeaponPtn2());
        this->setCombolabel("combo_skill", { "skill", "skill_hit_eff", "skill_hit_dmg" });
        break;
    case WeaponSkillMotion::Three:
        this->setPartPattern(patterns->getWeaponPtn2());
        this->setCombolabel("combo_3_skill",
            { "3skill", "3skill_hit_eff1", "3skill_hit_dmg1", "3skill_hit_eff2", "3skill_hit_dmg2", "3skill_hit_eff3",
                "3skill_hit_dmg3" });
        break;
    case WeaponSkillMotion::Five:
        // Each weapon has its own section list.
        this->setPartPattern(patterns->getWeaponPtn2());
        // The leaf registers this motion's sections, under "combo_5_skill".
        break;
    case WeaponSkillMotion::All:
        this->setCombolabel("combo_all_skill", { "allskill", "allskill_hit_eff", "allskill_hit_dmg" });
        break;
    case WeaponSkillMotion::Support:
        this->setPartPattern(patterns->getWeaponPtn4());
        // The support cells register no changers, so changing the element leaves these fourteen
        // images alone.
        this->replaceSprite(
            this->numberedImages(this->effectSuffixes("_512x512", 1, 14), "Flash/Avatar/SupportSkill/"), true);
        this->setCombolabel("combo_support", { "support", "support_eff", "support_dmg" });
        break;
    }
    return true;
}

template <WeaponSkillMotion Motion, AvatarAnim::AnimKind Kind>
AvatarAnimWeaponSkillLeaf<Motion, Kind>* AvatarAnimWeaponSkillLeaf<Motion, Kind>::create(
    AvatarAnim::AnimKind kind, float scale)
{
    auto* rig = new AvatarAnimWeaponSkillLeaf<Motion, Kind>();
    return engine::autoreleaseIfInitialised(rig, rig->init(kind, scale));
}

template <WeaponSkillMotion Motion, AvatarAnim::AnimKind Kind>
bool AvatarAnimWeaponSkillLeaf<Motion, Kind>::init(AvatarAnim::AnimKind kind, float scale)
{
    if (!AvatarAnimWeaponSkillMotion<Motion>::init(kind, scale))
        return false;
    // Kind 3 with motion All (value 3) reads row 2, column 3: pattern 5 and three changers.
    const SkillLeaf& leaf = kLeaves[Kind - 1][static_cast<std::size_t>(Motion)];
    // The base class depends on Motion, so its members are found only through "this->".
    this->setPartPattern(AvatarAnimPartsManager::getInstance()->getWeaponPtn(leaf.pattern));
    // The throwing weapon's skill on every target uses the slash set. Its own changers work on the
    // 400x400 and 400x300 placeholders, so the 700x500 slashes survive a change of element.
    if (leaf.fixed == FixedSet::MuzzleFlash)
        this->changeEffectMuzzleFlash();
    else if (leaf.fixed == FixedSet::Slash)
        this->changeEffectSlash();
    // Independent tests, not a chain, since one cell may set several bits. Their order here is the
    // order in which changeEffect runs them.
    if (leaf.changers & Upper)
        this->addEffectChanger(&AvatarAnimWeaponSkill::changeEffectCommonUpper);
    if (leaf.changers & Topping)
        this->addEffectChanger(&AvatarAnimWeaponSkill::changeEffectTopping);
    if (leaf.changers & Ground)
        this->addEffectChanger(&AvatarAnimWeaponSkill::changeEffectGround);
    if (leaf.changers & Ball)
        this->addEffectChanger(&AvatarAnimWeaponSkill::changeEffectBall);
    if (leaf.fiveList != 0)
        this->setCombolabel("combo_5_skill", fiveList(leaf.fiveList));
    return true;
}

template <WeaponSkillMotion Motion, AvatarAnim::AnimKind Kind>
const char* AvatarAnimWeaponSkillLeaf<Motion, Kind>::getDumpKind() const
{
    // Static, so that the returned pointer outlives the call; each instantiation has its own
    // string. Motion Five with Kind 5 gives "AvatarAnimWeaponSkillFiveGun".
    static const std::string name = std::string("AvatarAnimWeaponSkill")
        + kMotionNames[static_cast<std::size_t>(Motion)] + kWeaponNames[Kind - 1];
    return name.c_str();
}

template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Single>;
template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Three>;
template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Five>;
template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::All>;
template class AvatarAnimWeaponSkillMotion<WeaponSkillMotion::Support>;
#define VELMORA_SKILL_DEFINE(Motion, Kind, Weapon)                                                                     \
    template class AvatarAnimWeaponSkillLeaf<WeaponSkillMotion::Motion, Kind>;
// Expands to 45 leaves, five motions by nine weapons, from the same list that the header uses to
// declare them extern, so the two stay in step.
VELMORA_SKILL_MOTIONS(VELMORA_SKILL_DEFINE)
#undef VELMORA_SKILL_DEFINE
