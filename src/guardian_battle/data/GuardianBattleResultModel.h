#pragma once

// What the result screens show of one battle's end: gold, experience,
// treasures, the step reward, the guardians that levelled up and the main
// guardian as it was before, the result, the grade-up, the friend suggestion
// and the weekly record read from the store (null when none is stored).
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class UserGuardian;
class UserGuardianBattlePerf;

class GuardianBattleResultModel : public engine::Node {
public:
    // From the answer's "result_page".
    static GuardianBattleResultModel* create(const VariantMap& resultPage);

    virtual std::map<std::int32_t, UserGuardian*> getLvupGuardian() const { return m_lvupGuardians; }
    virtual std::int32_t getGold() const { return m_gold; }
    virtual std::int32_t getExp() const { return m_exp; }
    virtual UserGuardian* getPrevGuardian() const { return m_prevGuardian; }
    // The guardian as it entered the battle; `now` when the answer named
    // none (an empty record would show level 0). The lesson's lent guardian
    // comes without a uid but with its level, and counts.
    UserGuardian* guardianBefore(UserGuardian* now) const;
    virtual std::int8_t getResultFlg() const { return m_resultFlg; }
    virtual bool getGradeUpFlg() const { return m_gradeUpFlg; }
    virtual std::int32_t getGuardianUid() const { return m_guardianUid; }
    virtual std::int32_t getFriendId() const { return m_friendId; }
    virtual UserGuardianBattlePerf* getUserGuardianBattlePerf() const { return m_perf.get(); }
    virtual std::vector<RewardModel> getResultTresure() const { return m_treasures; }
    virtual RewardModel getStepReward() const { return m_stepReward; }

protected:
    GuardianBattleResultModel() = default;
    bool initWithResult(const VariantMap& resultPage);
    const char* getDumpKind() const override { return "GuardianBattleResultModel"; }

private:
    std::map<std::int32_t, UserGuardian*> m_lvupGuardians; // children
    std::int32_t m_gold { 0 };
    std::int32_t m_exp { 0 };
    UserGuardian* m_prevGuardian { nullptr }; // a child
    std::int8_t m_resultFlg { 0 };
    bool m_gradeUpFlg { false };
    std::int32_t m_guardianUid { 0 };
    std::int32_t m_friendId { 0 };
    engine::RefPtr<UserGuardianBattlePerf> m_perf;
    std::vector<RewardModel> m_treasures;
    RewardModel m_stepReward;
};
