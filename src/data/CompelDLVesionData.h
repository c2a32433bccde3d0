#pragma once

// The stored forced-download version: the highest version the server has
// demanded, kept in the value map "CDVDa.plist" under "sysFiles/" (key
// "compel_dl_version", the number as decimal text). It only grows. A fresh
// installation, and a stored text that is no 16-bit version, read 1.
//
// Threads: main thread only.

#include <cstdint>

class CompelDLVesionData final {
public:
    static constexpr const char* kFileName = "CDVDa.plist";
    static constexpr const char* kVersionKey = "compel_dl_version";
    static constexpr std::uint16_t kInitialVersion = 1;

    static std::uint16_t getCompelDLVersion();
    // True without writing when the stored version is already at least the
    // given one; otherwise stores it and answers the store's result.
    static bool setCompelDLVersion(std::uint16_t version);

    // A number that the server sent as a version: true, with the version,
    // when it fits 16 bits. Cutting 70000 to 4464, or -1 to 65535 (which
    // would silence every later demand), would make another version.
    static bool readVersion(std::int64_t value, std::uint16_t& version);

private:
    CompelDLVesionData() = delete;
};
