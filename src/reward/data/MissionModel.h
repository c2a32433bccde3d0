#pragma once

// One mission of the avatar and one completion reward of a mission set, as
// the mission store reads them back from the avatar's database. Plain values.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <string>

struct MissionModel {
    std::uint32_t mission_id = 0; // sent back when its reward is received
    std::uint32_t sort_id = 0; // display group, ascending
    std::uint8_t kind = 0; // the server's kind of task, not interpreted
    std::int32_t detailed_kind = 0;
    std::uint32_t cnt = 0; // progress so far
    std::uint8_t clear_flg = 0; // one of DEF_MISSION_STATE_*
    std::string title; // "#NUM" replaced by the target
    std::uint32_t num = 0; // the target
    RewardModel reward;
    std::int32_t start_date = 0;
    std::int32_t end_date = 0;
};

struct CompleteRewardModel {
    std::uint32_t u_id = 0;
    std::int32_t kind = 0; // the DEF_MISSION_KIND_* of the set it crowns
    // For the free set: the number of received free rewards that earns it.
    std::int32_t detailed_kind = 0;
    RewardModel reward;
};
