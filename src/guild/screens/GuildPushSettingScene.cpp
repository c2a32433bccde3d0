/*
 * Puts the guild's notification settings on a screen by configuring a shared PushSettingLayer and
 * handling its close. The layer starts from the values in the UserSetting record and hands each
 * choice back through the keep callback, which writes it there. callbackClose() sends the layer's
 * values if the record reports an update and pops the scene when the send completes; otherwise it
 * pops directly.
 */
#include "guild/screens/GuildPushSettingScene.h"

#include "guild/requests/GuildPushSettingConnect.h"
#include "guild/screens/GuildPickScreens.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildUi.h"

#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <utility>

namespace {

UserSettingModel* record() { return UserSetting::getInstance()->getSetting(); }

} // namespace

MyScene* GuildPushSettingScene::scene()
{
    auto* layer = new GuildPushSettingScene();
    return guildScreenScene(layer, layer->init(), "GuildPushSettingScene");
}

// Pops only while another scene lies beneath, so the stack is never emptied; as the lowest scene
// it does nothing.
void GuildPushSettingScene::returnScene()
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getSceneStackDepth() > 1)
        director->popScene();
}

bool GuildPushSettingScene::init()
{
    if (!engine::Layer::init())
        return false;
    GuildScreenFrame::addBackground(this, -2);
    const Define define = DefineUtil::getDefine();
    PushSettingLayer::Config config;
    const UserSettingModel* setting = record();
    // Without a record the layer starts from the Config's own push state and cycle, and the layout
    // for switched-off notifications is taken.
    if (setting) {
        config.pushState = setting->getGuildPushState();
        config.cycle = setting->getGuildChatRecieveCycle();
    }
    config.gamePush = setting && setting->getGamePushFlg() != 0;
    config.layout = config.gamePush ? "Layouts/Popup/GuildPushSettingOn.csb" : "Layouts/Popup/GuildPushSettingOff.csb";
    config.items = { { 31, 1, 2, define.DEF_GUILD_PUSH_ITEM_CHAT }, { 32, 3, 4, define.DEF_GUILD_PUSH_ITEM_NORMAL_SUPPORT },
        { 100, 102, 104, define.DEF_GUILD_PUSH_ITEM_SPECIAL_SUPPORT } };
    for (const std::int32_t cycle : { define.DEF_PUSH_RECIEVE_CYCLE1, define.DEF_PUSH_RECIEVE_CYCLE2,
             define.DEF_PUSH_RECIEVE_CYCLE3, define.DEF_PUSH_RECIEVE_CYCLE4, define.DEF_PUSH_RECIEVE_CYCLE5,
             define.DEF_PUSH_RECIEVE_CYCLE6 })
        config.cycles.push_back(static_cast<std::uint32_t>(cycle));
    config.font = GuildUi::kFont;
    config.noticeAlignment = engine::TextHAlignment::Left;
    config.noticeRaise = 60;
    // Looks the record up again at each choice instead of capturing the pointer read above; with
    // no record the choice stays in the layer only.
    config.keep = [](std::uint32_t pushState, std::uint32_t cycle) {
        if (UserSettingModel* kept = record()) {
            kept->setGuildPushState(pushState);
            kept->setGuildChatRecieveCycle(cycle);
        }
    };
    // The config is moved from here and must not be read afterwards.
    m_settings = PushSettingLayer::create(std::move(config), [this] { callbackClose(); }, [this] { return isSending(); });
    if (!m_settings)
        return false;
    addChild(m_settings);

    if (HeaderEx* header = HeaderEx::create("通知設定", [] { returnScene(); }))
        GuildScreenFrame::placeHeader(header, this, 1);
    GuildScreenFrame::addFooter(this, 2);
    return true;
}

bool GuildPushSettingScene::isChanged() const
{
    // The record holds the edits; its saved settings what the server holds.
    const UserSettingModel* setting = record();
    // A missing record counts as changed, so the close then sends what the layer holds instead of
    // dropping it.
    return !setting || setting->isUpdateGuildSetting();
}

bool GuildPushSettingScene::isSending() const { return m_request && m_request->getParent() != nullptr; }

void GuildPushSettingScene::callbackClose()
{
    if (isSending())
        return;
    if (!isChanged()) {
        returnScene();
        return;
    }
    UserGuildPushSettingConnect* request = UserGuildPushSettingConnect::create();
    if (!request)
        return;
    // Read from the layer, not from the record, because this point is also reached without a
    // record.
    request->setGuildPushState(getPushState());
    request->setGuildChatRecieveCycle(getCycle());
    // Kept before the send so that isSending() can block a second tap while the request is
    // attached.
    m_request = request;
    GuildReturn::send(this, request, [] { returnScene(); });
}
