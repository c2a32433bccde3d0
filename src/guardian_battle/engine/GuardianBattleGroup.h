#pragma once

// One side of the battle: its members by entry id, their HP for the result,
// and the input switch the gauge view reads. A member's death ends the
// side's tag gauge and starts the wipe-out checks.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

class GuardianBattleChar;
class GuardianBattleGroupManager;

class GuardianBattleGroup final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    static constexpr std::uint32_t kTagPtMax = 1000;

    static GuardianBattleGroup* create();

    // Adds the member and follows its character's HP and death.
    void setEntryId(std::int8_t entryId);
    void loopGroupEntryId(const std::function<void(std::int8_t)>& callback) const;
    void loopGroupChar(const std::function<void(GuardianBattleChar*)>& callback) const;
    // The HP of the living members.
    std::int32_t getTagHp() const;
    // Σ HP ÷ Σ maximum HP over every member.
    float getTagHpPar() const;
    void setEnableInput(bool flg);

    std::int32_t getGroupId() const { return m_groupId; }
    void setGroupId(std::int32_t groupId) { m_groupId = groupId; }
    std::uint32_t getTagPt() const { return m_tagPt; }
    GuardianBattleGroupManager* getParentManager() const { return m_parentManager; }
    void setParentManager(GuardianBattleGroupManager* manager) { m_parentManager = manager; }
    bool getEnableInput() const { return m_enableInput; }
    bool getTagPtDeadFLg() const { return m_tagPtDeadFLg; }
    void setTagPtDeadFLg(bool flg) { m_tagPtDeadFLg = flg; }

private:
    GuardianBattleGroup() = default;
    using Node::init;
    bool init() override { return Node::init() && MyEmitter::init(); }
    const char* getDumpKind() const override { return "GuardianBattleGroup"; }
    GuardianBattleChar* memberChar(std::int8_t entryId) const;
    void groupCharDead();

    std::int32_t m_groupId { 0 };
    std::uint32_t m_tagPt { 0 };
    GuardianBattleGroupManager* m_parentManager { nullptr };
    bool m_enableInput { true };
    bool m_tagPtDeadFLg { false };
    std::vector<std::int8_t> m_members;
};
