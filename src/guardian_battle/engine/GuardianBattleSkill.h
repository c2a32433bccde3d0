#pragma once

// One skill of a battle guardian: its effects in order, and the resolution
// of a hit moment of its run. A hit draws only from the fifteen values that
// travel with the run (the caster's runSkillRandPop), in a fixed order: one
// hit decision per affected entry (a hit stays for the later effects, a
// miss is rolled again), then an attack hit takes spread, critical and
// stand (only for damage), a heal spread and critical, an SP attack hit its
// spread. Every product is a 32-bit float of the previous step's integer,
// cut toward zero, so that every client computes the same hits.
//
// Heals and SP damage take the attacks' spread, 0.900 to 1.099, from the
// same value: a factor from 0 to nearly 2 would let one roll in a hundred
// heal nothing or double the amount.
//
// The display name is getSkillName: Node::getName stays the engine's
// lookup name.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class GuardianBattleChar;
class GuardianBattleSkillManager;

class GuardianBattleSkill final : public engine::Node {
public:
    struct SkillEffectData {
        std::int8_t type { 0 };
        std::int32_t param { 0 };
        std::int8_t range { 0 };
    };

    // Null when the map has no skill id.
    static GuardianBattleSkill* create(const VariantMap& data);

    // The first effect; an empty record for a skill without effects.
    SkillEffectData getMainSkillEffect() const;
    bool hasEffect() const { return !m_effects.empty(); }
    std::vector<SkillEffectData> getSkillEffect() const { return m_effects; }
    // Accuracy in per mille for the caster: 1000 with its dexterity support.
    std::uint16_t getUseDex() const;
    // Resolves a hit moment of the caster's running skill.
    void skillHit();

    std::int32_t getSetId() const { return m_setId; }
    std::int32_t getSkillId() const { return m_skillId; }
    const std::string& getSkillName() const { return m_name; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getStrongType() const { return m_strongType; }
    std::uint8_t getStagingLv() const { return m_stagingLv; }
    std::int32_t getSp() const { return m_sp; }
    std::int32_t getMotionType() const { return m_motionType; }
    std::uint8_t getIconType() const { return m_iconType; }
    std::uint16_t getdex() const { return m_dex; }
    GuardianBattleSkillManager* getParentManager() const { return m_parentManager; }
    void setParentManager(GuardianBattleSkillManager* manager) { m_parentManager = manager; }
    float get_strongTypeCoef() const { return m_strongTypeCoef; }
    float getAtkCorrectionValue() const { return m_atkCorrectionValue; }
    float getAttrMatch() const { return m_attrMatch; }
    float getAttrStrength() const { return m_attrStrength; }
    float getAttrWeek() const { return m_attrWeek; }
    float getCritical() const { return m_critical; }

    // The spread of a drawn value: 1 + ((v mod 200) − 100) ÷ 1000.
    static float spread(std::int32_t value);
    // (v mod 1000) + 1: a roll of 1 to 1000 from a drawn value.
    static std::int32_t roll(std::int32_t value) { return value % 1000 + 1; }

private:
    GuardianBattleSkill() = default;
    using Node::init;
    bool init(const VariantMap& data);
    const char* getDumpKind() const override { return "GuardianBattleSkill"; }

    GuardianBattleChar* getCaster() const;
    std::vector<std::int8_t> affected(const SkillEffectData& effect, GuardianBattleChar& caster) const;
    void attack(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param, bool hit);
    void heal(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param);
    void spAttack(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param, bool hit);
    // The attribute-match and compatibility factors of attacks and SP attacks.
    std::int32_t attributeFactors(std::int32_t value, const GuardianBattleChar& caster, const GuardianBattleChar& target) const;

    std::int32_t m_setId { 0 };
    std::int32_t m_skillId { 0 };
    std::string m_name;
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_strongType { 0 };
    std::uint8_t m_stagingLv { 0 };
    std::int32_t m_sp { 0 };
    std::int32_t m_motionType { 0 };
    std::uint8_t m_iconType { 0 };
    std::uint16_t m_dex { 0 };
    std::vector<SkillEffectData> m_effects;
    GuardianBattleSkillManager* m_parentManager { nullptr };
    float m_strongTypeCoef { 1.0f };
    float m_atkCorrectionValue { 0 };
    float m_attrMatch { 0 };
    float m_attrStrength { 0 };
    float m_attrWeek { 0 };
    float m_critical { 0 };
};
