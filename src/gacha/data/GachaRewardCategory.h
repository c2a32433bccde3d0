#pragma once

// The categories of the rate screen's tabs and the category of a reward: an
// equipment reward by its equipment kind, a guardian, or any other reward.
// The screen opens on the lowest category that has rewards.
//
// Threads: main thread only (reads the server's constants).

#include <cstdint>
#include <vector>

class RewardModel;

enum class GachaRewardCategory : std::int16_t {
    OtherEquipment = 0,
    Weapon = 1,
    Clothes = 2,
    Accessory = 3,
    Face = 4, // eyes, eyebrows, mouth
    Hair = 5,
    Guardian = 6,
    Event = 7,
    NotEquipment = 8,
    Special = 9,
    None = 999,
};

class GachaRewardCategoryOf final {
public:
    static GachaRewardCategory category(const RewardModel& reward);
    // The lowest category of those given other than None; None when there is none.
    static GachaRewardCategory firstSelected(const std::vector<GachaRewardCategory>& present);

private:
    GachaRewardCategoryOf() = delete;
};
