#pragma once

// Installs the writers of the friend records (core/AnswerFieldRegistry): the
// friends, the requests received, a consent's counts, the players met in a
// battle, the greetings, and the friend exchange's period, progress, result
// and tutorial rewards.

#include <string_view>

class FriendAnswerFields final {
public:
    static constexpr std::string_view kFriends = "friend_data";
    static constexpr std::string_view kApplies = "friend_apply_data";
    // The friend screens' requests take these lists as the whole of the
    // answer's (a list, or anything but a map, reads as ServerResponse::getMap
    // reads it); elsewhere only a map replaces them.
    static constexpr std::string_view kFriendsWhole = "friend_data:whole";
    static constexpr std::string_view kAppliesWhole = "friend_apply_data:whole";
    static constexpr std::string_view kApplyWhole = "apply_data:whole";
    static constexpr std::string_view kFriendCnt = "friend_cnt";
    static constexpr std::string_view kNotFriendCnt = "not_friend_cnt";
    static constexpr std::string_view kGreetSettings = "greet_msg_data";
    static constexpr std::string_view kGreets = "greet_data";
    // The tutorial exchange's "reward_data": the rewards it hands out later.
    static constexpr std::string_view kTutorialRewards = "reward_data";
    static constexpr std::string_view kTutorialRewardsWriter = "reward_data:friend_tutorial";

    static void install();

private:
    FriendAnswerFields() = delete;
};
