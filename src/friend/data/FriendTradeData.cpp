/*
 * Turns the friend exchange's maps into typed records: the player's progress, the period with its
 * thumbnails, goals and rewards, the last result, and the tutorial rewards. Maps keyed by numbers
 * go through keyed(), which rewardSets() applies twice for sets within sets, while goalsOf()
 * handles plain numbers. The tutorial rewards take a longer way: writeTutorialRewardData() saves
 * them to a file, and a UserTutorialFriendReward created later loads them from it.
 */
#include "friend/data/FriendTradeData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include "engine/Random.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The entries whose key is a decimal number and whose value is a map, by key.
template <typename Value, typename Read>
std::map<std::uint32_t, Value> keyed(const VariantMap& list, Read read)
{
    std::map<std::uint32_t, Value> out;
    for (const GuildKeyedEntry& entry : guildKeyedEntries(list, 0, UINT32_MAX))
        out.emplace(entry.key, read(*entry.map));
    return out;
}

FriendTradeSettingBase::Rewards rewardsOf(const VariantMap& list)
{
    return keyed<RewardModel>(list, [](const VariantMap& map) { return RewardOperation::getRewardModel(map); });
}

std::map<std::uint32_t, FriendTradeSettingBase::Rewards> rewardSets(const VariantMap& list)
{
    // The outer key names a set, the inner key a reward in it: a reward under "2" and then "1"
    // ends up at [2][1].
    return keyed<FriendTradeSettingBase::Rewards>(list, [](const VariantMap& map) { return rewardsOf(map); });
}

// Goals are plain numbers, not maps: the decimal keys whose value is a number.
std::map<std::uint32_t, std::uint32_t> goalsOf(const VariantMap& list)
{
    std::map<std::uint32_t, std::uint32_t> out;
    for (const auto& [key, value] : list) {
        // Nine digits reach at most 999999999, which fits 32 bits, so std::stoul cannot throw and
        // the cast loses nothing. "1" and "01" are the same key; emplace keeps the one met first.
        if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (value.isMap() || value.isVector() || value.isIntKeyMap())
            continue;
        // A goal of -5 becomes 0; cast directly it would turn into a huge unsigned number.
        out.emplace(static_cast<std::uint32_t>(std::stoul(key)),
            static_cast<std::uint32_t>(std::max(0, ServerResponse::getIVal(value, 0))));
    }
    return out;
}

} // namespace

UserFriendTradeBase* UserFriendTradeBase::create(const VariantMap& map)
{
    auto* record = new UserFriendTradeBase();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool UserFriendTradeBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_settingKey = guildByte(map, "setting_key");
    m_investment = guildWord(map, "investment");
    m_investmentMax = guildWord(map, "investment_max");
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward"));
    return true;
}

void UserFriendTrade::setList(const VariantMap& map) { m_list = UserFriendTradeBase::create(map); }

FriendTradeSettingBase* FriendTradeSettingBase::create(const VariantMap& map)
{
    auto* record = new FriendTradeSettingBase();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool FriendTradeSettingBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_start = guildDate(map, "start_date");
    m_end = guildDate(map, "end_date");
    m_thumbs = rewardSets(ServerResponse::getMap(map, "thum_id_data"));
    m_goals = goalsOf(ServerResponse::getMap(map, "investment_data"));
    m_rewards = rewardSets(ServerResponse::getMap(map, "reward_data"));
    // The position links key and text: the title is texts[0], the message texts[1]. A further key
    // needs a larger array and count as well.
    static const char* const kCautionKeys[] = { "reward_caution_title", "reward_caution_msg" };
    std::string texts[2];
    guildCautionTexts(ServerResponse::getMap(map, "caution_data"), kCautionKeys, texts, 2);
    m_cautionTitle = texts[0];
    m_cautionMsg = texts[1];
    return true;
}

FriendTradeSettingBase::Rewards FriendTradeSettingBase::getRandomThumIdData(engine::Random* random) const
{
    // Must come before the draw, whose upper bound is the size less one and would wrap around for
    // an empty map.
    if (m_thumbs.empty())
        return {};
    if (m_thumbs.size() == 1)
        return m_thumbs.begin()->second;
    engine::Random& draw = random ? *random : engine::Random::shared();
    // Draws a position, not a key: sets under 5, 8 and 9 give the bounds 0 and 2, and position 1
    // is the set under 8. The limit keeps the bound within the signed 32-bit type.
    const auto at = draw.uniformInt(0, static_cast<std::int32_t>(std::min<std::size_t>(m_thumbs.size(), INT32_MAX) - 1));
    return std::next(m_thumbs.begin(), at)->second;
}

void FriendTradeSetting::setList(const VariantMap& map) { m_list = FriendTradeSettingBase::create(map); }

void FriendTradeResult::setList(const VariantMap& map)
{
    // Both fields are written on every call, so nothing of an earlier result remains.
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    m_reset = ServerResponse::getIVal(map, "reset_flg", 0) != 0;
}

void FriendTradeResult::clear()
{
    m_reward = RewardModel();
    m_reset = false;
}

UserTutorialFriendReward* UserTutorialFriendReward::create()
{
    auto* record = new UserTutorialFriendReward();
    return engine::autoreleaseIfInitialised(record, record->init());
}

bool UserTutorialFriendReward::init()
{
    if (!engine::Node::init())
        return false;
    // Rewards are added by ascending key and the keys dropped: 1, 3 and 7 become the first, second
    // and third. The file is read only here, so a later write does not reach an existing object.
    for (const auto& [position, reward] : rewardsOf(FileAsync::getInstance()->readValueMap(kFile, true)))
        m_rewards.push_back(reward);
    return true;
}

bool UserTutorialFriendReward::writeTutorialRewardData(const VariantMap& rewards)
{
    // Stored as it came; init() leaves out entries that are not maps under number keys.
    return FileAsync::getInstance()->writeValueMap(kFile, rewards, true);
}

void UserTutorialFriendReward::frontDelete()
{
    // Removes the reward from this object only. The file keeps it, so an object created afterwards
    // starts with it again.
    if (!m_rewards.empty())
        m_rewards.erase(m_rewards.begin());
}
