#include "reward/data/PresentDataManager.h"

#include "core/ServerResponse.h"

#include "data/FileAsync.h"

#include <string>

bool PresentDataManager::writePresentCnt(std::uint32_t count)
{
    VariantMap map;
    map.emplace("present_cnt", std::to_string(count));
    return FileAsync::getInstance()->writeValueMap(kPresentCntFile, map, true);
}

std::uint32_t PresentDataManager::readPresentCnt()
{
    const VariantMap map = FileAsync::getInstance()->readValueMap(kPresentCntFile, true);
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, "present_cnt", 0));
}
