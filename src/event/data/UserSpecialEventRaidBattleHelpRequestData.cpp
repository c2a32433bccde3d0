#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"

#include "data/FileAsync.h"

UserSpecialEventRaidBattleHelpRequestData* UserSpecialEventRaidBattleHelpRequestData::create()
{
    auto* data = new UserSpecialEventRaidBattleHelpRequestData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool UserSpecialEventRaidBattleHelpRequestData::init()
{
    m_request = UserSpecialEventRaidHelpRequestDataBase::create(readData());
    return m_request != nullptr;
}

bool UserSpecialEventRaidBattleHelpRequestData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap UserSpecialEventRaidBattleHelpRequestData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}
