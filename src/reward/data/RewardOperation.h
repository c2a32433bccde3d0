#pragma once

// The operations that build and show rewards. So far: a reward record from
// an answer map, the one way every parser builds its rewards, the
// treasure grade of a rarity and the reward's thumbnail.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {
class Node;
}

class RewardOperation final {
public:
    static RewardModel getRewardModel(const VariantMap& map);
    // 1 normal (N), 2 middle (R), 3 high (SR and UR), 0 for any other rarity.
    static std::uint8_t getTreasureId(std::uint8_t rarity);
    // The upper and lower pictures of a treasure box of the rarity's grade:
    // normal, middle, and the high pair for every other grade.
    static std::pair<std::string, std::string> getTreasurePartsSpritePath(std::uint8_t rarity);

    // The picture of the reward's category (equipment, guardian, item, chat
    // stamp, or the common pictures of money, stones and friend coins), with
    // "×" and the count under it when asked and the count is above 1; null
    // for no reward (category 0) and for a category without a picture. The detail flag is taken for the
    // detail screen that a later change opens from equipment and guardians.
    static engine::Node* getRewardThum(const RewardModel& reward, bool countFlg, bool detailFlg);

private:
    RewardOperation() = delete;
};
