#pragma once

// The game's own characters (NPC figures of the shop, equipment, friend and
// login-bonus screens and of story scripts): the master list the login
// download sends as "official_chara_data", kept as "OCDa.plist", and the
// look-up of one character in it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>

// One character of the list (the name is spelled so by its callers).
struct OffcialCharaData {
    std::uint8_t charaId { 0 };
    std::int32_t imgId { 0 };
    std::int32_t voiceId { 0 };
    std::string name;
    std::string readName;
    std::string callName;
};

class OfficialChara final {
public:
    static constexpr const char* kFileName = "OCDa.plist";

    // The stored list; empty when it was never written.
    static VariantMap readOfficialCharaData();
    // Stores a copy of the list; the store's success flag.
    static bool writeOfficialCharaData(const VariantMap& map);
    // The first entry whose "chara_id", cut to 8 bits, is charaId; a record
    // of zeros and empty texts when none is.
    static OffcialCharaData getOfficialCharaData(std::uint8_t charaId);

private:
    OfficialChara() = delete;
};
