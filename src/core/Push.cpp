/*
 * Schedules and cancels notifications through ObjCMyStd, and stores identifiers as one-entry maps
 * in files that the read methods here do not consult.
 */
#include "core/Push.h"

#include "core/DateTime.h"
#include "core/File.h"
#include "core/GroundServices.h"
#include "core/ObjCMyStd.h"

namespace {

bool writeToken(const char* file, const std::string& token)
{
    // Leaving before the write keeps an identifier stored earlier from being replaced by an empty
    // one.
    if (token.empty())
        return false;
    VariantMap map;
    map[Push::kDeviceTokenKey] = Variant(token);
    return File::writeValueMap(file, map, true);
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
    const auto& gamePushOn = GroundServices::get().gamePushOn;
    // An unset switch counts as off, and must be tested before it is called.
    if (!gamePushOn || !gamePushOn())
        return;
    // Cancelling comes before the delay test, so an end time already reached still clears the
    // earlier notification.
    cancelLocal(id);
    // Tested before the cut to whole seconds: an end long past would not fit.
    const double delay = DateTime::getDiffTime(endTime);
    // For example, 0.9 schedules nothing and 90.7 becomes 90 seconds.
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
