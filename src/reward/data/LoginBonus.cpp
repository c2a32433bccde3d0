/*
 * Keeps two value map files per avatar, one with the bonus record and one with the last check
 * date, and answers whether a new check is due. The forms without an id look up the current avatar
 * at each call, so after a change of avatar they reach other files. File names come from the two
 * name functions alone, which keeps reading, writing, deleting and testing on the same file.
 */
#include "reward/data/LoginBonus.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include <ctime>

std::string LoginBonus::dataFileName(std::uint32_t avatarId)
{
    return "LBoDa" + std::to_string(avatarId) + ".plist";
}

std::string LoginBonus::lastDateFileName(std::uint32_t avatarId)
{
    return "LLBoDa" + std::to_string(avatarId) + ".plist";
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

VariantMap LoginBonus::readLastLoginBonusDateData()
{
    return FileAsync::getInstance()->readValueMap(lastDateFileName(UserData::getInstance()->getAvatarId()), true);
}

bool LoginBonus::writeLastLoginBonusDateData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(lastDateFileName(UserData::getInstance()->getAvatarId()), map, true);
}

bool LoginBonus::getLoginBonusConnectCheckFlg()
{
    if (!FileAsync::getInstance()->fileExists(lastDateFileName(UserData::getInstance()->getAvatarId()), true))
        return true;
    const std::string text = ServerResponse::getString(readLastLoginBonusDateData(), "last_login_date", "");
    const std::int64_t last = DateTime::toUnixTime(text, DateTime::TimeDiff::Japan);
    const DeviceClock& clock = DeviceClock::get();
    const std::tm today = clock.toLocal(clock.seconds()).fields;
    // Only year, month and day are copied; hour, minute and second stay 0, so the fields mean
    // today's local midnight.
    std::tm midnightFields {};
    midnightFields.tm_year = today.tm_year;
    midnightFields.tm_mon = today.tm_mon;
    midnightFields.tm_mday = today.tm_mday;
    // On a device in Japan time, a check at 23:59:50 yesterday gives 10 and a new one is due; one
    // at 08:00 today gives -28800 and none is. A check exactly at midnight gives 0 and counts as
    // today's.
    return clock.fromLocal(midnightFields) - last > 0;
}
