/*
 * Compares the stored user agent with one made from the own id, sends a request unless the two
 * match, and writes the answer's agent before the finish hook runs.
 */
#include "login/requests/RegistUserAgent.h"

#include "core/ObjCMyStd.h"
#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

#include <string>

void RegistUserAgent::startUARegist()
{
    UserData* user = UserData::getInstance();
    const std::string stored = user->getUserAgent();
    const std::string fresh = ObjCMyStd::createUserAgent(user->getOwnId());
    VariantMap params = ServerRequest::getRequestFlg(ServerRequest::kFlgNotVersionCheck);
    params["new_user_agent"] = std::string();
    // The finish hook runs here before startUARegist has returned, so a screen must have its state
    // ready before it starts the update.
    if (!stored.empty() && stored == fresh) {
        onFinishedUARegist();
        return;
    }
    std::string identity = fresh;
    if (!stored.empty()) {
        params["new_user_agent"] = fresh;
        identity = stored;
    }
    if (!LoginRequest::post(user->getOwnId(), user->getAvatarId(), identity, kPath, params,
            LoginRequest::bind(m_self, &RegistUserAgent::callbackUARegist))) {
        onErrorUARegist(LoginRequest::kCodeNotSent);
    }
}

void RegistUserAgent::callbackUARegist(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUARegist(code); }))
        return;
    // Only the field listed in kAnswerFields is taken over, and finishing does not depend on
    // whether the answer held it.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    onFinishedUARegist();
}
