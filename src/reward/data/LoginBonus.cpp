#include "reward/data/LoginBonus.h"

#include "data/FileAsync.h"
#include "data/UserData.h"

std::string LoginBonus::dataFileName(std::uint32_t avatarId)
{
    return "LBoDa" + std::to_string(avatarId) + ".plist";
}

VariantMap LoginBonus::readLoginBonusData()
{
    return readLoginBonusData(UserData::getInstance()->getAvatarId());
}

VariantMap LoginBonus::readLoginBonusData(std::uint32_t avatarId)
{
    return FileAsync::getInstance()->readValueMap(dataFileName(avatarId), true);
}

bool LoginBonus::writeLoginBonusData(const VariantMap& map)
{
    return writeLoginBonusData(UserData::getInstance()->getAvatarId(), map);
}

bool LoginBonus::writeLoginBonusData(std::uint32_t avatarId, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(dataFileName(avatarId), map, true);
}

bool LoginBonus::deleteLoginBonusData()
{
    return deleteLoginBonusData(UserData::getInstance()->getAvatarId());
}

bool LoginBonus::deleteLoginBonusData(std::uint32_t avatarId)
{
    return FileAsync::getInstance()->dropFile(dataFileName(avatarId), true);
}
