#pragma once

// Installs the writers of the friend lists (core/AnswerFieldRegistry): the
// friends, the requests received and the players met in a battle.

#include <string_view>

class FriendAnswerFields final {
public:
    static constexpr std::string_view kFriends = "friend_data";
    static constexpr std::string_view kApplies = "friend_apply_data";

    static void install();

private:
    FriendAnswerFields() = delete;
};
