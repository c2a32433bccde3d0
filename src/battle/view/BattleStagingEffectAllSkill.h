#pragma once

// The all-target skill hits: one animation per weapon kind, normal and
// strong, drawn with placeholder sprites for which the skill attribute's
// images are swapped in ("Vfx/Ball/", "Vfx/Ground/", "Vfx/Topping/", and
// "Vfx/Smog/" for the strong form), so the five attributes share one file.
// Eighteen pooled leaves, one per weapon and form.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"
#include "battle/view/BattleStagingEffectBase.h"

#include <cstdint>
#include <functional>
#include <string>

class BattleStagingEffectAllSkill : public BattleStagingEffectAttrBase {
public:
    using BattleStagingEffectAttrBase::init;
    // "Battle/Effect/AllSkill/" N "/" N ".sam" of the leaf's name N, at twice
    // the content scale.
    bool init() override;
    virtual std::string getSamFileName() const { return {}; }
    const std::string& getAnimationName() const { return m_animationName; }
    // The ball, ground and topping sprites by the attribute's images.
    void replaceAttr(const std::uint8_t& attr) override;
    // The ball, ground and topping images of the attribute, then done.
    static void preload(const std::uint8_t& attr, const std::function<void()>& done);

protected:
    BattleStagingEffectAllSkill() = default;

private:
    std::string m_animationName;
};

class BattleStagingEffectAllSkillStrong : public BattleStagingEffectAllSkill {
public:
    using BattleStagingEffectAllSkill::init;
    bool init() override { return BattleStagingEffectAllSkill::init(); }
    // Also the smoke sprites.
    void replaceAttr(const std::uint8_t& attr) override;
    // The normal set, then the smoke images, then done.
    static void preload(const std::uint8_t& attr, const std::function<void()>& done);

protected:
    BattleStagingEffectAllSkillStrong() = default;
};

template <typename Leaf, typename Form> class BattleStagingEffectAllLeaf : public BattlePooledStagingEffect<Leaf, Form> {
public:
    using Form::init;
    bool init() override { return Form::init(); }
    std::string getSamFileName() const override { return Leaf::kSamName; }

protected:
    BattleStagingEffectAllLeaf() = default;
};

#define VELMORA_ALL_SKILL_LEAF(Name, Form, Sam)                                                                        \
    class Name final : public BattleStagingEffectAllLeaf<Name, Form> {                                                 \
    public:                                                                                                            \
        static constexpr const char* kSamName = Sam;                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        friend class PoolObjectBase<Name>;                                                                             \
        Name() = default;                                                                                              \
    };

VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllSword, BattleStagingEffectAllSkill, "AllskillHitSword")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllSwordStrong, BattleStagingEffectAllSkillStrong, "AllskillHitSwordStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllSpear, BattleStagingEffectAllSkill, "AllskillHitSpear")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllSpearStrong, BattleStagingEffectAllSkillStrong, "AllskillHitSpearStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllAxe, BattleStagingEffectAllSkill, "AllskillHitAx")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllAxeStrong, BattleStagingEffectAllSkillStrong, "AllskillHitAxStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllBow, BattleStagingEffectAllSkill, "AllskillHitArrow")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllBowStrong, BattleStagingEffectAllSkillStrong, "AllskillHitArrowStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllGun, BattleStagingEffectAllSkill, "AllskillHitGun")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllGunStrong, BattleStagingEffectAllSkillStrong, "AllskillHitGunStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllThrow, BattleStagingEffectAllSkill, "AllskillHitThrow")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllThrowStrong, BattleStagingEffectAllSkillStrong, "AllskillHitThrowStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllCane, BattleStagingEffectAllSkill, "AllskillHitRod")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllCaneStrong, BattleStagingEffectAllSkillStrong, "AllskillHitRodStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllMusical, BattleStagingEffectAllSkill, "AllskillHitGuitar")
VELMORA_ALL_SKILL_LEAF(
    BattleStagingEffectAllMusicalStrong, BattleStagingEffectAllSkillStrong, "AllskillHitGuitarStrong")
VELMORA_ALL_SKILL_LEAF(BattleStagingEffectAllMedicine, BattleStagingEffectAllSkill, "AllskillHitMedicine")
VELMORA_ALL_SKILL_LEAF(
    BattleStagingEffectAllMedicineStrong, BattleStagingEffectAllSkillStrong, "AllskillHitMedicineStrong")

#undef VELMORA_ALL_SKILL_LEAF
