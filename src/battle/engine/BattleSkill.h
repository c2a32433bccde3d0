#pragma once

// A skill of a worn item read for battle: its SP cost, cool time, staging and
// up to three effects, and the hits of one use, built from the user's
// seeded generator so that every client builds the same ones. Each effect is
// also an occurred-effect base, so its status, heal-over-time, revival and
// ailment parts become timed occurrences on the receivers.
//
// Threads: main thread only.

#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/view/ShareEffect.h"

#include "equip/data/SkillBase.h"

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleAilment;
class BattleSkill;
class BattleSubject;
class BattleSubjectManager;

// One effect of a skill. Its bit fields (main, sub, detail, affect subject
// and range) hold the server's skill constants.
class BattleSkillEffect final : public engine::Ref, public BattleOccurredEffectBase {
public:
    // Effect number n (1 to 3) of the skill record.
    static BattleSkillEffect* create(const VariantMap& data, std::uint8_t number);
    using BattleOccurredEffectBase::init;
    bool init(const VariantMap& data, std::uint8_t number);

    // With a status up, the float times the battle's match factor; with a
    // status down, lowered by as much.
    float getEffectParamFloatEnhance() override;
    // A status effect that raises attribute damage.
    bool isAbleConditional() override;
    bool isConditional() override { return false; }
    // attr (or, when 0, a's attribute of the status-match detail) is the
    // sub parameter.
    bool isAbleMatch(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t attr) override;
    // The same on b's attributes, by the value-match details of a heal or
    // the status-match details of a status effect.
    bool isMatch(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t attr) override;

    BattleSkill* getParentSkill() const { return m_parent; }
    void setParentSkill(BattleSkill* skill) { m_parent = skill; }
    std::uint8_t getTheId() const { return m_id; }
    std::uint8_t getEffectMain() const { return m_main; }
    std::uint8_t getEffectSub() const { return m_sub; }
    std::uint8_t getEffectDetail() const { return m_detail; }
    std::uint8_t getAffectSubject() const { return m_affectSubject; }
    std::uint8_t getAffectRange() const { return m_affectRange; }
    std::uint16_t getMainParam() const { return m_mainParam; }
    std::uint16_t getSubParam() const { return m_subParam; }
    // Frames.
    std::uint16_t getEffectTime() const { return m_effectTime; }
    // Only for an effect that grants an ailment.
    BattleAilment* getAilment() const { return m_ailment.get(); }

private:
    BattleSkillEffect();
    ~BattleSkillEffect() override;

    // Of subject, the attribute the first of the four detail bits names.
    std::uint8_t matchAttr(BattleSubject* subject, bool valueDetails) const;

    BattleSkill* m_parent { nullptr };
    std::uint8_t m_id { 0 };
    std::uint8_t m_main { 0 };
    std::uint8_t m_sub { 0 };
    std::uint8_t m_detail { 0 };
    std::uint8_t m_affectSubject { 0 };
    std::uint8_t m_affectRange { 0 };
    std::uint16_t m_mainParam { 0 };
    std::uint16_t m_subParam { 0 };
    std::uint16_t m_effectTime { 0 };
    engine::RefPtr<BattleAilment> m_ailment;
};

class BattleSkill : public SkillBase {
public:
    using EffectMap = std::map<std::uint8_t, engine::RefPtr<BattleSkillEffect>>;

    static BattleSkill* create(const VariantMap& data);
    // A skill of that id without effects.
    static BattleSkill* create(std::uint32_t skillId);
    // False for a skill id of 0.
    bool init(const VariantMap& data) override;
    bool init(std::uint32_t skillId);

    // The hits of one use by subject, inside its seeded run; always a list
    // (of action 6), empty without a subject or either side.
    virtual BattleAffectManager* getAffect(BattleSubject* subject, SubjectAction action, BattleSubjectManager* ally,
        BattleSubjectManager* enemy);

    std::uint8_t getSkillMotionKind() const { return m_motionKind; }
    std::uint8_t getStrongType() const { return m_strongType; }
    std::uint8_t getStagingLv() const { return m_stagingLv; }
    std::uint32_t getSpBase() const { return m_spBase; }
    std::uint32_t getSp() const { return m_sp; }
    float getSpCor() const { return m_spCor; }
    // Frames.
    std::uint32_t getCooltime() const { return m_cooltime; }
    std::uint8_t getWeaponKind() const { return m_weaponKind; }
    void setWeaponKind(std::uint8_t kind) { m_weaponKind = kind; }
    // The cost in force: the server's cost times f, truncated.
    void setUseSpEffect(float f);
    // Set directly where no record is read.
    void setSp(std::uint32_t sp) { m_sp = sp; }
    void setCooltime(std::uint32_t frames) { m_cooltime = frames; }

    EffectMap getEffect() const { return m_effects; }
    // The occurred-effect base of effect number: the effect, or for an
    // ailment effect its ailment; nullptr when there is none.
    BattleOccurredEffectBase* getEffect(std::uint8_t number) const;

    bool isSupportSkill() const;
    bool isFiveAttackSkill() const;
    bool isThreeAttackSkill() const;
    bool isAllAttackSkill() const;

    // The staging effects one effect shows, and the pool sizes the whole
    // skill needs.
    std::vector<SubjectStagingEffect> getUseStagingEffect(const BattleSkillEffect* effect) const;
    UseShareEffectMap getUseShareEffectMap() const;
    // Loads the images of every staging effect, then done.
    void preload(std::function<void()> done) const;

protected:
    BattleSkill() = default;

private:
    // (list, effect, target kind, giver, receiver, action, value): the
    // builder adds its hits and answers the value it used (0 = compute).
    using Builder = std::uint32_t (BattleSkill::*)(BattleAffectManager*, BattleSkillEffect*, std::uint8_t,
        BattleSubject*, BattleSubject*, SubjectAction, std::uint32_t);

    template <typename Test>
    bool anyEffect(Test test) const;
    Builder getBuilder(std::uint8_t main) const;
    std::uint32_t setAffectAttack(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
        BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value);
    std::uint32_t setAffectHeal(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
        BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value);
    std::uint32_t setAffectStatus(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
        BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value);
    std::uint32_t setAffectAilment(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
        BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value);
    // A status or ailment hit of the effect on receiver, with its staging.
    void addEffectHit(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
        BattleSubject* giver, BattleSubject* receiver, SubjectStagingEffect staging);
    void chooseMotionKind();

    std::uint8_t m_motionKind { 0 };
    std::uint8_t m_strongType { 0 };
    std::uint8_t m_stagingLv { 0 };
    std::uint32_t m_spBase { 0 };
    std::uint32_t m_sp { 0 };
    float m_spCor { 1.0f };
    std::uint32_t m_cooltime { 0 };
    std::uint8_t m_weaponKind { 0 };
    EffectMap m_effects;
};
