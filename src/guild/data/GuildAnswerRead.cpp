/*
 * Turns the loosely typed maps of a guild answer into sorted entries, fixed-width numbers, dates
 * and display texts, and passes whole maps on to the file store. The functions keep no state of
 * their own; missing members come out as 0 or an empty text, so callers need no checks for
 * absence.
 */
#include "guild/data/GuildAnswerRead.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/FileAsync.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

bool readKey(std::string_view text, std::uint32_t& key)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, key);
    // The whole text must be digits: "12a" stops early, "-1" does not parse and 4294967296 is out
    // of range. "007" passes as 7.
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

std::vector<GuildKeyedEntry> guildKeyedEntries(const VariantMap& list, std::uint32_t lowest, std::uint32_t highest)
{
    std::vector<GuildKeyedEntry> entries;
    for (const auto& [name, value] : list) {
        std::uint32_t key = 0;
        const VariantMap* map = value.getMapIf();
        if (map != nullptr && readKey(name, key) && key >= lowest && key <= highest)
            entries.push_back({ key, map });
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const GuildKeyedEntry& a, const GuildKeyedEntry& b) { return a.key < b.key; });
    return entries;
}

std::uint32_t guildWord(const VariantMap& map, std::string_view key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

std::uint8_t guildByte(const VariantMap& map, std::string_view key)
{
    // Only the low 8 bits survive: 300 becomes 44.
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

std::int32_t guildDate(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return 0;
    const Variant& value = found->second;
    if (value.isString())
        return DateTime::toUnixTime(value.getString(), DateTime::TimeDiff::Japan);
    return ServerResponse::getIVal(value, 0);
}

std::string guildComment(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::string() : guildComment(found->second);
}

std::string guildComment(const Variant& value)
{
    std::string text = ServerResponse::getString(value, "");
    // The search resumes just after the inserted line break, so each pass moves forward and the
    // loop ends.
    for (std::size_t at = text.find("#n"); at != std::string::npos; at = text.find("#n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::string guildWaitText(std::int32_t seconds)
{
    // 3660 gives 1 hour and 1 minute, 3599 gives 59 minutes and 59 stays in seconds; leftover
    // seconds are dropped.
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + "時間" + std::to_string(seconds % 3600 / 60) + "分";
    if (seconds < 60)
        return std::to_string(seconds) + "秒";
    return std::to_string(seconds / 60) + "分";
}

void guildCautionTexts(const VariantMap& map, const char* const* keys, std::string* texts, std::size_t count)
{
    // keys and texts must both have room for count elements.
    for (std::size_t at = 0; at < count; ++at) {
        std::string text = ServerResponse::getString(map, keys[at], "");
        // Messages sit at the odd places; titles stay as they came.
        if (at % 2 == 1)
            text = Str::withLineBreaks(text);
        texts[at] = std::move(text);
    }
}

bool guildStore(const char* file, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(file, map, true);
}
