#include "login/requests/MigrationCheckConnect.h"

#include "avatar/data/AvatarData.h"
#include "core/ObjCMyStd.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "login/data/MigrationData.h"
#include "login/data/LoginRequest.h"

#include <limits>

void MigrationCheckConnect::migrationCheckConnect(std::uint32_t id, const std::string& pass)
{
    const std::string agent = ObjCMyStd::createUserAgent(id);
    const auto [count, time] = MigrationData::getMigrationMissData();
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["id"] = std::to_string(id);
    params["pass"] = pass;
    params["user_agent"] = agent;
    params["miss_cnt"] = std::to_string(count);
    params["miss_time"] = std::to_string(time);
    if (!LoginRequest::post(
            0, 0, agent, kPath, params, LoginRequest::bind(m_self, &MigrationCheckConnect::callbackMigrationCheckConnect)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void MigrationCheckConnect::callbackMigrationCheckConnect(Connect* client)
{
    VariantMap answer;
    std::int16_t code = 0;
    switch (LoginRequest::read(client, answer, code)) {
    case LoginRequest::Outcome::Handled:
        return;
    case LoginRequest::Outcome::Success:
        onFinishedUpdate();
        return;
    case LoginRequest::Outcome::Refused:
        break;
    }
    // A missing time would set the clock to 1970.
    const std::int32_t serverTime = ServerResponse::getIVal(answer, "server_time", 0);
    if (serverTime > 0 && serverTime < std::numeric_limits<std::int32_t>::max())
        ServerTime::getInstance()->setServerTime(serverTime);
    if (ServerResponse::getIVal(answer, "reset_flg", 0) != 0)
        MigrationData::dropMigrationMissData();
    onErrorUpdate(code);
}

void MigrationConnect::migrationConnect(std::uint32_t id, const std::string& pass)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["id"] = std::to_string(id);
    params["pass"] = pass;
    params["user_agent"] = ObjCMyStd::createUserAgent(id);
    params["now_own_id"] = std::to_string(UserData::getInstance()->getOwnId());
    if (!LoginRequest::post(0, 0, ObjCMyStd::createUserAgent(0), kPath, params,
            LoginRequest::bind(m_self, &MigrationConnect::callbackMigrationConnect)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void MigrationConnect::callbackMigrationConnect(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // No own id (0 or none) moved no account: the device keeps its own and
    // the success is still reported. An own id that is no id is refused.
    std::uint32_t ownId = 0;
    if (answer.count("own_id") != 0 && !LoginRequest::readId(answer, "own_id", ownId)) {
        onErrorUpdate(LoginRequest::kCodeNotSent);
        return;
    }
    if (ownId == 0) {
        onFinishedUpdate();
        return;
    }
    ResourceManager::getInstance()->clearAllCacheAndRepair();
    UserData* user = UserData::getInstance();
    user->setOwnId(ownId);
    user->setUserAgent(ObjCMyStd::createUserAgent(ownId));
    user->setAvatarId(0);
    AvatarData::clearPass();
    LoginRequest::goOnWhenWritten(m_self, &MigrationConnect::onFinishedUpdate, &MigrationConnect::onErrorUpdate);
}
