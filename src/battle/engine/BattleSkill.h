#pragma once

// The skill of a worn item. Built so far: its id and the hook by which the
// avatar asks for the skill's hits; the skill record, its costs, cool time
// and hits come with the skills, and until then a skill hits nothing.
//
// Threads: main thread only.

#include "battle/engine/BattleAffectManager.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleSubject;
class BattleSubjectManager;

class BattleSkill : public engine::Ref {
public:
    static BattleSkill* create(std::uint32_t skillId);
    virtual bool init(std::uint32_t skillId);

    // The hits of the skill used by actor, drawn from the actor's generator
    // inside the action's seeded run; an empty manager so far.
    virtual BattleAffectManager* getAffect(BattleSubject* actor, SubjectAction action, BattleSubjectManager* ally,
        BattleSubjectManager* enemy);
    std::uint32_t getSkillId() const { return m_skillId; }
    // Its SP cost and cool time in frames; given by setters until the skill
    // record reads them.
    std::uint32_t getSp() const { return m_sp; }
    void setSp(std::uint32_t sp) { m_sp = sp; }
    std::uint32_t getCooltime() const { return m_cooltime; }
    void setCooltime(std::uint32_t frames) { m_cooltime = frames; }

protected:
    BattleSkill() = default;

private:
    std::uint32_t m_skillId { 0 };
    std::uint32_t m_sp { 0 };
    std::uint32_t m_cooltime { 0 };
};
