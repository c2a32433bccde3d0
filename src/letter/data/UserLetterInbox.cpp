/*
 * Decodes the stored inbox into a list of letters and counts the protected ones among those
 * loaded. The unread count takes a separate path through its own binary file, so writing the inbox
 * map does not change it.
 */
#include "letter/data/UserLetterInbox.h"

#include "core/File.h"
#include "core/ServerResponse.h"
#include "letter/data/LetterAdvScript.h"
#include "letter/data/LetterStores.h"

#include <algorithm>
#include <map>

bool UserLetterInbox::writeLetterInboxUnreadCnt(std::int32_t count)
{
    return File::writeBinary(kUnreadCntFile, &count, sizeof count, 1, "wb");
}

std::int32_t UserLetterInbox::getLetterInboxUnreadCnt()
{
    std::int32_t count = 0;
    // A failed read returns a plain 0, whatever the call may have left in the variable.
    if (!File::readBinary(kUnreadCntFile, &count, sizeof count, 1, "rb"))
        return 0;
    return count;
}

std::vector<LetterInboxData> UserLetterInbox::getData(const VariantMap& map)
{
    // Keying by id both sorts the letters and lets a later entry replace an earlier one with the
    // same id.
    std::map<std::uint32_t, LetterInboxData> byId;
    for (const auto& [key, value] : map) {
        const VariantMap* entry = value.isMap() ? &value.getMap() : nullptr;
        if (!entry)
            continue;
        LetterInboxData letter;
        letter.playData = letterstore::readPlayData(*entry);
        letter.playData.uId = static_cast<std::uint32_t>(ServerResponse::getIVal(*entry, "u_id", 0));
        letter.sendAvatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(*entry, "send_avatar_id", 0));
        letter.protectFlg = ServerResponse::getIVal(*entry, "protect_flg", 0) != 0;
        letter.readFlg = ServerResponse::getIVal(*entry, "read_flg", 0) != 0;
        // Needs the content that readPlayData has filled in. The sender's figure is "ch1"; the
        // send history reads "ch2" for the addressee.
        letter.sendAppearance = LetterAdvScript::readFigureAppearance(letter.playData.content, "ch1");
        byId[letter.playData.uId] = std::move(letter);
    }
    std::vector<LetterInboxData> list;
    list.reserve(byId.size());
    for (auto& [id, letter] : byId)
        list.push_back(std::move(letter));
    return list;
}

// Works on the loaded list, so a protection changed in the stored map shows only in a store
// created afterwards.
std::uint32_t UserLetterInbox::getProtectCnt() const
{
    return static_cast<std::uint32_t>(
        std::count_if(m_list.begin(), m_list.end(), [](const LetterInboxData& letter) { return letter.protectFlg; }));
}
