#pragma once

// One side of the battle: its members by entry id, their HP for the result,
// and the side's tag gauge. Damaging hits of the members fill the gauge
// (every client computes the hits); with a full gauge a member raises its
// tag flag by a tap, and two flags up fire the tag skill, a joint attack on
// every guardian of the other side. The host decides the flags and the
// firing (functions 1 and 2 carry them to every client); a member's death
// ends the side's gauge for the battle and starts the wipe-out checks.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class GuardianBattleChar;
class GuardianBattleGroupManager;
class GuardianBattleMainModel;

class GuardianBattleGroup final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    static constexpr std::uint32_t kTagPtMax = 1000;

    static GuardianBattleGroup* create();

    // Adds the member and follows its character's HP, death and hits.
    void setEntryId(std::int8_t entryId);
    void loopGroupEntryId(const std::function<void(std::int8_t)>& callback) const;
    void loopGroupChar(const std::function<void(GuardianBattleChar*)>& callback) const;
    // The HP of the living members.
    std::int32_t getTagHp() const;
    // Σ HP ÷ Σ maximum HP over every member.
    float getTagHpPar() const;
    // The gauge in per cent, rounded up.
    std::uint8_t getTagPtPar() const;
    void setEnableInput(bool flg);

    // Nothing while locked; 0 once a member died; at most the full gauge.
    void setTagPt(std::uint32_t value);
    // Whether a tap of the entry may raise its flag.
    bool getEnableTagSkill(std::int8_t entryId) const;
    // Host: a tag input of the entry.
    void instrTagSkill(std::int8_t entryId);
    // Every client (function 1): the entry's flag, then the computer-
    // controlled members raise theirs.
    void setTagSkillFlg(std::int8_t entryId, std::int16_t frames);
    void cpuTagFlgAuto();
    // Host, every frame: the raised flags fall by one.
    void updateTagChance(float dt);
    // Every client (function 2): the battle holds while the cut-in plays.
    void runTagSkill(const std::vector<std::int32_t>& randoms, std::int32_t unique);
    // Every client, at the cut-in's hit (or once the battle held long
    // enough for it): damage to every enemy guardian.
    void hitTagSkill();
    // This group's tag skill holds the battle until its hit.
    bool getTagSkillRunning() const { return m_tagSkillRunning; }
    // The members whose flag is up.
    std::int32_t getTagFlgUpCount() const;
    std::int16_t getTagFlg(std::int8_t entryId) const;

    std::int32_t getGroupId() const { return m_groupId; }
    void setGroupId(std::int32_t groupId) { m_groupId = groupId; }
    std::uint32_t getTagPt() const { return m_tagPt; }
    bool getTagPtLock() const { return m_tagPtLock; }
    GuardianBattleGroupManager* getParentManager() const { return m_parentManager; }
    void setParentManager(GuardianBattleGroupManager* manager) { m_parentManager = manager; }
    bool getEnableInput() const { return m_enableInput; }
    bool getTagPtDeadFLg() const { return m_tagPtDeadFLg; }
    void setTagPtDeadFLg(bool flg) { m_tagPtDeadFLg = flg; }
    bool getTagFiring() const { return m_tagFiring; }
    std::int32_t getTagUnique() const { return m_tagUnique; }

    void setShareFuncInit() override;

private:
    GuardianBattleGroup() = default;
    using Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuardianBattleGroup"; }
    GuardianBattleChar* memberChar(std::int8_t entryId) const;
    GuardianBattleMainModel* getModel() const;
    void groupCharDead();
    void hitCharSkillDamage(std::int32_t damage);
    void emitTagFlgSet();

    float m_tagGageNum1 { 0 };
    float m_tagGageNum2 { 0 };
    float m_tagGageNum3 { 0 };
    float m_tagAtkCoef { 0 };
    std::uint8_t m_tagChanceFrame { 0 };
    bool m_tagFiring { false };
    bool m_tagSkillRunning { false };
    std::int32_t m_groupId { 0 };
    std::uint32_t m_tagPt { 0 };
    bool m_tagPtLock { false };
    GuardianBattleGroupManager* m_parentManager { nullptr };
    bool m_enableInput { true };
    bool m_tagPtDeadFLg { false };
    std::vector<std::int8_t> m_members;
    std::map<std::int8_t, std::int16_t> m_tagFlags;
    std::vector<std::int32_t> m_tagRandoms;
    std::int32_t m_tagUnique { 0 };
};
