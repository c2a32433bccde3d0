#include "startup/ChatSources.h"

#include "friend/data/UserFriend.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatFriendSelectPopup.h"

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
    ChatFriendSelectPopup::setChoice(
        [](std::uint32_t friendAvatarId) { UserFriend::writeToFriendData(friendAvatarId); });
}
