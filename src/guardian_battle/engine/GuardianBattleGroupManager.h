#pragma once

// The two sides of the battle, the map from entry to side, and the host's
// result checks: 0 no result yet, 1 or 2 the winning group, 255 a draw.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class GuardianBattleGroup;
class GuardianBattleMainModel;

class GuardianBattleGroupManager final : public engine::Node, public ShareFuncParts {
public:
    enum ResultFlg : std::int32_t { kResultNone = 0, kResultGroup1 = 1, kResultGroup2 = 2, kResultDraw = 255 };

    static GuardianBattleGroupManager* create();

    // Creates the group when missing and adds the entry to it.
    void addData(std::int32_t groupId, std::int8_t entryId);
    // Null for 0 or an id without a group.
    GuardianBattleGroup* getData(std::int32_t groupId) const;
    void loopChild(const std::function<void(GuardianBattleGroup*)>& callback) const;
    // 0 for an entry of no group.
    std::int32_t getEntryGroupId(std::int8_t entryId) const;
    const std::map<std::int8_t, std::int32_t>& getEntryGroupMap() const { return m_entryGroup; }

    // While the count time runs: a wiped-out side, once a member died.
    ResultFlg checkResult() const;
    // At time up: the higher HP ratio.
    ResultFlg checkResultRestHp() const;

    void initShare(ShareFuncParts* parent, const std::string& tag) override;
    using ShareFuncParts::initShare;

    GuardianBattleMainModel* getParentModel() const { return m_parentModel; }
    void setParentModel(GuardianBattleMainModel* model) { m_parentModel = model; }
    bool getCheckResultFlg() const { return m_checkResultFlg; }
    void setCheckResultFlg(bool flg) { m_checkResultFlg = flg; }
    bool getPlayTagSkillFLg() const { return m_playTagSkillFLg; }
    void setPlayTagSkillFLg(bool flg) { m_playTagSkillFLg = flg; }

private:
    GuardianBattleGroupManager() = default;
    using Node::init;
    bool init() override { return Node::init(); }
    const char* getDumpKind() const override { return "GuardianBattleGroupManager"; }

    GuardianBattleMainModel* m_parentModel { nullptr };
    bool m_checkResultFlg { false };
    bool m_playTagSkillFLg { false };
    std::map<std::int8_t, std::int32_t> m_entryGroup;
    std::map<std::int32_t, GuardianBattleGroup*> m_groups;
};
