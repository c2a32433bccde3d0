/*
 * Decodes the stored send history into a list ordered by entry key, each letter with its addressee
 * and the look of the addressee's figure.
 */
#include "letter/data/UserLetterSendHistory.h"

#include "core/ServerResponse.h"
#include "letter/data/LetterAdvScript.h"
#include "letter/data/LetterStores.h"

#include <map>

std::vector<LetterSendHistoryData> UserLetterSendHistory::getData(const VariantMap& map)
{
    // Keyed by number, not by text: "9" comes before "10", which string order would reverse.
    std::map<std::int64_t, LetterSendHistoryData> byKey;
    for (const auto& [key, value] : map) {
        const std::optional<std::int64_t> order = letterstore::keyValue(key);
        if (!order || !value.isMap())
            continue;
        const VariantMap& entry = value.getMap();
        LetterSendHistoryData letter;
        letter.playData = letterstore::readPlayData(entry);
        letter.recieveAvatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "recieve_avatar_id", 0));
        letter.recieveAppearance = LetterAdvScript::readFigureAppearance(letter.playData.content, "ch2");
        // Keys of equal value, such as "7" and "07", meet here, and the one visited last stays.
        byKey[*order] = std::move(letter);
    }
    std::vector<LetterSendHistoryData> list;
    list.reserve(byKey.size());
    for (auto& [order, letter] : byKey)
        list.push_back(std::move(letter));
    return list;
}
