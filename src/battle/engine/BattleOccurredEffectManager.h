#pragma once

// The occurred effects of one subject (a child node of it): the latent bases
// that wait for their timing, the active occurrences, and those of them that
// run on a clock. It activates and releases occurrences under the stacking
// rules (one ailment at a time, one occurrence per skill base, no second
// occurrence of a base that cannot overlap), advances the clocks each frame,
// fires the regular ticks, tells its subject about every change through the
// effect-update callback, and computes the correction factors of the
// formulas.
//
// Each subject's manager also answers the aggregate questions of the
// formulas and of the status set-up (HP, SP, energy, guardian, guild and event
// factors). The equipment and guardian overloads of addLatencyBase come with
// the records that own those bases.
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffect.h"
#include "battle/engine/BattleOccurredEffectBase.h"

#include "core/MyEmitter.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

class BattleAbility;
class BattleSubject;

class BattleOccurredEffectManager final : public engine::Node, public MyEmitter {
public:
    using EffectUpdateCallback = std::function<void(OccEffectSource source, OccEffectKind kind)>;
    using RegularEffectCallback = std::function<void(BattleOccurredEffect* occurrence)>;
    using EffectList = std::vector<engine::RefPtr<BattleOccurredEffect>>;

    ENGINE_CREATE_FUNC(BattleOccurredEffectManager)
    bool init() override;
    // Hands every active occurrence back to the pool, so that the pool
    // reuses them after the subject is gone.
    ~BattleOccurredEffectManager() override;

    bool getUpdate() const { return m_update; }
    void setUpdate(bool update) { m_update = update; }
    bool getIsEffect() const { return m_isEffect; }
    // Marked when the battle section begins, so that the guardian's
    // motivation-bound effects (which come with its records) take the
    // motivation the guardian had before the battle.
    void setMotivationBattleBef() { m_motivationBattleBef = true; }
    bool getMotivationBattleBef() const { return m_motivationBattleBef; }
    const EffectUpdateCallback& getEffectUpdateCallback() const { return m_effectUpdateCallback; }
    void setEffectUpdateCallback(EffectUpdateCallback callback) { m_effectUpdateCallback = std::move(callback); }
    const RegularEffectCallback& getRegularEffectCallback() const { return m_regularEffectCallback; }
    void setRegularEffectCallback(RegularEffectCallback callback) { m_regularEffectCallback = std::move(callback); }

    // Appends a base with a source, once.
    void addLatencyBase(BattleOccurredEffectBase* base);
    // Every effect of the ability, in its order.
    void addLatencyBase(BattleAbility* ability);
    void removeLatencyBase(BattleOccurredEffectBase* base);
    const std::vector<BattleOccurredEffectBase*>& getLatencyBases() const { return m_latent; }

    // Activation from a base: kinds 36, 38 and 39 release instead; a base
    // that cannot overlap and is active stays as it is; otherwise a new
    // occurrence with param.
    void setAble(BattleOccurredEffectBase* base, std::uint32_t param);
    void setAble(BattleOccurredEffect* occurrence);
    void setDisable(BattleOccurredEffect* occurrence);
    void setDisable(BattleOccurredEffectBase* base);
    // Ends the ailment occurrences of a server ailment kind.
    void setDisableAilment(std::uint8_t ailmentKind);
    // Skill occurrences of kind 3, 5 or 7 (up) or 4, 6 or 8 (down); other
    // kinds do nothing.
    void setDisableStatusUp(std::uint8_t kind);
    void setDisableStatusDown(std::uint8_t kind);
    // The subject went down: every skill and ailment occurrence ends.
    void setDisableDown();
    // Activates the latent bases of the timing that have no activation
    // condition or pass it with these arguments.
    void setAbleTiming(OccEffectTiming timing, BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    // Ends the active occurrences of the timing whose base no longer passes.
    void setDisableTiming(OccEffectTiming timing, BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    // Ends every active occurrence of the timing, condition or not.
    void setDisableTimingAll(OccEffectTiming timing);
    // The bases of the battle's start.
    void setAbleTimingInit(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    void setAbleTimingHpUpper(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    void setAbleTimingHpLower(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    void setDisableTimingHpUpper(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    void setDisableTimingHpLower(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y);
    // A clock ran out; ignored for an occurrence no longer on a clock here.
    void callbackEffectEnd(BattleOccurredEffect* occurrence);

    // Advances every clocked occurrence once, while update is set.
    void update(float dt) override;

    BattleOccurredEffect* getActiveEffect(OccEffectKind kind) const;
    bool searchActiveKind(OccEffectKind kind) const;
    BattleOccurredEffect* getActiveAilment() const;
    std::vector<BattleOccurredEffect*> getActiveSkill() const;
    bool searchActiveSource(OccEffectSource source) const;
    bool isActiveAbility() const { return searchActiveSource(OccEffectSource::Ability); }
    bool isActiveAwakening() const { return searchActiveSource(OccEffectSource::Awakening); }
    bool isActiveGuardianSupport() const { return searchActiveSource(OccEffectSource::GuardianSupport); }
    bool isActiveGuildSupport() const { return searchActiveSource(OccEffectSource::GuildSupport); }
    bool isActiveGuildEquipment() const { return searchActiveSource(OccEffectSource::GuildEquipment); }
    bool isActivePartnerBonus() const { return searchActiveSource(OccEffectSource::PartnerBonus); }
    bool isActiveSpecialEventBonus() const { return searchActiveSource(OccEffectSource::SpecialEventBonus); }
    const EffectList& getActive() const { return m_active; }
    const EffectList& getTimed() const { return m_timed; }

    // The factor of the skill-sourced modifiers of kinds up and down:
    // ups sorted from the largest, each further one adding v / (15 i);
    // downs sorted from the smallest, each further one times v / (10 i) + 0.9.
    float getSkillCorrection(OccEffectKind up, OccEffectKind down, BattleSubject* a, BattleSubject* b, std::uint8_t x,
        std::uint8_t y) const;
    // Integer parameters of kind 1 added and of kind 2 taken; may be negative.
    std::int32_t getHpAdd(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    // Kind 9 added, kind 10 taken.
    std::int32_t getMaxSpAdd(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    // Products of the float parameters, 1 when nothing counts.
    float getHpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getMaxSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getInitSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getUseSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getInitEnergyCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getEnergyCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getGuardianAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getGuildEquipmentAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getSpecialEventBonusAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getGuardianDef(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getSpecialEventBonusDef(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    float getGuildSupportAttrGivenDamage(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const;
    // The factor of the ability-sourced modifiers: plain product, with the
    // stacking timings (every wave, ally down, enemy kill) each bounded by
    // the battle settings.
    float getAbilityCorrection(OccEffectKind up, OccEffectKind down, BattleSubject* a, BattleSubject* b,
        std::uint8_t x, std::uint8_t y) const;

private:
    BattleOccurredEffectManager() = default;

    // Takes every occurrence that matches out of both lists, each pool use
    // released once; answers whether any was.
    bool removeWhere(const std::function<bool(BattleOccurredEffect*)>& matches);
    void notify(OccEffectSource source, OccEffectKind kind);
    // Ends the skill occurrences of one status kind.
    void releaseSkillKind(std::uint8_t kind);
    // Over the active occurrences in order: those of the source (None: any)
    // and one of the kinds whose base is unconditional or matches.
    template <typename Visit>
    void forCounted(OccEffectSource source, OccEffectKind first, OccEffectKind second, BattleSubject* a,
        BattleSubject* b, std::uint8_t x, std::uint8_t y, Visit visit) const;
    std::int32_t sumOf(OccEffectKind add, OccEffectKind take, BattleSubject* a, BattleSubject* b, std::uint8_t x,
        std::uint8_t y) const;
    float productOf(OccEffectSource source, OccEffectKind first, OccEffectKind second, BattleSubject* a,
        BattleSubject* b, std::uint8_t x, std::uint8_t y) const;

    std::vector<BattleOccurredEffectBase*> m_latent;
    EffectList m_active;
    EffectList m_timed;
    bool m_update { false };
    bool m_isEffect { false };
    bool m_motivationBattleBef { false };
    EffectUpdateCallback m_effectUpdateCallback;
    RegularEffectCallback m_regularEffectCallback;
};
