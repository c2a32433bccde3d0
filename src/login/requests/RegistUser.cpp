/*
 * Sends the registration and takes its answer through two stages: callbackUserRegist checks and
 * stores the id, then afterOwnIdWritten clears the old databases and reports success.
 */
#include "login/requests/RegistUser.h"

#include "core/ServerRequest.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

void RegistUser::startUserRegist()
{
    if (!LoginRequest::post(kPath, ServerRequest::getRequestFlg(ServerRequest::kFlgLastLoginUpdate),
            LoginRequest::bind(m_self, &RegistUser::callbackUserRegist))) {
        onErrorUserRegist(LoginRequest::kCodeNotSent);
    }
}

void RegistUser::callbackUserRegist(Connect* client)
{
    VariantMap answer;
    // readSuccess is given the error hook, so a false result just returns here without a second
    // report.
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUserRegist(code); }))
        return;
    std::uint32_t ownId = 0;
    if (!LoginRequest::readId(answer, "own_id", ownId) || ownId == 0) {
        onErrorUserRegist(LoginRequest::kCodeNotSent);
        return;
    }
    // The databases are cleared only in the follow-up, so an id that fails to reach the disk
    // leaves them in place.
    UserData::getInstance()->setOwnId(ownId);
    LoginRequest::goOnWhenWritten(m_self, &RegistUser::afterOwnIdWritten, &RegistUser::onErrorUserRegist);
}

void RegistUser::afterOwnIdWritten()
{
    // A new account has none of the avatars whose databases lie here (an
    // account that this device lost before).
    Database::removeOtherAvatarsFiles(0);
    onFinishedUserRegist();
}
