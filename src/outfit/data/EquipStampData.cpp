#include "outfit/data/EquipStampData.h"

#include "data/FileAsync.h"

bool EquipStampData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

VariantMap EquipStampData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}
