/*
 * Posts the purchase of an avatar slot and stores what the server answers; nothing is changed
 * locally before that.
 */
#include "profile/requests/MyStatusAvatarSlotPurchaseUpdate.h"

#include "login/data/LoginRequest.h"
#include "profile/requests/StatusRequest.h"

#include <string>

void MyStatusAvatarSlotPurchaseUpdate::startAvatarSlotPurchaseUpdate(std::uint16_t slotId)
{
    if (!StatusRequest::post(kPath, { { "slot_id", std::to_string(slotId) } },
            LoginRequest::bind(m_self, &MyStatusAvatarSlotPurchaseUpdate::callbackAvatarSlotPurchaseUpdate)))
        onErrorAvatarSlotPurchaseUpdate(LoginRequest::kCodeNotSent);
}

void MyStatusAvatarSlotPurchaseUpdate::callbackAvatarSlotPurchaseUpdate(Connect* client)
{
    VariantMap answer;
    // A false result needs no further report here: the lambda has passed the code on, or the
    // common checks have dealt with it.
    if (!LoginRequest::readSuccess(
            client, answer, [this](std::int16_t code) { onErrorAvatarSlotPurchaseUpdate(code); }))
        return;
    StatusRequest::writeAvatarDataAndSlot(answer);
    onFinishedAvatarSlotPurchaseUpdate();
}
