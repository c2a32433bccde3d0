#pragma once

// The present box. Built so far: the number of presents waiting, kept in the
// value map "PCDa.plist" as {"present_cnt": decimal text}, which the common
// update of every answer refreshes and the footer's badge reads.
//
// Threads: main thread only.

#include <cstdint>

class PresentDataManager final {
public:
    static constexpr const char* kPresentCntFile = "PCDa.plist";

    // True when the store took the map.
    static bool writePresentCnt(std::uint32_t count);
    // The stored count; 0 when nothing is stored.
    static std::uint32_t readPresentCnt();

private:
    PresentDataManager() = delete;
};
