#pragma once

// The transfer's miss record ("MMDa.plist" under "sysFiles/"): the number of
// consecutive wrong transfer entries and the server time of the miss that
// reached the maximum, both kept as decimal texts. The device only counts;
// the lock is the server's answer.
//
// Threads: main thread only.

#include <cstdint>
#include <utility>

class MigrationData final {
public:
    static constexpr const char* kFileName = "MMDa.plist";

    // (count, time); both 0 when the record or a key is missing.
    static std::pair<std::uint8_t, long> getMigrationMissData();
    static bool setMigrationMissData(std::uint8_t count, long time);
    static bool dropMigrationMissData();

private:
    MigrationData() = delete;
};
