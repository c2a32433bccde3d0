/*
 * Keeps the power-up rate as text in a one-entry map and reads it back as a float.
 */
#include "equip/data/EquipmentPowerupRate.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <cstdio>

bool EquipmentPowerupRate::writeData(float rate)
{
    // The longest finite float in "%f" form takes 47 characters with its sign, so 64 hold it and
    // the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(rate));
    return FileAsync::getInstance()->writeValueMap(kFile, VariantMap { { "powerup_rate", std::string(text) } }, true);
}

VariantMap EquipmentPowerupRate::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, true);
}

float EquipmentPowerupRate::getEquipmentPowerupRate()
{
    if (!FileAsync::getInstance()->fileExists(kFile, true))
        return 1.0f;
    return ServerResponse::getFVal(readData(), "powerup_rate", 0);
}
