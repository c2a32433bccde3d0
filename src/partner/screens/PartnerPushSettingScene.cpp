/*
 * The screen adapts the shared PushSettingLayer to the pair's settings: init() turns the stored
 * record and the defined values into a Config, and the layer reports back through the callbacks
 * given to it. Choices pass through the keep callback into the record, and callbackConfirm()
 * compares, sends or simply returns. No flag tracks a send: the request is a named child of this
 * scene, and its presence is the state.
 */
#include "partner/screens/PartnerPushSettingScene.h"

#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerManagementScenes.h"
#include "partner/screens/PartnerPairParts.h"

#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <utility>

namespace {

// Fetched anew at each use and possibly null, so each caller tests it.
UserSettingModel* record() { return UserSetting::getInstance()->getSetting(); }

} // namespace

MyScene* PartnerPushSettingScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerPushSettingScene* PartnerPushSettingScene::create()
{
    auto* layer = new PartnerPushSettingScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void PartnerPushSettingScene::returnScene() { PartnerPairParts::replaceRunning(PartnerManagementScene::scene()); }

bool PartnerPushSettingScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerPushSettingScene");
    const Define define = DefineUtil::getDefine();
    PushSettingLayer::Config config;
    const UserSettingModel* setting = record();
    if (setting) {
        config.pushState = setting->getPartnerPushState();
        config.cycle = setting->getPartnerChatRecieveCycle();
    }
    // Without a record the game's notifications count as off, which also selects the off layout
    // below.
    config.gamePush = setting && setting->getGamePushFlg() != 0;
    config.layout = config.gamePush ? kOnLayout : kOffLayout;
    config.items = { { 31, 1, 2, define.DEF_PARTNER_PUSH_ITEM_CHAT }, { 32, 3, 4, define.DEF_PARTNER_PUSH_ITEM_TEASER },
        { 100, 102, 104, define.DEF_PARTNER_PUSH_ITEM_PRESENT },
        { 106, 108, 110, define.DEF_PARTNER_PUSH_ITEM_GUARDIAN_SCOUT } };
    // The order matters because a cycle is picked by its position: CYCLE1 lands at 0 and CYCLE6 at
    // 5.
    for (const std::int32_t cycle : { define.DEF_PUSH_RECIEVE_CYCLE1, define.DEF_PUSH_RECIEVE_CYCLE2,
             define.DEF_PUSH_RECIEVE_CYCLE3, define.DEF_PUSH_RECIEVE_CYCLE4, define.DEF_PUSH_RECIEVE_CYCLE5,
             define.DEF_PUSH_RECIEVE_CYCLE6 })
        config.cycles.push_back(static_cast<std::uint32_t>(cycle));
    config.font = PartnerPairParts::kFont;
    config.noticeAlignment = engine::TextHAlignment::Center;
    config.noticeRaise = 55;
    // Looks the record up again instead of capturing the pointer read above, as this runs long
    // after init() has returned.
    config.keep = [](std::uint32_t pushState, std::uint32_t cycle) {
        if (UserSettingModel* kept = record()) {
            kept->setPartnerPushState(pushState);
            kept->setPartnerChatRecieveCycle(cycle);
        }
    };
    m_settings
        = PushSettingLayer::create(std::move(config), [this] { callbackConfirm(); }, [this] { return isSending(); });
    if (!m_settings)
        return false;
    addChild(m_settings);
    PartnerFrame::add(this, "通知設定", [] { returnScene(); });
    return true;
}

bool PartnerPushSettingScene::isChanged() const
{
    // The record holds the edits; its saved settings what the server holds.
    const UserSettingModel* setting = record();
    // A missing record counts as changed, so the confirm sends the layer's choices rather than
    // leaving with nothing sent.
    return !setting || setting->isUpdatePartnerSetting();
}

bool PartnerPushSettingScene::isSending() const { return getChildByName(kRequestName) != nullptr; }

void PartnerPushSettingScene::callbackConfirm()
{
    // A second tap during a send must stop here, before the comparison, or it could leave the
    // screen or start another request.
    if (isSending())
        return;
    if (!isChanged()) {
        returnScene();
        return;
    }
    UserPartnerPushSettingConnect* request = UserPartnerPushSettingConnect::create();
    if (!request)
        return;
    request->setName(kRequestName);
    // Removing the request when it ends is what makes isSending() false again; if it stayed a
    // child, the confirm would remain blocked.
    request->setEndRemoveFlg(true);
    request->setPartnerPushState(getPushState());
    request->setPartnerChatRecieveCycle(getCycle());
    request->setOnFinishedUpdate([] { returnScene(); });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    // Added under its name before connect(), so isSending() already holds when the send starts.
    addChild(request);
    request->connect();
}
