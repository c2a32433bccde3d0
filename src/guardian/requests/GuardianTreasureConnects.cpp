/*
 * Runs the expedition requests, which share one pattern: an init that sets the path, parameters
 * built on the common ones, and an answer handler that stores the fields and, where the slot's end
 * time is affected, adjusts the local notification. The requests bound to a slot build their
 * parameters through makeSlotPostData, each adding one key of its own. notifySlot takes the end
 * time from the slot file and not from the answer, so it has to run after the registry write.
 */
#include "guardian/requests/GuardianTreasureConnects.h"

#include "guardian/data/UserGuardianTreasureManager.h"
#include "reward/data/RewardOperation.h"

#include "core/Push.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

namespace {

AnswerFieldRegistry::Context context() { return { UserData::getInstance()->getAvatarId() }; }

// The slot's notification for its end time as now stored; none for a free slot.
void notifySlot(std::int8_t slot)
{
    const engine::RefPtr<UserGuardianTreasureManager> slots(UserGuardianTreasureManager::createWidthFileData());
    // Tested before the cast below, which would turn -1 into slot 255.
    if (!slots || slot <= 0)
        return;
    if (const UserGuardianTreasure* record = slots->getSlot(static_cast<std::uint8_t>(slot)))
        Push::setLocalTresuare(record->getEndTime(), slot);
}

} // namespace

// ---- The slot requests' common part ----

bool GuardianTreasureSlotConnect::initPath(const char* path)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    return true;
}

// The expedition id is not tested here, because the shortcut and skill requests do not send it;
// the start request adds that test itself.
bool GuardianTreasureSlotConnect::checkConnect() { return ConnectBase::checkConnect() && m_slotId != 0 && m_guardianUId != 0; }

VariantMap GuardianTreasureSlotConnect::makeSlotPostData(const char* key, std::int32_t value)
{
    VariantMap params = ConnectBase::makePostData();
    params["guardian_uid"] = m_guardianUId;
    // Widened so that the slot goes into the map as a 32-bit number like the guardian id.
    params["slot_id"] = static_cast<std::int32_t>(m_slotId);
    params[key] = value;
    return params;
}

// ---- Download ----

bool GuardianTreasureDowmloadController::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

// This request belongs to no slot, so it sends just the base parameters and leaves notifications
// alone.
void GuardianTreasureDowmloadController::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    removeWaitLayer();
}

// ---- Start ----

bool GuardianTreasureStartConnect::init() { return initPath(kPath); }

bool GuardianTreasureStartConnect::checkConnect() { return GuardianTreasureSlotConnect::checkConnect() && m_treasureId != 0; }

VariantMap GuardianTreasureStartConnect::makePostData() { return makeSlotPostData("guardian_treasure_id", m_treasureId); }

void GuardianTreasureStartConnect::onConnectSuccess(VariantMap& answer)
{
    // Removed first, so the layer is gone on both paths and before either callback runs.
    removeWaitLayer();
    // This refusal arrives inside a successful answer. It must be tested before the write below,
    // or the answer would be stored and a notification set for an expedition that did not start.
    if (ServerResponse::getBool(answer, "err_day_to_day", false)) {
        if (m_errDayToDay)
            m_errDayToDay();
        return;
    }
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    // Follows the write, since the end time is read back from the stored slot.
    notifySlot(m_slotId);
    if (m_onSuccess)
        m_onSuccess();
}

// ---- Result ----

bool GuardianTreasureFinishConnect::init() { return initPath(kPath); }

VariantMap GuardianTreasureFinishConnect::makePostData() { return makeSlotPostData("guardian_treasure_id", m_treasureId); }

void GuardianTreasureFinishConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    for (const auto& [key, entry] : ServerResponse::getMap(answer, "get_item_list")) {
        // Entries that are not maps are skipped, as no reward can be read from them.
        if (entry.isMap())
            m_getReward.push_back(RewardOperation::getRewardModel(entry.getMap()));
    }
    const VariantMap skill = ServerResponse::getMap(answer, "get_skill");
    // An empty or missing map creates no skill, so getGetSkill stays null and the caller can tell
    // that none was found.
    if (!skill.empty())
        m_getSkill = GuardianSkillBase::create(skill);
    // A missing flag counts as 0, which leaves the choice to the player if there is a skill.
    m_skillSetFlg = ServerResponse::getIVal(answer, "skill_set_flg", 0) != 0;
    Push::cancelLocalTresuare(m_slotId);
}

// ---- Cancel ----

bool GuardianTreasureCancelConnect::init() { return initPath(kPath); }

VariantMap GuardianTreasureCancelConnect::makePostData() { return makeSlotPostData("guardian_treasure_id", m_treasureId); }

void GuardianTreasureCancelConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    // Needs only the slot id, so it works although the stored slot may already be free after the
    // write.
    Push::cancelLocalTresuare(m_slotId);
    removeWaitLayer();
}

// ---- Shortcut ----

bool GuardianTreasureShortCutConnect::init()
{
    if (!initPath(kPath))
        return false;
    // Fixed once per request object, because makePostData may run again for a resend. A further
    // shortcut on the same slot needs a new object to get a new key.
    m_requestKey = ServerRequest::newRequestKey();
    return true;
}

VariantMap GuardianTreasureShortCutConnect::makePostData()
{
    // The payment choice takes the place the expedition id has in the start, result and cancel
    // requests.
    VariantMap params = makeSlotPostData("item_flg", m_itemFlg);
    params[kRequestKey] = m_requestKey;
    return params;
}

void GuardianTreasureShortCutConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    // The old notification goes first, then one is set for the shortened end time. If the slot is
    // no longer in the file, notifySlot sets nothing, and this cancel is what stops the old one
    // from appearing.
    Push::cancelLocalTresuare(m_slotId);
    notifySlot(m_slotId);
    removeWaitLayer();
}

// ---- Expedition skill ----

bool GuardianTreasureSkillSetConnect::init() { return initPath(kPath); }

// A skill id of 0 is the unset default, so the request is refused until setSkillId has given
// another value.
bool GuardianTreasureSkillSetConnect::checkConnect() { return GuardianTreasureSlotConnect::checkConnect() && m_skillId != 0; }

VariantMap GuardianTreasureSkillSetConnect::makePostData() { return makeSlotPostData("skill_id", m_skillId); }

void GuardianTreasureSkillSetConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, context());
    removeWaitLayer();
}
