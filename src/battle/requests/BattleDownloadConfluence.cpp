/*
 * Asks to join the organizer's battle and keeps the reply: flag and room are both set before
 * onFinishedConfluence, so the hook can read them.
 */
#include "battle/requests/BattleDownloadConfluence.h"

#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleRequestPost.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

#include <string>

void BattleDownloadConfluence::startConfluence(std::uint32_t organizerAvatarId)
{
    // Cleared before posting, so after an error the getters do not return an earlier battle's
    // result.
    m_confluenceFlg = false;
    m_room = nullptr;
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["organizer_avatar_id"] = std::to_string(organizerAvatarId);
    BattleRequestPost::post(kPath, params, m_alive,
        [this](const VariantMap& answer) {
            // A refusal also ends in onFinishedConfluence, with the flag false, so the hook has to
            // check it.
            m_confluenceFlg = ServerResponse::getIVal(answer, "confluence", 0) > 0;
            m_room = engine::RefPtr<BattleRoom>(BattleRoom::create(ServerResponse::getMap(answer, "room_data")));
            onFinishedConfluence();
        },
        [this](std::int16_t code) { onErrorConfluence(code); });
}
