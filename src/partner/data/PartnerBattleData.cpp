/*
 * Builds a model of the current partner battle from three stored maps, and keeps the ranked pairs
 * and the quest rule rates beside it. PartnerBattleData::create() runs init(), which reads the
 * total PP and posts it, then adds the setting and notices as child nodes, then fills the two
 * reward lists. Later writes to the stores show only in a model created afterwards. The reward
 * methods choose a list by kind and address it by row, so a row number holds only until
 * setPriority or one of the sorts reorders that list. The ranking and rule classes are filled from
 * maps through setAllData, which drops what they held before.
 */
#include "partner/data/PartnerBattleData.h"

#include "partner/data/PartnerMainData.h"

#include "guild/data/GuildAnswerRead.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"

#include <algorithm>

namespace {

// The server numbers each reward table from 1; ids are 8-bit.
constexpr std::uint32_t kFirstId = 1;
constexpr std::uint32_t kLastId = 255;

// The table's entries in id order, one after another: a missing, stray or
// huge key leaves neither a gap nor a place outside the list.
template <typename Record> std::vector<Record> readTable(const VariantMap& tables, const char* key)
{
    std::vector<Record> list;
    const VariantMap table = ServerResponse::getMap(tables, key);
    for (const GuildKeyedEntry& entry : guildKeyedEntries(table, kFirstId, kLastId)) {
        Record record;
        // The bound kLastId makes this cast lossless. With a wider range, key 257 would become id
        // 1 and take the priority meant for the real id 1.
        record.id = static_cast<std::uint8_t>(entry.key);
        record.reward = RewardOperation::getRewardModel(ServerResponse::getMap(*entry.map, "reward"));
        // Decided at compile time by the fields the record type has, so one body reads both
        // tables: need_num for PP rewards, rank for ranking rewards. Renaming either field in its
        // struct would still compile, but the value would no longer be read and would stay 0.
        if constexpr (requires { record.need_num; })
            record.need_num = guildWord(*entry.map, "need_num");
        if constexpr (requires { record.rank; })
            record.rank = guildWord(*entry.map, "rank");
        list.push_back(std::move(record));
    }
    return list;
}

// Lower priority comes first, and key decides between equal priorities. Records of priority and
// key 1/100, 0/500 and 0/300 end as 0/300, 0/500, 1/100. Records equal in both keep their earlier
// order.
template <typename Record, typename Key> void sortByPriority(std::vector<Record>& list, Key key)
{
    std::stable_sort(list.begin(), list.end(), [&](const Record& a, const Record& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return key(a) < key(b);
    });
}

std::uint32_t needOf(const PartnerBattleData::PpRewardData& record) { return record.need_num; }
std::uint32_t rankOf(const PartnerBattleData::RankingRewardData& record) { return record.rank; }

// A record whose id is not in the map keeps the priority it had, which is 0 after loading, so it
// sorts ahead of records given a higher number. Ids without a record are ignored.
template <typename Record> void prioritise(std::vector<Record>& list, const std::map<std::uint32_t, std::uint8_t>& priorities)
{
    for (Record& record : list) {
        if (const auto found = priorities.find(record.id); found != priorities.end())
            record.priority = found->second;
    }
}


// Reads one half of a ranked pair; setAllData calls it for both the requesting and the invited
// player, so the two maps share one layout.
BasePartnerBattleData::PartnerUserData rankedMember(const VariantMap& map)
{
    BasePartnerBattleData::PartnerUserData member;
    member.own_id = guildWord(map, "own_id");
    member.avatar_id = guildWord(map, "avatar_id");
    member.name = ServerResponse::getString(map, "name", "");
    member.appearance = AvatarAppearance::setData(ServerResponse::getMap(map, "avatar_appear_data"));
    return member;
}

} // namespace

PartnerBattleSettingData* PartnerBattleSettingData::create(const VariantMap& map)
{
    auto* setting = new PartnerBattleSettingData();
    // init runs while the arguments are evaluated, so the helper receives the filled object
    // together with whether that succeeded. The other create methods here follow the same pattern.
    return engine::autoreleaseIfInitialised(setting, setting->init(map));
}

bool PartnerBattleSettingData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_number = ServerResponse::getIVal(map, "number", 0);
    m_start = guildDate(map, "start_date");
    m_end = guildDate(map, "end_date");
    m_resultStart = guildDate(map, "result_start_date");
    m_resultEnd = guildDate(map, "result_end_date");
    return true;
}

PartnerBattleCautionData* PartnerBattleCautionData::create(const VariantMap& map)
{
    auto* caution = new PartnerBattleCautionData();
    return engine::autoreleaseIfInitialised(caution, caution->init(map));
}

bool PartnerBattleCautionData::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // The order is fixed by the getters in the header, which read m_texts by number: index 0 is
    // the top title, 9 the ranking reward message. A key inserted in the middle would shift every
    // text after it.
    static constexpr const char* kKeys[kTexts] = { "top_title", "top_msg", "ranking_private_title",
        "ranking_private_msg", "ranking_top_title", "ranking_top_msg", "reward_pp_title", "reward_pp_msg",
        "reward_ranking_title", "reward_ranking_msg" };
    guildCautionTexts(map, kKeys, m_texts, kTexts);
    return true;
}

PartnerBattleData* PartnerBattleData::create()
{
    auto* data = new PartnerBattleData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

std::uint32_t PartnerBattleData::readTotalPp()
{
    return guildWord(FileAsync::getInstance()->readValueMap(kBaseBattleFile, true), "total_pp");
}

bool PartnerBattleData::init()
{
    if (!engine::Node::init())
        return false;
    FileAsync* store = FileAsync::getInstance();
    m_totalPp = readTotalPp();
    // The event carries a pointer into this model, so a listener should copy the number and not
    // keep the pointer. At this point the setting, notices and reward lists are still empty.
    kUpdateEvent.post(&m_totalPp);

    const VariantMap setting = store->readValueMap(kSettingFile, true);
    // An empty map makes no node, so m_setting stays null and the period checks below answer false
    // instead of testing dates of 0.
    if (const VariantMap settingData = ServerResponse::getMap(setting, "setting_data"); !settingData.empty()) {
        m_setting = PartnerBattleSettingData::create(settingData);
        if (m_setting)
            addChild(m_setting);
    }
    // The notices come from the same stored map as the setting, but either can be present without
    // the other.
    if (const VariantMap cautionData = ServerResponse::getMap(setting, "caution_data"); !cautionData.empty()) {
        m_caution = PartnerBattleCautionData::create(cautionData);
        if (m_caution)
            addChild(m_caution);
    }
    const VariantMap rewards = store->readValueMap(kRewardFile, true);
    // Both lists start in id order; priorities are not stored with the tables and stay 0 until
    // setPriority is called.
    m_pp = readTable<PpRewardData>(rewards, "pp_reward_data");
    m_ranking = readTable<RankingRewardData>(rewards, "ranking_reward_data");
    return true;
}

bool PartnerBattleData::isStartBattle() const
{
    return m_setting && DateTime::checkDate(m_setting->getStartDate(), m_setting->getEndDate());
}

// Covers the gap between the battle and its results. With an end date of 2000 and a result start
// of 3000, a time of 2500 falls here, and in neither the battle nor the result period.
bool PartnerBattleData::isIntervalBattle() const
{
    return m_setting && DateTime::checkDate(m_setting->getEndDate(), m_setting->getResultStartDate());
}

bool PartnerBattleData::isResultBattle() const
{
    return m_setting && DateTime::checkDate(m_setting->getResultStartDate(), m_setting->getResultEndDate());
}

std::size_t PartnerBattleData::getRewardCnt(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_PP)
        return m_pp.size();
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_RANKING)
        return m_ranking.size();
    return 0;
}

std::uint8_t PartnerBattleData::getIdData(std::uint8_t kind, std::size_t row) const
{
    const std::vector<std::uint8_t> ids = getIdData(kind);
    // Table ids start at 1, so 0 can only mean that the row or the kind does not exist.
    return row < ids.size() ? ids[row] : 0;
}

std::vector<std::uint8_t> PartnerBattleData::getIdData(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    // The ids follow the list's current order, so after setPriority they are no longer ascending
    // by id as they were on loading.
    std::vector<std::uint8_t> ids;
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_PP) {
        for (const PpRewardData& record : m_pp)
            ids.push_back(record.id);
    } else if (kind == d.DEF_PARTNER_BATTLE_REWARD_RANKING) {
        for (const RankingRewardData& record : m_ranking)
            ids.push_back(record.id);
    }
    return ids;
}

RewardModel PartnerBattleData::getItemData(std::uint8_t kind, std::size_t row) const
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_PP && row < m_pp.size())
        return m_pp[row].reward;
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_RANKING && row < m_ranking.size())
        return m_ranking[row].reward;
    return RewardModel();
}

// Builds the text shown for a reward's condition: a need_num of 5000 gives "5000PP以上を獲得", a rank
// of 10 gives "10位以上で獲得".
std::string PartnerBattleData::getConditions(std::uint8_t kind, std::size_t row) const
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_PP && row < m_pp.size())
        return std::to_string(m_pp[row].need_num) + "PP以上を獲得";
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_RANKING && row < m_ranking.size())
        return std::to_string(m_ranking[row].rank) + "位以上で獲得";
    return "";
}

// The priorities must be in the records before the sort reads them. Only the list of the given
// kind changes, and rows a caller looked up in it earlier may now name other rewards.
void PartnerBattleData::setPriority(std::uint8_t kind, const std::map<std::uint32_t, std::uint8_t>& priorities)
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_PARTNER_BATTLE_REWARD_PP) {
        prioritise(m_pp, priorities);
        ppMainSort();
    } else if (kind == d.DEF_PARTNER_BATTLE_REWARD_RANKING) {
        prioritise(m_ranking, priorities);
        rankingMainSort();
    }
}

void PartnerBattleData::ppMainSort() { sortByPriority(m_pp, needOf); }

void PartnerBattleData::rankingMainSort() { sortByPriority(m_ranking, rankOf); }

void BasePartnerBattleData::setAllData(const VariantMap& map)
{
    // Cleared first, so an empty map leaves an empty ranking and not the previous one.
    m_list.clear();
    for (const GuildKeyedEntry& entry : guildKeyedEntries(map, 0, UINT32_MAX)) {
        Data record;
        record.id = entry.key;
        record.request_user = rankedMember(ServerResponse::getMap(*entry.map, "request_user"));
        record.invite_user = rankedMember(ServerResponse::getMap(*entry.map, "invite_user"));
        record.partner_id = guildWord(*entry.map, "partner_id");
        record.tag_name = ServerResponse::getString(*entry.map, "tag_name", "");
        record.total_pp = guildWord(*entry.map, "total_pp");
        record.rank = guildWord(*entry.map, "rank");
        m_list.push_back(std::move(record));
    }
    // The order comes from the record id and not from rank or total PP: ids 12, 3 and 7 end as 3,
    // 7, 12.
    std::stable_sort(m_list.begin(), m_list.end(), idSortDesc);
}

std::size_t BasePartnerBattleData::getMyRankingIndex() const
{
    // The own pair is found by partner id, so PartnerMainData has to be filled before this is
    // asked. The result is a row of the list as it is ordered now.
    const std::uint32_t own = PartnerMainData::getInstance()->getData().partner_id;
    for (std::size_t at = 0; at < m_list.size(); ++at) {
        if (m_list[at].partner_id == own)
            return at;
    }
    return 0;
}

void PartnerBattleRuleData::setAllData(const VariantMap& map)
{
    m_rates.clear();
    // The range up to 255 lets each key fit the 8-bit id without being cut.
    for (const GuildKeyedEntry& entry : guildKeyedEntries(map, 0, 255))
        m_rates[static_cast<std::uint8_t>(entry.key)] = setData(*entry.map);
}

std::uint16_t PartnerBattleRuleData::setData(const VariantMap& entry)
{
    return static_cast<std::uint16_t>(guildWord(entry, "rate"));
}

// Draws from the shared generator; the overload takes one from the caller, so a seeded generator
// can give a repeatable choice.
std::uint8_t PartnerBattleRuleData::getQuestRule() const { return getQuestRule(engine::Random::shared()); }

std::uint8_t PartnerBattleRuleData::getQuestRule(engine::Random& random) const
{
    const std::uint32_t draw = static_cast<std::uint32_t>(random.uniformInt(0, 999));
    // A wide sum: hostile rates cannot wrap it back below the draw.
    std::uint32_t sum = 0;
    // The map runs in ascending id order. With rates 300 for id 1 and 500 for id 2, draws 0 to 299
    // give 1, 300 to 799 give 2, and 800 to 999 find no rule. A rate of 0 adds nothing to the sum,
    // so its id is never chosen.
    for (const auto& [id, rate] : m_rates) {
        sum += rate;
        if (sum >= draw + 1)
            return id;
    }
    return 0;
}
