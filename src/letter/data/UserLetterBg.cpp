/*
 * Decodes the stored background map into a sorted list, and keeps the unlock list as a second
 * stored map with its own write, read and drop.
 */
#include "letter/data/UserLetterBg.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "letter/data/LetterStores.h"

#include <algorithm>
#include <map>

bool UserLetterBg::writeUnlockData(const VariantMap& map)
{
    return letterstore::write(kUnlockFile, map);
}

VariantMap UserLetterBg::readUnlockData()
{
    return letterstore::read(kUnlockFile);
}

bool UserLetterBg::deleteUnlockData()
{
    return FileAsync::getInstance()->dropFile(kUnlockFile, false);
}

std::vector<LetterBgData> UserLetterBg::getData(const VariantMap& map)
{
    std::map<std::uint32_t, LetterBgData> byBackground;
    for (const auto& [key, value] : map) {
        if (!value.isMap())
            continue;
        const VariantMap& entry = value.getMap();
        LetterBgData background;
        background.name = ServerResponse::getString(entry, "name", std::string());
        background.imgId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "img_id", 0));
        background.sortId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "sort_id", 0));
        // Entries with the same "adv_bg_id" overwrite one another, so the last one visited stays;
        // those without the id share the default 0.
        byBackground[static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "adv_bg_id", 0))] = background;
    }
    std::vector<LetterBgData> list;
    list.reserve(byBackground.size());
    for (const auto& [id, background] : byBackground)
        list.push_back(background);
    // The list arrives in ascending "adv_bg_id", and the stable sort keeps that order among equal
    // sort ids: 3 and 7 stay 3, 7.
    std::stable_sort(list.begin(), list.end(), LetterBgDataDesc());
    return list;
}
