/*
 * Stores the mission lists and completion rewards of an answer in two database tables and reads
 * them back as models. A write replaces the rows of a table and empties its query cache; a read
 * goes through that cache, unfreezes each row and, for the lists of one kind, sorts by sort id and
 * then by state. The clear count takes a separate path through a value map file and announces
 * itself with an event.
 */
#include "reward/data/MissionData.h"

#include "core/DateTime.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/SqlJson.h"
#include "reward/data/RewardOperation.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

MissionData* MissionData::_instance = nullptr;

namespace {

std::int32_t readInt(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

std::string readText(const VariantMap& map, const char* key)
{
    return ServerResponse::getString(map, key, "");
}

// A reward text that is no JSON would fail the whole write; the row stays,
// with no reward, as a reader takes such a row.
std::string rewardJson(const VariantMap& map)
{
    return sqljson::minify(readText(map, "reward_data_json")).value_or("null");
}

// Text that does not parse and JSON that is no object, such as the null that rewardJson stores,
// both end in a default RewardModel.
RewardModel readReward(const VariantMap& row)
{
    Variant reward;
    if (RapidJsonEx::parseJson(readText(row, "reward_data"), reward) && reward.getMapIf())
        return RewardOperation::getRewardModel(*reward.getMapIf());
    return RewardModel {};
}

} // namespace

MissionData* MissionData::getInstance()
{
    if (!_instance)
        _instance = new MissionData();
    return _instance;
}

void MissionData::delInstance()
{
    delete _instance;
    _instance = nullptr;
}

// An answer without any mission set still empties the mission table, because the delete is queued
// before the map is looked at. The result is that of the mission statements alone; the completion
// rewards are written on the side and do not change it.
bool MissionData::writeMissionData(const VariantMap& map)
{
    m_missionCache.clear();
    Database* database = Database::getInstance();
    if (!database)
        return false;
    const Define define = DefineUtil::getDefine();
    const std::array<std::pair<const char*, std::pair<const char*, std::uint8_t>>, 3> sets { {
        { "daily_mission_data", { "daily_mission_id", define.DEF_MISSION_KIND_DAILY } },
        { "free_mission_data", { "free_mission_id", define.DEF_MISSION_KIND_FREE } },
        { "period_mission_data", { "period_mission_id", define.DEF_MISSION_KIND_PERIOD } },
    } };
    std::vector<Database::BoundStatement> statements;
    statements.push_back({ std::string("delete from ") + kMissionTable, {} });
    // The insert names no columns, so the fourteen values bound below must keep the table's column
    // order; a new column needs both a placeholder here and a value there.
    const std::string insert
        = std::string("insert or replace into ") + kMissionTable + " values (?,?,?,?,?,?,?,?,?,?,?,?,?,json(?))";
    for (const auto& [key, value] : map) {
        if (key == "complete_data") {
            // An absent or empty complete_data leaves the stored completion rewards as they are,
            // while the missions are replaced regardless.
            if (const VariantMap* complete = value.getMapIf(); complete && !complete->empty())
                writeMissionCompleteRewardData(*complete);
            continue;
        }
        const auto set = std::find_if(sets.begin(), sets.end(), [&key](const auto& s) { return key == s.first; });
        const VariantMap* missions = value.getMapIf();
        if (set == sets.end() || !missions)
            continue;
        // The id key differs per set, daily_mission_id for one, but the rows share one table and
        // are told apart by the kind in the first column.
        const auto [idKey, missionKind] = set->second;
        for (const auto& [index, entry] : *missions) {
            const VariantMap* mission = entry.getMapIf();
            const std::int32_t id = mission ? readInt(*mission, idKey) : 0;
            // An entry that is no map has id 0 and is skipped here, which is what allows the
            // dereference of mission below.
            if (missionKind == 0 || id == 0)
                continue;
            const VariantMap& m = *mission;
            statements.push_back({ insert,
                { Variant(static_cast<std::int32_t>(missionKind)), Variant(id), Variant(readInt(m, "kind")),
                    Variant(readInt(m, "detailed_kind")), Variant(readInt(m, "cnt")), Variant(readInt(m, "clear_flg")),
                    Variant(readText(m, "title")), Variant(readInt(m, "num")), Variant(readInt(m, "sort_id")),
                    Variant(readText(m, "make_date")), Variant(readText(m, "update_date")),
                    Variant(readText(m, "start_date")), Variant(readText(m, "end_date")), Variant(rewardJson(m)) } });
        }
    }
    const bool written = database->execQueries(statements);
    // Cleared again after the write, so that the next select reads the new rows and not a result
    // cached before it.
    m_missionCache.clear();
    return written;
}

// Replaces the completion rewards as a whole, skipping entries without a u_id. The result depends
// on the map alone: true when it had any entry.
bool MissionData::writeMissionCompleteRewardData(const VariantMap& map)
{
    m_completeCache.clear();
    Database* database = Database::getInstance();
    std::vector<Database::BoundStatement> statements;
    statements.push_back({ std::string("delete from ") + kCompleteRewardTable, {} });
    const std::string insert = std::string("insert or replace into ") + kCompleteRewardTable + " values (?,?,?,json(?))";
    for (const auto& [key, value] : map) {
        const VariantMap* reward = value.getMapIf();
        const std::int32_t uId = reward ? readInt(*reward, "u_id") : 0;
        if (uId == 0)
            continue;
        statements.push_back({ insert,
            { Variant(uId), Variant(readInt(*reward, "kind")), Variant(readInt(*reward, "detailed_kind")),
                Variant(rewardJson(*reward)) } });
    }
    if (database)
        database->execQueries(statements);
    m_completeCache.clear();
    return !map.empty();
}

std::vector<MissionModel> MissionData::getMissionData(
    const std::string& where, const std::string& order, const std::string& limit)
{
    const std::vector<VariantMap>& rows
        = m_missionCache.select(QueryCache::selectText(kMissionTable, where, order, limit));
    std::vector<MissionModel> list;
    list.reserve(rows.size());
    for (const VariantMap& row : rows)
        list.push_back(unfreezeMissionData(row));
    return list;
}

// The order of the two sorts matters: the state sort keeps the relative order it finds, so within
// a state the missions stay in sort id order. Reversed, the basic sort would mix the states again.
std::vector<MissionModel> MissionData::getKindMissionData(std::uint8_t missionKind)
{
    std::vector<MissionModel> list = getMissionData("mission_kind = " + std::to_string(missionKind), "", "");
    missionDataBasicSort(list);
    MissionDataStateSort(list);
    return list;
}

std::vector<MissionModel> MissionData::getDailyMissionData()
{
    return getKindMissionData(DefineUtil::getDefine().DEF_MISSION_KIND_DAILY);
}

std::vector<MissionModel> MissionData::getFreeMissionData()
{
    return getKindMissionData(DefineUtil::getDefine().DEF_MISSION_KIND_FREE);
}

std::vector<MissionModel> MissionData::getPeriodMissionData()
{
    return getKindMissionData(DefineUtil::getDefine().DEF_MISSION_KIND_PERIOD);
}

bool MissionData::getRecievePossibleFlg(std::uint8_t missionKind)
{
    const std::string where = "mission_kind = " + std::to_string(missionKind)
        + " and clear_flg = " + std::to_string(DefineUtil::getDefine().DEF_MISSION_STATE_CLEAR);
    return !getMissionData(where, "", "").empty();
}

std::vector<CompleteRewardModel> MissionData::getMissionCompleteRewardData(
    const std::string& where, const std::string& order, const std::string& limit)
{
    const std::vector<VariantMap>& rows
        = m_completeCache.select(QueryCache::selectText(kCompleteRewardTable, where, order, limit));
    std::vector<CompleteRewardModel> list;
    list.reserve(rows.size());
    for (const VariantMap& row : rows)
        list.push_back(unfreezeCompleteRewardData(row));
    return list;
}

// With several rows of a kind the first one selected counts, and no order is asked for; without a
// row the reward is a default one.
RewardModel MissionData::firstCompReward(std::int32_t kind)
{
    const std::vector<CompleteRewardModel> rows = getMissionCompleteRewardData("kind = " + std::to_string(kind), "", "");
    return rows.empty() ? RewardModel {} : rows.front().reward;
}

RewardModel MissionData::getDailyMissionCompRewardData()
{
    return firstCompReward(DefineUtil::getDefine().DEF_MISSION_KIND_DAILY);
}

RewardModel MissionData::getPeriodMissionCompRewardData()
{
    return firstCompReward(DefineUtil::getDefine().DEF_MISSION_KIND_PERIOD);
}

std::map<std::uint16_t, RewardModel> MissionData::getFreeMissionCompRewardData()
{
    std::map<std::uint16_t, RewardModel> ladder;
    const std::string where = "kind = " + std::to_string(DefineUtil::getDefine().DEF_MISSION_KIND_FREE);
    // Rows of equal detailed_kind share one key, and the later replaces the earlier. The key keeps
    // sixteen bits, so 65537 would land on 1.
    for (const CompleteRewardModel& row : getMissionCompleteRewardData(where, "", ""))
        ladder[static_cast<std::uint16_t>(row.detailed_kind)] = row.reward;
    return ladder;
}

MissionModel MissionData::unfreezeMissionData(const VariantMap& row)
{
    MissionModel mission;
    mission.mission_id = static_cast<std::uint32_t>(readInt(row, "mission_id"));
    mission.sort_id = static_cast<std::uint32_t>(readInt(row, "sort_id"));
    mission.kind = static_cast<std::uint8_t>(readInt(row, "kind"));
    mission.detailed_kind = readInt(row, "detailed_kind");
    mission.cnt = static_cast<std::uint32_t>(readInt(row, "cnt"));
    mission.clear_flg = static_cast<std::uint8_t>(readInt(row, "clear_flg"));
    mission.num = static_cast<std::uint32_t>(readInt(row, "num"));
    mission.title = readText(row, "title");
    // The cast back to signed undoes the unsigned storage: a num of -1 in the row is printed as -1
    // and not as 4294967295.
    const std::string target = std::to_string(static_cast<std::int32_t>(mission.num));
    // The search goes on behind the inserted digits: in "Win #NUM of #NUM" with num 30, the hit at
    // 4 becomes 30 and the search resumes at 6. A title without the mark stays unchanged.
    for (std::size_t at = mission.title.find("#NUM"); at != std::string::npos;
         at = mission.title.find("#NUM", at + target.size()))
        mission.title.replace(at, 4, target);
    mission.reward = readReward(row);
    mission.start_date = DateTime::toUnixTime(readText(row, "start_date"), DateTime::TimeDiff::Japan);
    mission.end_date = DateTime::toUnixTime(readText(row, "end_date"), DateTime::TimeDiff::Japan);
    return mission;
}

CompleteRewardModel MissionData::unfreezeCompleteRewardData(const VariantMap& row)
{
    CompleteRewardModel reward;
    reward.u_id = static_cast<std::uint32_t>(readInt(row, "u_id"));
    reward.kind = readInt(row, "kind");
    reward.detailed_kind = readInt(row, "detailed_kind");
    reward.reward = readReward(row);
    return reward;
}

bool MissionData::MissionDataMissionIdAsc(const MissionModel& a, const MissionModel& b)
{
    return a.mission_id < b.mission_id;
}

// Equal sort ids fall back to the mission id: the pairs (2,7), (1,9), (2,3) of sort and mission id
// come out as (1,9), (2,3), (2,7).
void MissionData::missionDataBasicSort(std::vector<MissionModel>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const MissionModel& a, const MissionModel& b) {
        return a.sort_id != b.sort_id ? a.sort_id < b.sort_id : MissionDataMissionIdAsc(a, b);
    });
}

// Collects in one pass per state, CLEAR, then NONE, then CLEARED, keeping the order found within
// each: a NONE, b CLEAR, c CLEARED, d CLEAR becomes b, d, a, c. A record in none of these states
// is not carried over.
void MissionData::MissionDataStateSort(std::vector<MissionModel>& list)
{
    const Define define = DefineUtil::getDefine();
    std::vector<MissionModel> sorted;
    sorted.reserve(list.size());
    std::vector<bool> taken(list.size(), false);
    for (const std::uint8_t state :
        { define.DEF_MISSION_STATE_CLEAR, define.DEF_MISSION_STATE_NONE, define.DEF_MISSION_STATE_CLEARED }) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // taken is tested first because a record already moved away must not be pushed again,
            // as would happen if two of the state constants were equal.
            if (!taken[i] && list[i].clear_flg == state) {
                taken[i] = true;
                sorted.push_back(std::move(list[i]));
            }
        }
    }
    list = std::move(sorted);
}

void MissionData::writeMissionClearCnt(std::int32_t count)
{
    VariantMap map;
    // A negative count is stored as 0; the number is kept as text under the key that
    // getMissionClearCnt reads.
    map.emplace("cnt", std::to_string(count < 0 ? 0 : count));
    FileAsync::getInstance()->writeValueMap(kClearCntFile, map, true);
    // The event follows the write, so a listener that calls getMissionClearCnt does so after the
    // new count was handed on.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUpdateEvent);
}

std::int32_t MissionData::getMissionClearCnt()
{
    return ServerResponse::getIVal(FileAsync::getInstance()->readValueMap(kClearCntFile, true), "cnt", 0);
}
