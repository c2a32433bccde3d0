#pragma once

// The detail page of a rewarded equipment piece or guardian: the loading
// page for the reward's kind, master id and level, which fetches the master
// record itself. The page argument becomes its detail id.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>

class ItemDetailLoadPart;

class RewardDetailPart final {
public:
    static ItemDetailLoadPart* create(std::uint32_t detailId, const RewardModel& reward);

private:
    RewardDetailPart() = delete;
};
