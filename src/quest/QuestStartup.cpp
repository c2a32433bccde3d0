/*
 * Connects the quest, battle, chat and tutorial code to the stores and scenes it draws on, by
 * handing over functions to be called later. QuestStartup::install is the one entry: it runs the
 * screens' own installs, sets the scene hooks, then the chat and unlock sources through two local
 * helpers. The local functions capture nothing and read their stores at each call, so a guild,
 * partner or rank that changes later is seen at the next call.
 */
#include "quest/QuestStartup.h"

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleResultHooks.h"
#include "friend/data/UserFriend.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "quest/data/QuestAnswerFields.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/screens/EventListScreens.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatFriendSelectPopup.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatLogCell.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/AppDelegate.h"
#include "ui/MyScene.h"
#include "ui/PopViewScene.h"

#include "data/Define.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Fits the popup to the four arguments of the battle download's hook by fixing the scene type; the
// other values pass through unchanged.
MyScene* periodEndPopup(std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code)
{
    return QuestPeriodEndPopup::scene(QuestPeriodEndPopup::SceneType::BattleDownload, questKind, questId, hostFlg, code);
}

// As the stores hold them now: a guild joined or a friend added since the
// last chat shows at the next look.
ChatUnreadData::Parents chatParents()
{
    ChatUnreadData::Parents parents;
    parents.guildId = UserGuild::getInstance()->getData().guild_id;
    parents.partnerId = UserPartner::getInstance()->getData().partner_id;
    const UserFriend* friends = UserFriend::getInstance();
    parents.friendAvatarIds = friends->getFriendAvatarId();
    parents.toChatFriendAvatarId = friends->getToChatFriendAvatarId();
    return parents;
}

// The guild whose chat is opened names it: every screen that opens a guild's
// chat sets GuildChatData first. The partner chat is the pair's.
std::string chatTitle(std::uint8_t kind)
{
    // A kind that is neither guild nor partner falls through to an empty title.
    const Define define = DefineUtil::getDefine();
    if (kind == define.DEF_CHAT_ROOM_KIND_GUILD)
        return GuildChatData::getInstance()->getData().guild_name;
    if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER)
        return PartnerMainData::getInstance()->getData().tag_name;
    return "";
}

// An invitation in the log joins its room by the lock key or the name.
MyScene* chatJoinScene(const ChatLogCell::Join& join)
{
    // roomNameOrKey holds the lock key in this branch and the room's name in the other.
    if (join.byLockKey)
        return QuestMatchingSearchRoomScene::sceneLockJoin(
            join.questKind, join.roomNameOrKey, join.rankMin, join.rankMax, false);
    return QuestMatchingSearchRoomScene::sceneSpecifyJoin(
        join.questKind, join.roomNameOrKey, join.rankMin, join.rankMax, false);
}

// Gives a copy, so inviteRankRange tests and returns figures of the same reading.
UnlockSystemModel unlockModel()
{
    return UserUnlockSystem::getInstance()->getModel();
}

// A range the record leaves out (or sends upside down) keeps the popup's own.
QuestInviteSelectPopup::RankRange inviteRankRange()
{
    const UnlockSystemModel unlock = unlockModel();
    // A minimum of 0, or a range of 30 to 20, gives 1 to kDefaultRankMax; 10 to 10 passes and
    // means that one rank. The test comes before the casts, so neither figure is below 1 when it
    // is narrowed to 16 bits.
    if (unlock.userRankMin < 1 || unlock.userRankMax < unlock.userRankMin)
        return QuestInviteSelectPopup::RankRange { 1, QuestInviteSelectPopup::kDefaultRankMax };
    return QuestInviteSelectPopup::RankRange { static_cast<std::uint16_t>(unlock.userRankMin),
        static_cast<std::uint16_t>(unlock.userRankMax) };
}

void installChatSources()
{
    // Only addresses are passed here: no guild, partner or friend store is read until the chat
    // asks.
    ChatUnreadData::setParentsSource(&chatParents);
    ChatFullScreenScene::setTitleSource(&chatTitle);
    ChatFriendSelectPopup::setChoice(&UserFriend::writeToFriendData);
    ChatLogCell::setJoinScene(&chatJoinScene);
}

void installUnlockSources()
{
    // The singleton is looked up inside the lambda, not captured as a model, so a rank record that
    // is replaced later still counts.
    PopViewScene::setUnlockRankSource([](std::uint8_t kind) { return UserUnlockSystem::getInstance()->getUnlockRank(kind); });
    QuestInviteSelectPopup::setRankRangeSource(&inviteRankRange);
    UserTutorialData::TourSources tours;
    // Any state other than 0 counts as open, here and in the three below.
    tours.fopperyOpen = [] { return unlockModel().fopperyState != 0; };
    tours.guildOpen = [] { return unlockModel().guildState != 0; };
    tours.partnerOpen = [] { return unlockModel().partnerState != 0; };
    tours.guardianOpen = [] { return unlockModel().guardianState != 0; };
    // Both ids are cast to one signed 64-bit type, whatever type the stores use.
    tours.guildId = [] { return static_cast<std::int64_t>(UserGuild::getInstance()->getData().guild_id); };
    tours.partnerId = [] { return static_cast<std::int64_t>(UserPartner::getInstance()->getData().partner_id); };
    // Handed over whole once all six functions are set; tours is moved from and must not be used
    // afterwards.
    UserTutorialData::setTourSources(std::move(tours));
}

} // namespace

void QuestStartup::install()
{
    EventListScreens::install();
    QuestSelectScene::install();
    QuestStageSelectScene::install();
    // The same treasure scene serves the quest clear reward and the battle result.
    QuestClearRewardScene::setTreasureScene(&RewardTreasureAnim::scene);
    BattleResultHooks::setRewardScene(&RewardTreasureAnim::scene);
    BattleDownloadScene::setPeriodEndPopup(&periodEndPopup);
    AppDelegate::setOnRoomInvite(&QuestRoomInviteDataBase::writeRoomInviteData);
    installChatSources();
    installUnlockSources();
    QuestAnswerFields::install();
}
