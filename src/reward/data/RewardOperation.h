#pragma once

// The operations around a reward record that every feature shares: building
// it from an answer map, its thumbnail with count and badge, the treasure
// grade of a rarity with its box pictures, and the inventory updates a
// reward answer carries.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {
class Node;
}

class RewardOperation final {
public:
    static RewardModel getRewardModel(const VariantMap& map);

    // The picture of the reward's category with its count label and its
    // present or NEW badge; null for a category without a picture
    // (category 0 included). The equipment option goes to the equipment
    // thumbnail unchanged; touchable equipment and guardians open their
    // detail view on a tap.
    static engine::Node* getRewardThum(const RewardModel& reward, bool equipOptionFlg, bool touchFlg);

    // 1 normal (N), 2 middle (R), 3 high (SR and UR), 0 for any other rarity.
    static std::uint8_t getTreasureId(std::uint8_t rarity);
    // The lid and box pictures of the rarity's grade: normal, middle, and
    // the high pair for every other grade.
    static std::pair<std::string, std::string> getTreasurePartsSpritePath(std::uint8_t rarity);

    // Writes the holdings the answer carries (AnswerFieldRegistry's
    // kHoldingFields), each only when carried as a map, into the stores of
    // the avatar logged in.
    static void updateModelReward(const VariantMap& answer);

    // Opens the detail view of (category, master id, level); the item detail
    // feature installs it. Without it a tap only logs, once.
    using DetailOpener = std::function<void(std::uint8_t rewardId, std::uint32_t uId, std::uint16_t level)>;
    static void setDetailOpener(DetailOpener opener);
    // Runs the installed opener; logs once when there is none.
    static void openDetail(std::uint8_t rewardId, std::uint32_t uId, std::uint16_t level);

private:
    RewardOperation() = delete;
};
