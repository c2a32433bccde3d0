#pragma once

// The detail page of a reward that has no master page to fetch: an item,
// gold, stones, friend coins or a chat stamp. Everything it shows is known
// at once: the reward's thumbnail as the figure, and in the foot its name,
// its description and, for an item, how many the player now holds. The
// item master fills a name or description the reward left empty.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"
#include "reward/screens/ItemDetailPart.h"

#include <cstdint>

class RewardItemDetailPart final : public ItemDetailPart {
public:
    static constexpr float kFootHeight = 210;
    static constexpr float kFigureScale = 2;
    static constexpr const char* kNameName = "reward_detail_name";
    static constexpr const char* kTextName = "reward_detail_text";
    static constexpr const char* kCountName = "reward_detail_count";

    static RewardItemDetailPart* create(std::uint32_t detailId, const RewardModel& reward);

    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;

    const RewardModel& getReward() const { return m_reward; }

private:
    RewardItemDetailPart() = default;
    using ItemDetailPart::init;
    bool init(std::uint32_t detailId, const RewardModel& reward);
    const char* getDumpKind() const override { return "RewardItemDetailPart"; }

    RewardModel m_reward;
};
