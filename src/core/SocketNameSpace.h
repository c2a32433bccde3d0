#pragma once

#include <cstdint>

// The namespaces of the real-time host; Socket::getNameSpaceName gives each
// one's path. 0 is no namespace: its socket never connects.
enum class SocketNameSpace : std::uint8_t {
    None = 0,
    Lobby = 1,
    Guild = 2,
    BattleWait = 3,
    BattleDownload = 4,
    BattleMain = 5,
    BattlePlayerCheck = 6,
    ChatBattle = 7,
    ChatFriend = 8,
    ChatGuild = 9,
    ChatPartner = 10,
    ChatLobby = 11,
    GuardianBattleReady = 12,
    GuardianBattleMain = 13,
    ChatGuardianBattle = 14,
    ChatOfficial = 15,
    ChatBattleWait = 16,
    ChatInvite = 17,
};
