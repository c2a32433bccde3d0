/*
 * Sends the host's or a guest's download through one shared post, which hands an answer to
 * callbackBattleDownload and an error code to onErrorBattleDownload. The forms that take a room
 * first write the entered-quest record, and the answer handler may read the quest kind back from
 * it, so that record must be in place before the request goes out. The handler checks the answer,
 * fills the stores and only then calls one of the two end hooks.
 */
#include "battle/requests/BattleDownloadConnect.h"

#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleRequestPost.h"
#include "battle/requests/BattleUtil.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestAvatarData.h"

#include <string>

namespace {

// One-byte values widen to 32 bits on the way in, so a kind of 3 is sent as the text "3" and not
// as a character.
std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

} // namespace

void BattleDownloadConnect::startBattleDownloadHost(BattleRoom* room)
{
    startBattleDownloadHost(room, Companions());
}

void BattleDownloadConnect::startBattleDownloadHost(BattleRoom* room, const Companions& companions)
{
    // The error hook runs inside this call, before it returns, so the caller must be ready for it
    // when starting.
    if (!room) {
        onErrorBattleDownload(BattleRequestPost::kCodeFailed);
        return;
    }
    writeQuestData(room);
    const VariantMap params = makeHostParams(room, companions);
    // The event is sent before the post, so an entry is reported even if the download then fails.
    TapjoyLib::questEntryCustomEvent(room->getQuestKind(), static_cast<std::int32_t>(room->getQuestId()),
        room->getQuestName(), static_cast<std::uint8_t>(room->getEntrant().size()));
    post(kHostPath, params);
}

VariantMap BattleDownloadConnect::makeHostParams(BattleRoom* room, const Companions& companions)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["room_name"] = room->getRoomName();
    params["quest_id"] = decimal(room->getQuestId());
    params["quest_kind"] = decimal(room->getQuestKind());
    params["random_boost"] = decimal(room->getRandomBoost());
    params["quest_rule"] = decimal(room->getQuestRule());
    params["difficulty"] = decimal(room->getDifficulty());
    VariantMap selected;
    // Counts only the companions actually written, so the keys have no gaps: a list of A, null, B
    // gives "0" for A and "1" for B.
    std::uint8_t position = 0;
    for (const auto& companion : companions) {
        if (!companion)
            continue;
        selected[decimal(position)] = VariantMap {
            { "own_id", decimal(companion->getOwnId()) },
            { "avatar_id", decimal(companion->getAvatarId()) },
            { "npc_id", decimal(companion->getNpcId()) },
            { "npc_flg", decimal(companion->getNpcFlg()) },
        };
        ++position;
    }
    // The key is set even when no companion was chosen; its map is then empty.
    params["select_npc"] = std::move(selected);
    return params;
}

void BattleDownloadConnect::startBattleDownloadGuest(BattleRoom* room)
{
    if (!room) {
        onErrorBattleDownload(BattleRequestPost::kCodeFailed);
        return;
    }
    writeQuestData(room);
    startBattleDownloadGuest(room->getHostId(), room->getRandomBoost(), room->getQuestFlg());
}

void BattleDownloadConnect::startBattleDownloadGuest(
    std::uint32_t organizerAvatarId, std::uint8_t randomBoost, std::uint8_t questFlg)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["organizer_avatar_id"] = decimal(organizerAvatarId);
    params["random_boost"] = decimal(randomBoost);
    params["quest_flg"] = decimal(questFlg);
    post(kGuestPath, params);
}

void BattleDownloadConnect::post(const char* path, const VariantMap& params)
{
    BattleRequestPost::post(
        path, params, m_alive, [this](const VariantMap& answer) { callbackBattleDownload(answer); },
        [this](std::int16_t code) { onErrorBattleDownload(code); });
}

void BattleDownloadConnect::callbackBattleDownload(const VariantMap& answer)
{
    // Has to stay ahead of the writes below, as nothing here takes a store back once it is filled.
    if (!BattleUtil::hasBattleMaps(answer) || !ServerResponse::findMap(answer, AnswerFieldRegistry::kAvatarData)) {
        onErrorBattleDownload(BattleRequestPost::kCodeFailed);
        return;
    }
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    BaseQuestData::delLotRandomBoost();
    BattleUtil::getInstance()->setBattleMap(answer);
    // Written here, not by its writer: whether it was stored decides the end.
    const bool avatarStored
        = AvatarData::writeAvatarData(ServerResponse::getMap(answer, AnswerFieldRegistry::kAvatarData));
    // The quest progress is filed under the entered quest's kind (a file read:
    // only when there is progress to file).
    const auto questKind = answer.contains(QuestAnswerFields::kUserQuests)
        ? static_cast<std::uint8_t>(ServerResponse::getIVal(BaseQuestData::readEntryQuestData(), "quest_kind", 0))
        : std::uint8_t { 0 };
    // The avatar id and quest kind are passed by position as context for the field writers. These
    // fields are written even when avatarStored is false, so an error reported below does not mean
    // that the other stores are unchanged.
    AnswerFieldRegistry::write(kAnswerFields, answer, { avatarId, questKind });
    if (avatarStored)
        onFinishBattleDownload();
    else
        onErrorBattleDownload(BattleRequestPost::kCodeFailed);
}

// Reads the room without a null check; the start methods test it before calling.
void BattleDownloadConnect::writeQuestData(BattleRoom* room)
{
    writeQuestData(room->getHostFlg(), room->getQuestKind(), room->getQuestId());
}

// All values are stored as text: a host entering quest 15 of kind 2 gives "1", "2" and "15".
void BattleDownloadConnect::writeQuestData(bool hostFlg, std::uint8_t questKind, std::uint32_t questId)
{
    BaseQuestData::writeEntryQuestData(VariantMap {
        { "host_flg", hostFlg ? "1" : "0" },
        { "quest_kind", decimal(questKind) },
        { "quest_id", decimal(questId) },
    });
}
