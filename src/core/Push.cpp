#include "core/Push.h"

#include "core/DateTime.h"
#include "core/ObjCMyStd.h"
#include "data/FileAsync.h"
#include "data/UserSetting.h"

namespace {

bool writeToken(const char* file, const std::string& token)
{
    if (token.empty())
        return false;
    VariantMap map;
    map[Push::kDeviceTokenKey] = Variant(token);
    return FileAsync::getInstance()->writeValueMap(file, map, true);
}

} // namespace

void Push::setLocal(std::int32_t delaySeconds, const std::string& text, std::int32_t id)
{
    if (delaySeconds < 1)
        return;
    ObjCMyStd::setLocalNotification(delaySeconds, text, "OK", id);
}

void Push::cancelLocal(std::int32_t id)
{
    ObjCMyStd::cancelLocalNotification(id);
}

void Push::setLocalTresuare(std::int32_t endTime, std::int8_t id)
{
    const UserSettingModel* setting = UserSetting::getInstance()->getSetting();
    if (!setting || setting->getGamePushFlg() == 0)
        return;
    cancelLocal(id);
    // Tested before the cut to whole seconds: an end long past would not fit.
    const double delay = DateTime::getDiffTime(endTime);
    if (delay < 1)
        return;
    setLocal(static_cast<std::int32_t>(delay), kTresuareMessage, id);
}

void Push::cancelLocalTresuare(std::int8_t id)
{
    cancelLocal(id);
}

bool Push::writeDeviceToken(const std::string& token)
{
    return writeToken(kDeviceTokenFile, token);
}

bool Push::writeIDFA(const std::string& idfa)
{
    return writeToken(kIdfaFile, idfa);
}

std::string Push::readDeviceToken()
{
    return ObjCMyStd::getPushRegID();
}

std::string Push::readIDFA()
{
    return "";
}
