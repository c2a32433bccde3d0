#include "core/Socket.h"

#include <array>
#include <cstddef>

Socket* Socket::create(SocketNameSpace nameSpace)
{
    auto* socket = new Socket();
    return engine::autoreleaseIfInitialised(socket, socket->init(nameSpace));
}

bool Socket::init(SocketNameSpace nameSpace)
{
    if (!Node::init())
        return false;
    m_nameSpace = nameSpace;
    return true;
}

std::string Socket::getNameSpaceName(SocketNameSpace nameSpace)
{
    static constexpr std::array<const char*, 18> kNames {
        "",
        "lobby",
        "guild",
        "battleWait",
        "battleDownload",
        "battleMain",
        "battlePlayerCheck",
        "chatBattle",
        "chatFriend",
        "chatGuild",
        "chatPartner",
        "chatLobby",
        "guardianBattleReady",
        "guardianBattleMain",
        "chatGuardianBattle",
        "chatOfficial",
        "chatBattleWait",
        "chatInvite",
    };
    auto index = static_cast<std::size_t>(nameSpace);
    return index < kNames.size() ? kNames[index] : "";
}
