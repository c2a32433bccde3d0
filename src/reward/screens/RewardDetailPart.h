#pragma once

// The detail page of a rewarded equipment piece or guardian: the loading
// page for the reward's kind, master id and level, which fetches the master
// record itself. The page argument becomes its detail id.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <utility>
#include <vector>

class ItemDetailLoadPart;
class MyScene;

class RewardDetailPart final {
public:
    static ItemDetailLoadPart* create(std::uint32_t detailId, const RewardModel& reward);
    static MyScene* listScene(const std::vector<std::pair<std::uint32_t, RewardModel>>& rewards, std::uint32_t startId);

private:
    RewardDetailPart() = delete;
};
