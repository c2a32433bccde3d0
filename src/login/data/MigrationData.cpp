/*
 * Keeps the miss count and time in one small file, read, written and dropped under the same name
 * and flag.
 */
#include "login/data/MigrationData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <string>

std::pair<std::uint8_t, long> MigrationData::getMigrationMissData()
{
    const VariantMap map = FileAsync::getInstance()->readValueMap(kFileName, true);
    const std::int32_t count = ServerResponse::getIVal(map, "miss_cnt", 0);
    // Out-of-range values fall back to 0 separately: a stored count of 300 gives 0 and leaves a
    // valid time as it is.
    const std::int32_t time = ServerResponse::getIVal(map, "miss_time", 0);
    // A count the device never writes (below 0, beyond a byte) reads as none.
    return { count >= 0 && count <= 255 ? static_cast<std::uint8_t>(count) : 0, time > 0 ? time : 0 };
}

bool MigrationData::setMigrationMissData(std::uint8_t count, long time)
{
    VariantMap map;
    // to_string promotes the byte to int, so 3 is stored as the text "3" and not as a character.
    map.emplace("miss_cnt", std::to_string(count));
    map.emplace("miss_time", std::to_string(time));
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool MigrationData::dropMigrationMissData()
{
    return FileAsync::getInstance()->dropFile(kFileName, true);
}
