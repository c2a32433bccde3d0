/*
 * Posts the status comment in escaped form and, on success, stores the answered avatar data.
 */
#include "profile/requests/MyStatusCommentUpdate.h"

#include "core/RapidJsonEx.h"
#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

void MyStatusCommentUpdate::startCommentUpdate(const std::string& comment)
{
    if (!StatusRequest::post(kPath, { { "comment", RapidJsonEx::escapeJsonString(comment) } },
            LoginRequest::bind(m_self, &MyStatusCommentUpdate::callbackCommentUpdate)))
        onErrorCommentUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusCommentUpdate::callbackCommentUpdate(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorCommentUpdate(code); }))
        return;
    // Stored before the hook, so a screen that redraws in onFinishedCommentUpdate can read the new
    // data.
    StatusRequest::writeAvatarData(answer);
    onFinishedCommentUpdate();
}
