#pragma once

// One hit of an action: who receives it, how much, of which attribute, and
// how the presentation stages it. Affects are pooled (BattleAffectPool):
// an affect is busy while an affect manager holds it (setData raises its use
// count, the manager's clear lowers it), so one taken with create must be
// handed to a manager before the next create, or that create returns it again.
//
// Threads: main thread only.

#include "battle/view/PoolObjectBase.h"

#include "engine/Ref.h"

#include <cstdint>

enum class SubjectEffect : std::uint8_t {
    // A status or ailment hit: it changes no number itself.
    None = 0,
    Heal = 1,
    Damage = 2,
};

// The side the hit lands on, seen from the actor.
enum class SubjectTarget : std::uint8_t {
    None = 0,
    Ally = 1,
    Enemy = 2,
};

enum class SubjectFocus : std::uint8_t {
    Hp = 1,
    Sp = 2,
    None = 3,
    // The hit activates an occurred effect of the giver's skill.
    OccurredEffect = 4,
};

// The presentation's staging of a hit; the numbers travel to the views.
enum class SubjectStagingEffect : std::uint8_t {
    None = 0,
    NormalHit = 1,
    ArrowHit = 2,
    MultiHit = 3,
    FifthHit = 4,
    SingleHit = 5,
    FiveGun = 6,
    FiveCane = 7,
    FiveBow = 8,
    FiveThrow = 9,
    FiveMusical = 10,
    FiveMedicine = 11,
    Recover = 12,
    Absorb = 13,
    Release = 14,
    StatusRelease = 15,
    AllHit = 16,
    AllHitStrong = 17,
    StatusUp = 18,
    StatusDown = 19,
    StatusCharge = 21,
    SummonSingleHit = 23,
};

class BattleAffect final : public engine::Ref, public PoolObjectBase<BattleAffect> {
public:
    // A free affect of the pool, initialised; nullptr when the pool can give
    // none.
    static BattleAffect* create();

    // Damage to the enemy side's HP, everything else 0.
    bool init() override;

    virtual std::uint8_t getFocusId() const { return m_focusId; }
    virtual std::uint32_t getTargetId() const { return m_targetId; }
    virtual std::uint8_t getAttrId() const { return m_attrId; }
    virtual std::uint8_t getCorrectionFlg() const { return m_correctionFlg; }
    virtual std::uint32_t getParam() const { return m_param; }
    virtual void setFocusId(std::uint8_t focusId) { m_focusId = focusId; }
    virtual void setTargetId(std::uint32_t targetId) { m_targetId = targetId; }
    virtual void setAttrId(std::uint8_t attrId) { m_attrId = attrId; }
    virtual void setCorrectionFlg(std::uint8_t correctionFlg) { m_correctionFlg = correctionFlg; }
    virtual SubjectEffect getEffectKind() const { return m_effectKind; }
    virtual void setEffectKind(SubjectEffect kind) { m_effectKind = kind; }
    virtual SubjectTarget getTargetKind() const { return m_targetKind; }
    virtual void setTargetKind(SubjectTarget kind) { m_targetKind = kind; }
    virtual SubjectFocus getFocusKind() const { return m_focusKind; }
    virtual void setFocusKind(SubjectFocus kind) { m_focusKind = kind; }
    virtual SubjectStagingEffect getStagingEffect() const { return m_stagingEffect; }
    virtual void setStagingEffect(SubjectStagingEffect effect) { m_stagingEffect = effect; }

    // The amount of a hit that lands is never 0: below 1 (negative and NaN
    // included) it stores 1, above the 32-bit range the largest amount.
    void setParam(double amount);

private:
    friend class PoolObjectBase<BattleAffect>;
    BattleAffect() = default;

    std::uint8_t m_focusId { 0 };
    std::uint32_t m_targetId { 0 };
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_correctionFlg { 0 };
    std::uint32_t m_param { 0 };
    SubjectEffect m_effectKind { SubjectEffect::Damage };
    SubjectTarget m_targetKind { SubjectTarget::None };
    SubjectFocus m_focusKind { SubjectFocus::Hp };
    SubjectStagingEffect m_stagingEffect { SubjectStagingEffect::None };
};
