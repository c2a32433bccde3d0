/*
 * Rebuilds a guild battle from the three answers kept in the file store, then tells which period
 * is running and what the rewards are. init() reads the base numbers, the settings and the reward
 * tables in turn; settings and notice texts become child nodes and exist only when their section
 * was not empty. The reward getters take a kind and a row: listOf() turns the kind into one of
 * five lists, and an unknown kind or a row past the end gives an empty result. setPriority() sorts
 * a list in place, so a row number taken before it may mean another reward afterwards.
 */
#include "guild/data/GuildBattleData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>

namespace {

// Reads the text as Japan time, whatever zone the device is set to.
std::int32_t readDate(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime(ServerResponse::getString(map, key, ""), DateTime::TimeDiff::Japan);
}

// Reward ids are 8-bit and start at 1.
constexpr std::uint32_t kFirstId = 1;
// The upper limit makes the casts to 8 bits below exact. Because ids start at 1, 0 is free to mean
// that there is no such reward.
constexpr std::uint32_t kLastId = 255;

RewardModel rewardOf(const VariantMap& entry)
{
    return RewardOperation::getRewardModel(ServerResponse::getMap(entry, "reward"));
}

// Serves the four flat tables; the battle rewards are nested by day and are read in readRewards().
// A missing table gives an empty list.
template <typename Record> std::vector<Record> readTable(const VariantMap& tables, const char* key)
{
    std::vector<Record> list;
    // Kept in a named variable because the entries point into it and must not outlive it; the loop
    // below uses those pointers.
    const VariantMap table = ServerResponse::getMap(tables, key);
    for (const GuildKeyedEntry& entry : guildKeyedEntries(table, kFirstId, kLastId)) {
        Record record;
        record.id = static_cast<std::uint8_t>(entry.key);
        record.reward = rewardOf(*entry.map);
        // Decided at compile time: a record type without need_num simply skips the read, and the
        // same goes for rank below. Renaming such a member would therefore drop the value without
        // a compile error here.
        if constexpr (requires { record.need_num; })
            record.need_num = ServerResponse::getIVal(*entry.map, "need_num", 0);
        if constexpr (requires { record.rank; })
            record.rank = ServerResponse::getIVal(*entry.map, "rank", 0);
        list.push_back(std::move(record));
    }
    return list;
}

// Returns 0 for a row past the end, which cannot be mistaken for a real id.
template <typename Record> std::uint8_t idAt(const std::vector<Record>& list, std::size_t row)
{
    return row < list.size() ? list[row].id : 0;
}

template <typename Record> std::vector<std::uint8_t> idsOf(const std::vector<Record>& list)
{
    std::vector<std::uint8_t> ids;
    for (const Record& record : list)
        ids.push_back(record.id);
    return ids;
}

template <typename Record> RewardModel rewardAt(const std::vector<Record>& list, std::size_t row)
{
    return row < list.size() ? list[row].reward : RewardModel();
}

// Sorts a list by the state of each reward, then by the kind's own key. The states are looked up
// by reward id, not by row, so the list may already have been reordered by an earlier call.
template <typename Record, typename Key>
void prioritise(std::vector<Record>& list, const std::map<std::uint32_t, std::uint8_t>& states, Key key)
{
    for (Record& record : list) {
        // A reward without a state keeps the priority it had, including one from an earlier call.
        if (const auto found = states.find(record.id); found != states.end())
            record.priority = found->second;
    }
    // The smallest priority comes first. Say ids 1, 2 and 3 need 10, 30 and 20 and have priorities
    // 2, 0 and 0: the order becomes 3, 2, 1.
    std::stable_sort(list.begin(), list.end(), [&](const Record& a, const Record& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return key(a) < key(b);
    });
}

} // namespace

// Returns an autoreleased object, so whoever wants to keep it has to hold it;
// GuildBattleData::init() does that with addChild.
GuildBattleSettingData* GuildBattleSettingData::create(const VariantMap& map)
{
    auto* setting = new GuildBattleSettingData();
    return engine::autoreleaseIfInitialised(setting, setting->init(map));
}

bool GuildBattleSettingData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_number = ServerResponse::getIVal(map, "number", 0);
    // The two break times stay as text because they are times of day without a date;
    // isIntervalBattle() joins them to today's date. The dates below are fixed moments and can be
    // converted at once.
    m_intervalStart = ServerResponse::getString(map, "interval_start_date", "");
    m_intervalEnd = ServerResponse::getString(map, "interval_end_date", "");
    m_start = readDate(map, "start_date");
    m_end = readDate(map, "end_date");
    m_resultStart = readDate(map, "result_start_date");
    m_resultEnd = readDate(map, "result_end_date");
    return true;
}

GuildBattleCautionData* GuildBattleCautionData::create(const VariantMap& map)
{
    auto* caution = new GuildBattleCautionData();
    return engine::autoreleaseIfInitialised(caution, caution->init(map));
}

bool GuildBattleCautionData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // Titles and messages must alternate, because guildCautionTexts converts line breaks only at
    // the odd places. The position in this array is also the position in m_texts, and there must
    // be kTexts entries, as any left out would be null pointers.
    static constexpr const char* kKeys[kTexts] = { "top_title", "top_msg", "ranking_battle_title",
        "ranking_battle_msg", "ranking_guild_title", "ranking_guild_msg", "ranking_private_title",
        "ranking_private_msg", "reward_private_gp_title", "reward_private_gp_msg", "reward_battle_title",
        "reward_battle_msg", "reward_guild_title", "reward_guild_msg", "reward_private_title", "reward_private_msg",
        "reward_medal_title", "reward_medal_msg" };
    guildCautionTexts(map, kKeys, m_texts, kTexts);
    return true;
}

GuildBattleData* GuildBattleData::create()
{
    auto* data = new GuildBattleData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool GuildBattleData::init()
{
    if (!engine::Node::init())
        return false;
    FileAsync* store = FileAsync::getInstance();
    const VariantMap base = store->readValueMap(kBaseBattleFile, true);
    // Filled by position, so the order here has to match the order of the members in the struct.
    m_base = { ServerResponse::getIVal(base, "matching_id", 0), ServerResponse::getIVal(base, "now_gp", 0),
        ServerResponse::getIVal(base, "total_gp", 0), ServerResponse::getIVal(base, "total_medal", 0) };

    const VariantMap setting = store->readValueMap(kSettingFile, true);
    // An empty section creates no setting, and the period checks below then answer false.
    if (const VariantMap settingData = ServerResponse::getMap(setting, "setting_data"); !settingData.empty()) {
        m_setting = GuildBattleSettingData::create(settingData);
        if (m_setting)
            addChild(m_setting);
    }
    if (const VariantMap cautionData = ServerResponse::getMap(setting, "caution_data"); !cautionData.empty()) {
        m_caution = GuildBattleCautionData::create(cautionData);
        if (m_caution)
            addChild(m_caution);
    }
    readRewards(store->readValueMap(kRewardFile, true));
    return true;
}

// Replaces the five lists with what the tables hold. The rows are in id order afterwards, until
// setPriority() changes that.
void GuildBattleData::readRewards(const VariantMap& tables)
{
    m_privateGp = readTable<PrivateGpRewardData>(tables, "private_pg_reward_data");
    m_guild = readTable<GuildRewardData>(tables, "guild_reward_data");
    m_private = readTable<PrivateRewardData>(tables, "private_reward_data");
    m_medal = readTable<MedalRewardData>(tables, "medal_reward_data");
    // The battle rewards are numbered by one sequence across the days.
    m_battle.clear();
    // The day entries point into this map, and the reward entries into the maps inside it, so it
    // has to live through both loops.
    const VariantMap days = ServerResponse::getMap(tables, "battle_reward_data");
    // Day 0 is accepted, unlike reward id 0.
    for (const GuildKeyedEntry& day : guildKeyedEntries(days, 0, kLastId)) {
        for (const GuildKeyedEntry& entry : guildKeyedEntries(*day.map, kFirstId, kLastId)) {
            BattleRewardData record;
            record.day = static_cast<std::uint8_t>(day.key);
            record.id = static_cast<std::uint8_t>(entry.key);
            record.reward = rewardOf(*entry.map);
            m_battle.push_back(std::move(record));
        }
    }
    // The loops deliver the records day by day; sorting by id makes the rows follow the running
    // number even if a later day holds the lower ids. Should an id occur on two days, the earlier
    // day stays first.
    std::stable_sort(m_battle.begin(), m_battle.end(),
        [](const BattleRewardData& a, const BattleRewardData& b) { return a.id < b.id; });
}

// Without settings there is no battle period, and the test for null keeps the dates from being
// read.
bool GuildBattleData::isStartBattle() const
{
    return m_setting && DateTime::checkDate(m_setting->getStartDate(), m_setting->getEndDate());
}

bool GuildBattleData::isResultBattle() const
{
    return m_setting && DateTime::checkDate(m_setting->getResultStartDate(), m_setting->getResultEndDate());
}

// True in either of two pauses: the break that returns every day at the same hours, and the
// one-time tally after the battle. The daily break is tested first, and failing that test still
// leads on to the tally.
bool GuildBattleData::isIntervalBattle() const
{
    if (!m_setting)
        return false;
    const std::string startTime = m_setting->getIntervalStartDate();
    const std::string endTime = m_setting->getIntervalEndDate();
    // Both times are needed; with one missing there is no daily break.
    if (!startTime.empty() && !endTime.empty()) {
        // The server's date, so that a device set to another day finds the
        // same break as the server.
        const std::string today
            = DateTime::format("Y-m-d", ServerTime::getInstance()->getNow(), DateTime::TimeDiff::Japan);
        const std::int32_t breakStart = DateTime::toUnixTime(today + " " + startTime, DateTime::TimeDiff::Japan);
        const std::int32_t breakEnd = DateTime::toUnixTime(today + " " + endTime, DateTime::TimeDiff::Japan);
        // An unreadable time is no break at all, not an unlimited one.
        if (breakStart > 0 && breakEnd > 0) {
            // A break across midnight ends on the next day: today it runs
            // from midnight to its end and from its start to midnight.
            const std::int32_t now = ServerTime::getInstance()->getNow();
            // With a break from 23:00 to 01:00, breakStart lies after breakEnd on today's date. At
            // 00:30 the first comparison holds, at 23:30 the second, and at noon neither. An
            // ordinary break, such as 02:00 to 04:00, is one plain range.
            if (breakStart <= breakEnd ? DateTime::checkDate(breakStart, breakEnd)
                                       : now <= breakEnd || breakStart <= now)
                return true;
        }
    }
    // The tally between the battle's end and the reward period.
    return DateTime::checkDate(m_setting->getEndDate(), m_setting->getResultStartDate());
}

// The kinds come from the define data at run time, so they cannot be case labels; this turns them
// into an enum that the getters can switch on. If two defines were equal, the first match would
// win.
GuildBattleData::List GuildBattleData::listOf(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP)
        return List::PrivateGp;
    if (kind == d.DEF_GUILD_BATTLE_REWARD_BATTLE)
        return List::Battle;
    if (kind == d.DEF_GUILD_BATTLE_REWARD_GUILD)
        return List::Guild;
    if (kind == d.DEF_GUILD_BATTLE_REWARD_PRIVATE)
        return List::Private;
    if (kind == d.DEF_GUILD_BATTLE_REWARD_MEDAL)
        return List::Medal;
    return List::None;
}

// The count is the limit for the row numbers of the other getters, and it is 0 for an unknown
// kind.
std::size_t GuildBattleData::getRewardCnt(std::uint8_t kind) const
{
    switch (listOf(kind)) {
    case List::PrivateGp:
        return m_privateGp.size();
    case List::Battle:
        return m_battle.size();
    case List::Guild:
        return m_guild.size();
    case List::Private:
        return m_private.size();
    case List::Medal:
        return m_medal.size();
    case List::None:
        break;
    }
    return 0;
}

std::uint8_t GuildBattleData::getIdData(std::uint8_t kind, std::size_t row) const
{
    switch (listOf(kind)) {
    case List::PrivateGp:
        return idAt(m_privateGp, row);
    case List::Battle:
        return idAt(m_battle, row);
    case List::Guild:
        return idAt(m_guild, row);
    case List::Private:
        return idAt(m_private, row);
    case List::Medal:
        return idAt(m_medal, row);
    case List::None:
        break;
    }
    return 0;
}

// The ids come in the present row order, so the position in the result is the row to pass to the
// getters.
std::vector<std::uint8_t> GuildBattleData::getIdData(std::uint8_t kind) const
{
    switch (listOf(kind)) {
    case List::PrivateGp:
        return idsOf(m_privateGp);
    case List::Battle:
        return idsOf(m_battle);
    case List::Guild:
        return idsOf(m_guild);
    case List::Private:
        return idsOf(m_private);
    case List::Medal:
        return idsOf(m_medal);
    case List::None:
        break;
    }
    return {};
}

RewardModel GuildBattleData::getItemData(std::uint8_t kind, std::size_t row) const
{
    switch (listOf(kind)) {
    case List::PrivateGp:
        return rewardAt(m_privateGp, row);
    case List::Battle:
        return rewardAt(m_battle, row);
    case List::Guild:
        return rewardAt(m_guild, row);
    case List::Private:
        return rewardAt(m_private, row);
    case List::Medal:
        return rewardAt(m_medal, row);
    case List::None:
        break;
    }
    return RewardModel();
}

std::string GuildBattleData::getConditions(std::uint8_t kind, std::size_t row) const
{
    // This one test covers the unchecked indexing in each case below, because getRewardCnt()
    // chooses its list by the same listOf().
    if (row >= getRewardCnt(kind))
        return "";
    switch (listOf(kind)) {
    case List::PrivateGp:
        return std::to_string(m_privateGp[row].need_num) + "GP以上を獲得";
    case List::Battle: {
        // The place within a day's matching group, on 8-bit numbers as the
        // ids are; a group size of 0 puts every guild in one group.
        const std::uint8_t id = m_battle[row].id;
        const std::uint8_t groupSize = DefineUtil::getDefine().DEF_GUILD_BATTLE_MATCHING_GUILD_MAX;
        const std::uint8_t before = static_cast<std::uint8_t>(id - 1);
        // Ids run on from day to day, each day taking one group of places. With a group size of 5,
        // id 7 gives before = 6, 6 % 5 = 1 and place 2. The test for 0 avoids a division by zero,
        // and the place is then the id itself.
        const auto place = static_cast<std::uint8_t>((groupSize == 0 ? before : before % groupSize) + 1);
        return std::to_string(m_battle[row].day) + "日目の順位が" + std::to_string(place) + "位";
    }
    case List::Guild:
        return std::to_string(m_guild[row].rank) + "位以上で獲得";
    case List::Private:
        return std::to_string(m_private[row].rank) + "位以上で獲得";
    case List::Medal:
        return std::to_string(m_medal[row].need_num) + "枚以上を獲得";
    case List::None:
        break;
    }
    return "";
}

// states maps a reward id to its priority, where a smaller number moves the reward up. An unknown
// kind changes nothing.
void GuildBattleData::setPriority(std::uint8_t kind, const std::map<std::uint32_t, std::uint8_t>& states)
{
    switch (listOf(kind)) {
    case List::PrivateGp:
        // Equal priorities fall back on the smallest requirement first; the guild and private
        // lists use the rank, best place first.
        prioritise(m_privateGp, states, [](const PrivateGpRewardData& r) { return r.need_num; });
        break;
    case List::Battle:
        // The id as second key gives back the order of readRewards() among rewards of equal
        // priority.
        prioritise(m_battle, states, [](const BattleRewardData& r) { return r.id; });
        break;
    case List::Guild:
        prioritise(m_guild, states, [](const GuildRewardData& r) { return r.rank; });
        break;
    case List::Private:
        prioritise(m_private, states, [](const PrivateRewardData& r) { return r.rank; });
        break;
    case List::Medal:
        prioritise(m_medal, states, [](const MedalRewardData& r) { return r.need_num; });
        break;
    case List::None:
        break;
    }
}
