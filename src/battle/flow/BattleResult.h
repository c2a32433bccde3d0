#pragma once

// The result part of a cleared battle's answer, kept for the result screens
// and their popups: the experience table, the evaluations, the rank and point
// blocks, the treasures, the avatar's dress, the special-event block and its
// rewards, the first-meeting bonuses and the equipment whose intimacy rose.
// Each setter takes the answer's sub-map and replaces what was there; a
// missing key reads 0, an empty text or an empty map. Keys that stand for
// numbers (ranks, kinds, slots, positions) are decimal texts: one that is not
// is left out rather than read as 0.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <vector>

struct ResultRankData {
    std::uint16_t before_rank = 0;
    std::int32_t before_exp = 0;
    std::uint16_t after_rank = 0;
    std::int32_t after_exp = 0;
    // Read only on a rank-up (after rank above before rank).
    std::int32_t hp_up = 0;
    std::int32_t sp_up = 0;
    std::int32_t cost_point = 0;
    std::uint8_t friend_up = 0;
    std::uint8_t avatar_slot_add = 0;
    std::uint8_t weapon_slot_add = 0;
    std::uint8_t clothes_slot_add = 0;
    std::uint8_t acc_slot_add = 0;
    std::uint8_t repository_unlock = 0;
    std::uint8_t partner_unlock = 0;
    std::uint8_t equip_stamp_unlock = 0;
    std::uint8_t foppery_unlock = 0;
    std::uint8_t guild_unlock = 0;
    std::uint8_t guardian_unlock = 0;
    std::uint8_t letter_unlock = 0;
    bool reward_flg = false;
    std::int32_t before_hp = 0;
    std::int32_t before_sp = 0;
    std::int32_t before_friend_max = 0;
    std::uint8_t before_weapon_slot = 0;
    std::uint8_t before_clothes_slot = 0;
    std::uint8_t before_acc_slot = 0;
};

struct ResultPointData {
    std::uint8_t random_boost = 0;
    std::int32_t exp = 0;
    std::int32_t gold = 0;
    std::uint8_t gold_bonus_up = 0;
    std::int32_t coin = 0;
    std::uint8_t coin_bonus_up = 0;
    std::int32_t guild_point = 0;
    std::int32_t partner_point = 0;
};

struct ResultTreasureData {
    std::map<std::uint8_t, RewardModel> treasure;
    bool rare_flg = false;
    RewardModel rare_treasure;
};

struct ResultBonusRate {
    std::uint8_t flg = 0;
    float mag = 0;
};

struct ResultEventDetailData {
    std::int32_t damage_score_value = 0;
    std::int32_t damage_score_point = 0;
    std::int32_t support_score_value = 0;
    std::int32_t support_score_point = 0;
    ResultBonusRate cooperation_bonus;
    ResultBonusRate bonus_equip_data1;
    ResultBonusRate bonus_equip_data2;
    std::int32_t total_point = 0;
    std::int32_t user_point = 0;
    std::int32_t guild_point = 0;
    ResultBonusRate difficulty_bonus;
    ResultBonusRate clear_cnt_bonus;
    ResultBonusRate quest_rule_bonus;
    std::int32_t base_point = 0;
    std::int32_t base_chip = 0;
    std::int32_t total_chip = 0;
    float mvp_rate = 0;
    std::int32_t base_norap = 0;
    std::int32_t user_norap = 0;
    std::uint8_t now_subjugation_lv = 0;
    std::uint8_t next_subjugation_lv = 0;
    std::uint8_t boss_lv_up_flg = 0;
};

struct ResultEventPtRewardData {
    RewardModel reward;
};

struct FaceMatchingReward {
    std::uint16_t matching_cnt = 0;
    std::uint16_t add_point = 0;
};

class BattleResult final : public engine::Ref {
public:
    static BattleResult* create();
    bool init();

    std::uint8_t getQuestKind() const { return m_questKind; }
    void setQuestKind(std::uint8_t questKind) { m_questKind = questKind; }
    std::uint8_t getReturnScene() const { return m_returnScene; }
    void setReturnScene(std::uint8_t returnScene) { m_returnScene = returnScene; }
    std::uint32_t getReturnSceneDetail() const { return m_returnSceneDetail; }
    void setReturnSceneDetail(std::uint32_t detail) { m_returnSceneDetail = detail; }

    std::map<std::uint16_t, std::uint32_t> getExpTable() const { return m_expTable; }
    void setExpTable(const VariantMap& map);
    std::map<std::uint8_t, bool> getEvaluationData() const { return m_evaluation; }
    void setEvaluationData(const VariantMap& map);
    ResultRankData getRankData() const { return m_rank; }
    void setRankData(const VariantMap& map);
    ResultPointData getPointData() const { return m_point; }
    void setPointData(const VariantMap& map);
    ResultTreasureData getTreasureData() const { return m_treasure; }
    void setTreasureData(const VariantMap& treasure, const VariantMap& rare);
    VariantMap getAvatarAppear() const { return m_avatarAppear; }
    void setAvatarAppear(const VariantMap& map) { m_avatarAppear = map; }
    VariantMap getAvatarAppearFoppery() const { return m_avatarAppearFoppery; }
    void setAvatarAppearFoppery(const VariantMap& map) { m_avatarAppearFoppery = map; }
    ResultEventDetailData getEventPtDetailData() const { return m_eventDetail; }
    void setEventPtDetailData(const VariantMap& eventDetail);
    std::vector<ResultEventPtRewardData> getEventPtRewardData() const { return m_eventRewards; }
    // The keys are the positions 0 to n-1; a key outside them names no entry
    // and is skipped, and a position no key names keeps an empty reward.
    void setEventPtRewardData(const VariantMap& rewardData);
    bool isExistsEventPtRewardData() const { return !m_eventRewards.empty(); }
    std::size_t getSizePtRewardData() const { return m_eventRewards.size(); }
    // Removes the first reward; nothing when there is none.
    void eraseEventPtRewardData();
    std::map<std::uint16_t, FaceMatchingReward> getFaceMatchingRewardData() const { return m_faceMatching; }
    std::uint8_t getFaceMatchingRewardRarity() const { return m_faceMatchingRarity; }
    void setFaceMatchingRewardData(const VariantMap& map);
    std::vector<std::uint32_t> getIntimacyList() const { return m_intimacy; }
    void setIntimacyListData(const VariantMap& map);

private:
    BattleResult() = default;

    std::uint8_t m_questKind { 0 };
    std::uint8_t m_returnScene { 0 };
    std::uint32_t m_returnSceneDetail { 0 };
    std::map<std::uint16_t, std::uint32_t> m_expTable;
    std::map<std::uint8_t, bool> m_evaluation;
    ResultRankData m_rank;
    ResultPointData m_point;
    ResultTreasureData m_treasure;
    VariantMap m_avatarAppear;
    VariantMap m_avatarAppearFoppery;
    ResultEventDetailData m_eventDetail;
    std::vector<ResultEventPtRewardData> m_eventRewards;
    std::map<std::uint16_t, FaceMatchingReward> m_faceMatching;
    std::uint8_t m_faceMatchingRarity { 0 };
    std::vector<std::uint32_t> m_intimacy;
};
