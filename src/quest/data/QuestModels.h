#pragma once

// The records of the quest tables: one quest, stage, area and world, as the
// quest list, the maps and the result screens read them. Plain values; a
// default record is the empty one (numbers 0, texts and lists empty).

#include "reward/data/RewardModel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct QuestModel {
    std::uint32_t quest_id = 0;
    std::uint32_t adv_id = 0;
    std::uint16_t sort_id = 0;
    std::uint32_t stage_id = 0;
    std::uint32_t area_id = 0;
    std::uint32_t world_id = 0;
    std::uint8_t quest_flg = 0;
    std::uint8_t quest_kind = 0;
    std::string name;
    std::uint16_t quest_lv = 0;
    std::uint32_t clear_cnt = 0;
    std::uint32_t entry_num = 0;
    std::uint32_t entry_limit = 0;
    std::uint8_t difficulty = 0;
    std::vector<std::uint8_t> drop_get;
    std::uint8_t new_flg = 0;
    std::uint8_t complete_flg = 0;
    std::int32_t start_date = 0;
    std::int32_t end_date = 0;
    std::int32_t make_date = 0;
    std::int32_t last_update = 0;
    std::uint8_t view_flg = 0;
    // The full part, left empty by a light read.
    std::uint8_t battle_user_num = 0;
    std::uint8_t no_cooperation_flg = 0;
    std::uint8_t rare_enemy = 0;
    std::string field_name;
    std::vector<std::uint32_t> npc_id;
    RewardModel first_clear_bonus;
    RewardModel complete_bonus;
    std::vector<RewardModel> drop_reward;
    std::uint32_t need_norap = 0;
};

struct StageModel {
    std::uint32_t stage_id = 0;
    std::uint32_t area_id = 0;
    std::uint16_t sort_id = 0;
    std::string name;
    std::uint32_t object_id = 0;
    float area_position_x = 0;
    float area_position_y = 0;
};

struct AreaModel {
    std::uint32_t area_id = 0;
    std::uint32_t world_id = 0;
    std::uint16_t sort_id = 0;
    std::string name;
    float world_position_x = 0;
    float world_position_y = 0;
    RewardModel domination_bonus;
};

struct WorldModel {
    std::uint32_t world_id = 0;
    std::string name;
    std::uint32_t map_id = 0;
    std::uint32_t banner_id = 0;
    std::uint16_t sort_id = 0;
    std::uint32_t next_world_id = 0;
    std::uint32_t world_max = 0;
    std::uint8_t flag = 0;
};
