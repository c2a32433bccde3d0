// The guild's notification settings against the stand-in server: the
// buttons showing each item, a close that sends only a change, the answer
// becoming the device's record, a back that keeps the choices for the next
// close, the cycle
// picker and the notice while the game's notifications are off.

#include "guild/GuildServerTestEnv.h"

#include "guild/requests/GuildPushSettingConnect.h"
#include "guild/screens/GuildPushSettingScene.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/DrumRollMenu.h"
#include "ui/DrumRollMenuChild.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the settings screen by its button numbers and checks the screen's own state, the
// UserSetting record and the requests the server logged. SetUp writes a known record before each
// case, and a case that needs another one writes it before calling open(). open() pushes the
// screen on an empty root, so a stack depth of 1 later means the screen has gone. Where leaving
// depends on an answer, the cases use waitFor instead of a fixed number of steps.
constexpr const char* kNotice = "※ゲーム状況通知がOFFになっているため\n設定を変更しても通知は届きません\n"
                                "※ゲーム状況通知は[メニュー]→[オプション]\nから変更出来ます";

class GuildPushSettingSceneServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        m_define = DefineUtil::getDefine();
        // The picker case chooses this second cycle and looks for it in the request, so the define
        // has to hold a usable number.
        ASSERT_GT(m_define.DEF_PUSH_RECIEVE_CYCLE2, 0);
        // The chat notifies every first cycle; the supports do not.
        record(1u << (m_define.DEF_GUILD_PUSH_ITEM_CHAT - 1), m_define.DEF_PUSH_RECIEVE_CYCLE1, 1);
    }
    void TearDown() override
    {
        // Saves an empty record so that the choices of one case do not reach the next, while the
        // base environment is still up.
        UserSetting::getInstance()->saveSettingData({});
        GuildServerTest::TearDown();
    }
    // The state is a bit mask in which item n owns bit n - 1: item 3, for example, would be 1u <<
    // 2 = 4. A gamePush of 0 is what brings up the notice.
    static void record(std::uint32_t state, std::int32_t cycle, int gamePush)
    {
        VariantMap setting;
        setting["guild_push_state"] = static_cast<std::int64_t>(state);
        setting["guild_chat_recieve_cycle"] = static_cast<std::int64_t>(cycle);
        setting["game_push_flg"] = static_cast<std::int64_t>(gamePush);
        UserSetting::getInstance()->saveSettingData(setting);
    }
    GuildPushSettingScene* open()
    {
        engine::Director::getInstance()->replaceRootScene(MyScene::create());
        step(2);
        MyScene* scene = GuildPushSettingScene::scene();
        // An ASSERT needs a void function, so the failure is recorded here and null goes back for
        // the caller's own ASSERT to stop the case.
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return childOf<GuildPushSettingScene>(runningScene());
    }
    // Both flags have to agree, the look and the tap. A null button counts as not shown, so a
    // negative check says more once the button is known to exist.
    static bool shown(engine::ui::Button* button)
    {
        return button && button->isBright() && button->isEnabled();
    }
    // The caption is the child with tag 1, and its outline colour tells the two states apart.
    // Alpha is dropped so that the result compares with the NamedColor values. The button itself
    // must not be null.
    static engine::Color3B outline(engine::ui::Button* button)
    {
        auto* label = dynamic_cast<engine::ui::Text*>(button->getChildByTag(1));
        const engine::Color4B colour = label ? label->getLabel()->getEffectColor() : engine::Color4B {};
        return { colour.r, colour.g, colour.b };
    }

    Define m_define;
};

TEST_F(GuildPushSettingSceneServerTest, theButtonsShowEachItemAndAChangeMadeBackSendsNothing)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    // The first argument picks the item (31 chat, 32 normal support, 100 special support), the
    // second its on or off button.
    engine::ui::Button* chatOff = screen->getButton(31, false);
    engine::ui::Button* chatOn = screen->getButton(31, true);
    ASSERT_TRUE(chatOff && chatOn);
    // The button of the current state is the one that cannot be tapped, and it carries the blue
    // outline; the other one is live and outlined in black.
    EXPECT_TRUE(shown(chatOff)) << "on: the off button can be tapped";
    EXPECT_FALSE(shown(chatOn));
    EXPECT_TRUE(outline(chatOff) == NamedColor::BLACK);
    EXPECT_TRUE(outline(chatOn) == NamedColor::DEEPBLUE);
    EXPECT_TRUE(shown(screen->getButton(32, true)) && shown(screen->getButton(100, true))) << "the supports are off";
    EXPECT_FALSE(treeHasText(runningScene(), kNotice));

    screen->callBackButton(chatOff);
    EXPECT_FALSE(shown(chatOff));
    EXPECT_TRUE(shown(chatOn));
    EXPECT_TRUE(outline(chatOn) == NamedColor::BLACK);
    // Chat was the only bit set in SetUp's record, so clearing it leaves 0.
    EXPECT_EQ(screen->getPushState(), 0u);
    // Turning the chat on again restores the recorded mask, and the close then finds no difference
    // to send.
    screen->callBackButton(chatOn);
    screen->callbackClose();
    step(3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(httpLog(UserGuildPushSettingConnect::kPath).empty()) << "changed back: nothing to send";
}

// A back keeps the choices in the device's record: the next visit shows
// them and its close sends them; the answer becomes the record.
TEST_F(GuildPushSettingSceneServerTest, aBackKeepsTheChoicesForTheNextCloseAndTheAnswerBecomesTheRecord)
{
    auto* screen = open();
    ASSERT_TRUE(screen);
    screen->callBackButton(screen->getButton(32, true));
    // Leaves without going through callbackClose, the path that sends.
    GuildPushSettingScene::returnScene();
    step(3);
    EXPECT_EQ(depth(), 1u);
    // The choice is already in the record, so this flag is what remembers that the server has not
    // been told. It has to outlive the screen for the next close to send.
    EXPECT_TRUE(UserSetting::getInstance()->getSetting()->isUpdateGuildSetting());
    EXPECT_TRUE(UserSetting::getInstance()->getSetting()->getGuildPushStateItem(
        m_define.DEF_GUILD_PUSH_ITEM_NORMAL_SUPPORT));
    EXPECT_TRUE(httpLog(UserGuildPushSettingConnect::kPath).empty()) << "the back sends nothing";

    screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shown(screen->getButton(32, true))) << "the next visit shows the kept choice";
    EXPECT_TRUE(shown(screen->getButton(32, false)));
    screen->openCyclePicker();
    auto* picker = dynamic_cast<DrumRollMenu*>(screen->getChildByName(GuildPushSettingScene::kPickerName));
    ASSERT_TRUE(picker);
    // The picker's column works with display text, so the cycle is turned into the same text here
    // for selecting and comparing.
    const std::string second = DateTime::getSecondStr(static_cast<std::uint32_t>(m_define.DEF_PUSH_RECIEVE_CYCLE2));
    EXPECT_EQ(picker->getColumns()[0]->getNowSelect(),
        DateTime::getSecondStr(static_cast<std::uint32_t>(m_define.DEF_PUSH_RECIEVE_CYCLE1)));
    picker->getColumns()[0]->setSelect(second);
    step(12);
    picker->onFinished();
    step(1);
    EXPECT_EQ(screen->getCycle(), static_cast<std::uint32_t>(m_define.DEF_PUSH_RECIEVE_CYCLE2));
    EXPECT_TRUE(treeHasText(screen, second)) << "the chat group shows the pick at once";

    // The second call comes before any answer can arrive, like a double tap; the log below must
    // still hold a single request.
    screen->callbackClose();
    screen->callbackClose();
    ASSERT_TRUE(waitFor([] { return depth() == 1u; }));
    ASSERT_EQ(httpLog(UserGuildPushSettingConnect::kPath).size(), 1u);
    // The chat bit comes from SetUp and the support bit from the first visit. With item numbers 1
    // and 2 this would be 1 | 2 = 3.
    const std::uint32_t expected = (1u << (m_define.DEF_GUILD_PUSH_ITEM_CHAT - 1))
        | (1u << (m_define.DEF_GUILD_PUSH_ITEM_NORMAL_SUPPORT - 1));
    const VariantMap sent = postedParams(UserGuildPushSettingConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "guild_push_state", ""), std::to_string(expected));
    EXPECT_EQ(ServerResponse::getString(sent, "guild_chat_recieve_cycle", ""),
        std::to_string(m_define.DEF_PUSH_RECIEVE_CYCLE2));
    const UserSettingModel* setting = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(setting->getGuildPushState(), expected);
    EXPECT_EQ(setting->getGuildChatRecieveCycle(), static_cast<std::uint32_t>(m_define.DEF_PUSH_RECIEVE_CYCLE2));
    // The flag drops once the server has accepted the choices.
    EXPECT_FALSE(setting->isUpdateGuildSetting());
}

TEST_F(GuildPushSettingSceneServerTest, withTheGamesNotificationsOffTheNoticeStandsAndTheChoicesStillGo)
{
    // Replaces SetUp's record before the screen opens: no item on and the game's own notifications
    // off. The special support is then the only bit the request may carry.
    record(0, m_define.DEF_PUSH_RECIEVE_CYCLE1, 0);
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(treeHasText(runningScene(), kNotice));
    screen->callBackButton(screen->getButton(100, true));
    screen->callbackClose();
    ASSERT_TRUE(waitFor([] { return depth() == 1u; }));
    EXPECT_EQ(ServerResponse::getString(postedParams(UserGuildPushSettingConnect::kPath), "guild_push_state", ""),
        std::to_string(1u << (m_define.DEF_GUILD_PUSH_ITEM_SPECIAL_SUPPORT - 1)));
}

} // namespace
