/*
 * Posts the edited favourite stamps and writes the answered favourites through the field registry
 * before the finished hook runs.
 */
#include "profile/requests/MyStatusFavoriteStampUpdate.h"

#include "data/UserData.h"
#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"
#include "room/data/ChatStampManager.h"

void MyStatusFavoriteStampUpdate::startFavoriteStampUpdate(const ChatStampManager::FavoriteEditManager& edit)
{
    // The update data is taken from the edit during this call and the edit itself is not kept, so
    // later changes to it need another save.
    if (!StatusRequest::post(kPath, edit.getUpdateData(),
            LoginRequest::bind(m_self, &MyStatusFavoriteStampUpdate::callbackFavoriteStampUpdate)))
        onErrorFavoriteStampUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusFavoriteStampUpdate::callbackFavoriteStampUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorFavoriteStampUpdate(code); }))
        return;
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedFavoriteStampUpdate();
}
