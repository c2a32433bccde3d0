#pragma once

// What the result screens open that other features build: the reward
// animation of one event-point reward, the friend-request step after a
// battle (whether it is due, and its screen), and the help-request list of
// raid events. The features fill them in at start-up (startup/); an empty
// entry shows nothing and the screens go on.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <functional>

class MyScene;

class BattleResultHooks final {
public:
    // The single-reward treasure animation of a title kind, to be pushed.
    using RewardScene = std::function<MyScene*(std::uint8_t kind, const RewardModel& reward)>;
    // Whether the battle left players to send friend requests to.
    using FriendApplyCheck = std::function<bool()>;
    // The friend-request screen of a scene kind, to be pushed.
    using FriendApplyScene = std::function<MyScene*(std::uint8_t kind)>;
    // The help-request list of raid events, to be pushed.
    using HelpListScene = std::function<MyScene*()>;

    static void setRewardScene(RewardScene builder);
    static MyScene* makeRewardScene(std::uint8_t kind, const RewardModel& reward);
    static void setFriendApply(FriendApplyCheck check, FriendApplyScene builder);
    static bool checkFriendApply();
    static MyScene* makeFriendApplyScene(std::uint8_t kind);
    static void setHelpListScene(HelpListScene builder);
    static MyScene* makeHelpListScene();

private:
    BattleResultHooks() = delete;
};
