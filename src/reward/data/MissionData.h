#pragma once

// Missions. Built so far: the count of cleared missions whose rewards wait,
// kept in the value map "MCCDa.plist" as {"cnt": decimal text}; writing it
// dispatches the custom event "updateModelMissionData" on the engine's
// dispatcher, which the footer's badge follows.
//
// Threads: main thread only.

#include <cstdint>

class MissionData final {
public:
    static constexpr const char* kClearCntFile = "MCCDa.plist";
    static constexpr const char* kUpdateEvent = "updateModelMissionData";

    // Stores the count (a negative one as 0), then dispatches the event.
    static void writeMissionClearCnt(std::int32_t count);
    // The stored count; 0 when nothing is stored.
    static std::int32_t getMissionClearCnt();

private:
    MissionData() = delete;
};
