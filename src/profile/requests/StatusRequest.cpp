/*
 * Builds and posts the parameters of the profile's requests and writes the avatar records of their
 * answers. The id written under is the current avatar's at the moment of the write.
 */
#include "profile/requests/StatusRequest.h"

#include "login/data/LoginRequest.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"

VariantMap StatusRequest::makeParams(const VariantMap& params)
{
    VariantMap made = ServerRequest::getRequestFlg(0);
    // Laid over last, so a parameter named like a flag replaces it.
    for (const auto& [key, value] : params)
        made[key] = value;
    return made;
}

bool StatusRequest::post(const std::string& path, const VariantMap& params, Connect::Callback callback)
{
    return LoginRequest::post(path, makeParams(params), std::move(callback));
}

void StatusRequest::writeAvatarData(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAvatarFields, answer, { UserData::getInstance()->getAvatarId() });
}

void StatusRequest::writeAvatarDataAndSlot(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAvatarAndSlotFields, answer, { UserData::getInstance()->getAvatarId() });
}
