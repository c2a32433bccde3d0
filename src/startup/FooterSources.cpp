/*
 * Connects the footer to the features whose state it shows and whose screens it opens. readData()
 * gathers counts, locks and marks from the separate stores into one FooterData,
 * savePendingOutfit() sends outfit changes that were kept in a file, and install() hands both over
 * as hooks, together with the room invitation and menu actions. The hooks read the stores when
 * called, not when installed.
 */
#include "startup/FooterSources.h"

#include "avatar/data/UserAvatar.h"
#include "avatar/requests/AvatarAppearanceConnect.h"
#include "core/ServerResponse.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/UserEquipmentRepository.h"
#include "friend/data/UserFriend.h"
#include "gacha/data/GachaFooter.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "letter/data/UserLetterInbox.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/anims/QuestAnimNodes.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentDataManager.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"
#include "shop/screens/MenuTopScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Clamps before the cast, because a negative number would turn into a huge unsigned one: -1 gives
// 0 here instead of 4294967295, and 3 stays 3.
std::uint32_t count(std::int32_t value)
{
    return static_cast<std::uint32_t>(std::max(value, 0));
}

// The unlock record's state of a feature; 0 (also when missing) while it is locked.
bool locked(const char* stateKey)
{
    return ServerResponse::getIVal(UserUnlockSystem::getInstance()->getMap(), stateKey, 0) == 0;
}

// The records as they stand now.
FooterData readData()
{
    FooterData data;
    // A source that may be null is tested first, here as for the avatar and the treasure slots
    // below; when it is missing, its fields keep the defaults of FooterData.
    if (const UserTutorialData* tutorial = UserTutorialData::createWithFile()) {
        data.beginTutorialStep = count(tutorial->getBeginFlg());
        data.eachTutorialFlags = tutorial->getEachData();
    }
    data.presentCount = PresentDataManager::readPresentCnt();
    data.equipPowerUpRate = EquipmentPowerupRate::getEquipmentPowerupRate();
    data.missionClearCount = count(MissionData::getMissionClearCnt());
    data.unreadLetters = count(UserLetterInbox::getLetterInboxUnreadCnt());
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() }) {
        data.statusPointsLeft = avatar->getStatusPoint() > 0;
        data.emphaisFlg = avatar->getEmphaisFlg();
    }
    // Either an item on sale or a payment campaign sets the mark, the same two sources by which
    // the shop screen picks its greeting.
    data.shopSale = !ShopItem::getInstance()->getShopData().empty() || !PaymentCampaign::getInstance()->getBaseAllData().empty();
    data.gachaLimited = GachaFooter::getInstance()->isLimit();
    data.gachaCount = GachaFooter::getInstance()->getCnt();
    data.friendRequests = static_cast<std::uint32_t>(UserFriendApply::getInstance()->getList().size());
    // Some fields say locked and others unlocked, so mind the negation. With an unlock record that
    // lacks the keys, guardianLocked is true and fopperyUnlocked is false, and both features count
    // as closed.
    data.guardianLocked = locked("guardian_state");
    data.fopperyUnlocked = !locked("foppery_state");
    data.equipStampUnlocked = !locked("equip_stamp_state");
    data.repositoryUnlocked = UserEquipmentRepository::getInstance()->getRepositoryUnlockFlg();
    data.guildLocked = locked("guild_state");
    data.partnerLocked = locked("partner_state");
    // Has to be set before the join requests are read, as it decides whether that list may be
    // counted as such; outside a guild guildJoinRequests keeps its default.
    data.inGuild = UserGuild::getInstance()->isEntryGuild();
    // In a guild the entry list holds the guild's join requests.
    if (data.inGuild)
        data.guildJoinRequests = static_cast<std::uint32_t>(GuildEntryRequestData::getInstance()->getDataNum());
    data.guildInvitations = GuildNotEntryInviteData::getInstance()->getInviteCnt();
    data.hasPartner = UserPartner::getInstance()->getData().partner_id != 0;
    data.partnerRequests = PartnerNotEntryInviteData::getInstance()->getInviteCnt();
    if (engine::RefPtr<UserGuardianTreasureManager> slots { UserGuardianTreasureManager::createWidthFileData() })
        data.finishedExplorations = slots->getFinishedSlotNum();
    return data;
}

// Sends the kept outfit changes; false when none are kept.
bool savePendingOutfit(engine::Node* owner, std::function<void(bool ok)> done)
{
    // On a false return done is not called, so the caller must carry on by itself; after a true
    // return the outcome comes through done. The owner is needed because the request is attached
    // to it.
    if (!EquipmentData::getFopperyUpdateFile() || owner == nullptr)
        return false;
    const std::map<std::uint16_t, std::int32_t> changes = EquipmentData::readFopperyUpdateFile();
    AvatarAppearanceConnect* request = AvatarAppearanceConnect::create();
    if (request == nullptr)
        return false;
    AvatarAppearanceConnect::PartMap parts;
    for (const auto& [slot, id] : changes)
        parts[slot] = id;
    request->setAvatarAppearanceConnectData(parts);
    request->setEndRemoveFlg(true);
    // Both callbacks hold their own copy of done, as they outlive this function and either may be
    // the one to run.
    request->setOnFinishedUpdate([done] { done(true); });
    request->setOnErr([done] { done(false); });
    owner->addChild(request);
    request->connect();
    return true;
}

} // namespace

void FooterSources::install()
{
    Footer::Hooks hooks;
    hooks.data = &readData;
    hooks.roomInvitePending = [] { return QuestRoomInviteDataBase::isRoomInviteData(); };
    hooks.writeRoomInviteEntry = [] { QuestRoomInviteDataBase::writeRoomInviteEntryData(); };
    // Gives null when no invitation object can be created, so the caller has to test the scene.
    hooks.inviteQuestScene = []() -> engine::Scene* {
        QuestRoomInviteData* invite = QuestRoomInviteData::create();
        return invite ? invite->createQuestScene(false) : nullptr;
    };
    hooks.inviteBalloon = []() -> engine::Node* { return QuestBalloonInviteAnim::create(); };
    hooks.savePendingOutfit = &savePendingOutfit;
    hooks.openMenu = [](Footer* footer) { MenuTopScene::addNowScene(nullptr, footer); };
    hooks.removeMenu = [] { MenuTopScene::removeMenuTopScene(nullptr); };
    Footer::setHooks(std::move(hooks));
}
