#include "reward/data/MissionData.h"

#include "core/ServerResponse.h"

#include "data/FileAsync.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <string>

void MissionData::writeMissionClearCnt(std::int32_t count)
{
    VariantMap map;
    map.emplace("cnt", std::to_string(count < 0 ? 0 : count));
    FileAsync::getInstance()->writeValueMap(kClearCntFile, map, true);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUpdateEvent);
}

std::int32_t MissionData::getMissionClearCnt()
{
    return ServerResponse::getIVal(FileAsync::getInstance()->readValueMap(kClearCntFile, true), "cnt", 0);
}
