#pragma once

// The step rewards of the weekly wins ("GBSRDa.plist"): a reward by step
// number.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>

class GuardianBattleStepRewardModel : public engine::Node {
public:
    static constexpr const char* kFileName = "GBSRDa.plist";

    // From the store.
    static GuardianBattleStepRewardModel* create();
    // Keys that are no step number in decimal are left out.
    static GuardianBattleStepRewardModel* create(const VariantMap& map);
    static bool writeFile(const VariantMap& map);

    virtual std::map<std::int32_t, RewardModel> getStepRewardMap() const { return m_rewards; }

protected:
    GuardianBattleStepRewardModel() = default;
    const char* getDumpKind() const override { return "GuardianBattleStepRewardModel"; }

private:
    std::map<std::int32_t, RewardModel> m_rewards;
};
