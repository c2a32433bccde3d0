#pragma once

// The skills of one battle guardian by set id, ascending; each skill is a
// child node.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>

class GuardianBattleChar;
class GuardianBattleSkill;

class GuardianBattleSkillManager final : public engine::Node {
public:
    using SkillMap = std::map<std::uint32_t, GuardianBattleSkill*>;

    static GuardianBattleSkillManager* create();

    // The character's "skill_data": every value one skill map; a map without
    // a skill id is skipped, a later skill of a set id replaces the earlier.
    void setData(const VariantMap& data);
    void releaseGuardianBattleSkillAll();
    // Null for 0 or a set id without a skill.
    GuardianBattleSkill* getData(std::int8_t setId) const;
    SkillMap getAllData() const { return m_skills; }

    GuardianBattleChar* getParentChar() const { return m_parentChar; }
    void setParentChar(GuardianBattleChar* character) { m_parentChar = character; }

private:
    GuardianBattleSkillManager() = default;
    const char* getDumpKind() const override { return "GuardianBattleSkillManager"; }

    SkillMap m_skills;
    GuardianBattleChar* m_parentChar { nullptr };
};
