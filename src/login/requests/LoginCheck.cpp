/*
 * Sends three login requests and turns each answer into one finished or error hook. Every start
 * function posts its request with a matching callback, which reads the answer, stores what it
 * brought and then calls the finished hook. Failures of sending, of the answer itself or of a
 * needed field all end in the request's error hook.
 */
#include "login/requests/LoginCheck.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

void LoginCheck::startLoginAvatarCheck()
{
    // When post returns false the error hook is called here, with the code for a request that was
    // not sent.
    if (!LoginRequest::post(kAvatarCheckPath, ServerRequest::getRequestFlgUsual(),
            LoginRequest::bind(m_self, &LoginCheck::callbackLoginAvatarCheck))) {
        onErrorLoginAvatarCheck(LoginRequest::kCodeNotSent);
    }
}

void LoginCheck::startLoginCheck()
{
    if (!LoginRequest::post(kLoginCheckPath, ServerRequest::getRequestFlgUsual(),
            LoginRequest::bind(m_self, &LoginCheck::callbackLoginCheck))) {
        onErrorLoginCheck(LoginRequest::kCodeNotSent);
    }
}

void LoginCheck::startAppliResource()
{
    VariantMap params = ServerRequest::getRequestFlgUsual();
    params["resource_last_update_date"] = ResourceManager::getInstance()->getResourceLastUpdateTime();
    if (!LoginRequest::post(
            kAppliResourcePath, params, LoginRequest::bind(m_self, &LoginCheck::callbackAppliResource))) {
        onErrorAppliResource(LoginRequest::kCodeNotSent);
    }
}

void LoginCheck::callbackLoginAvatarCheck(Connect* client)
{
    VariantMap answer;
    // readSuccess reports a failure through the lambda, so the callback only has to leave.
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorLoginAvatarCheck(code); }))
        return;
    std::uint32_t avatarId = 0;
    if (!LoginRequest::readId(answer, "avatar_id", avatarId)) {
        onErrorLoginAvatarCheck(LoginRequest::kCodeNotSent);
        return;
    }
    // The id is stored before the finished hook runs, so the hook can already read it from
    // UserData.
    UserData::getInstance()->setAvatarId(avatarId);
    onFinishedLoginAvatarCheck();
}

void LoginCheck::callbackLoginCheck(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorLoginCheck(code); }))
        return;
    // A step id is one byte: a larger or fractional flag, cut to a byte,
    // would resume the tutorial at a step nobody finished.
    const auto flag = answer.find("tutorial_flg_new");
    std::uint32_t step = 0;
    // The flag must be present, a number and a readable id; 255 is the largest step accepted and
    // 256 ends in the error hook.
    if (flag == answer.end() || !flag->second.isNumber() || !LoginRequest::readId(answer, "tutorial_flg_new", step)
        || step > 0xFF) {
        onErrorLoginCheck(LoginRequest::kCodeNotSent);
        return;
    }
    m_tutorialFlg = static_cast<std::int32_t>(step);
    // This flag is optional: a missing one counts as 0, and any other value than 0, such as 2, is
    // stored as 1.
    m_tutorialMultiFlg = ServerResponse::getIVal(answer, "tutorial_multi_flg", 0) != 0 ? 1 : 0;
    // Only the exact end step makes a usual login; every other accepted step is a tutorial login,
    // with the step kept in m_tutorialFlg.
    const bool ended = m_tutorialFlg == DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_END;
    onFinishedLoginCheck(ended ? LoginKind::Usual : LoginKind::Tutorial);
}

void LoginCheck::callbackAppliResource(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorAppliResource(code); }))
        return;
    // The answer's fields are written before the finished hook, which may rely on them.
    AnswerFieldRegistry::write(kAppliResourceFields, answer, {});
    onFinishedAppliResource();
}
