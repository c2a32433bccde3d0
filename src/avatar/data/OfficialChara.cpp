/*
 * Keeps the character list as one stored map and searches it anew at each look-up. Nothing is
 * cached between calls, so a look-up reads whatever the store answers at that moment, at the cost
 * of a read each time.
 */
#include "avatar/data/OfficialChara.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

VariantMap OfficialChara::readOfficialCharaData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

bool OfficialChara::writeOfficialCharaData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

OffcialCharaData OfficialChara::getOfficialCharaData(std::uint8_t charaId)
{
    OffcialCharaData data;
    const VariantMap list = readOfficialCharaData();
    for (const auto& [key, value] : list) {
        const VariantMap* entry = value.getMapIf();
        if (entry == nullptr)
            continue; // a broken entry names no character
        // The list's ids are 8-bit: 257 is character 1.
        const auto id = static_cast<std::uint8_t>(ServerResponse::getIVal(*entry, "chara_id", 0));
        // An entry without "chara_id" reads as 0, so it matches a look-up of character 0.
        if (id != charaId)
            continue;
        // The record is filled only on a match; for a nonzero charaId, a returned id of 0
        // therefore means that nothing was found.
        data.charaId = id;
        data.imgId = ServerResponse::getIVal(*entry, "img_id", 0);
        data.voiceId = ServerResponse::getIVal(*entry, "voice_id", 0);
        data.name = ServerResponse::getString(*entry, "name", "");
        data.readName = ServerResponse::getString(*entry, "read_name", "");
        data.callName = ServerResponse::getString(*entry, "call_name", "");
        break;
    }
    return data;
}
