#pragma once

// The screens that a long press in a walking room opens and that other
// features build: the status screens (profile), the friend request state
// and screen (friends), the guild invitation check and the guild detail for a join
// request (guild), the partner request screen (partner) and the guardian
// detail (guardian). Each is installed at start-up by its feature; an empty
// one opens nothing, so the room goes on as if the screen had closed.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>

class ConnectBase;
class MyScene;
class UserGuardian;

struct RoomMenuScenes {
    // The player's own status screen with its two flags.
    std::function<MyScene*(bool flag, bool statusMenuFlg)> myStatus;
    std::function<MyScene*(std::uint32_t ownId, std::uint32_t avatarId, bool flag)> otherStatus;
    // The friend request state of one player, for a scene kind: the request,
    // ready to be added and connected, that calls done once the candidates
    // are stored, or failed.
    std::function<ConnectBase*(std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t kind,
        std::function<void()> done, std::function<void()> failed)>
        friendStatus;
    // The friend request screen of a scene kind, over the candidates the
    // status request found.
    std::function<MyScene*(std::uint8_t kind)> friendApply;
    // The avatar id as decimal text.
    std::function<MyScene*(const std::string& avatarId)> guildInviteCheck;
    std::function<MyScene*(std::uint32_t avatarId)> guildRequestDetail;
    std::function<MyScene*(std::uint32_t avatarId)> partnerRequest;
    // The guardian's detail; own when it follows the player's avatar.
    std::function<MyScene*(UserGuardian* guardian, bool own)> guardianDetail;

    static void install(RoomMenuScenes scenes);
    static const RoomMenuScenes& get();
};
