#include "startup/ChatSources.h"

#include "friend/data/UserFriend.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatFriendSelectPopup.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatLogCell.h"

#include "data/Define.h"

#include <cstdint>

void ChatSources::install()
{
    // As the stores hold them now: a guild joined or a friend added since
    // the last chat shows at the next look.
    ChatUnreadData::setParentsSource([] {
        ChatUnreadData::Parents parents;
        parents.guildId = UserGuild::getInstance()->getData().guild_id;
        parents.partnerId = UserPartner::getInstance()->getData().partner_id;
        const UserFriend* friends = UserFriend::getInstance();
        parents.friendAvatarIds = friends->getFriendAvatarId();
        parents.toChatFriendAvatarId = friends->getToChatFriendAvatarId();
        return parents;
    });
    // The guild whose chat is opened names it: every screen that opens a
    // guild's chat sets GuildChatData first. The partner chat is the pair's.
    ChatFullScreenScene::setTitleSource([](std::uint8_t kind) -> std::string {
        const Define define = DefineUtil::getDefine();
        if (kind == define.DEF_CHAT_ROOM_KIND_GUILD)
            return GuildChatData::getInstance()->getData().guild_name;
        if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER)
            return PartnerMainData::getInstance()->getData().tag_name;
        return "";
    });
    ChatFriendSelectPopup::setChoice(
        [](std::uint32_t friendAvatarId) { UserFriend::writeToFriendData(friendAvatarId); });
    // An invitation in the log joins its room by the lock key or the name.
    ChatLogCell::setJoinScene([](const ChatLogCell::Join& join) -> MyScene* {
        if (join.byLockKey)
            return QuestMatchingSearchRoomScene::sceneLockJoin(
                join.questKind, join.roomNameOrKey, join.rankMin, join.rankMax, false);
        return QuestMatchingSearchRoomScene::sceneSpecifyJoin(
            join.questKind, join.roomNameOrKey, join.rankMin, join.rankMax, false);
    });
}
