/*
 * Shows a connection notice that leaves the screen by its button or by its own timer. Both notice
 * types differ only in their message and pass it to the shared initNotice. Either way out is a
 * removal from the parent, which also lowers the count of open battle layers.
 */
#include "battle/flow/BattlePlayerLeaveScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

bool BattleLeaveNoticeBase::initNotice(const std::string& message)
{
    // The empty no text gives a single button. With both callbacks null, pressing it only closes
    // the notice.
    if (!BattlePopup::init(engine::Size(300, 180), "確認", "閉じる", nullptr, "", nullptr))
        return false;
    // Both notice types take this one name, which is what lets addLayer replace either with the
    // other.
    setName(BattlePlayerLeaveScene::LAYER_NAME);
    addFrameText(message, 0.5f, 0.5f, 4);
    // Any earlier removal stops this with the popup's actions.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kShowTime), engine::CallFunc::create([this] { removeFromParent(); })));
    return true;
}

BattlePlayerLeaveScene* BattlePlayerLeaveScene::create(const std::string& playerName)
{
    auto* popup = new BattlePlayerLeaveScene();
    // The name is text, never a format.
    return engine::autoreleaseIfInitialised(
        popup, popup->initNotice(playerName + "との接続が切れました\nCPU操作に切り替えます"));
}

BattlePlayerLeaveScene* BattlePlayerLeaveScene::addNowScene(engine::Node* parent, const std::string& playerName)
{
    BattlePlayerLeaveScene* popup = create(playerName);
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

BattleOwnLeaveScene* BattleOwnLeaveScene::create()
{
    auto* popup = new BattleOwnLeaveScene();
    return engine::autoreleaseIfInitialised(popup, popup->initNotice("接続が切断されました\nシングルプレイに切り替えます"));
}

BattleOwnLeaveScene* BattleOwnLeaveScene::addNowScene(engine::Node* parent)
{
    BattleOwnLeaveScene* popup = create();
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}
