/*
 * Connects the friend feature to the parts of the game that open it, by registering closures and
 * scene builders with them. Battle results, room menus and the scene table can then reach friend
 * screens through their own hooks, without including friend headers. Nothing is opened or
 * requested here; each closure does its work when its hook is called.
 */
#include "friend/FriendStartup.h"

#include "battle/flow/BattleResultHooks.h"
#include "friend/data/FriendAnswerFields.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "friend/screens/FriendApplyScene.h"
#include "friend/screens/FriendScene.h"
#include "friend/screens/FriendTradeRewardListScene.h"
#include "friend/screens/FriendTradeScene.h"
#include "reward/screens/RewardDetailPart.h"
#include "room/screens/RoomMenuScenes.h"
#include "shop/screens/MenuWebPageScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <utility>

void FriendStartup::install()
{
    BattleResultHooks::setFriendApply(
        [] { return FriendApply::getInstance()->checkApply(); }, &FriendApplyScene::scene);
    // Starts from the table get returns and changes only the two friend entries, so the other
    // entries are handed back to install as they were.
    RoomMenuScenes roomMenus = RoomMenuScenes::get();
    roomMenus.friendStatus = [](std::uint32_t ownId, std::uint32_t avatarId, std::uint8_t kind,
                                 std::function<void()> done, std::function<void()> failed) -> ConnectBase* {
        // The request is returned prepared but not connected; starting it is left to the caller.
        // When it cannot be created the result is null, and neither done nor failed is called.
        FriendApplyGetStatusConnect* request = FriendApplyGetStatusConnect::create();
        if (!request)
            return nullptr;
        request->setEndRemoveFlg(true);
        request->setFriendOwnIdData({ ownId });
        request->setFriendAvatarIdData({ avatarId });
        request->setSceneKind(kind);
        request->setOnFinishedUpdate(std::move(done));
        request->setOnErr(std::move(failed));
        return request;
    };
    roomMenus.friendApply = &FriendApplyScene::scene;
    RoomMenuScenes::install(std::move(roomMenus));
    // The footer's friend button: the hub downloads the friend data, its guide slides in.
    SceneTable::setBuilder(SceneTable::Screen::Friend, [] { return static_cast<engine::Scene*>(FriendScene::scene(true, true)); });
    // The letter stationery shops' friend exchange downloads its state.
    SceneTable::setBuilder(
        SceneTable::Screen::FriendTrade, [] { return static_cast<engine::Scene*>(FriendTradeScene::scene(true, false)); });
    // The friend exchange's help page.
    SceneTable::setBuilder(SceneTable::Screen::FriendTradeHelp, [] {
        return static_cast<engine::Scene*>(MenuHelpScene::scene(DefineUtil::getDefine().DEF_HELP_ID_FRIEND_TRADE));
    });
    // A page a reward of the stage, numbered by its place, opened at the tapped one.
    FriendTradeRewardListScene::setDetailOpener(
        [](const std::vector<RewardModel>& stageRewards, std::size_t index) -> engine::Scene* {
            // Numbering by place keeps equal rewards apart: a tap on index 2 of four rewards
            // passes the pairs 0 to 3 and opens at 2.
            std::vector<std::pair<std::uint32_t, RewardModel>> numbered;
            for (std::size_t at = 0; at < stageRewards.size(); ++at)
                numbered.emplace_back(static_cast<std::uint32_t>(at), stageRewards[at]);
            return RewardDetailPart::listScene(numbered, static_cast<std::uint32_t>(index));
        });
    FriendAnswerFields::install();
}
