/*
 * Sends the request that resets an event box and reports one outcome, finished or an error code.
 * runReset posts the request, and callbackRun takes the answer.
 */
#include "gacha/requests/EventGachaResetConnect.h"

#include "core/ServerRequest.h"
#include "login/data/LoginRequest.h"

#include <string>

void EventGachaResetConnect::runReset()
{
    if (!m_gacha) {
        onErrorUpdate(kCodeNotSent);
        return;
    }
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["check_str"] = m_gacha->getOnce().checkStr;
    // The XOR flips the bits of kEventIdBit, so an id that carries them is sent without them.
    params["gacha_id"] = std::to_string(m_gacha->getGachaId() ^ kEventIdBit);
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &EventGachaResetConnect::callbackRun)))
        onErrorUpdate(kCodeNotSent);
}

void EventGachaResetConnect::callbackRun(Connect* client)
{
    VariantMap answer;
    // readSuccess hands a failure's code to the lambda, so only success is left to report here.
    if (LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        onFinishedUpdate();
}
