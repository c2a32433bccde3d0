#pragma once

// The avatar's missions and the completion rewards of their sets, in the
// tables "user_mission" and "mission_complete_reward" of the avatar's
// database, which every mission answer replaces; read back as sorted lists
// through one query cache per table (each distinct select runs once until
// its table is written). The singleton lives while the mission screen does.
//
// Beside the tables: the count of cleared missions whose rewards wait, kept
// in the value map "MCCDa.plist" as {"cnt": decimal text}; writing it
// dispatches the custom event "updateModelMissionData" on the engine's
// dispatcher, which the footer's badge follows.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "data/QueryCache.h"
#include "reward/data/MissionModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MissionData final {
public:
    static constexpr const char* kClearCntFile = "MCCDa.plist";
    static constexpr const char* kUpdateEvent = "updateModelMissionData";
    static constexpr const char* kMissionTable = "user_mission";
    static constexpr const char* kCompleteRewardTable = "mission_complete_reward";

    static MissionData* getInstance();
    static void delInstance();

    // Replaces the missions by the "user_mission" map of an answer, in one
    // transaction; its "complete_data", when it has entries, replaces the
    // completion rewards (an answer without it keeps them). A mission
    // without an id, or of a kind whose constant reads 0, is left out.
    bool writeMissionData(const VariantMap& map);
    // True when the map had entries.
    bool writeMissionCompleteRewardData(const VariantMap& map);

    // The clauses are the program's own texts, each left out when empty.
    std::vector<MissionModel> getMissionData(const std::string& where, const std::string& order, const std::string& limit);
    std::vector<MissionModel> getDailyMissionData();
    std::vector<MissionModel> getFreeMissionData();
    std::vector<MissionModel> getPeriodMissionData();
    // True when a mission of the kind waits for its reward to be received.
    bool getRecievePossibleFlg(std::uint8_t missionKind);

    std::vector<CompleteRewardModel> getMissionCompleteRewardData(
        const std::string& where, const std::string& order, const std::string& limit);
    // The first completion reward of the kind; no reward when there is none.
    RewardModel getDailyMissionCompRewardData();
    RewardModel getPeriodMissionCompRewardData();
    // The free set's rewards by threshold, ascending; a later row of the
    // same threshold replaces the earlier.
    std::map<std::uint16_t, RewardModel> getFreeMissionCompRewardData();

    static MissionModel unfreezeMissionData(const VariantMap& row);
    static CompleteRewardModel unfreezeCompleteRewardData(const VariantMap& row);

    // By sort id, then by mission id, both ascending.
    static void missionDataBasicSort(std::vector<MissionModel>& list);
    // Missions whose reward waits first, then those in progress, then those
    // received, each part in its order; a mission in no such state goes.
    static void MissionDataStateSort(std::vector<MissionModel>& list);
    static bool MissionDataMissionIdAsc(const MissionModel& a, const MissionModel& b);

    // Stores the count (a negative one as 0), then dispatches the event.
    static void writeMissionClearCnt(std::int32_t count);
    // The stored count; 0 when nothing is stored.
    static std::int32_t getMissionClearCnt();

    // The selects that went to the database (a test's view of the caches).
    int getQueryRuns() const { return m_missionCache.getRuns() + m_completeCache.getRuns(); }

private:
    MissionData() = default;
    std::vector<MissionModel> getKindMissionData(std::uint8_t missionKind);
    RewardModel firstCompReward(std::int32_t kind);

    static MissionData* _instance;
    QueryCache m_missionCache;
    QueryCache m_completeCache;
};
