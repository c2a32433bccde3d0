/*
 * Moves whole stored maps in and out by name, and turns one stored letter entry into the fields
 * that the inbox and the send history share.
 */
#include "letter/data/LetterStores.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "letter/data/LetterAdvScript.h"

#include <charconv>

namespace letterstore {

bool write(const char* name, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(name, map, false);
}

VariantMap read(const char* name)
{
    return FileAsync::getInstance()->readValueMap(name, false);
}

std::optional<std::int64_t> keyValue(const std::string& key)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The number must fill the whole key: "12" gives 12, while "12a" stops at the "a" and is
    // refused. An empty key or one beyond 64 bits fails with an error.
    if (error != std::errc() || end != key.data() + key.size())
        return std::nullopt;
    return value;
}

LetterPlayData readPlayData(const VariantMap& entry)
{
    LetterPlayData play;
    play.title = ServerResponse::getString(entry, "title", std::string());
    // Restored here because both letter stores then search this content for a figure's appearance.
    play.content = LetterAdvScript::restoreStoredForm(ServerResponse::getString(entry, "content", std::string()));
    play.itemId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "item_id", 0));
    play.makeDate = DateTime::toUnixTime(
        ServerResponse::getString(entry, "make_date", std::string()), DateTime::TimeDiff::Japan);
    return play;
}

} // namespace letterstore
