// The waiting room's members: the join, the avatars arriving, walking and
// emoting, the ready states, the presence and member checks, and the ways
// the room ends for a player.

#include "core/AnswerFieldRegistry.h"
#include "quest/screens/QuestStartingWaitScene.h"

#include "avatar/data/UserAvatar.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestChatData.h"
#include "quest/screens/QuestPassViewButton.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "quest/screens/QuestStartingWaitParts.h"
#include "quest/screens/QuestTitleFrame.h"
#include "quest/screens/RoomConnectFailureScene.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomGuardian.h"
#include "ui/SceneTable.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <algorithm>
#include <utility>

namespace {

std::uint32_t readAvatarId(const VariantMap& map)
{
    const std::int32_t id = ServerResponse::getIVal(map, "avatar_id", 0);
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

void returnToEntryScreen()
{
    engine::Scene* next = BaseQuestData::getEntrySceneData(false);
    if (!next)
        next = SceneTable::create(SceneTable::Screen::Lobby);
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

std::uint8_t QuestStartingWaitScene::getAbsenceCount(std::uint32_t avatarId) const
{
    const auto found = m_absence.find(avatarId);
    return found == m_absence.end() ? 0 : found->second;
}

void QuestStartingWaitScene::onJoin(std::uint8_t orderId, std::uint32_t makeRoomTime)
{
    const std::uint32_t own = ownAvatarId();
    m_room->joinEntrant(orderId, own);
    QuestChatData::writeData(m_room->getHostId());
    if (m_chatView) {
        m_chatView->setGetLogDate(makeRoomTime);
        m_chatView->setAutoConnect(true);
        reconnectChat();
    }
    viewStart();
    addOwnPlate();
    connectStart();
    // The join is the server's word too: the silence counts from here.
    m_sinceMemberList = 0;
    if (isHost()) {
        addStateIcon(getMyAvatar(), own);
        getMyAvatar()->setReadyFlg(true);
        m_memberChecksOn = true;
    } else {
        // Order 1 is the host's seat: the room this guest was let into has no host.
        if (orderId == 1)
            showDissolutionPopup();
        // A new connection: no echo of a send on an earlier one will come.
        m_ownReadySends = 0;
        emitNowReady();
    }
    m_joined = true;
    // The ready button acts from the join on: a tap before the join's echo
    // is one more send, whose own echo is the one weighed.
    setWaitMenuEnabled(true);
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->update();
    reloadQuestCpuSelectScene();
    if (!isHost()) {
        scheduleOnce(
            [this](float) {
                if (m_room->getEntrant().size() <= 1)
                    askRoomMembers();
            },
            1.5f, "get_room_member");
    }
    removeLoadingLayer();
}

void QuestStartingWaitScene::onAvatarRequest(const std::string& socketId)
{
    m_lastSocketId = socketId;
    if (m_waiting)
        m_waiting->emitSendAvatarData(socketId, getMyAvatar()->getNowPos(), getMyAvatar()->getNowPlayMotion());
}

void QuestStartingWaitScene::onAvatarArrival(const VariantMap& message)
{
    const std::uint32_t avatarId = readAvatarId(ServerResponse::getMap(message, AnswerFieldRegistry::kAvatarData));
    const auto order = static_cast<std::uint8_t>(std::clamp(ServerResponse::getIVal(message, "order_id", 0), 0, 255));
    if (avatarId == 0 || avatarId == ownAvatarId())
        return;
    // The room data names no guests: a seat the server gives in the message
    // admits a newcomer as well as being an entrant or a recent leaver does.
    if (!m_room->isEntrant(avatarId) && m_leavers.count(avatarId) == 0 && order == 0)
        return;
    m_room->joinEntrant(order, avatarId);
    ChatUtil::clearChatAvatarData(avatarId);
    ChatUtil::clearChatThum(avatarId);
    callbackDrawAvatar(message, m_room->isEntrant(avatarId));
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->update();
    reloadQuestCpuSelectScene();
}

void QuestStartingWaitScene::addStateIcon(RoomAvatar* avatar, std::uint32_t avatarId)
{
    if (!avatar)
        return;
    avatar->removeChildByTag(kStateIconTag);
    QuestStartingWaitStateIcon* icon
        = QuestStartingWaitStateIcon::create(avatarId == m_room->getHostId(), isFull(), hasNpcs());
    if (!icon)
        return;
    icon->setPosition(avatar->getContentSize().width * 0.5f, avatar->getContentSize().height * 0.5f);
    avatar->addChild(icon, 0, kStateIconTag);
}

void QuestStartingWaitScene::callbackDrawAvatar(const VariantMap& member, bool entrant)
{
    if (m_departing)
        return;
    const std::uint32_t avatarId = readAvatarId(ServerResponse::getMap(member, AnswerFieldRegistry::kAvatarData));
    drawAvatar(member, m_room->getHostId(), m_room->getPairId(avatarId));
    if (RoomAvatar* host = findAvatar(m_room->getHostId()))
        addStateIcon(host, m_room->getHostId());
    updateTeamIcon(m_room->getPairId());
    const bool ready = avatarId == m_room->getHostId() || ServerResponse::getIVal(member, "ready", 0) > 0;
    addReadyView(avatarId, ready, entrant);
    changeEnableInviteButton();
}

void QuestStartingWaitScene::updateAvatarPos(std::uint32_t avatarId, const engine::Vec2& position)
{
    RoomAvatar* avatar = avatarId == ownAvatarId() ? nullptr : findAvatar(avatarId);
    if (!avatar)
        return;
    avatar->startMove(position - avatar->getPosition());
    if (RoomGuardian* guardian = findGuardian(avatarId))
        guardian->startMove();
}

void QuestStartingWaitScene::updateAvatarMotion(std::uint32_t avatarId, std::uint8_t motion)
{
    if (avatarId == ownAvatarId() || !findAvatar(avatarId))
        return;
    onRoomUpdateAvatarMotion(avatarId, motion);
}

void QuestStartingWaitScene::callbackReady()
{
    if (!m_joined)
        return;
    m_ownReady = !m_ownReady;
    if (m_ownReady)
        readyUpdate();
    else
        notReadyUpdate();
    emitNowReady();
    getMyAvatar()->setReadyFlg(m_ownReady);
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->updateTextReadyOnly();
    // Off until the server echoes the own state.
    if (!isHost() && m_menu && m_ownReadySends > 0)
        m_menu->setBattleStartEnabled(false);
}

void QuestStartingWaitScene::readyUpdate()
{
    if (!m_menu)
        return;
    m_menu->setEquipEnabled(false);
    m_menu->setTextStart("解除", true);
}

void QuestStartingWaitScene::notReadyUpdate()
{
    if (!m_menu)
        return;
    m_menu->setEquipEnabled(true);
    m_menu->setTextStart("準備完了", false);
}

bool QuestStartingWaitScene::sendOwnReady(bool ready)
{
    if (!m_waiting)
        return false;
    return ready ? m_waiting->emitReady() : m_waiting->emitNotReady();
}

void QuestStartingWaitScene::emitNowReady()
{
    // A state that could not go out has no echo to wait for; the next join
    // sends it again.
    if (sendOwnReady(m_ownReady) && m_ownReadySends < 255)
        ++m_ownReadySends;
}

bool QuestStartingWaitScene::takeOwnEcho(bool ready)
{
    // Each send of the own state comes back once, in order: an echo with a
    // later send still on its way tells a state already left behind, and
    // answering it would start the next echo's disagreement.
    if (m_ownReadySends > 0)
        --m_ownReadySends;
    if (m_ownReadySends > 0 || ready == m_ownReady)
        return m_ownReadySends == 0;
    if (ready) {
        // The server holds a ready this player took back: it hears the
        // player's own state again.
        emitNowReady();
        return false;
    }
    // A mark cleared with nothing of this player's on the way is the host's
    // clearing of every mark.
    m_ownReady = false;
    notReadyUpdate();
    return true;
}

void QuestStartingWaitScene::onReady(std::uint32_t avatarId, bool ready)
{
    if (m_departing)
        return;
    const bool entrant = m_room->isEntrant(avatarId);
    const bool own = avatarId == ownAvatarId() && !isHost();
    if (own) {
        if (!takeOwnEcho(ready))
            return;
        if (m_menu)
            m_menu->setBattleStartEnabled(m_menuEnabled);
    }
    addReadyView(avatarId, ready, entrant);
    if (avatarId == m_room->getHostId() || !entrant)
        return;
    if (ready) {
        if (!own)
            TouchSePlayer::playSe("Se/General/ButtonYes.ogg");
    } else if (own && !m_ownNotReadyEchoSeen) {
        m_ownNotReadyEchoSeen = true;
    } else {
        TouchSePlayer::playSe("Se/General/ButtonNo.ogg");
    }
}

void QuestStartingWaitScene::addReadyView(std::uint32_t avatarId, bool ready, bool /*entrant*/)
{
    // The own mark is the player's own choice, whatever an echo says.
    if (avatarId == ownAvatarId() && !isHost() && ready != m_ownReady)
        return;
    if (RoomAvatar* avatar = findAvatar(avatarId)) {
        avatar->setReadyFlg(ready);
        if (ready) {
            if (!avatar->getChildByTag(kStateIconTag))
                addStateIcon(avatar, avatarId);
        } else {
            avatar->removeChildByTag(kStateIconTag);
        }
    }
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->updateTextReadyOnly();
}

void QuestStartingWaitScene::setAvatarReady(const std::vector<std::uint32_t>& readyIds)
{
    if (readyIds.empty())
        return;
    for (const auto& [avatarId, avatar] : getAvatars()) {
        if (avatarId != ownAvatarId())
            avatar->setReadyFlg(std::find(readyIds.begin(), readyIds.end(), avatarId) != readyIds.end());
    }
}

void QuestStartingWaitScene::addAllReadyView(bool ready)
{
    // The room's word on whether everyone is ready follows every member's
    // change, late on a slow link: it takes back a start only when the room
    // stops being ready, and never overrides a member's own mark or this
    // player's own choice (each member's mark comes with its own event).
    const bool withdrawn = m_roomAllReady && !ready;
    m_roomAllReady = ready;
    // Nothing to take back without a start: each take-back's waiting layer
    // would take the host's next tap (a guest joining a ready room is such
    // a change).
    if (withdrawn && m_startInProgress)
        onUnsetStartReady();
    if (!ready)
        return;
    const std::uint32_t own = ownAvatarId();
    for (const auto& [avatarId, avatar] : getAvatars()) {
        if (avatarId == own && !isHost())
            continue;
        avatar->setReadyFlg(true);
        addStateIcon(avatar.get(), avatarId);
    }
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->updateTextReadyOnly();
}

void QuestStartingWaitScene::createPreparationIcon()
{
    removeChildByTag(kCountTag);
    std::uint8_t ready = 0;
    for (const auto& [avatarId, avatar] : getAvatars()) {
        if (avatar->getReadyFlg() && ready < 255)
            ++ready;
    }
    const auto entrants = static_cast<std::uint8_t>(std::min<std::size_t>(m_room->getEntrant().size(), 255));
    if (isHost() && m_menu) {
        if (ready >= entrants)
            m_menu->startBattleStartAction();
        else
            m_menu->stopBattleStartAction();
    }
    QuestStartingWaitPreparationIcon* icon = QuestStartingWaitPreparationIcon::create(ready, entrants);
    if (!icon || !m_title)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    icon->setPosition(visible.width * 0.5f + origin.x, m_title->getPositionY() - m_title->getContentSize().height / 2
            - icon->getContentSize().height / 2 - 56);
    icon->setName("preparation_count");
    addChild(icon, 0, kCountTag);
}

void QuestStartingWaitScene::eraseAvatarCallBack(std::uint32_t /*avatarId*/)
{
    createPreparationIcon();
    if (m_preparationDetail)
        m_preparationDetail->update();
    changeEnableInviteButton();
}

void QuestStartingWaitScene::update(float dt)
{
    RoomCommon::update(dt);
    if (getPlayerCheckManager() && m_memberChecksOn) {
        memberChecks(dt);
    } else if (getPlayerCheckManager() && !m_joined && !m_departing) {
        // A host whose join never comes stands in silence as a guest does
        // without member lists.
        m_sinceMemberList += dt;
        if (m_sinceMemberList > kMemberListTimeout)
            showDissolutionPopup();
    }
    if (m_deferredDeparture && m_departing) {
        m_deferredDeparture = false;
        startDeparture();
    }
}

void QuestStartingWaitScene::memberChecks(float dt)
{
    m_memberCheckCountdown -= dt;
    m_sinceMemberList += dt;
    if (m_memberCheckCountdown <= 0) {
        m_memberCheckCountdown = kMemberCheckInterval;
        askRoomMembers();
        if (m_waiting) {
            if (isHost()) {
                m_waiting->emitCheckMemberList();
                if (m_wantedStartPending) {
                    m_waiting->emitWantedStart();
                    m_wantedStartPending = false;
                }
            } else {
                m_waiting->emitRoomStateCheck();
            }
        }
    }
    if (!m_departing && m_sinceMemberList > kMemberListTimeout)
        showDissolutionPopup();
}

void QuestStartingWaitScene::askRoomMembers()
{
    if (BattlePlayerCheckManager* manager = getPlayerCheckManager())
        if (manager->emitGetRoomMember())
            ++m_listsAsked;
}

void QuestStartingWaitScene::callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds)
{
    m_sinceMemberList = 0;
    ++m_listsAnswered;
    const auto listed = [&avatarIds](std::uint32_t id) {
        return std::find(avatarIds.begin(), avatarIds.end(), id) != avatarIds.end();
    };
    // A reported leave counts once a list asked for after it no longer
    // names the leaver: a member's word alone could name anyone.
    std::vector<std::uint32_t> confirmed;
    for (auto it = m_reportedLeaves.begin(); it != m_reportedLeaves.end();) {
        if (m_listsAnswered < it->second) {
            ++it;
            continue;
        }
        if (!listed(it->first))
            confirmed.push_back(it->first);
        it = m_reportedLeaves.erase(it);
    }
    for (const std::uint32_t avatarId : confirmed)
        playerLeave(avatarId);
    const std::uint32_t own = ownAvatarId();
    std::vector<std::uint32_t> drawn;
    for (const auto& [avatarId, avatar] : getAvatars())
        drawn.push_back(avatarId);
    for (const std::uint32_t avatarId : drawn) {
        if (!listed(avatarId)) {
            std::uint8_t& count = m_absence[avatarId];
            if (count < 255)
                ++count;
            if (count > kAbsenceLimit)
                playerLeave(avatarId);
        } else if (m_room->getOrderId(avatarId) == 0) {
            if (avatarId == own)
                showDissolutionPopup();
            else
                playerLeave(avatarId);
        }
    }
    if (m_waiting) {
        for (const auto& [order, avatarId] : m_room->getEntrant()) {
            if (!findAvatar(avatarId))
                m_waiting->emitRequestAvatarData(avatarId);
        }
    }
    const std::uint32_t host = m_room->getHostId();
    if (!listed(host) && host != own) {
        std::uint8_t& count = m_absence[host];
        if (count < 255)
            ++count;
        if (count > kAbsenceLimit)
            showDissolutionPopup();
    }
}

void QuestStartingWaitScene::dropAbsence(std::uint32_t avatarId)
{
    m_absence.erase(avatarId);
}

void QuestStartingWaitScene::callbackConnected()
{
    m_wantedStartPending = true;
}

void QuestStartingWaitScene::callbackPlayerJoin(const VariantMap& payload)
{
    if (m_departing)
        return;
    const std::uint32_t avatarId = readAvatarId(payload);
    if (avatarId == 0)
        return;
    dropAbsence(avatarId);
    m_leavers.erase(avatarId);
    if (m_waiting)
        m_waiting->emitRequestAvatarData(avatarId);
}

void QuestStartingWaitScene::callbackPlayerAlive(const VariantMap& payload)
{
    callbackPlayerJoin(payload);
}

void QuestStartingWaitScene::callbackPlayerLeave(const VariantMap& payload)
{
    if (m_departing)
        return;
    // Any member could name another as leaving: the leave is checked against
    // the presence server's own member list, asked for now.
    const std::uint32_t avatarId = readAvatarId(payload);
    if (avatarId == 0 || avatarId == ownAvatarId())
        return;
    if (avatarId != m_room->getHostId() && !findAvatar(avatarId) && !m_room->isEntrant(avatarId))
        return;
    askRoomMembers();
    m_reportedLeaves[avatarId] = m_listsAsked;
}

void QuestStartingWaitScene::playerLeave(std::uint32_t avatarId)
{
    if (m_departing)
        return;
    if (avatarId == m_room->getHostId()) {
        showDissolutionPopup();
        return;
    }
    dropAbsence(avatarId);
    onLeaveRoom(avatarId);
    if (isHost() && m_waiting)
        m_waiting->emitExpel(avatarId);
}

void QuestStartingWaitScene::callbackOnLeaveRoom(std::uint32_t avatarId)
{
    if (m_shortage != 0 && m_leavers.count(avatarId) == 0) {
        if (m_shortage < 255)
            ++m_shortage;
        m_leavers.insert(avatarId);
    }
    m_room->leaveEntrant(avatarId);
    reloadQuestCpuSelectScene();
}

void QuestStartingWaitScene::callbackPlayerClose()
{
    showDissolutionPopup();
}

void QuestStartingWaitScene::onSharePassword(const std::string& key)
{
    m_room->setRoomKey(key);
    if (m_passView)
        m_passView->openPassImage(m_room->getRoomKey());
}

void QuestStartingWaitScene::onRoomState(std::uint8_t state)
{
    if (m_departing || state <= DefineUtil::getDefine().DEF_BATTLE_ROOM_STATE_START_READY)
        return;
    showDissolutionPopup();
    if (m_waiting)
        m_waiting->emitExpel(ownAvatarId());
}

void QuestStartingWaitScene::callbackLeave()
{
    if (m_waiting)
        m_waiting->disconnect();
    disconnectRoom();
    returnSceneGuest(0);
}

void QuestStartingWaitScene::callbackDissolution()
{
    if (m_waiting)
        m_waiting->emitDissolutionRoom();
    scheduleOnce([this](float dt) { returnSceneHost(dt); }, 0, "returnSceneHost");
}

void QuestStartingWaitScene::returnSceneHost(float /*dt*/)
{
    returnToEntryScreen();
}

void QuestStartingWaitScene::returnSceneGuest(float /*dt*/)
{
    returnToEntryScreen();
}

void QuestStartingWaitScene::showDissolutionPopup()
{
    if (m_departing || m_dissolutionShown)
        return;
    m_dissolutionShown = true;
    RoomConnectFailureScene::addNowScene(this, kDissolvedText, [this] { returnSceneGuest(0); });
}

void QuestStartingWaitScene::callbackDissolutionPopup()
{
    showDissolutionPopup();
}

void QuestStartingWaitScene::callbackSocketDisconnect(engine::EventCustom* /*event*/)
{
    // The host's namespaces stay connected in the background.
    if (isHost())
        return;
    if (m_waiting)
        m_waiting->disconnect();
    disconnectRoom();
    showDissolutionPopup();
}

void QuestStartingWaitScene::onErrorFromBattleReadyWaiting(const std::string& /*message*/)
{
    engine::Node* scene = getParent();
    if (!scene || scene != engine::Director::getInstance()->getRunningScene())
        return;
    RoomConnectFailureScene::addNowScene(this, kErrorText, [this] {
        if (isHost())
            callbackDissolution();
        else
            callbackLeave();
    });
}
