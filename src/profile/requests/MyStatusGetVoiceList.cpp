#include "profile/requests/MyStatusGetVoiceList.h"

#include "avatar/data/AvatarVoice.h"
#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

void MyStatusGetVoiceList::startGetVoiceList()
{
    if (!StatusRequest::post(
            kPath, VariantMap(), LoginRequest::bind(m_self, &MyStatusGetVoiceList::callbackGetVoiceList)))
        onErrorGetVoiceList(LoginRequest::kCodeNotSent);
}

void MyStatusGetVoiceList::callbackGetVoiceList(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorGetVoiceList(code); }))
        return;
    AvatarVoiceList::getInstance()->setList(ServerResponse::getMap(answer, "voice_list"));
    onFinishedGetVoiceList();
}
