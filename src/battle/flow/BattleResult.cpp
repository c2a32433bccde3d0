/*
 * Turns the server's answer for a cleared battle into typed blocks that the result screens read
 * back through getters returning copies. Each conversion setter empties its own block before
 * filling it, so the setters can run in any order and a second call leaves nothing of the first.
 * Integers, rates and nested maps are read through small helpers that give 0 or an empty map for a
 * missing key, and numeric keys pass through one strict parser that drops what does not fit. Two
 * values are worked out here rather than sent: whether the rank rose, which decides if the rank-up
 * part is read, and whether the subjugation level rises.
 */
#include "battle/flow/BattleResult.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// A key that is a decimal number fitting the field; anything else names no entry.
template <typename T>
std::optional<T> decimalKey(const std::string& key)
{
    // Parsed at 64 bits first, so a number too large for T is seen and refused instead of
    // wrapping: for uint8_t "255" passes and "256" gives nullopt.
    std::uint64_t value = 0;
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, value);
    // The whole text must be digits: from_chars takes no sign or leading space for an unsigned
    // value, and stop != end refuses a tail as in "12a". Leading zeros pass, so "07" and "7" name
    // the same entry.
    if (key.empty() || error != std::errc() || stop != end || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

std::int32_t number(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

template <typename T>
T narrow(const VariantMap& map, const char* key)
{
    // The cast keeps the low bits of the value, with no range check like the one in decimalKey:
    // 300 read as uint8_t gives 44.
    return static_cast<T>(ServerResponse::getIVal(map, key, 0));
}

// The server's rates come as decimal texts; a text that is no finite number
// would carry NaN or an infinity into the totals, so it reads 0.
float rate(const VariantMap& map, const char* key)
{
    const float value = ServerResponse::getFVal(map, key, 0);
    return std::isfinite(value) ? value : 0.0f;
}

ResultBonusRate bonus(const VariantMap& holder, const char* key)
{
    // Without the key the inner map is empty, so the bonus reads as flag 0 and rate 0.
    const VariantMap map = ServerResponse::getMap(holder, key);
    return { narrow<std::uint8_t>(map, "flg"), rate(map, "mag") };
}

} // namespace

BattleResult* BattleResult::create()
{
    auto* result = new BattleResult();
    return engine::autoreleaseIfInitialised(result, result->init());
}

// Puts every field back to its empty state, so a repeated call clears an object that has been
// filled.
bool BattleResult::init()
{
    m_questKind = 0;
    m_returnScene = 0;
    m_returnSceneDetail = 0;
    m_expTable.clear();
    m_evaluation.clear();
    m_rank = ResultRankData();
    m_point = ResultPointData();
    m_treasure = ResultTreasureData();
    m_avatarAppear.clear();
    m_avatarAppearFoppery.clear();
    m_eventDetail = ResultEventDetailData();
    m_eventRewards.clear();
    m_faceMatching.clear();
    m_faceMatchingRarity = 0;
    m_intimacy.clear();
    return true;
}

// Keys are ranks, values the experience for them. Since the table is an ordered map, readers walk
// it by rising rank whatever order the answer had.
void BattleResult::setExpTable(const VariantMap& map)
{
    m_expTable.clear();
    for (const auto& [key, value] : map) {
        if (const auto rank = decimalKey<std::uint16_t>(key))
            m_expTable[*rank] = static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0));
    }
}

void BattleResult::setEvaluationData(const VariantMap& map)
{
    m_evaluation.clear();
    for (const auto& [key, value] : map) {
        // Values above 0 count as achieved. A kind sent as 0 is kept as false, which
        // BattleResultEvaluation shows the same way as a kind that is absent.
        if (const auto kind = decimalKey<std::uint8_t>(key))
            m_evaluation[*kind] = ServerResponse::getIVal(value, 0) > 0;
    }
}

void BattleResult::setRankData(const VariantMap& map)
{
    // The reset matters for the early return below: without it a battle with no rank-up would
    // still show the gains of an earlier one.
    m_rank = ResultRankData();
    m_rank.before_rank = narrow<std::uint16_t>(map, "before_rank");
    m_rank.before_exp = number(map, "before_exp");
    m_rank.after_rank = narrow<std::uint16_t>(map, "after_rank");
    m_rank.after_exp = number(map, "after_exp");
    // Before 10 and after 11 reads on; before 10 and after 10 stops here, leaving the gains,
    // unlocks and before_ values at 0.
    if (m_rank.after_rank <= m_rank.before_rank)
        return;
    const VariantMap up = ServerResponse::getMap(map, "rank_up_data");
    m_rank.hp_up = number(up, "hp_up");
    m_rank.sp_up = number(up, "sp_up");
    m_rank.cost_point = number(up, "cost_point");
    m_rank.friend_up = narrow<std::uint8_t>(up, "friend_up");
    // The avatar slots gained stay 0: no screen shows an avatar-slot increase.
    m_rank.weapon_slot_add = narrow<std::uint8_t>(up, "weapon_slot_add");
    m_rank.clothes_slot_add = narrow<std::uint8_t>(up, "clothes_slot_add");
    m_rank.acc_slot_add = narrow<std::uint8_t>(up, "acc_slot_add");
    m_rank.repository_unlock = narrow<std::uint8_t>(up, "repository_unlock");
    m_rank.partner_unlock = narrow<std::uint8_t>(up, "partner_unlock");
    m_rank.equip_stamp_unlock = narrow<std::uint8_t>(up, "equip_stamp_unlock");
    m_rank.foppery_unlock = narrow<std::uint8_t>(up, "foppery_unlock");
    m_rank.guild_unlock = narrow<std::uint8_t>(up, "guild_unlock");
    m_rank.guardian_unlock = narrow<std::uint8_t>(up, "guardian_unlock");
    m_rank.letter_unlock = narrow<std::uint8_t>(up, "letter_unlock");
    // Only the presence of a reward is kept, not its content: an absent or empty "reward" map
    // gives false.
    m_rank.reward_flg = !ServerResponse::getMap(up, "reward").empty();
    m_rank.before_hp = number(up, "before_hp");
    m_rank.before_sp = number(up, "before_sp");
    m_rank.before_friend_max = number(up, "before_friend_max");
    m_rank.before_weapon_slot = narrow<std::uint8_t>(up, "before_weapon_slot");
    m_rank.before_clothes_slot = narrow<std::uint8_t>(up, "before_clothes_slot");
    m_rank.before_acc_slot = narrow<std::uint8_t>(up, "before_acc_slot");
}

void BattleResult::setPointData(const VariantMap& map)
{
    // A flat block: each value is read on its own, so a key left out of the answer gives 0 without
    // touching the others.
    m_point = ResultPointData();
    m_point.random_boost = narrow<std::uint8_t>(map, "random_boost");
    m_point.exp = number(map, "exp");
    m_point.gold = number(map, "gold");
    m_point.gold_bonus_up = narrow<std::uint8_t>(map, "gold_bonus_up");
    m_point.coin = number(map, "coin");
    m_point.coin_bonus_up = narrow<std::uint8_t>(map, "coin_bonus_up");
    m_point.guild_point = number(map, "guild_point");
    m_point.partner_point = number(map, "partner_point");
}

void BattleResult::setTreasureData(const VariantMap& treasure, const VariantMap& rare)
{
    m_treasure = ResultTreasureData();
    for (const auto& [key, value] : treasure) {
        // The slot number becomes the map key, so the treasures come out by rising slot. An entry
        // whose key is no number up to 255 is skipped before its reward is built.
        if (const auto slot = decimalKey<std::uint8_t>(key))
            m_treasure.treasure[*slot] = RewardOperation::getRewardModel(ServerResponse::getMap(value));
    }
    // An empty rare map means no rare treasure; rare_treasure then stays a default model, so
    // readers must check rare_flg before using it.
    m_treasure.rare_flg = !rare.empty();
    if (m_treasure.rare_flg)
        m_treasure.rare_treasure = RewardOperation::getRewardModel(rare);
}

void BattleResult::setEventPtDetailData(const VariantMap& eventDetail)
{
    ResultEventDetailData& data = m_eventDetail;
    // Reset through the reference, which clears m_eventDetail itself.
    data = ResultEventDetailData();
    const VariantMap damage = ServerResponse::getMap(eventDetail, "damage_score");
    data.damage_score_value = number(damage, "value");
    data.damage_score_point = number(damage, "point");
    const VariantMap support = ServerResponse::getMap(eventDetail, "support_score");
    data.support_score_value = number(support, "value");
    data.support_score_point = number(support, "point");
    data.cooperation_bonus = bonus(eventDetail, "cooperation_bonus");
    data.bonus_equip_data1 = bonus(eventDetail, "bonus_equip_data1");
    data.bonus_equip_data2 = bonus(eventDetail, "bonus_equip_data2");
    data.total_point = number(eventDetail, "total_point");
    data.user_point = number(eventDetail, "user_point");
    data.guild_point = number(eventDetail, "guild_point");
    data.difficulty_bonus = bonus(eventDetail, "difficulty_bonus");
    data.clear_cnt_bonus = bonus(eventDetail, "clear_cnt_bonus");
    data.quest_rule_bonus = bonus(eventDetail, "quest_rule_bonus");
    data.base_point = number(eventDetail, "base_point");
    data.base_chip = number(eventDetail, "base_chip");
    data.total_chip = number(eventDetail, "total_chip");
    data.mvp_rate = rate(eventDetail, "mvp_rate");
    data.base_norap = number(eventDetail, "base_norap");
    data.user_norap = number(eventDetail, "user_norap");
    const VariantMap subjugation = ServerResponse::getMap(eventDetail, "subjugation_data");
    data.now_subjugation_lv = narrow<std::uint8_t>(subjugation, "now_subjugation_lv");
    data.next_subjugation_lv = narrow<std::uint8_t>(subjugation, "next_subjugation_lv");
    // Derived, not read from the answer: now 3 and next 4 give 1, now 4 and next 4 give 0. With no
    // subjugation_data both levels are 0, and so is the flag.
    data.boss_lv_up_flg = data.now_subjugation_lv < data.next_subjugation_lv ? 1 : 0;
}

void BattleResult::setEventPtRewardData(const VariantMap& rewardData)
{
    // The list gets its full length first, so entries can be filled by position in whatever order
    // the map yields them. Keys "0", "2" and "7" make three rewards: 0 and 2 are filled, 1 stays
    // empty and 7 is skipped.
    m_eventRewards.assign(rewardData.size(), ResultEventPtRewardData());
    for (const auto& [key, value] : rewardData) {
        const auto position = decimalKey<std::uint32_t>(key);
        if (position && *position < m_eventRewards.size())
            m_eventRewards[*position].reward = RewardOperation::getRewardModel(ServerResponse::getMap(value));
    }
}

// Lets a caller use the rewards as a queue: show the first, erase it, then ask
// isExistsEventPtRewardData whether another follows. The remaining rewards move down one position.
void BattleResult::eraseEventPtRewardData()
{
    if (!m_eventRewards.empty())
        m_eventRewards.erase(m_eventRewards.begin());
}

void BattleResult::setFaceMatchingRewardData(const VariantMap& map)
{
    m_faceMatching.clear();
    m_faceMatchingRarity = 0;
    for (const auto& [key, value] : map) {
        // This entry sits among the numbered ones but holds the rarity for the whole block. It
        // must be caught before the key is parsed, or it would be dropped as no number.
        if (key == "reward_status") {
            m_faceMatchingRarity = narrow<std::uint8_t>(ServerResponse::getMap(value), "reward_rarity");
            continue;
        }
        const auto entry = decimalKey<std::uint16_t>(key);
        if (!entry)
            continue;
        const VariantMap reward = ServerResponse::getMap(value);
        // Stored under the number of its key; two spellings of one number, such as "3" and "03",
        // share an entry and the later one read stays.
        m_faceMatching[*entry]
            = { narrow<std::uint16_t>(reward, "matching_cnt"), narrow<std::uint16_t>(reward, "add_point") };
    }
}

void BattleResult::setIntimacyListData(const VariantMap& map)
{
    // The answer's map has no order of its own: its keys are positions, so
    // they give the popups theirs (texts after numbers, by text).
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    // Copied to a vector because the keys are needed for sorting; the finished list keeps just the
    // values.
    for (const auto& [key, value] : map)
        entries.emplace_back(key, static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0)));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const auto left = decimalKey<std::uint64_t>(a.first);
        const auto right = decimalKey<std::uint64_t>(b.first);
        // Compared as numbers, so "2" comes before "10", which a text comparison would turn round.
        if (left && right)
            return *left < *right;
        // Exactly one key is a number here, and it goes first. Together with the other two cases
        // this gives std::sort the consistent order it requires: "10", "b", "2", "a" become "2",
        // "10", "a", "b".
        if (left || right)
            return left.has_value();
        return a.first < b.first;
    });
    m_intimacy.clear();
    for (const auto& entry : entries)
        m_intimacy.push_back(entry.second);
}
