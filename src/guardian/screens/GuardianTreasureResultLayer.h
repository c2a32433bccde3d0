#pragma once

// What an expedition brought back, as the body of the result popup: the
// guardian's name, its condition before and after, the skill it brought
// (when one with an id came) and the rewards four to a row, in a scroll view.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "engine/Layer.h"

#include <cstdint>
#include <vector>

class GuardianSkillBase;
class UserGuardian;

class GuardianTreasureResultLayer final : public engine::Layer {
public:
    static constexpr const char* kTopLayout = "Layouts/Guardian/GuardianTreasureRewardTop.csb";
    static constexpr const char* kSkillLayout = "Layouts/Guardian/GuardianTreasureGetRewardSkill.csb";
    static constexpr std::size_t kPerRow = 4;

    // Null without a guardian or when a layout does not load.
    static GuardianTreasureResultLayer* create(const engine::Size& size, UserGuardian* guardian,
        std::uint32_t motivationBefore, const std::vector<RewardModel>& rewards, GuardianSkillBase* skill);

    // The reward rows in order, each holding its thumbnails.
    const std::vector<engine::Node*>& getRewardRows() const { return m_rows; }
    engine::Node* getSkillBlock() const { return m_skillBlock; }
    engine::Node* getTopBlock() const { return m_top; }

    // The x of thumbnail i of a row of that width.
    static float thumbX(float rowWidth, std::size_t i, float thumbWidth);

private:
    GuardianTreasureResultLayer() = default;
    using engine::Layer::init;
    bool init(const engine::Size& size, UserGuardian* guardian, std::uint32_t motivationBefore,
        const std::vector<RewardModel>& rewards, GuardianSkillBase* skill);
    const char* getDumpKind() const override { return "GuardianTreasureResultLayer"; }

    std::vector<RewardModel> m_rewards;
    std::vector<engine::Node*> m_rows;
    engine::Node* m_skillBlock { nullptr };
    engine::Node* m_top { nullptr };
};

// Fills a skill block of the expedition layouts: the icon (559), the
// bracketed name (558) and the detail (561) under the node 557 of the group.
void fillTreasureSkillBlock(engine::Node* group, const GuardianSkillBase* skill);
