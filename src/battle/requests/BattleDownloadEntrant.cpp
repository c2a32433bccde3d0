/*
 * Posts a room's name to the server and gives the scene the room's avatar ids in the numeric order
 * of the answer's keys. The answer lambda collects each usable id with a sort key, sorts, and only
 * then calls the finished hook; an error code goes straight to the error hook.
 */
#include "battle/requests/BattleDownloadEntrant.h"

#include "battle/requests/BattleRequestPost.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// The answer's map keys are the entry positions; a key that is no number
// goes after the numbered ones.
std::uint64_t keyOrder(const std::string& key)
{
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key has to parse: "2" gives 2, while "2a", an empty key and a number past 32 bits
    // give 2^32, one above the largest parsed value.
    if (error != std::errc() || end != key.data() + key.size())
        return std::uint64_t { 1 } << 32;
    return number;
}

} // namespace

void BattleDownloadEntrant::startBattleDownloadEntrant(const std::string& roomName)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["room_name"] = roomName;
    BattleRequestPost::post(kPath, params, m_alive,
        [this](const VariantMap& answer) {
            std::vector<std::pair<std::pair<std::uint64_t, std::string>, std::uint32_t>> entries;
            for (const auto& [key, value] : ServerResponse::getMap(answer, "entrant")) {
                const auto avatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0));
                if (avatarId != 0)
                    entries.push_back({ { keyOrder(key), key }, avatarId });
            }
            // Pairs compare by number first, so "10" comes after "9"; the key text then orders
            // equal numbers such as "01" and "1".
            std::sort(entries.begin(), entries.end());
            std::vector<std::uint32_t> avatarIds;
            for (const auto& entry : entries)
                avatarIds.push_back(entry.second);
            onFinishedBattleDownloadEntrant(avatarIds);
        },
        [this](std::int16_t code) { onErrorBattleDownloadEntrant(code); });
}
