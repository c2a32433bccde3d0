#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"

namespace {

VariantMap& stored()
{
    static VariantMap map;
    return map;
}

} // namespace

void UserSpecialEventRaidBattleHelpRequestData::writeData(const VariantMap& map)
{
    stored() = map;
}

VariantMap UserSpecialEventRaidBattleHelpRequestData::readData()
{
    return stored();
}
