/*
 * Fetches the voice list and writes it through the field registry, then calls the finished hook.
 */
#include "profile/requests/MyStatusGetVoiceList.h"

#include "data/UserData.h"
#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

void MyStatusGetVoiceList::startGetVoiceList()
{
    // The request has no parameters of its own, hence the empty map.
    if (!StatusRequest::post(
            kPath, VariantMap(), LoginRequest::bind(m_self, &MyStatusGetVoiceList::callbackGetVoiceList)))
        onErrorGetVoiceList(LoginRequest::kCodeNotSent);
}

void MyStatusGetVoiceList::callbackGetVoiceList(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorGetVoiceList(code); }))
        return;
    // Written first, so the hook can already read the loaded voices.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedGetVoiceList();
}
