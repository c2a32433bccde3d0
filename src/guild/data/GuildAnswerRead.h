#pragma once

// Reads shared by the guild records: lists, dates and comments.
//
// The guild answers send their lists as maps keyed by positions (or ids) in
// decimal. The server means the keys to run without gaps; a key may still
// be missing, repeated in another spelling or far beyond the list, so a
// list is never sized or indexed by the keys themselves: its entries are
// taken in the order of their keys, one after another.
//
// Threads: any (no state).

#include "core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GuildKeyedEntry {
    std::uint32_t key { 0 };
    // Into the map the entries were taken from, which must outlive them.
    const VariantMap* map { nullptr };
};

// The entries of the list whose key is a plain decimal number from lowest
// to highest and whose value is a map, ascending by key (entries of equal
// number, "1" and "01", in the map's own order). Everything else is left
// out.
std::vector<GuildKeyedEntry> guildKeyedEntries(const VariantMap& list, std::uint32_t lowest, std::uint32_t highest);

// A whole number of the answer (ServerResponse::getIVal, 0 by default) kept
// in the record's width.
std::uint32_t guildWord(const VariantMap& map, std::string_view key);
std::uint8_t guildByte(const VariantMap& map, std::string_view key);

// A date of the answer in Unix seconds: a text is Japan time, as
// DateTime::toUnixTime reads it ("" and "0..." give 0, an unreadable text
// -1); an integer is taken as Unix seconds already (the teaser answers send
// one); anything else, or no member, 0.
std::int32_t guildDate(const VariantMap& map, std::string_view key);

// A waiting time of seconds: "%d時間%d分" from an hour on, "%d秒" below a
// minute, else "%d分".
std::string guildWaitText(std::int32_t seconds);

// The text (ServerResponse::getString, "" by default) with every "#n" (the
// server's line break) turned into "\n"; under key in the map's form.
std::string guildComment(const Variant& value);
std::string guildComment(const VariantMap& map, std::string_view key);

// A battle's notice texts: title and message pairs under keys, in order;
// in the messages (the odd places) a backslash and "n" are line breaks.
void guildCautionTexts(const VariantMap& map, const char* const* keys, std::string* texts, std::size_t count);

// Stores map whole under the file name of the shared store; true when stored.
bool guildStore(const char* file, const VariantMap& map);

// The three stored answers of a battle's record, each the whole map under
// Data's file name (kBaseBattleFile, kSettingFile, kRewardFile); the
// record derives from it for its static writers. True when stored.
template <typename Data> class GuildBattleStoreWriters {
public:
    static bool writeBaseBattleDataData(const VariantMap& map) { return guildStore(Data::kBaseBattleFile, map); }
    static bool writeSettingData(const VariantMap& map) { return guildStore(Data::kSettingFile, map); }
    static bool writeRewardData(const VariantMap& map) { return guildStore(Data::kRewardFile, map); }
};
