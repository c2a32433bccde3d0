#include "profile/requests/StatusRequest.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "login/data/LoginRequest.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

VariantMap StatusRequest::makeParams(const VariantMap& params)
{
    VariantMap made = ServerRequest::getRequestFlg(0);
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
    // The record is written whole: an empty one would drop every field of the avatar.
    AnswerFieldRegistry::write({ AnswerFieldRegistry::filled(AnswerFieldRegistry::kAvatarData) }, answer,
        { UserData::getInstance()->getAvatarId() });
}

void StatusRequest::writeAvatarDataAndSlot(const VariantMap& answer)
{
    writeAvatarData(answer);
    if (const VariantMap* slots = ServerResponse::findMap(answer, "avatar_slot_data"))
        AvatarData::writeAvatarSlot(*slots);
}
