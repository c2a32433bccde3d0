/*
 * Holds the player's identity in memory in front of the engine's preferences. The constructor
 * loads the ids and the user agent, getters answer from the members, and the setters write and
 * flush a changed value before updating the member. whenWritten is called after the setters, by
 * code that must not go on until the values are on the disk. setData fills the birthday, age and
 * chat warning from a server answer, and isChatLimit relies on that age.
 */
#include "data/UserData.h"

#include "core/DateTime.h"
#include "core/ObjCMyStd.h"
#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/CrashPoint.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

#include <algorithm>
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

} // namespace

UserData* UserData::getInstance()
{
    std::unique_ptr<UserData>& object = instance();
    if (!object) {
        // The constructor is private, so std::make_unique could not call it.
        object.reset(new UserData());
    }
    return object.get();
}

// Pointers obtained earlier from getInstance dangle after this.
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
    // Preferences hold signed ints, so an id above 2147483647 is stored negative: 3000000000
    // becomes -1294967296, and the constructor's cast back restores it.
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

void UserData::whenWritten(std::function<void(bool written)> done)
{
    engine::crashPoint("ids-staged");
    // The post function is fetched here, on the caller's thread, and moved into the callback,
    // which then needs no access to the Director when the write ends.
    engine::Director::MainThreadPost post = engine::Director::getInstance()->mainThreadPost();
    preferences()->whenWritten([post = std::move(post), done = std::move(done)](bool written) {
        post([done, written] { done(written); });
    });
}

std::string UserData::getUserAgentCreate() const
{
    if (!m_userAgent.empty()) {
        return m_userAgent;
    }
    return ObjCMyStd::createUserAgent(m_ownId);
}

void UserData::setData(const VariantMap& userData)
{
    m_birthDay = ServerResponse::getString(userData, "birthday", "");
    // Cleared first, so that an answer without a birthday does not keep the age from an earlier
    // one. "1990-05-17" is passed on as "19900517".
    m_age = 0;
    if (!m_birthDay.empty()) {
        std::string digits = m_birthDay;
        digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
        m_age = DateTime::birthDayToAge(digits);
    }
    m_displayedChatWarning = ServerResponse::getBool(userData, "displayed_chat_warning", false);
}

bool UserData::isChatLimit() const
{
    const unsigned limit = DefineUtil::getDefine().DEF_USER_AGE_LIMIT_CHAT;
    // The limit itself is allowed: with a limit of 13, age 12 is restricted and 13 is not. An
    // unknown birthday counts as age 0.
    return static_cast<unsigned>(m_age) < limit;
}

std::uint8_t UserData::getAvatarBattleSpeed() const
{
    return static_cast<std::uint8_t>(preferences()->getIntegerForKey(kAvatarBattleSpeedKey, 0));
}

void UserData::setAvatarBattleSpeed(std::uint8_t speed)
{
    // Unlike the ids, this is written and flushed on every call, even when unchanged, as no member
    // holds the old value to compare with.
    preferences()->setIntegerForKey(kAvatarBattleSpeedKey, speed);
    preferences()->flush();
}
