#include "data/UserData.h"

#include "core/NumberFormat.h"
#include "data/Define.h"

#include "device/JavaFacade.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

std::unique_ptr<UserData>& instance()
{
    static std::unique_ptr<UserData> object;
    return object;
}

engine::UserDefault* preferences()
{
    return engine::UserDefault::getInstance();
}

// "birthday" as text (getString's rules, Part 1.106): a text as it is, an
// integer in decimal, a float or double "%f"; anything else empty.
std::string birthDayOf(const VariantMap& userData)
{
    const auto found = userData.find("birthday");
    if (found == userData.end()) {
        return {};
    }
    const Variant& value = found->second;
    if (value.isString()) {
        return value.getString();
    }
    if (value.isInt()) {
        return std::to_string(value.getInt());
    }
    if (value.isByte()) {
        return std::to_string(value.getByte());
    }
    if (value.isFloat()) {
        return NumberFormat::fixed(static_cast<double>(value.getFloat()));
    }
    if (value.isDouble()) {
        return NumberFormat::fixed(value.getDouble());
    }
    return {};
}

// getBool's rules (Part 1.106): a boolean as it is, an integer true above 0.
bool boolOf(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    if (found == map.end()) {
        return false;
    }
    const Variant& value = found->second;
    if (value.isBool()) {
        return value.getBool();
    }
    if (value.isInt()) {
        return value.getInt() > 0;
    }
    if (value.isByte()) {
        return value.getByte() > 0;
    }
    return false;
}

// Birthday-to-age (Part 1.135, algorithm 4): today's local date as the
// number Ymd minus the birthday read with atoi, divided by 10000 as unsigned
// numbers, kept to 16 bits. DateTime::birthDayToAge holds the same rule.
std::uint16_t birthDayToAge(const std::string& digits)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    const auto today
        = static_cast<std::uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
    const auto birthDay = static_cast<std::uint32_t>(static_cast<int>(std::strtol(digits.c_str(), nullptr, 10)));
    return static_cast<std::uint16_t>((today - birthDay) / 10000);
}

} // namespace

UserData* UserData::getInstance()
{
    std::unique_ptr<UserData>& object = instance();
    if (!object) {
        object.reset(new UserData());
    }
    return object.get();
}

void UserData::delInstance()
{
    instance().reset();
}

UserData::UserData()
    : m_ownId(static_cast<std::uint32_t>(preferences()->getIntegerForKey(kOwnIdKey, 0)))
    , m_avatarId(static_cast<std::uint32_t>(preferences()->getIntegerForKey(kAvatarIdKey, 0)))
    , m_userAgent(preferences()->getStringForKey(kUserAgentKey, ""))
{
}

void UserData::setOwnId(std::uint32_t ownId)
{
    if (ownId == m_ownId) {
        return;
    }
    preferences()->setIntegerForKey(kOwnIdKey, static_cast<int>(ownId));
    preferences()->flush();
    m_ownId = ownId;
}

void UserData::setAvatarId(std::uint32_t avatarId)
{
    if (avatarId == m_avatarId) {
        return;
    }
    preferences()->setIntegerForKey(kAvatarIdKey, static_cast<int>(avatarId));
    preferences()->flush();
    m_avatarId = avatarId;
}

void UserData::setUserAgent(const std::string& userAgent)
{
    if (!m_userAgent.empty() && userAgent == m_userAgent) {
        return;
    }
    preferences()->setStringForKey(kUserAgentKey, userAgent);
    preferences()->flush();
    m_userAgent = userAgent;
}

std::string UserData::getUserAgentCreate() const
{
    if (!m_userAgent.empty()) {
        return m_userAgent;
    }
    return device::MainActivity::createUserAgent(static_cast<std::int64_t>(m_ownId));
}

void UserData::setData(const VariantMap& userData)
{
    m_birthDay = birthDayOf(userData);
    m_age = 0;
    if (!m_birthDay.empty()) {
        std::string digits = m_birthDay;
        digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
        m_age = birthDayToAge(digits);
    }
    m_displayedChatWarning = boolOf(userData, "displayed_chat_warning");
}

bool UserData::isChatLimit() const
{
    const unsigned limit = DefineUtil::getDefine().DEF_USER_AGE_LIMIT_CHAT;
    return static_cast<unsigned>(m_age) < limit;
}

std::uint8_t UserData::getAvatarBattleSpeed() const
{
    return static_cast<std::uint8_t>(preferences()->getIntegerForKey(kAvatarBattleSpeedKey, 0));
}

void UserData::setAvatarBattleSpeed(std::uint8_t speed)
{
    preferences()->setIntegerForKey(kAvatarBattleSpeedKey, speed);
    preferences()->flush();
}
