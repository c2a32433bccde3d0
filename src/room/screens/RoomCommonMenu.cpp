// RoomCommon's long-press operations: the own status screen, the avatar
// menu and its choices, the guardian detail.

#include "room/screens/RoomCommon.h"

#include "avatar/data/UserAvatar.h"
#include "core/ConnectBase.h"
#include "data/UserData.h"
#include "friend/data/FriendApply.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "room/screens/LobbyAvatarPopup.h"
#include "partner/data/UserPartner.h"
#include "room/screens/RoomMenuScenes.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <string>

namespace {

// A null scene is ignored, so a builder that returns nothing leaves the current screen on top.
void pushScene(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

// The player's own avatar leads straight to the status screen; another avatar's ids are stored
// first and then its menu opens. The ids have to be stored because the choice comes back later,
// and callbackPopup() and requestFriendStatus() read them from the members.
void RoomCommon::onTouchRoomAvatar(std::uint32_t ownId, std::uint32_t avatarId)
{
    if (m_myAvatar && avatarId == m_myAvatar->getAvatarId()) {
        m_popupOpenFlg = true;
        // The second flag is false only in the BattleWait name space.
        if (const auto& myStatus = RoomMenuScenes::get().myStatus)
            pushScene(myStatus(true, m_nameSpace != SocketNameSpace::BattleWait));
        // Deferred rather than run here, because the name can only have changed after the status
        // screen has been used.
        scheduleOnce(
            [this](float) {
                m_popupOpenFlg = false;
                // A name changed on the status screen shows at once.
                UserAvatar* model = UserAvatar::createWithNowAvatar();
                // Checked again because this runs later than the test at the top, and the own
                // avatar may be gone by then.
                if (!model || !m_myAvatar)
                    return;
                m_myAvatar->setAvatarName(model->getAvatarName());
                changeName(m_myAvatar, model->getAvatarName());
            },
            0, kUpdateStatusKey);
        return;
    }
    m_menuOwnId = ownId;
    m_menuAvatarId = avatarId;
    m_popupOpenFlg = true;
    if (RoomAvatar* figure = findAvatar(avatarId))
        openAvatarMenu(figure);
}

// Gathers what the menu needs to know about both sides: the touched figure's own data, and the
// player's guild and partner state under the own... fields. The menu gets values, not the figure,
// so it does not depend on the figure staying in the room.
void RoomCommon::openAvatarMenu(RoomAvatar* figure)
{
    LobbyAvatarPopup::Facts facts;
    facts.avatarId = figure->getAvatarId();
    facts.appearance = figure->getAppearData();
    facts.equipKind = figure->getEquipKind();
    facts.rank = figure->getAvatarRank();
    facts.name = figure->getAvatarName();
    facts.totalPower = figure->getAvatarTotalPoint();
    facts.guildUnlocked = figure->getGuildUnlockFlg() != 0;
    facts.inGuild = figure->getGuildEntryFlg() != 0;
    facts.partnerUnlocked = figure->getPartnerUnlockFlg() != 0;
    facts.hasPartner = figure->getPartnerEntryFlg() != 0;
    const UnlockSystemModel unlocks = UserUnlockSystem::getInstance()->getModel();
    facts.ownGuildUnlocked = unlocks.guildState != 0;
    facts.ownInGuild = UserGuild::getInstance()->isEntryGuild();
    facts.ownGuildMaster = GuildMainData::getInstance()->isGuildMaster();
    facts.ownPartnerUnlocked = unlocks.partnerState != 0;
    // A partner_id of 0 means that the player has no partner.
    facts.ownHasPartner = UserPartner::getInstance()->getData().partner_id != 0;
    LobbyAvatarPopup* menu = LobbyAvatarPopup::create(facts, [this](std::int8_t choice) {
        // The choice is carried out in a scheduled call, so the menu's own handler has returned
        // before callbackPopup() pushes a scene over the room.
        scheduleOnce([this, choice](float) { callbackPopup(choice); }, 0, kAvatarPopupKey);
    });
    if (menu)
        addChild(menu, LobbyAvatarPopup::kLocalZ);
}

// Carries out the menu's choice on the ids stored by onTouchRoomAvatar(). Each screen builder is
// tested before its call, since calling an empty std::function throws.
void RoomCommon::callbackPopup(std::int8_t choice)
{
    const RoomMenuScenes& scenes = RoomMenuScenes::get();
    switch (static_cast<LobbyAvatarPopupProc>(choice)) {
    case LobbyAvatarPopupProc::Status:
        if (scenes.otherStatus)
            pushScene(scenes.otherStatus(m_menuOwnId, m_menuAvatarId, true));
        break;
    case LobbyAvatarPopupProc::Nice:
        // The target may have left while the menu was open (its logout
        // plays until the figure goes).
        if (RoomAvatar* figure = findAvatar(m_menuAvatarId);
            figure && !figure->getDeleteFlg() && figure->getNowPlayMotion() != RoomAvatar::Logout) {
            emitSendNice(m_menuOwnId, m_menuAvatarId);
            onNice(figure->getAvatarName());
        }
        break;
    case LobbyAvatarPopupProc::Friend:
        requestFriendStatus();
        break;
    case LobbyAvatarPopupProc::Guild:
        // A player in a guild goes to the invitation check, one without (guild_id 0) to the join
        // request detail. The first takes the id as text, so avatar 42 is passed as "42"; the
        // second takes the number.
        if (GuildMainData::getInstance()->getData().guild_id != 0) {
            if (scenes.guildInviteCheck)
                pushScene(scenes.guildInviteCheck(std::to_string(m_menuAvatarId)));
        } else if (scenes.guildRequestDetail) {
            pushScene(scenes.guildRequestDetail(m_menuAvatarId));
        }
        break;
    case LobbyAvatarPopupProc::Partner:
        if (scenes.partnerRequest)
            pushScene(scenes.partnerRequest(m_menuAvatarId));
        break;
    default:
        break;
    }
}

// The same kind goes to the status request and to the request screen, so both work for the same
// sort of room.
std::uint8_t RoomCommon::friendApplyKind() const
{
    switch (m_nameSpace) {
    case SocketNameSpace::Lobby:
    case SocketNameSpace::BattleWait:
        return 2;
    case SocketNameSpace::Guild:
        return 3;
    default:
        return 0;
    }
}

// Asks for the friend state of the avatar chosen in the menu. On success the stored candidates go
// to callbackFriendStatus(); on failure a new lobby replaces the root scene.
void RoomCommon::requestFriendStatus()
{
    const auto& friendStatus = RoomMenuScenes::get().friendStatus;
    ConnectBase* request = friendStatus
        ? friendStatus(
              m_menuOwnId, m_menuAvatarId, friendApplyKind(),
              [this] { callbackFriendStatus(FriendApply::getInstance()->getMap()); },
              [] {
                  if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
                      engine::Director::getInstance()->replaceRootScene(lobby);
              })
        : nullptr;
    // Null when no builder is installed or the builder made no request; the choice then has no
    // effect.
    if (!request)
        return;
    // Given a parent before it connects, so the room holds the request while the answer is
    // awaited.
    addChild(request);
    request->connect();
}

void RoomCommon::callbackFriendStatus(const VariantMap& applyData)
{
    engine::Director* director = engine::Director::getInstance();
    // Candidates open the request screen. An empty map at stack depth 2 pops back to 1, while at
    // depth 1 nothing is popped.
    if (!applyData.empty()) {
        if (const auto& friendApply = RoomMenuScenes::get().friendApply)
            pushScene(friendApply(friendApplyKind()));
    } else if (director->getSceneStackDepth() > 1) {
        // Nobody to ask: the screen pushed over the room goes. With none
        // pushed the room itself is the top, and popping it would end it.
        director->popScene();
    }
}

// Ownership is decided by avatar id alone, so the first argument is not needed. Without an own
// avatar the guardian counts as somebody else's.
void RoomCommon::onTouchRoomGuardian(std::uint32_t, std::uint32_t avatarId, UserGuardian* guardian)
{
    m_popupOpenFlg = true;
    if (const auto& detail = RoomMenuScenes::get().guardianDetail)
        pushScene(detail(guardian, m_myAvatar && avatarId == m_myAvatar->getAvatarId()));
    // The flag is cleared by this call even when no detail screen is installed.
    scheduleOnce([this](float) { m_popupOpenFlg = false; }, 0, kGuardianPopupKey);
}
