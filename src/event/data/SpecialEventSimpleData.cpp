#include "event/data/SpecialEventSimpleData.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"

namespace {

std::int32_t readDate(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime(ServerResponse::getString(map, key, ""), DateTime::TimeDiff::Japan);
}

} // namespace

bool SpecialEventSimpleData::writeValueMap(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap SpecialEventSimpleData::readValueMap() { return FileAsync::getInstance()->readValueMap(kFile, true); }

bool SpecialEventSimpleData::checkSpecialEventHolding()
{
    const VariantMap stored = readValueMap();
    if (stored.empty())
        return false;
    const VariantMap event = ServerResponse::getMap(stored, "event_data");
    const std::int32_t start = readDate(event, "start_date");
    return DateTime::checkDate(start, readDate(event, "end_date"))
        || DateTime::checkDate(start, readDate(event, "trade_end_date"));
}
