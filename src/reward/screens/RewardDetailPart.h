#pragma once

// The detail page of a reward. An equipment piece or guardian gets the
// loading page for its kind, master id and level, which fetches the master
// record itself; any other reward is shown from its own record at once.
// The page argument becomes its detail id.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <utility>
#include <vector>

class ItemDetailPart;
class MyScene;

class RewardDetailPart final {
public:
    static ItemDetailPart* create(std::uint32_t detailId, const RewardModel& reward);
    static MyScene* listScene(const std::vector<std::pair<std::uint32_t, RewardModel>>& rewards, std::uint32_t startId);

private:
    RewardDetailPart() = delete;
};
