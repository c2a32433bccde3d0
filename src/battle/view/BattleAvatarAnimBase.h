#pragma once

// The avatar-shaped half of a battle rig, shared by the player avatars' rig
// and the avatar-shaped enemies: the weapon-holding avatar with one hidden
// skill sub-rig per skill motion kind (each an avatar rig of its own that
// holds that kind's animation file), the choice of the rig shown (its own
// animation for the usual motions, or a sub-rig) with the hidden one
// paused, flips and outfits passed on to every sub-rig, and the sounds and
// five-hit finish that depend on the weapon (the nine leaves).
//
// Threads: main thread only.

#include "avatar/AvatarAnimWeapon.h"

#include <cstdint>
#include <map>
#include <string>

class BattleSkill;

class BattleAvatarAnimBase : public virtual AvatarAnimWeapon {
public:
    using MotionRigs = std::map<std::uint8_t, AvatarAnim*>;

    // Once per kind, for the five skill motion kinds; the sub-rig is a
    // hidden child at the rig's centre.
    void addVisibleMotion(std::uint8_t motionKind);
    // Shows the rig of that kind and hides (and pauses) the one shown. A
    // kind without a sub-rig keeps the rig shown before, unresumed.
    void setVisibleMotion(std::uint8_t motionKind);
    std::uint8_t getVisibleMotion() const { return m_visibleMotion; }
    AvatarAnim* getVisibleRig() const { return m_visibleRig; }
    const MotionRigs& getMotionRigs() const { return m_motionRigs; }

    // Reach every sub-rig too, hidden ones included.
    void setFlipX(bool flip) override;
    void changeAppearance(AvatarAppear* appear) override;
    using AvatarAnim::changeAppearance;

    // Sound paths; "" plays nothing.
    virtual std::string getSwingSe() { return {}; }
    virtual std::string getUsualAtkSe() { return {}; }
    virtual std::string getUsualHealSe() { return {}; }
    virtual std::string getUsualGuardSe();
    virtual std::string getSkillAtkSe() { return getUsualAtkSe(); }
    // The staging of a five-hit skill's finish: 5 the plain one.
    virtual std::uint8_t get5SkillSetEffect() { return 5; }

protected:
    BattleAvatarAnimBase() = default;
    ~BattleAvatarAnimBase() override;
    using AvatarAnimWeapon::init;
    // The weapon rig of the kind, then the sub-rig bookkeeping.
    bool init(AnimKind kind, float scale) override;
    // The bookkeeping alone, after the weapon rig is built.
    bool initVisibleMotions(float scale);

private:
    float m_rigScale { 1.0f };
    std::uint8_t m_visibleMotion { 0 };
    AvatarAnim* m_visibleRig { nullptr }; // this or a child
    MotionRigs m_motionRigs; // children of the rig
};

namespace battle_avatar_rigs {

// What a weapon (anim kind 1 to 9) sounds like and how its five-hit skill
// finishes; the avatar rigs and the avatar-shaped enemies answer alike.
struct WeaponSounds {
    const char* swing;
    const char* usualAtk;
    std::uint8_t fiveSet;
};
const WeaponSounds& weaponSounds(AvatarAnim::AnimKind kind);

// The callbacks a rig gives the sections of a skill, by role.
struct SkillRoles {
    AnimBase::AnimCallback effect; // of a single, support or all-target skill
    AnimBase::AnimCallback hitEffect; // each hit of three or five
    AnimBase::AnimCallback lastEffect; // the fifth hit's
    AnimBase::AnimCallback setEffect; // the five-hit finish
    AnimBase::AnimCallback effectAll; // an all-target skill's
    AnimBase::AnimCallback damage;
    AnimBase::AnimCallback end;
};
enum class SkillMotion : std::uint8_t { Five, Three, Support, All, Single };
// The skill's motion (tested five, three, support, all targets, else a
// single hit) and the callbacks of its sections; a section the weapon's
// file lacks never calls its callback.
SkillMotion skillSections(
    const BattleSkill& skill, const SkillRoles& roles, AnimBase::CallbackMap& starts, AnimBase::CallbackMap& ends);
// Plays that motion once through the rig's own play operations.
void playSkillMotion(
    AvatarAnim& rig, SkillMotion motion, const AnimBase::CallbackMap& starts, const AnimBase::CallbackMap& ends);
// When the rig has no figure of the motion kind (the usual figure has no
// skill sections), the skill's effect and damage (once per hit of a three-
// or five-hit skill) and its end are reported on the next frame instead of
// a play, and true is answered; the rig shown stays.
bool reportSkillWithoutFigure(
    BattleAvatarAnimBase& rig, std::uint8_t motionKind, SkillMotion motion, const SkillRoles& roles);

} // namespace battle_avatar_rigs

// The rig base over the weapon rig of one anim kind.
template <AvatarAnim::AnimKind Kind>
class BattleAvatarAnimBaseLeaf : public AvatarAnimWeaponLeaf<Kind>, public virtual BattleAvatarAnimBase {
public:
    std::string getSwingSe() override { return battle_avatar_rigs::weaponSounds(Kind).swing; }
    std::string getUsualAtkSe() override { return battle_avatar_rigs::weaponSounds(Kind).usualAtk; }
    std::uint8_t get5SkillSetEffect() override { return battle_avatar_rigs::weaponSounds(Kind).fiveSet; }

protected:
    BattleAvatarAnimBaseLeaf() = default;
    using AvatarAnimWeaponLeaf<Kind>::init;
    bool init(AvatarAnim::AnimKind kind, float scale) override
    {
        // The leaf's set-up runs the weapon rig's once, with its effects.
        return AvatarAnimWeaponLeaf<Kind>::init(kind, scale) && initVisibleMotions(scale);
    }
    const char* getDumpKind() const override { return AvatarAnimWeaponLeaf<Kind>::getDumpKind(); }
};

using BattleAvatarAnimBaseSword = BattleAvatarAnimBaseLeaf<1>;
using BattleAvatarAnimBaseSpear = BattleAvatarAnimBaseLeaf<2>;
using BattleAvatarAnimBaseAxe = BattleAvatarAnimBaseLeaf<3>;
using BattleAvatarAnimBaseBow = BattleAvatarAnimBaseLeaf<4>;
using BattleAvatarAnimBaseGun = BattleAvatarAnimBaseLeaf<5>;
using BattleAvatarAnimBaseThrow = BattleAvatarAnimBaseLeaf<6>;
using BattleAvatarAnimBaseCane = BattleAvatarAnimBaseLeaf<7>;
using BattleAvatarAnimBaseMusical = BattleAvatarAnimBaseLeaf<8>;
using BattleAvatarAnimBaseMedicine = BattleAvatarAnimBaseLeaf<9>;
