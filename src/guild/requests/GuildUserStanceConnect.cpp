#include "guild/requests/GuildUserStanceConnect.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/UserGuild.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <string>
#include <string_view>

namespace {

void takeByte(const VariantMap& answer, std::string_view key, std::uint8_t& field)
{
    auto it = answer.find(key);
    if (it != answer.end() && it->second.isNumber())
        field = guildByte(answer, key);
}

// Writes the answered stances into the guild state, whoever asked.
void takeStances(const VariantMap& answer)
{
    UserGuild::Data data = UserGuild::getInstance()->getData();
    takeByte(answer, "invite_flg", data.invite_flg);
    takeByte(answer, "battle_stance_id", data.battle_stance_id);
    takeByte(answer, "chat_stance_id", data.chat_stance_id);
    takeByte(answer, "equipment_stance_id", data.equipment_stance_id);
    UserGuild::getInstance()->setData(data);
}

} // namespace

void GuildUserStanceConnect::startUpdateStance(
    std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId, std::uint8_t equipmentStanceId)
{
    send({ inviteFlg, battleStanceId, chatStanceId, equipmentStanceId }, m_self);
}

void GuildUserStanceConnect::send(const Stances& stances, const std::weak_ptr<GuildUserStanceConnect*>& weak)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["invite_flg"] = std::to_string(stances.invite);
    params["battle_stance_id"] = std::to_string(stances.battle);
    params["chat_stance_id"] = std::to_string(stances.chat);
    params["equipment_stance_id"] = std::to_string(stances.equipment);
    const auto failed = [stances, weak](std::int16_t code) {
        if (const auto alive = weak.lock(); alive && *alive)
            (*alive)->onErrorUpdate(code);
        offerRetry(stances, code);
    };
    const auto done = [weak, failed](Connect* client) {
        VariantMap answer;
        if (!LoginRequest::readSuccess(client, answer, failed))
            return;
        takeStances(answer);
        if (const auto alive = weak.lock(); alive && *alive)
            (*alive)->onFinishedUpdate();
    };
    if (!LoginRequest::post(kPath, params, done))
        failed(LoginRequest::kCodeNotSent);
}

void GuildUserStanceConnect::offerRetry(const Stances& stances, std::int16_t code)
{
    // The screen that sent is usually gone (it sends as it leaves), so the
    // question comes on the next frame over whatever runs then.
    static char target;
    engine::Director::getInstance()->getScheduler()->schedule(
        [stances, code](float) {
            if (MyScene* popup = PopupError::scene(code, [stances] { send(stances, {}); }, [] {}))
                engine::Director::getInstance()->pushScene(popup);
        },
        &target, 0, 0, 0, false, kRetryKey);
}
