// The waiting room's departure: from the host's start press through the
// server's check, the companions and the caveat to the end of the wait,
// then on every member the staging and the fade to the battle download.

#include "quest/screens/QuestStartingWaitScene.h"

#include "avatar/OfficialCharaVoice.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/requests/QuestMatchingCheckDepartureScene.h"
#include "quest/requests/QuestMatchingUnsetStartReadyScene.h"
#include "quest/screens/DeparturesCaveatScene.h"
#include "quest/anims/QuestAnimNodes.h"
#include "quest/screens/QuestCheckDeparturePopup.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "quest/screens/QuestStartingWaitParts.h"
#include "quest/screens/RandomBoostMenu.h"
#include "quest/screens/RoomConnectFailureScene.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Random.h"

#include <algorithm>
#include <limits>

namespace {

// The largest int as child order puts the request layers above the staging, which sits at 52.
constexpr int kTopmost = std::numeric_limits<int>::max();
constexpr int kStagingDepth = 52;
constexpr const char* kNextFrameKey = "callbackStart";
constexpr const char* kWaitJoinKey = "wait join members";
constexpr float kWaitJoinInterval = 0.5f;
constexpr float kStatusCloseWait = 0.5f;

// Reads an unsigned field of a server message. A missing field or a negative one gives 0, so -5
// becomes 0 instead of wrapping to a huge id.
std::uint32_t readDecimal(const VariantMap& map, const std::string& key)
{
    const std::int32_t value = ServerResponse::getIVal(map, key, 0);
    return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

} // namespace

// The host's start press. It only asks the server; the answer goes on to enoughMemberNext when the
// seats are filled, or to notEnoughMemberNext with the number still lacking.
void QuestStartingWaitScene::callbackStart()
{
    // m_joined is set by onJoin. The second flag drops repeated taps until onUnsetStartReady or
    // the caveat's first callback clears it.
    if (!m_joined || m_startInProgress)
        return;
    m_startInProgress = true;
    QuestMatchingCheckDepartureScene* check = QuestMatchingCheckDepartureScene::create(
        m_room->getRoomName(),
        [this](bool allReady, const std::vector<std::uint32_t>& ready) {
            // Must come before the next step, since enoughMemberNext reads these flags. An empty
            // list leaves them as they were, and the own avatar is not touched.
            setAvatarReady(ready);
            // Delay 0 moves the next step to a later scheduler pass, after this answer callback
            // has returned.
            scheduleOnce([this, allReady](float) { enoughMemberNext(allReady); }, 0, kNextFrameKey);
        },
        [this](std::uint8_t shortage, bool allReady, const std::vector<std::uint32_t>& ready) {
            setAvatarReady(ready);
            scheduleOnce([this, shortage, allReady](float) { notEnoughMemberNext(shortage, allReady); }, 0, kNextFrameKey);
        });
    // Without a request no answer will come to clear the flag, so it is cleared here and the
    // button can be tried again.
    if (!check) {
        m_startInProgress = false;
        return;
    }
    check->setOnFailure([this](std::int16_t code) { onDepartureCheckFailed(code); });
    addChild(check, kTopmost);
}

void QuestStartingWaitScene::onDepartureCheckFailed(std::int16_t /*code*/)
{
    // A check that never answered would leave the start button dead: the
    // start request is taken back and the host is told.
    onUnsetStartReady();
    RoomConnectFailureScene::addNowScene(this, kDepartureFailedText, nullptr);
}

// Departs at once if either the local marks or the server's word says everyone is ready, otherwise
// puts the caveat first. Returns true for the direct departure and false while the caveat is
// pending; nextCpuSelect hands this result back to the selection scene.
bool QuestStartingWaitScene::enoughMemberNext(bool allReady)
{
    bool everyoneReady = true;
    for (const auto& [avatarId, avatar] : getAvatars())
        everyoneReady = everyoneReady && avatar->getReadyFlg();
    if (everyoneReady || allReady) {
        callbackDeparture();
        return true;
    }
    departuresCaveat([this] { callbackDeparture(); });
    return false;
}

void QuestStartingWaitScene::notEnoughMemberNext(std::uint8_t shortage, bool allReady)
{
    // A non-zero shortage also makes callbackOnLeaveRoom count members who leave from now on,
    // raising it by one for each.
    m_shortage = shortage;
    // Kept for later: the ready check runs only after the companions are chosen.
    m_forceFlg = allReady;
    m_companions.clear();
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = m_room->getQuestKind();
    // The partner kinds skip the selection: the one companion is the partner. If none is found the
    // list stays empty and the ready check still follows.
    if (kind == define.DEF_QUEST_KIND_PARTNER || kind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        if (const auto found = partner()) {
            if (QuestAvatarData* companion = QuestAvatarData::create(found->first, found->second, 0, 0))
                m_companions.emplace_back(companion);
        }
        enoughMemberNext(m_forceFlg);
        return;
    }
    nextCpuSelect();
}

void QuestStartingWaitScene::nextCpuSelect()
{
    QuestCpuSelectScene::addNowScene(
        this, m_room.get(), m_shortage,
        [this](const QuestCpuSelectScene::Selection& chosen) {
            m_companions = chosen;
            // The shortage is read when the choice arrives, not when the selection opened. If 2
            // were lacking and a member left meanwhile, it is 3, and two chosen companions take
            // the start back.
            if (m_companions.size() < m_shortage) {
                onUnsetStartReady();
                return true;
            }
            return enoughMemberNext(m_forceFlg);
        },
        [this] { onUnsetStartReady(); });
}

void QuestStartingWaitScene::departuresCaveat(const std::function<void()>& continuation)
{
    // Only members who leave after this point may hold a place in the count of waitJoinMembers.
    m_leavers.clear();
    m_caveatFlg = 0;
    DeparturesCaveatScene::addNowScene(
        this, &m_caveatFlg,
        [this] {
            m_startInProgress = false;
            // With companions chosen, only the local flag drops and the server is not told; with
            // none, the start request is taken back there too.
            if (m_companions.empty())
                onUnsetStartReady();
        },
        [this, continuation] { waitJoinMembers(continuation); });
}

// Holds the departure until every place is accounted for, checking at once and then every half
// second.
void QuestStartingWaitScene::waitJoinMembers(const std::function<void()>& continuation)
{
    const auto placesTaken = [this] {
        // Leavers still count as filling their place. In a room of 4 with 2 entrants and 2
        // companions, one entrant leaving gives 1 + 1 + 2 = 4, so the departure does not wait for
        // a replacement.
        return m_room->getEntrant().size() + m_leavers.size() + m_companions.size() >= m_room->getMaxEntryNum();
    };
    const auto go = [this, continuation] {
        removeChildByTag(QuestCpuSelectScene::kThisLayerTag);
        // Stops the polling before the continuation, so a later tick cannot start the departure
        // again.
        unschedule(kWaitJoinKey);
        continuation();
    };
    if (placesTaken()) {
        go();
        return;
    }
    createModalLayer();
    schedule(
        [placesTaken, go](float) {
            if (placesTaken())
                go();
        },
        kWaitJoinInterval, kWaitJoinKey);
}

// Entered after the ready check or the caveat, and again from onQuestRule once the rule is known.
void QuestStartingWaitScene::callbackDeparture()
{
    createModalLayer();
    onCheckDeparture(DefineUtil::getDefine().DEF_QUEST_CHECK_DEPARTURE_STATE_START);
}

void QuestStartingWaitScene::sendWaitEnd()
{
    if (m_waiting)
        m_waiting->emitWaitEnd(m_companions);
}

// The start state sends the end of the wait; any other state is put to the host as a question
// first.
void QuestStartingWaitScene::onCheckDeparture(std::uint8_t state)
{
    const Define define = DefineUtil::getDefine();
    if (state == define.DEF_QUEST_CHECK_DEPARTURE_STATE_START) {
        // A partner battle needs its rule before it can leave. The first pass asks for it,
        // onQuestRule stores it and calls callbackDeparture, and the second pass finds it non-zero
        // and sends the end of the wait.
        if (m_room->getQuestKind() == define.DEF_QUEST_KIND_PARTNER_BATTLE && m_room->getQuestRule() == 0) {
            if (m_waiting)
                m_waiting->emitGetQuestRule();
        } else {
            sendWaitEnd();
        }
        return;
    }
    MyScene* question = QuestCheckDeparturePopup::scene(state, &m_departureAnswer);
    if (!question)
        return;
    engine::Director::getInstance()->pushScene(question);
    // The pushed question pauses this room, so the callback runs only after the question is gone
    // and its answer stands in m_departureAnswer.
    scheduleOnce(
        [this](float) {
            if (m_departureAnswer) {
                sendWaitEnd();
                return;
            }
            removeChildByTag(kModalTag);
            // The entrants include the host, so 1 means the host is alone and picks companions
            // afresh. With guests present, everyone's ready mark is cleared instead.
            if (m_room->getEntrant().size() == 1) {
                m_companions.clear();
                nextCpuSelect();
            } else if (m_waiting) {
                m_waiting->emitAllNotReady();
            }
        },
        0, "check_departure");
}

void QuestStartingWaitScene::onQuestRule(std::uint8_t rule)
{
    // Stored on guests as well: startDeparture shows the slot staging for a non-zero rule.
    m_room->setQuestRule(rule);
    // A rule of 0 would ask for it again without end.
    if (isHost() && rule != 0)
        callbackDeparture();
}

void QuestStartingWaitScene::onUnsetStartReady()
{
    m_startInProgress = false;
    // Only the host asked to start; a guest has nothing to take back.
    if (!isHost())
        return;
    if (QuestMatchingUnsetStartReadyScene* unset = QuestMatchingUnsetStartReadyScene::create(m_room.get(), nullptr))
        addChild(unset, kTopmost);
}

void QuestStartingWaitScene::onWaitEnd(const VariantMap& message)
{
    createModalLayer();
    // From here the member handlers for ready changes, leaves and dissolution return early, so
    // none of them disturbs the departure.
    m_departing = true;
    // With a popup open, the call below skips the staging, and update() calls startDeparture once
    // more.
    if (getPopupOpenFlg())
        m_deferredDeparture = true;
    // A host that chose companions already holds them; otherwise they are rebuilt from the
    // numbered fields own_id0, own_id1 and so on.
    if (m_companions.empty()) {
        // The limit is the room's maximum but at least 4: in a room for 2, a size of 9 is cut to
        // 4, and -1 becomes 0.
        const std::int32_t size = ServerResponse::getIVal(message, "npc_size", 0);
        // A party holds at most its maximum; a larger count is no party.
        const std::int32_t count = std::clamp<std::int32_t>(size, 0, std::max<std::uint8_t>(m_room->getMaxEntryNum(), 4));
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string index = std::to_string(i);
            QuestAvatarData* companion = QuestAvatarData::create(readDecimal(message, "own_id" + index),
                readDecimal(message, "avatar_id" + index), readDecimal(message, "npc_id" + index),
                static_cast<std::uint8_t>(readDecimal(message, "npc_flg" + index)));
            if (!companion)
                continue;
            addChild(companion);
            m_companions.emplace_back(companion);
        }
    }
    startDeparture();
}

// Runs the staging in order: boost animation, slot animation, then nextScene. Each stage starts
// the next from its end callback, and an open popup skips both animations.
void QuestStartingWaitScene::startDeparture()
{
    if (m_boostMenu && m_boostMenu->isOn())
        m_room->setRandomBoost(BaseQuestData::lotteryRandomBoost(m_quest));
    const bool away = getPopupOpenFlg();
    const bool rule = m_room->getQuestRule() != 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (m_room->getRandomBoost() != 0 && !away) {
        RandomBoostAnim* anim = RandomBoostAnim::create(m_room->getRandomBoost(), [this, rule](engine::Ref*) {
            if (rule)
                createSlotAnim();
            else
                nextScene();
        });
        // If the animation could not be made, control falls through to the slot or nextScene, so
        // the departure does not stall.
        if (anim) {
            // The origin is added because the visible area need not begin at 0: a width of 640
            // with origin 40 centres at 360.
            anim->setPosition(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
            addChild(anim, kStagingDepth);
            anim->playAnim();
            return;
        }
    }
    if (rule && !away)
        createSlotAnim();
    else
        nextScene();
}

void QuestStartingWaitScene::createSlotAnim()
{
    SlotAnim* slot = SlotAnim::create(m_room->getQuestRule(), [this](engine::Ref*) { nextScene(); });
    if (!slot) {
        nextScene();
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    slot->setPosition(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y);
    addChild(slot, kStagingDepth);
    slot->playAnim();
}

void QuestStartingWaitScene::nextScene()
{
    if (m_leaving)
        return;
    // Set at once: a deferred departure runs the staging once more, and only
    // one fade may leave.
    m_leaving = true;
    resetPlayerCheckListener();
    if (m_preparationDetail) {
        m_preparationDetail->removeFromParentAndCleanup(true);
        // Cleared because the member handlers test this pointer before they update the detail
        // view.
        m_preparationDetail = nullptr;
    }
    const Define define = DefineUtil::getDefine();
    // Ends of the downloaded voices' names: no package file carries them.
    static const char* const kSuffixes[] = { "_5_1", "_5_2" };
    engine::Random& random = engine::Random::shared();
    // The same draw picks the suffix and the candidates, as the third character is added only for
    // "_5_1". A draw of 7 gives "_5_2" and two candidates; a second draw of 5 then gives 5 % 2 =
    // 1, the second of them.
    const int suffix = random.uniformInt(0, 2147483647) % 2;
    std::vector<std::uint8_t> characters { define.DEF_NPC_ID_GATS, define.DEF_NPC_ID_ZADU };
    if (suffix == 0)
        characters.push_back(define.DEF_NPC_ID_SENPAI);
    const std::uint8_t character
        = characters[static_cast<std::size_t>(random.uniformInt(0, 2147483647)) % characters.size()];
    // A character the constants do not name (0) has no voice to play.
    if (character != 0)
        OfficialCharaVoice::playCharaVoice(character, std::string(kSuffixes[suffix]) + ".ogg");
    // Another player's status over the room cannot close from now on; one
    // already closing is let finish before the fade. The wait runs once the
    // room runs again.
    if (lockClosingStatusPopups()) {
        scheduleOnce([this](float) { replaceWithBattleDownload(); }, kStatusCloseWait, "isRunningClose");
        return;
    }
    replaceWithBattleDownload();
}
