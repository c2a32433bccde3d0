/*
 * Keeps the avatars of a battle by id, split into player and computer ones, and turns emitter
 * events into calls on them. A line change travels as events: requests, cancels and runs are
 * emitted to the connect filter, and the events of the same names arriving at the avatar listener
 * are checked against the current own avatar, partner and pairs before the avatars hear of them.
 * Living avatars get their common step on every client, but their own actions are stepped here
 * only for the own avatar and, through updateHost, for the computer ones. When avatars leave,
 * return or are replaced, the maps, the line list and the subjects of the event barrier have to
 * change together.
 */
#include "battle/engine/BattleAvatarManager.h"

#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSkill.h"
#include "battle/data/BattleValueRead.h"
#include "battle/view/BattleStagingEffectBase.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/WaterfallFunction.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/CommentBalloon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The avatar side and the section controller.
constexpr std::uint16_t kFilterDownEndAll = 36;
constexpr std::uint16_t kFilterInbound = 128;
constexpr float kCheckAllDownDelay = 1.0f;
constexpr const char* kCheckAllDownKey = "check_all_down";

// Writes ids the way payloads and barrier subjects carry them. An id above 2147483647 comes out
// negative, and isAllAppearEnd still reads it back: 4294967295 prints as -1, which strtoul wraps
// round and the cast to 32 bits turns into 4294967295 again.
std::string decimal(std::uint32_t id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(id));
    return text;
}

} // namespace

BattleAvatarManager::~BattleAvatarManager() = default;

BattleAvatarManager* BattleAvatarManager::create(const VariantMap& records, BattleQuest* quest, BattleRoom* room)
{
    auto* manager = new BattleAvatarManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(records, quest, room));
}

bool BattleAvatarManager::init()
{
    if (!BattleSubjectManager::init())
        return false;
    m_all.clear();
    m_player.clear();
    m_npc.clear();
    m_lines.clear();
    m_changeCandidates.clear();
    m_hostAvatar = m_myAvatar = m_partner = nullptr;
    return true;
}

// The order matters: pairing needs all avatars registered, and the barrier takes its subjects from
// getAllKey, which reads m_all. A failed barrier makes the whole init fail, while a missing change
// manager or listener does not.
bool BattleAvatarManager::init(const VariantMap& records, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleSubjectManager::init(room))
        return false;
    m_room = room;
    for (const auto& [key, record] : records) {
        // A record that is no map, or that yields no avatar, is skipped and the rest still load.
        if (!record.isMap())
            continue;
        BattleAvatar* avatar = BattleAvatar::create(record.getMap(), quest, room);
        if (avatar == nullptr)
            continue;
        avatar->setManager(this);
        addChild(avatar);
        addAvatar(avatar);
    }
    // The download's map has no order of its own; ascending ids give every
    // client the same line order.
    m_lines.clear();
    for (const auto& [id, avatar] : m_all)
        if (std::find(m_lines.begin(), m_lines.end(), avatar->getLine()) == m_lines.end())
            m_lines.push_back(avatar->getLine());
    pairAvatars();
    for (const auto& [id, avatar] : m_all)
        initAvatarListener(avatar.get());
    m_eventSync = EventSyncManager::create();
    if (!m_eventSync)
        return false;
    for (const char* key : { BattleEventName::SubjectAppearEnd, BattleEventName::AvatarEffectBonusEnd }) {
        const std::string all = std::string(key) + "All";
        // When the barrier reports for a key, the same name with "All" appended goes to the avatar
        // filter. The callback holds its own copy of that name, because the loop's string is gone
        // by the time it runs.
        m_eventSync->setEventPermanence(key, EventSync::Timing::All, getAllKey(), [all](const std::string&) {
            BattleRootEmitter::getInstance()->emitListener(all, BattleRootEmitter::kFilterAvatar, 0);
        });
    }
    initChangeManager();
    initListenerEvent();
    m_playEffectBonusSE = true;
    return true;
}

// Files an avatar under its id, both at the start and when one returns or joins later. It relies
// on the id, the line and the computer flag being final, so setConfluence sets the line before
// calling it.
void BattleAvatarManager::addAvatar(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return;
    const std::uint32_t id = avatar->getAvatarId();
    m_all[id] = avatar;
    addSubject(avatar);
    // Both maps are cleared of the id first, so an avatar whose computer flag has changed since it
    // was last filed ends up in just one of them.
    m_player.erase(id);
    m_npc.erase(id);
    (avatar->getNpcFlg() ? m_npc : m_player)[id] = avatar;
    if (id == UserData::getInstance()->getAvatarId())
        m_myAvatar = avatar;
    if (std::find(m_lines.begin(), m_lines.end(), avatar->getLine()) == m_lines.end())
        m_lines.push_back(avatar->getLine());
}

// Links the avatars of each line two by two in id order, leaving existing pairs alone. With ids 3,
// 5 and 8 in one line, 3 is remembered, 5 is linked with it in both directions and the slot is set
// to null; 8 then finds the null slot and gets no pair.
void BattleAvatarManager::pairAvatars()
{
    std::map<std::uint8_t, BattleAvatar*> firstOfLine;
    for (const auto& [id, avatar] : m_all) {
        if (avatar->getPairAvatar() != nullptr)
            continue;
        const auto first = firstOfLine.find(avatar->getLine());
        if (first == firstOfLine.end()) {
            firstOfLine[avatar->getLine()] = avatar.get();
        } else if (first->second != nullptr) {
            first->second->setPairAvatar(avatar.get());
            avatar->setPairAvatar(first->second);
            // A third avatar of the line stays alone.
            first->second = nullptr;
        }
    }
    // The partner is the own avatar's pair, and only while that pair is still among the active
    // avatars. Otherwise it stays null, which the change handlers take as nobody to change with.
    m_partner = nullptr;
    if (m_myAvatar != nullptr && m_myAvatar->getPairAvatar() != nullptr
        && getAvatar(m_myAvatar->getPairAvatar()->getAvatarId()) != nullptr)
        m_partner = m_myAvatar->getPairAvatar();
}

// The callbacks look up m_myAvatar and m_partner when they fire instead of capturing them, because
// setConfluence may have put another avatar in either place since the timer was started.
void BattleAvatarManager::initChangeManager()
{
    m_changeManager = BattleAvatarChangeManager::create();
    if (!m_changeManager)
        return;
    m_changeManager->setCancelCallback([this]() {
        // The request limit has run out. The cancel goes out under the partner's id, so
        // callbackConnectChangeCancel treats the partner as the one who cancelled and its pair as
        // the one who is told.
        if (m_partner != nullptr)
            changeCancelEmit(m_partner);
    });
    m_changeManager->setNpcResponseCallback([this]() {
        if (m_partner == nullptr || !m_partner->getNpcFlg())
            return;
        // Asked again although callbackSentChangeRequest did so before starting the timer: half a
        // second has passed, and the partner may no longer be able to change.
        if (!m_partner->canChange()) {
            changeCancelEmit(m_partner);
            return;
        }
        m_partner->emitListenerMyself(BattleEventName::AvatarSentChangeAgree);
        if (m_myAvatar != nullptr) {
            // This event also reaches the own avatar's listener from initAvatarListener, which
            // stops the request limit.
            m_myAvatar->emitListenerMyself(BattleEventName::AvatarReceiveChangeAgree);
            changeEmit(m_myAvatar, m_partner);
        }
    });
    m_changeManager->setChangeSealedCallback([this](std::uint8_t line) {
        const AvatarMap avatars = getAvatarFromLine(line);
        if (avatars.empty())
            return;
        // Tells the lowest and the highest id of the line. With one avatar both ends of the map
        // are the same entry, so the size test keeps it from being told twice.
        avatars.begin()->second->emitListenerAllAlly(BattleEventName::AvatarChangeSealedEnd);
        if (avatars.size() > 1)
            avatars.rbegin()->second->emitListenerAllAlly(BattleEventName::AvatarChangeSealedEnd);
    });
    m_changeManager->setNpcChangeCallback([this](std::uint8_t line) {
        const AvatarMap avatars = getAvatarFromLine(line);
        if (avatars.size() < 2)
            return;
        BattleAvatar* first = avatars.begin()->second.get();
        BattleAvatar* last = avatars.rbegin()->second.get();
        // If either has fallen by now the change is dropped, not put off: countDown has already
        // removed the line's entry, and nothing happens until the timer is started again.
        if (first->getNowHp() > 0 && last->getNowHp() > 0)
            changeEmit(first, last);
    });
}

void BattleAvatarManager::initListenerEvent()
{
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
    if (listener == nullptr)
        return;
    addChild(listener);
    // Every line starts the quest as a candidate, so the first call of changeNpcLines judges each
    // by its weapons. Without this it would find no candidates and start a change for every
    // computer line that is able to.
    listener->setCallBack(BattleEventName::SceneQuestStart, [this]() { m_changeCandidates = m_lines; });
    listener->setCallBack(BattleEventName::SceneWaveReady,
        [this]() { forEachLiving([](BattleAvatar* avatar) { avatar->timingNormalWaveStart(); }); });
    listener->setCallBack(BattleEventName::SceneRareReady,
        [this]() { forEachLiving([](BattleAvatar* avatar) { avatar->timingRareBossWaveStart(); }); });
    listener->setCallBack(BattleEventName::SceneBossReady,
        [this]() { forEachLiving([](BattleAvatar* avatar) { avatar->timingBossWaveStart(); }); });
    listener->setCallBack(BattleEventName::SceneBattle, [this]() { callbackBattle(); });
    listener->setCallBack(BattleEventName::SceneWaveEnd, [this]() {
        if (m_myAvatar != nullptr)
            m_myAvatar->stopUpdate();
        // Change requests still open end with the wave. A ChangeRequestReceived flag left on the
        // own avatar would make callbackConnectChangeRequest drop its next request.
        for (const auto& [id, avatar] : m_all) {
            avatar->delOverlapState(SubjectOverlapState::BurstAnnounced | SubjectOverlapState::HeldStill
                | SubjectOverlapState::ChangeRequestSent | SubjectOverlapState::ChangeRequestReceived);
            avatar->getOccurredEffect()->setUpdate(false);
        }
        // Mirrors callbackBattle, where only the host starts the actions of the computer avatars.
        if (isHost())
            for (const auto& [id, avatar] : m_npc)
                avatar->stopUpdate();
    });
    listener->setCallBack(BattleEventName::SceneClear, [this]() {
        if (m_myAvatar != nullptr)
            m_myAvatar->stopUpdate();
        if (isHost())
            for (const auto& [id, avatar] : m_npc)
                avatar->stopUpdate();
    });
    listener->setCallBack(BattleEventName::SceneRetire, [this]() {
        for (const auto& [id, avatar] : m_all)
            avatar->endUpdate();
    });
    listener->setCallBack(BattleEventName::SubjectDown, [this](VariantMap payload) { callbackDown(payload); });
    listener->setCallBack(BattleEventName::ConnectChangeRequest,
        [this](VariantMap payload) { callbackConnectChangeRequest(payload); });
    listener->setCallBack(BattleEventName::ConnectChangeResponse,
        [this](VariantMap payload) { callbackConnectChangeResponse(payload); });
    listener->setCallBack(BattleEventName::ConnectChangeCancel,
        [this](VariantMap payload) { callbackConnectChangeCancel(payload); });
    listener->setCallBack(BattleEventName::ConnectChangeRun,
        [this](VariantMap payload) { callbackConnectChangeRun(payload); });
    listener->setCallBack(BattleEventName::AvatarChangeSealed,
        [this](VariantMap payload) { callbackChangeSealed(payload); });

    MyListener* inbound
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterInbound, 0));
    if (inbound == nullptr)
        return;
    addChild(inbound);
    inbound->setCallBack(BattleEventName::SceneRestart, [this]() {
        if (!isHost())
            return;
        for (const auto& [id, avatar] : m_npc) {
            // Only avatars in the None state, the one callbackBattle sets at the start of a
            // battle, are started again; one that is in the middle of something else is left to
            // it.
            if (avatar->getNowState() != SubjectState::None)
                continue;
            avatar->startSpUpdate();
            avatar->startActionUpdate(true);
        }
    });
}

// Listens on the avatar's own id, once for each avatar: at the start and when a new one joins. A
// line that comes back from waiting is not passed through here again, as its listeners were added
// when its avatars first came.
void BattleAvatarManager::initAvatarListener(BattleAvatar* avatar)
{
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, avatar->getAvatarId()));
    if (listener == nullptr)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::AvatarGuardChangeEnd,
        [this](VariantMap payload) { callbackGuardChangeEnd(payload); });
    for (const char* key : { BattleEventName::SubjectAppearEnd, BattleEventName::AvatarEffectBonusEnd })
        listener->setCallBack(key, [this, key](VariantMap payload) {
            if (m_eventSync)
                m_eventSync->eventFire(key, ServerResponse::getString(payload, "subject_id", ""));
        });
    // Whether the avatar is the own one or the partner is asked when the
    // event comes: both change when members join or leave.
    listener->setCallBack(BattleEventName::AvatarSentChangeRequest, [this, avatar]() {
        if (avatar == m_myAvatar || avatar == m_partner)
            callbackSentChangeRequest(avatar);
    });
    for (const char* name : { BattleEventName::AvatarReceiveChangeRequest, BattleEventName::AvatarReceiveChangeAgree,
             BattleEventName::AvatarReceiveChangeDisagree, BattleEventName::AvatarReceiveChangeCancel })
        listener->setCallBack(name, [this, avatar]() {
            // Each of these four events settles the wait of the own avatar, a request from the
            // partner included. If the limit kept running, it would send a cancel for a change
            // that has already been answered.
            if (avatar == m_myAvatar && m_changeManager)
                m_changeManager->stopChangeLimit();
        });
}

BattleAvatar* BattleAvatarManager::getSender(const VariantMap& payload) const
{
    return getAvatar(battleread::u32(payload, "send_avatar_id"));
}

// Decides who has to hear of a request. It covers three cases: the own avatar asking a computer
// partner, which is settled locally; a player partner's request, which came from outside; and the
// rest, which go out through the connect filter.
void BattleAvatarManager::callbackSentChangeRequest(BattleAvatar* avatar)
{
    if (!m_changeManager || m_myAvatar == nullptr || m_partner == nullptr)
        return;
    if (avatar == m_myAvatar && m_partner->getNpcFlg()) {
        // The computer partner answers by itself; nothing goes out.
        if (m_partner->getNowHp() > 0 && m_partner->canChange())
            m_changeManager->startNpcResponse();
        // The limit starts even when no answer was started. A partner that has fallen or cannot
        // change thus stays silent, and the request ends in a cancel once the limit runs out.
        m_changeManager->startChangeLimit();
        return;
    }
    // callbackConnectChangeRequest raises this event for a player partner's incoming request, so
    // sending it on would only echo it.
    if (avatar == m_partner && !m_partner->getNpcFlg())
        return;
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::ConnectChangeRequest,
        VariantMap { { "send_avatar_id", decimal(avatar->getAvatarId()) } }, BattleRootEmitter::kFilterConnect, 0);
    m_changeManager->startChangeLimit();
}

// Delivers a request to the other half of the own pair. Senders outside that pair are ignored, and
// so is everything while the own avatar or the partner is missing.
void BattleAvatarManager::callbackConnectChangeRequest(const VariantMap& payload)
{
    BattleAvatar* sender = getSender(payload);
    if (sender == nullptr || m_myAvatar == nullptr || m_partner == nullptr)
        return;
    if (sender == m_myAvatar) {
        // The partner's request is already waiting for an answer here, so the own one is not
        // delivered on top of it.
        if (m_myAvatar->isOverlapState(SubjectOverlapState::ChangeRequestReceived))
            return;
        if (m_partner->isOverlapState(SubjectOverlapState::ChangeRequestSent) && !m_myAvatar->isRearguard())
            return;
        m_partner->emitListenerMyself(BattleEventName::AvatarReceiveChangeRequest);
    } else if (sender == m_partner) {
        if (m_myAvatar->isOverlapState(SubjectOverlapState::ChangeRequestSent)) {
            // Both asked at once: the rear avatar's request gives way.
            if (!m_myAvatar->isRearguard())
                return;
            if (!m_partner->getNpcFlg())
                m_partner->emitListenerMyself(BattleEventName::AvatarReceiveChangeRequestCancel);
        }
        // For a player partner this only brings its state here up to date. A computer partner must
        // be left out: its event would make callbackSentChangeRequest send the same request again.
        if (!m_partner->getNpcFlg())
            m_partner->emitListenerMyself(BattleEventName::AvatarSentChangeRequest);
        m_myAvatar->emitListenerMyself(BattleEventName::AvatarReceiveChangeRequest);
    }
}

// Takes an answer only when it comes from the current partner, so one from an avatar that has
// since been replaced is dropped.
void BattleAvatarManager::callbackConnectChangeResponse(const VariantMap& payload)
{
    if (m_myAvatar == nullptr || m_partner == nullptr || getSender(payload) != m_partner)
        return;
    // Either may have fallen while the answer was under way, and the agreement then no longer
    // counts.
    if (m_myAvatar->getNowHp() == 0 || m_partner->getNowHp() == 0)
        return;
    // A payload without "response" reads as 0 and so counts as a refusal.
    const bool agreed = ServerResponse::getIVal(payload, "response", 0) >= 1;
    if (!m_partner->getNpcFlg())
        m_partner->emitListenerMyself(
            agreed ? BattleEventName::AvatarSentChangeAgree : BattleEventName::AvatarSentChangeDisagree);
    m_myAvatar->emitListenerMyself(
        agreed ? BattleEventName::AvatarReceiveChangeAgree : BattleEventName::AvatarReceiveChangeDisagree);
    if (agreed)
        changeEmit(m_myAvatar, m_partner);
}

// The canceller and its pair each get their own event. Cancels from other lines are ignored, since
// only the own avatar and the partner are accepted as senders.
void BattleAvatarManager::callbackConnectChangeCancel(const VariantMap& payload)
{
    BattleAvatar* sender = getSender(payload);
    if (sender == nullptr || (sender != m_myAvatar && sender != m_partner))
        return;
    sender->emitListenerMyself(BattleEventName::AvatarSentChangeCancel);
    if (sender->getPairAvatar() != nullptr)
        sender->getPairAvatar()->emitListenerMyself(BattleEventName::AvatarReceiveChangeCancel);
}

// Starts the change on both avatars. Only the first id of the payload is read: the second avatar
// is the mover's pair as known here, and the rows in the payload are not used.
void BattleAvatarManager::callbackConnectChangeRun(const VariantMap& payload)
{
    BattleAvatar* mover = getAvatar(battleread::u32(payload, "change_avatar_id_1"));
    if (mover == nullptr)
        return;
    BattleAvatar* partner = mover->getPairAvatar();
    if (partner == nullptr)
        return;
    // One fallen avatar does not stop the change, as bringing a living one to the front is what
    // callbackDown asks for. The change is dropped only when both have fallen, and likewise below
    // only when both are in dead stop.
    if (mover->getNowHp() == 0 && partner->getNowHp() == 0)
        return;
    if (mover->getDeadStop() && partner->getDeadStop())
        return;
    mover->emitListenerMyself(BattleEventName::AvatarGuardChange);
    partner->emitListenerMyself(BattleEventName::AvatarGuardChange);
}

void BattleAvatarManager::callbackChangeSealed(const VariantMap& payload)
{
    BattleAvatar* avatar = getAvatar(battleread::u32(payload, "subject_id"));
    if (avatar == nullptr || !m_changeManager)
        return;
    // Two kinds of line get a seal timer: the own one, whose request limit is stopped, and one of
    // two computer avatars, whose planned change is stopped. Lines of other players are passed
    // over.
    if (avatar == m_myAvatar || avatar == m_partner) {
        m_changeManager->stopChangeLimit();
        m_changeManager->startChangeSealed(avatar->getLine());
    } else if (avatar->getNpcFlg() && avatar->getPairAvatar() != nullptr && avatar->getPairAvatar()->getNpcFlg()) {
        // This sets the timer to 0 instead of erasing it, and countDown then drops the entry
        // without calling back.
        m_changeManager->stopNpcChange(avatar->getLine());
        m_changeManager->startChangeSealed(avatar->getLine());
    }
}

void BattleAvatarManager::callbackGuardChangeEnd(const VariantMap& payload)
{
    // A forced change is left as it ended, even if it put a fallen avatar in front.
    if (ServerResponse::getIVal(payload, "forcing", 0) > 0)
        return;
    BattleAvatar* avatar = getAvatar(battleread::u32(payload, "subject_id"));
    if (avatar == nullptr)
        return;
    BattleAvatar* pair = avatar->getPairAvatar();
    // Picks the client that has to act: the one whose own avatar this is, the one whose computer
    // partner it is, or the host when both of the line are computer avatars. Without this test
    // every client would ask for the same change.
    const bool concerned = avatar == m_myAvatar || (avatar == m_partner && avatar->getNpcFlg())
        || (isHost() && avatar->getNpcFlg() && pair != nullptr && pair->getNpcFlg());
    // A fallen avatar that the change brought to the front gives its place back.
    if (concerned && avatar->getNowHp() == 0 && avatar->isVanguard() && pair != nullptr && pair->getNowHp() > 0)
        changeEmit(avatar, pair);
}

template <typename Step> void BattleAvatarManager::forEachLiving(Step step) const
{
    // A copy: a step may move avatars between the maps.
    const AvatarMap avatars = m_all;
    // HP is read right before each step, so an avatar brought to 0 by an earlier step of the same
    // round is passed over.
    for (const auto& [id, avatar] : avatars)
        if (avatar->getNowHp() > 0)
            step(avatar.get());
}

bool BattleAvatarManager::isHost() const { return m_room && m_room->getHostFlg(); }

// Puts the living avatars into their starting state before any actions are started. SP runs for
// all of them on every client, while actions are started only for the own avatar and, on the host,
// for the computer ones.
void BattleAvatarManager::callbackBattle()
{
    forEachLiving([](BattleAvatar* avatar) {
        avatar->setNowState(SubjectState::None, false);
        avatar->startSpUpdate();
        avatar->timingWaveStart();
        avatar->getOccurredEffect()->setMotivationBattleBef();
    });
    if (m_myAvatar != nullptr)
        m_myAvatar->startActionUpdate(false);
    if (!isHost())
        return;
    for (const auto& [id, avatar] : m_npc)
        avatar->startActionUpdate(false);
    // A line of two computer avatars needs at least two of them.
    if (m_npc.size() >= 2)
        changeNpcLines();
}

// Plans the changes of lines made up of computer avatars. A candidate line changes only if its
// weapons suit the other rows better; a line that is no candidate gets a timer without that test.
// Each call uses up the candidate list and builds the next one, so a line that is skipped or loses
// the draw is no candidate the next time.
void BattleAvatarManager::changeNpcLines()
{
    const std::vector<std::uint8_t> candidates = std::move(m_changeCandidates);
    // A moved-from vector may hold anything, so it is emptied explicitly before lines are added
    // again.
    m_changeCandidates.clear();
    const Define define = DefineUtil::getDefine();
    for (const std::uint8_t line : m_lines) {
        const AvatarMap avatars = getAvatarFromLine(line);
        if (avatars.empty())
            continue;
        BattleAvatar* first = avatars.begin()->second.get();
        BattleAvatar* last = avatars.rbegin()->second.get();
        if (!first->getNpcFlg() || !last->getNpcFlg() || !first->canChange())
            continue;
        BattleAvatar* front = first->isVanguard() ? first : last;
        BattleAvatar* rear = first->isVanguard() ? last : first;
        // Goes on only with one avatar in each row. When neither is in front, both picks above
        // still yield an avatar, and this test sorts the line out.
        if (!front->isVanguard() || !rear->isRearguard())
            continue;
        // No candidate: the change is started whatever the weapons are, and the line is not put
        // back on the list.
        if (std::find(candidates.begin(), candidates.end(), line) == candidates.end()) {
            m_changeManager->startNpcChange(line);
            continue;
        }
        const std::uint8_t frontSpecialty = front->getEquipSpecialty();
        const std::uint8_t rearSpecialty = rear->getEquipSpecialty();
        // True when the rear avatar's weapon belongs further forward than the front one's. Front
        // heal with rear vanguard is wanted, and so is front rearguard with rear heal; front heal
        // with rear rearguard is not, nor is any line whose front avatar already has a vanguard
        // weapon.
        const bool wanted = frontSpecialty != define.DEF_SPECIALTY_VANGUARD
            && (rearSpecialty == define.DEF_SPECIALTY_VANGUARD
                || (frontSpecialty == define.DEF_SPECIALTY_REARGUARD && rearSpecialty == define.DEF_SPECIALTY_HEAL));
        if (wanted) {
            m_changeManager->startNpcChange(line);
            // Still a candidate, so the weapons are compared again next time, when the avatars may
            // have traded rows.
            m_changeCandidates.push_back(line);
        } else if (2.0 * (static_cast<double>(::lrand48()) / 2147483648.0) - 1.0 >= 0.0) {
            // The draw maps 0 to 1 onto -1 to 1, so about half of the lines stay candidates: 0.75
            // gives 0.5 and stays, 0.25 gives -0.5 and goes. A line that goes will change without
            // a weapon test next time.
            m_changeCandidates.push_back(line);
        }
    }
}

// Handles a fall in three steps: the living avatars are told, the pair trades rows if checkChange
// allows it, and the check for a complete defeat is scheduled.
void BattleAvatarManager::callbackDown(const VariantMap& payload)
{
    BattleAvatar* fallen = getAvatar(battleread::u32(payload, "subject_id"));
    // An avatar with HP again, or one marked for revival, does not count as fallen, and then the
    // defeat check is not scheduled either.
    if (fallen == nullptr || fallen->getNowHp() > 0 || fallen->getToRevival())
        return;
    forEachLiving([fallen](BattleAvatar* avatar) { avatar->timingAllyDead(fallen); });
    if (checkChange(fallen))
        changeEmit(fallen, fallen->getPairAvatar());
    // Rescheduling the key restarts its delay: the check runs 1 s after the
    // last fall.
    scheduleOnce([this](float) { checkAllDown(); }, kCheckAllDownDelay, kCheckAllDownKey);
}

// HP is read when the delay is over, so an avatar revived in the meantime prevents the event. With
// no active avatars at all the loop finds nobody alive and the event goes out.
void BattleAvatarManager::checkAllDown()
{
    for (const auto& [id, avatar] : m_all)
        if (avatar->getNowHp() > 0)
            return;
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::SubjectDownEndAll, kFilterDownEndAll, 0);
}

// Hands a player's avatar over to the computer. The own avatar is refused, and an id found in
// neither map is ignored.
void BattleAvatarManager::setNpc(std::uint32_t avatarId)
{
    if (m_myAvatar != nullptr && m_myAvatar->getAvatarId() == avatarId)
        return;
    const auto npc = m_npc.find(avatarId);
    // Already filed as a computer avatar: only the flag is set again, and setNpc is not run a
    // second time.
    if (npc != m_npc.end()) {
        npc->second->setNpcFlg(true);
        return;
    }
    const auto it = m_player.find(avatarId);
    if (it == m_player.end())
        return;
    it->second->setNpc();
    // Without a host avatar isNpcHost answers true until setHostAvatar names another player.
    if (m_hostAvatar == it->second.get())
        m_hostAvatar = nullptr;
    // Stored in the other map before the erase, which ends the iterator and the entry it points
    // to.
    m_npc[avatarId] = it->second;
    m_player.erase(it);
}

// Takes the id out of the active maps only. The line list, the pair links, the own and partner
// pointers and the barrier's subjects are up to the callers.
void BattleAvatarManager::removeActive(std::uint32_t avatarId)
{
    m_all.erase(avatarId);
    m_player.erase(avatarId);
    m_npc.erase(avatarId);
    removeSubject(avatarId);
}

// Takes a full line of two out of the battle until setConfluence brings it back; a line with any
// other number of avatars is left alone. The pair links stay as they are, so nothing has to be
// paired again on return.
void BattleAvatarManager::setKeepWaiting(std::uint8_t line)
{
    const AvatarMap avatars = getAvatarFromLine(line);
    if (avatars.size() != 2)
        return;
    // Walks the copy made by getAvatarFromLine, because removeActive erases from m_all during the
    // loop.
    for (const auto& [id, avatar] : avatars) {
        m_waiting[id] = avatar;
        removeActive(id);
    }
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), line), m_lines.end());
    // The barrier must stop counting the avatars that left, or it would wait for reports that do
    // not come.
    updateEventSubjects();
}

BattleAvatarManager::AvatarMap BattleAvatarManager::setConfluence(std::uint8_t line)
{
    AvatarMap returning;
    // The avatars are collected first because the loop below erases from m_waiting.
    for (const auto& [id, avatar] : m_waiting)
        if (avatar->getLine() == line)
            returning[id] = avatar;
    if (returning.size() != 2)
        return {};
    for (const auto& [id, avatar] : returning) {
        m_waiting.erase(id);
        addAvatar(avatar.get());
    }
    updateEventSubjects();
    return returning;
}

// Adds a new avatar, which takes the place of the active one with the same sort id if there is
// one. It then inherits that avatar's pair, line and row; otherwise it keeps its own.
void BattleAvatarManager::setConfluence(BattleAvatar* joining)
{
    if (joining == nullptr)
        return;
    BattleAvatar* replaced = nullptr;
    for (const auto& [id, avatar] : m_all)
        if (avatar->getSortId() == joining->getSortId()) {
            replaced = avatar.get();
            break;
        }
    addChild(joining);
    joining->setManager(this);
    if (replaced != nullptr) {
        // Holds a reference across the removal, because the pair, line and row are still read from
        // the replaced avatar after the maps have let go of it.
        const engine::RefPtr<BattleAvatar> keep(replaced);
        m_replaced[replaced->getAvatarId()] = replaced;
        removeActive(replaced->getAvatarId());
        BattleAvatar* pair = replaced->getPairAvatar();
        // The link is set in both directions, since changeEmit refuses a mover whose pair is not
        // the given partner.
        joining->setPairAvatar(pair);
        if (pair != nullptr)
            pair->setPairAvatar(joining);
        joining->setLine(replaced->getLine());
        joining->getStatus()->setGuard(replaced->getGuard());
        if (m_partner == replaced)
            m_partner = joining;
        // Left null here, and set by addAvatar below if the joining avatar carries the user's id.
        if (m_myAvatar == replaced)
            m_myAvatar = nullptr;
    }
    addAvatar(joining);
    initAvatarListener(joining);
    updateEventSubjects();
}

// Has to follow each change of m_all, as the subjects are the ids it holds at the time of the
// call.
void BattleAvatarManager::updateEventSubjects()
{
    if (!m_eventSync)
        return;
    const std::vector<std::string> keys = getAllKey();
    m_eventSync->setEventSubject(BattleEventName::SubjectAppearEnd, keys);
    m_eventSync->setEventSubject(BattleEventName::AvatarEffectBonusEnd, keys);
}

bool BattleAvatarManager::isAllAppearEnd()
{
    // The avatars' own flags, not the barrier's reports: the barrier re-arms
    // when the last one arrives, and its reports are gone just when all came.
    for (const std::string& key : getAllKey()) {
        BattleAvatar* avatar = getAvatar(static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
        if (avatar != nullptr && !avatar->getAppearEnd())
            return false;
    }
    return true;
}

// Looks among the players only; an unknown id or a computer avatar leaves the host avatar as it
// was.
void BattleAvatarManager::setHostAvatar(std::uint32_t avatarId)
{
    const auto it = m_player.find(avatarId);
    if (it != m_player.end())
        m_hostAvatar = it->second.get();
}

bool BattleAvatarManager::isNpcHost() const { return m_hostAvatar == nullptr || m_hostAvatar->getNpcFlg(); }

BattleAvatar* BattleAvatarManager::getAvatar(std::uint32_t avatarId) const
{
    const auto it = m_all.find(avatarId);
    return it == m_all.end() ? nullptr : it->second.get();
}

BattleAvatar* BattleAvatarManager::getAvatarFromOwnId(std::uint32_t ownId) const
{
    for (const auto& [id, avatar] : m_all)
        if (avatar->getOwnId() == ownId)
            return avatar.get();
    return nullptr;
}

// Returns a copy ordered by id. Callers can therefore change m_all while walking it, and take its
// first and last entry as the two avatars of a line.
BattleAvatarManager::AvatarMap BattleAvatarManager::getAvatarFromLine(std::uint8_t line) const
{
    AvatarMap avatars;
    for (const auto& [id, avatar] : m_all)
        if (avatar->getLine() == line)
            avatars[id] = avatar;
    return avatars;
}

std::vector<std::string> BattleAvatarManager::getAllKey() const
{
    std::vector<std::string> keys;
    for (const auto& [id, avatar] : m_all)
        keys.push_back(decimal(id));
    return keys;
}

std::vector<std::string> BattleAvatarManager::getPlayerKey() const
{
    std::vector<std::string> keys;
    for (const auto& [id, avatar] : m_player)
        keys.push_back(decimal(id));
    return keys;
}

std::vector<std::string> BattleAvatarManager::getPlayerKeyOtherOwn() const
{
    std::vector<std::string> keys;
    for (const auto& [id, avatar] : m_player)
        if (avatar.get() != m_myAvatar)
            keys.push_back(decimal(id));
    return keys;
}

// Queues the loading steps for the skills and balloons of each avatar, then one for the sounds,
// and calls done at the end. If no waterfall can be made, done is called at once so that the
// caller is not left waiting.
void BattleAvatarManager::preload(std::function<void()> done) const
{
    WaterfallFunction* waterfall = WaterfallFunction::create();
    if (waterfall == nullptr) {
        if (done)
            done();
        return;
    }
    waterfall->setDebugKey("BattleAvatarManager");
    std::vector<std::uint8_t> attrs;
    const auto pushSkill = [&](BattleEquipment* item, const char* name) {
        if (item == nullptr || item->getSkill() == nullptr)
            return;
        // Retained by the step: the avatar may leave while loading runs.
        engine::RefPtr<BattleSkill> skill = item->getSkill();
        // Collected while the steps are being queued, not while they run, so the list is complete
        // when the sound step below copies it.
        attrs.push_back(skill->getAttrId());
        waterfall->pushFunction([skill](WaterfallFunction::Done next) { skill->preload(std::move(next)); }, name);
    };
    for (const auto& [id, avatar] : m_all) {
        if (BattleEquipmentManager* equipment = avatar->getEquipment()) {
            pushSkill(equipment->getMainWeapon(), "武器スキル");
            pushSkill(equipment->getMainClothes(), "服スキル");
        }
        waterfall->pushFunction([](WaterfallFunction::Done next) { CommentBalloon::preloadBattle(next); }, "コメント");
    }
    waterfall->pushFunction(
        [attrs](WaterfallFunction::Done next) {
            BattleStagingEffectBase::preloadSe(attrs);
            next();
        },
        "SE");
    waterfall->start(std::move(done));
}

// Works out how many shared effects of each kind to provide. For each avatar the needs of its
// basic attack, guardian, weapon skill and clothes skill are added up, and the sum is written over
// that of earlier avatars. The kinds that depend on the number of avatars, players or lines are
// set last and replace whatever the loop wrote.
UseShareEffectMap BattleAvatarManager::getUseShareEffectMap() const
{
    const Define define = DefineUtil::getDefine();
    UseShareEffectMap result;
    for (const auto& [id, avatar] : m_all) {
        UseShareEffectMap own;
        BattleEquipmentManager* equipment = avatar->getEquipment();
        BattleEquipment* weapon = equipment != nullptr ? equipment->getMainWeapon() : nullptr;
        // The specialty is tested before the weapon kind, so a bow with the heal specialty counts
        // as Recover, not ArrowHit. With a guardian of neither tribe below it needs Recover twice.
        if (weapon != nullptr && weapon->getSpecialty() == define.DEF_SPECIALTY_HEAL)
            ++own[ShareEffect::Recover];
        else if (avatar->getWeaponKind() == define.DEF_WEAPON_KIND_BOW)
            ++own[ShareEffect::ArrowHit];
        else
            ++own[ShareEffect::NormalHit];
        if (BattleGuardian* guardian = avatar->getGuardian()) {
            if (guardian->getTribeId() == define.DEF_GUARDIAN_TRIBE_HUMAN)
                ++own[ShareEffect::SummonSingle];
            else if (guardian->getTribeId() == define.DEF_GUARDIAN_TRIBE_DOG)
                ++own[ShareEffect::SummonAll];
            else
                ++own[ShareEffect::Recover];
        }
        UseShareEffectMap weaponSkill;
        if (weapon != nullptr && weapon->getSkill() != nullptr) {
            weaponSkill = weapon->getSkill()->getUseShareEffectMap();
            // The skill names the all-target hit by placeholder; the weapon's
            // kind decides which pool it really takes.
            for (const auto& [placeholder, strong] :
                { std::pair { ShareEffect::AllSword, false }, std::pair { ShareEffect::AllSwordStrong, true } }) {
                // Erasing tells whether the skill had the placeholder and drops its count. The
                // real kind then goes up by one, however high that count was; if the weapon has no
                // such kind, nothing takes its place.
                if (weaponSkill.erase(placeholder) == 0)
                    continue;
                const ShareEffect kind = strong ? getUseShareEffectMapAllStrong(avatar->getWeaponKind())
                                                : getUseShareEffectMapAll(avatar->getWeaponKind());
                if (kind != ShareEffect::None)
                    ++weaponSkill[kind];
            }
        }
        BattleEquipment* clothes = equipment != nullptr ? equipment->getMainClothes() : nullptr;
        const UseShareEffectMap clothesSkill = clothes != nullptr && clothes->getSkill() != nullptr
            ? clothes->getSkill()->getUseShareEffectMap()
            : UseShareEffectMap {};
        const auto count = [](const UseShareEffectMap& map, ShareEffect kind) {
            const auto it = map.find(kind);
            return it != map.end() ? static_cast<unsigned>(it->second) : 0u;
        };
        // Not added up over the avatars: the last avatar that needs a kind
        // sets it.
        for (std::uint8_t k = 0; k < 50; ++k) {
            const auto kind = static_cast<ShareEffect>(k);
            const unsigned sum = count(own, kind) + count(weaponSkill, kind) + count(clothesSkill, kind);
            // A kind this avatar does not need keeps the earlier value. If the first avatar needs
            // 2 of a kind, the second 1 and the third none, the result is 1.
            if (sum != 0)
                result[kind] = static_cast<std::uint8_t>(sum);
        }
    }
    const auto avatars = static_cast<std::uint8_t>(m_all.size());
    for (const ShareEffect kind : { ShareEffect::StatusUp, ShareEffect::StatusEnergyUp, ShareEffect::StatusIcon,
             ShareEffect::StatusIconGrant, ShareEffect::Value, ShareEffect::Defence, ShareEffect::CommentBalloon })
        result[kind] = avatars;
    if (!m_player.empty())
        result[ShareEffect::EnergyBall] = 1;
    // Two for each active line: three lines give 6.
    result[ShareEffect::Stamp] = static_cast<std::uint8_t>(m_lines.size() * 2);
    return result;
}

// The guard flag marks the rear row, so only a rear avatar has someone in front of it: its pair.
// The pair is returned whether or not it is alive.
BattleAvatar* BattleAvatarManager::getSubjectFront(std::uint32_t avatarId) const
{
    BattleAvatar* avatar = getAvatar(avatarId);
    return avatar != nullptr && avatar->getGuard() ? avatar->getPairAvatar() : nullptr;
}

BattleAvatar* BattleAvatarManager::getSubjectBack(std::uint32_t avatarId) const
{
    BattleAvatar* avatar = getAvatar(avatarId);
    return avatar != nullptr && !avatar->getGuard() ? avatar->getPairAvatar() : nullptr;
}

BattleAvatar* BattleAvatarManager::getSubjectInRow(std::uint32_t avatarId, int direction) const
{
    BattleAvatar* avatar = getAvatar(avatarId);
    if (avatar == nullptr)
        return nullptr;
    const bool row = avatar->getGuard();
    // Each wanted line is looked for among all avatars: a single pass in id
    // order would miss a living avatar of a lower id behind a fallen one.
    for (int wanted = avatar->getLine() + direction; wanted > 0 && wanted < static_cast<int>(m_all.size());
         wanted += direction) {
        bool fallen = false;
        for (const auto& [id, other] : m_all) {
            if (other->getLine() != wanted || other->getGuard() != row)
                continue;
            if (other->getNowHp() > 0)
                return other.get();
            fallen = true;
        }
        if (!fallen)
            return nullptr;
    }
    return nullptr;
}

BattleAvatar* BattleAvatarManager::getSubjectUp(std::uint32_t avatarId) const { return getSubjectInRow(avatarId, -1); }

BattleAvatar* BattleAvatarManager::getSubjectDown(std::uint32_t avatarId) const { return getSubjectInRow(avatarId, 1); }

// The avatars are stepped before the timers, so a change sent by a timer callback finds HP and
// states of the current frame.
void BattleAvatarManager::update(float dt)
{
    forEachLiving([dt](BattleAvatar* avatar) { avatar->updateCommon(dt); });
    if (m_myAvatar != nullptr && m_myAvatar->getNowHp() > 0)
        m_myAvatar->updateMyself(dt);
    if (m_changeManager)
        m_changeManager->update(dt);
}

void BattleAvatarManager::updateHost(float dt)
{
    // Walks a copy, as a step may move avatars between the maps and a change of m_npc would break
    // the loop.
    const AvatarMap npc = m_npc;
    for (const auto& [id, avatar] : npc)
        if (avatar->getNowHp() > 0)
            avatar->updateMyself(dt);
    if (m_changeManager)
        m_changeManager->updateHost(dt);
}

// Only the host lets computer avatars respond; on other clients, or for an id that is no computer
// avatar, the call does nothing.
void BattleAvatarManager::startNpcBurstWarningResponse(std::uint32_t avatarId, std::uint32_t enemyId)
{
    const auto it = m_npc.find(avatarId);
    if (isHost() && it != m_npc.end())
        it->second->startBurstWarningResponseUpdate(enemyId);
}

void BattleAvatarManager::startNpcBurstDefenceResponse(std::uint32_t avatarId, std::uint32_t enemyId)
{
    const auto it = m_npc.find(avatarId);
    if (isHost() && it != m_npc.end())
        it->second->startBurstDefenceResponseUpdate(enemyId);
}

// Tells whether a fallen avatar should trade rows with its pair. It must be in front with a living
// pair, and it must be the own avatar, the partner or half of a line of two computer avatars;
// lines of other players give false.
bool BattleAvatarManager::checkChange(BattleAvatar* avatar) const
{
    if (avatar == nullptr)
        return false;
    // While its change runs, the row it is moving to counts.
    const bool rear = avatar->getNowState() == SubjectState::Change ? avatar->getAfterGuard() : avatar->isRearguard();
    if (rear)
        return false;
    BattleAvatar* pair = avatar->getPairAvatar();
    const bool pairAlive = pair != nullptr && pair->getNowHp() > 0;
    if (avatar == m_myAvatar)
        return pairAlive;
    if (avatar == m_partner)
        return m_myAvatar != nullptr && m_myAvatar->getNowHp() > 0;
    return avatar->getNpcFlg() && pair != nullptr && pair->getNpcFlg() && pairAlive;
}

// Sends the order to change a line, with the row each avatar is to end up in. Nothing goes out
// unless the two are still a pair, which they may no longer be after one was replaced.
void BattleAvatarManager::changeEmit(BattleAvatar* mover, BattleAvatar* partner) const
{
    if (mover == nullptr || partner == nullptr || mover->getPairAvatar() != partner)
        return;
    // The mover's target row: the opposite of its present one or, while a change is running, the
    // row it is already heading for. A mover standing in front gets "1" for the rear and its
    // partner "0"; the two values are always opposite.
    const bool moverGuard
        = mover->getNowState() == SubjectState::Change ? mover->getAfterGuard() : !mover->getGuard();
    const VariantMap payload {
        { "line", decimal(mover->getLine()) },
        { "send_avatar_id", decimal(mover->getAvatarId()) },
        { "change_avatar_id_1", decimal(mover->getAvatarId()) },
        { "change_avatar_id_2", decimal(partner->getAvatarId()) },
        { "change_avatar_guard_1", std::string(moverGuard ? "1" : "0") },
        { "change_avatar_guard_2", std::string(moverGuard ? "0" : "1") },
    };
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::ConnectChangeRun, payload, BattleRootEmitter::kFilterConnect, 0);
}

void BattleAvatarManager::changeCancelEmit(BattleAvatar* avatar) const
{
    if (avatar == nullptr)
        return;
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::ConnectChangeCancel,
        VariantMap { { "send_avatar_id", decimal(avatar->getAvatarId()) } }, BattleRootEmitter::kFilterConnect, 0);
}
