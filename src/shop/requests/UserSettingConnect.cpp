/*
 * Sends the option values of a UserSettingModel and stores the settings the server answers. The
 * request ends in callbackUserSettingChangeConnect(), which leads to onFinishedUpdate() only after
 * the settings have been written.
 */
#include "shop/requests/UserSettingConnect.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "login/data/LoginRequest.h"

#include <string>

void UserSettingConnect::userSettingChangeConnect(const UserSettingModel& model)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["game_push_flg"] = std::to_string(model.getGamePushFlg());
    params["info_push_flg"] = std::to_string(model.getInfoPushFlg());
    params["clothes_view"] = std::to_string(model.getClothesView());
    params["game_push_recieve_start"] = std::to_string(model.getGamePushRecieveStart());
    params["game_push_recieve_end"] = std::to_string(model.getGamePushRecieveEnd());
    // The callback is bound to m_self, a shared cell that the destructor sets to null, and not to
    // a bare this, because the answer can come after the screen has gone.
    if (!LoginRequest::post(
            kPath, params, LoginRequest::bind(m_self, &UserSettingConnect::callbackUserSettingChangeConnect)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void UserSettingConnect::callbackUserSettingChangeConnect(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // Saving anything but the map would forget what the server keeps.
    if (AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() }) == 0) {
        onErrorUpdate(LoginRequest::kCodeNotSent);
        return;
    }
    onFinishedUpdate();
}
