#pragma once

// The greeting request ("friend/greet.php"), as a mix-in of its waiting
// screen: a message to one friend or, with the all flag 1 (friend ids 0),
// to every friend. A success writes the friends with their new greeted
// flags, the greeting's outcome and the own avatar's data (its friend
// coins), then reports onFinishedUpdate; a refusal reports its code, a
// request that cannot be sent -1; the common reaction to special codes
// reports nothing and nothing is written on any failure.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "friend/data/FriendAnswerFields.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

class FriendGreetConnect {
public:
    static constexpr const char* kPath = "friend/greet.php";
    // An answer without the avatar keeps the player's.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriends).by(FriendAnswerFields::kFriendsWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kGreets).orEmpty(), AnswerFieldRegistry::kAvatarData
    };

    FriendGreetConnect() = default;
    FriendGreetConnect(const FriendGreetConnect&) = delete;
    FriendGreetConnect& operator=(const FriendGreetConnect&) = delete;
    virtual ~FriendGreetConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startGreet(std::uint8_t msgId, std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t allFlg);
    void callbackGreet(Connect* client);

private:
    std::shared_ptr<FriendGreetConnect*> m_self { std::make_shared<FriendGreetConnect*>(this) };
};
