/*
 * Keeps one set of callbacks for the whole program: the setters replace them, and the make and
 * check functions call them if present. Until a setter has run, the make functions return null and
 * the friend check answers false, so callers must handle a null scene.
 */
#include "battle/flow/BattleResultHooks.h"

#include <utility>

namespace {

struct Hooks {
    BattleResultHooks::RewardScene reward;
    BattleResultHooks::FriendApplyCheck friendCheck;
    BattleResultHooks::FriendApplyScene friendScene;
    BattleResultHooks::HelpListScene helpList;
};

Hooks& hooks()
{
    // Created on first use, so a setter may run even during static initialisation.
    static Hooks installed;
    return installed;
}

} // namespace

void BattleResultHooks::setRewardScene(RewardScene builder)
{
    hooks().reward = std::move(builder);
}

MyScene* BattleResultHooks::makeRewardScene(std::uint8_t kind, const RewardModel& reward)
{
    // Calling an empty std::function throws, hence the test.
    return hooks().reward ? hooks().reward(kind, reward) : nullptr;
}

void BattleResultHooks::setFriendApply(FriendApplyCheck check, FriendApplyScene builder)
{
    hooks().friendCheck = std::move(check);
    hooks().friendScene = std::move(builder);
}

bool BattleResultHooks::checkFriendApply()
{
    return hooks().friendCheck && hooks().friendCheck();
}

MyScene* BattleResultHooks::makeFriendApplyScene(std::uint8_t kind)
{
    return hooks().friendScene ? hooks().friendScene(kind) : nullptr;
}

void BattleResultHooks::setHelpListScene(HelpListScene builder)
{
    hooks().helpList = std::move(builder);
}

MyScene* BattleResultHooks::makeHelpListScene()
{
    return hooks().helpList ? hooks().helpList() : nullptr;
}
