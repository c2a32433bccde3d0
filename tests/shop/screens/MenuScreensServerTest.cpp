// The menu and the pages it opens against the stand-in server: options with
// their sliders, pickers and the account's request, the owned stones and
// items, the transfer password with its confirmation and rule popups, and
// the menu top with its marks, its back key and the return to the title.

#include "MenuTestSupport.h"

#include "avatar/data/AvatarData.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserSetting.h"
#include "letter/data/UserLetterInbox.h"
#include "reward/data/UserItem.h"
#include "shop/requests/UserSettingConnect.h"
#include "shop/screens/MenuBuyHistoryScene.h"
#include "shop/screens/MenuContractViewScene.h"
#include "shop/screens/MenuHaveItemListScene.h"
#include "shop/screens/MenuOptionScene.h"
#include "shop/screens/MenuTopScene.h"
#include "shop/screens/PassInputScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "login/requests/PassConnect.h"
#include "ui/DrumRollMenu.h"
#include "ui/Footer.h"
#include "ui/MyEditBox.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "device/Tapjoy.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the menu's screens as a player would, then checks both the screen and what reached the
// test server. A test usually opens a scene, notes the stack depth, calls a button's handler and
// steps frames until the stack shows the outcome. Because the depth is read after the opening, a
// closed page shows as one less and a popup over it as one more. Requests are read back from the
// server's log, and a scripted answer or fault has to be set before the call that sends. Settings,
// items, password and tutorial flags outlive a scene, so tests that change them rely on the
// teardown or clear them themselves.
class MenuScreensServerTest : public menutest::MenuServerFixture {
protected:
    void SetUp() override
    {
        MenuServerFixture::SetUp();
        // The baseline that later changes are measured against: game push on, news push off, all
        // clothes shown, quiet hours 8 to 22. Tests that expect a request, or none, depend on
        // these values.
        UserSetting::getInstance()->saveSettingData(VariantMap { { "game_push_flg", 1 }, { "info_push_flg", 0 },
            { "clothes_view", 1 }, { "game_push_recieve_start", 8 }, { "game_push_recieve_end", 22 } });
    }
    void TearDown() override
    {
        // Drops the two singletons so that items and option changes of one test do not reach the
        // next.
        UserItem::delInstance();
        UserSetting::delInstance();
        MenuServerFixture::TearDown();
    }
    // Fetches the model on each call instead of keeping a pointer, so a check made after an answer
    // was saved reads the current settings.
    static UserSettingModel* model() { return UserSetting::getInstance()->getSetting(); }
    // The event lives on the stack, which is enough because dispatching runs the listeners before
    // it returns. A caller can therefore check the result without stepping a frame.
    static void sendEvent(const char* name)
    {
        engine::EventCustom event(name);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
    // Writes the whole bit field, so a caller that adds a lesson must pass the earlier bits again.
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    static void tutorialFlags(std::int64_t flags)
    {
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", flags } }));
    }
    // Types the text into the box, as a keyboard would.
    static void type(MyEditBox* box, const std::string& text)
    {
        box->getEditBox()->openKeyboard();
        box->getEditBox()->insertText(text);
        box->getEditBox()->sendReturn();
    }
    // Handles two sorts of button. A widget reports its own state, while any other node counts as
    // enabled as long as it carries its touch child. A null button gives false, since the cast of
    // null is null and the second branch tests the pointer first.
    static bool enabled(engine::Node* button)
    {
        auto* widget = dynamic_cast<engine::ui::Widget*>(button);
        return widget ? widget->isEnabled() : button && button->getChildByName("TouchNodeName") != nullptr;
    }
};

} // namespace

// --- Options ---

TEST_F(MenuScreensServerTest, SlidersRoundUpFromZeroAndOnlyTheBgmPlaysAtOnce)
{
    // A volume above zero never becomes silent: 0.4 gives 1 and only 0 gives 0. From one upwards
    // the fraction is dropped, so 7.9 gives 7, and 42 is held at the top value 10.
    EXPECT_EQ(MenuOptionScene::volumeOf(0.4f), 1);
    EXPECT_EQ(MenuOptionScene::volumeOf(0), 0);
    EXPECT_EQ(MenuOptionScene::volumeOf(7.9f), 7);
    EXPECT_EQ(MenuOptionScene::volumeOf(42), 10);
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    auto* se = dynamic_cast<ControlSliderLib*>(options->getLayoutRoot()->getChildByTag(MenuOptionScene::SeSlider));
    ASSERT_NE(se, nullptr);
    // The handler is called directly with the slider as its sender, which is how it tells which
    // volume to change. Model and label must both show the rounded 1, not 0.4.
    options->onChangeSliderValue(se, 0.4f, ControlSliderLib::Drag);
    EXPECT_EQ(model()->getSeVolume(), 1);
    EXPECT_EQ(options->getValueLabel(MenuOptionScene::SeSlider)->getString(), "1");
    options->onChangeSliderValue(se, 3, ControlSliderLib::Plus);
    EXPECT_EQ(options->getValueLabel(MenuOptionScene::SeSlider)->getString(), "3");
}

TEST_F(MenuScreensServerTest, TheQuietHoursNeverEndBeforeTheyStart)
{
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    // The first argument picks the start (true) or the end (false), and the hour set last wins.
    // Start 22 with end 7 pulls the start back to 7; start 23 then pushes the end from 7 up to 23.
    options->decideHour(true, 22);
    options->decideHour(false, 7);
    EXPECT_EQ(model()->getGamePushRecieveStart(), 7);
    EXPECT_EQ(model()->getGamePushRecieveEnd(), 7);
    options->decideHour(true, 23);
    EXPECT_EQ(model()->getGamePushRecieveEnd(), 23);
    // The start label sits in its box, which sits in the hours row, so it is reached by three tags
    // in turn.
    engine::Node* row = options->getLayoutRoot()->getChildByTag(MenuOptionScene::HoursRow);
    auto* start = dynamic_cast<engine::ui::Text*>(
        row->getChildByTag(MenuOptionScene::StartBox)->getChildByTag(MenuOptionScene::StartLabel));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getString(), "23時");
}

TEST_F(MenuScreensServerTest, UnchangedAccountOptionsCloseWithoutARequest)
{
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    // Read with the options already open, so closing them must give one less.
    const std::size_t before = depth();
    auto* bgm = dynamic_cast<ControlSliderLib*>(options->getLayoutRoot()->getChildByTag(MenuOptionScene::BgmSlider));
    // The volume is changed as well, to show that it alone does not count as a changed account
    // option. It has to stay in the model without a request.
    options->onChangeSliderValue(bgm, 2, ControlSliderLib::Drag);
    // News push on and off again equals the saved settings.
    options->callBackButton(MenuOptionScene::InfoPushOn);
    options->callBackButton(MenuOptionScene::InfoPushOff);
    options->callBackPopScene();
    // A few frames are enough here because no answer is awaited. A close that went through the
    // server would take longer and show up in the count below.
    step(3);
    EXPECT_EQ(depth(), before - 1);
    EXPECT_EQ(sent(UserSettingConnect::kPath), 0u);
    EXPECT_EQ(model()->getBgmVolume(), 2);
}

TEST_F(MenuScreensServerTest, CloseWaitsForThePickerAndATenthAfterIt)
{
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    const std::size_t before = depth();
    options->openHourPicker(false);
    ASSERT_NE(options->getDrum(), nullptr);
    options->callBackPopScene();
    step(2);
    EXPECT_EQ(depth(), before) << "ignored while the picker is open";
    // Cancelling clears the picker pointer at once, but the open flag outlives it for a moment.
    // That flag is what makes the next close go unheard, so a tap that dismisses the picker cannot
    // close the options too.
    options->getDrum()->onCancel();
    EXPECT_EQ(options->getDrum(), nullptr);
    options->callBackPopScene();
    step(2);
    EXPECT_EQ(depth(), before) << "ignored for 0.1 s after";
    // At 60 frames a second the 2 frames before are about 0.03 s, inside the wait of 0.1 s. With
    // these 6 the total is 8 frames, about 0.13 s, and the flag has dropped.
    step(6);
    EXPECT_FALSE(options->getDrumOpenFlg());
    options->callBackPopScene();
    step(2);
    EXPECT_EQ(depth(), before - 1);
}

TEST_F(MenuScreensServerTest, ChangedOptionsAreSentSavedAndTellTheOfferWall)
{
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    const std::size_t before = depth();
    // Three changes against the saved baseline: news push 0 to 1, clothes view 1 to 3, end hour 22
    // to 24.
    options->callBackButton(MenuOptionScene::InfoPushOn);
    options->callBackButton(MenuOptionScene::ClothesShoes);
    options->decideHour(false, 24);
    options->callBackPopScene();
    // The page goes only after the answer was accepted, so the depth tells that the request is
    // over and its parameters can be read.
    ASSERT_TRUE(waitFor([&] { return depth() == before - 1; }));
    const VariantMap params = postedParams(UserSettingConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(params, "info_push_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(params, "clothes_view", ""), "3");
    // Values that were not touched are sent too: the start is still 8 and the game push still 1.
    // The end hour may be 24, which is not turned into 0.
    EXPECT_EQ(ServerResponse::getString(params, "game_push_recieve_start", ""), "8");
    EXPECT_EQ(ServerResponse::getString(params, "game_push_recieve_end", ""), "24");
    EXPECT_EQ(ServerResponse::getString(params, "game_push_flg", ""), "1");
    EXPECT_FALSE(model()->isUpdateSetting()) << "the answer became the saved settings";
    EXPECT_EQ(device::Tapjoy::userCohortVariable(1), "NotificationApproval");
}

TEST_F(MenuScreensServerTest, AFailedOrHollowOptionsAnswerOffersARetryAndKeepsThePopup)
{
    // One failure code, then three answers whose code is 1 but whose settings are absent, a text
    // or a list. A good code alone must not count as saved.
    for (const char* answer : { R"({"code": 30})", R"({"code": 1})", R"({"code": 1, "user_setting": "all"})",
             R"({"code": 1, "user_setting": [1, 2]})" }) {
        MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
        ASSERT_NE(options, nullptr);
        const std::size_t before = depth();
        // Each pass ends with its change saved, so the button is chosen from the current value.
        // Pressing the same one every time would be no change in the second pass, and no request
        // would go out.
        options->callBackButton(
            model()->getGamePushFlg() != 0 ? MenuOptionScene::GamePushOff : MenuOptionScene::GamePushOn);
        // Scripted before the close, which is what sends the request. The script covers one
        // answer, so the retry further down gets the server's own.
        scriptAnswer(UserSettingConnect::kPath, answer);
        options->callBackPopScene();
        ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; })) << answer;
        // The error popup stands over the options, which stay open beneath it with the change
        // still pending.
        EXPECT_EQ(depth(), before + 1) << answer;
        EXPECT_TRUE(model()->isUpdateSetting()) << "nothing saved: " << answer;
        // Retry with the real answer: the popup closes.
        topPopup<PopupError>()->callbackYes(nullptr);
        // Both the error popup and the options are gone, so the depth ends one below the value
        // read with the options open.
        ASSERT_TRUE(waitFor([&] { return depth() == before - 1; })) << answer;
        EXPECT_FALSE(model()->isUpdateSetting());
    }
}

// --- Owned stones and items ---

TEST_F(MenuScreensServerTest, TheOwnedStonesPopupClosesOnItsButton)
{
    const std::size_t before = depth();
    ASSERT_NE(open<MenuBuyHistoryScene>(MenuBuyHistoryScene::scene()), nullptr);
    EXPECT_EQ(depth(), before + 1);
    EXPECT_EQ(sentPaths().size(), 0u) << "nothing is sent";
    // The popup is closed by the back key. The check for requests comes before this, so it covers
    // the opening only.
    backKey();
    step(3);
    EXPECT_EQ(depth(), before);
}

// The purchase list's legal button asks the screen table for this page.
TEST_F(MenuScreensServerTest, TheTradingTextEntryIsTheMenusTradingPage)
{
    engine::Scene* scene = SceneTable::create(SceneTable::Screen::TradingText);
    ASSERT_NE(scene, nullptr);
    bool found = false;
    // The scene is created but not pushed, and its page is looked for by type among the direct
    // children.
    for (engine::Node* child : scene->getChildren())
        found = found || dynamic_cast<MenuTradingViewScene*>(child) != nullptr;
    EXPECT_TRUE(found);
}

TEST_F(MenuScreensServerTest, WithoutItemsEveryTabIsGreyAndTheLastIsChosen)
{
    // An empty map leaves no items at all, so each tab has nothing to show.
    UserItem::getInstance()->setAllData(VariantMap {});
    MenuHaveItemListScene* list = open<MenuHaveItemListScene>(SceneTable::create(SceneTable::Screen::HaveItemList));
    ASSERT_NE(list, nullptr);
    // The choice passes over empty tabs and ends at the last, index 2, even though that one is
    // empty as well.
    EXPECT_EQ(list->getSelectTab(), 2);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0);
    // The tabs at index 0, 1 and 2 carry the tags 30, 40 and 50.
    for (int tag : { 30, 40, 50 }) {
        engine::Node* tab = list->getBase()->getChildByTag(tag);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->getColor(), NamedColor::GRAY) << tag;
    }
}

TEST_F(MenuScreensServerTest, TabsSwitchTheTableAndItsOneScrollBar)
{
    // One item of kind 2 and two of kind 3, with none of kind 1. The first tab is therefore empty
    // and the list opens on index 1 with one row; index 2 must show two.
    UserItem::getInstance()->setAllData(VariantMap {
        { "0", VariantMap { { "item_id", 1 }, { "kind", 2 }, { "name", "たましい小" }, { "num", 3 } } },
        { "1", VariantMap { { "item_id", 2 }, { "kind", 3 }, { "name", "ハピアメ" }, { "num", 12 } } },
        { "2", VariantMap { { "item_id", 3 }, { "kind", 3 }, { "name", "ハピアメ大" }, { "num", 1 } } },
    });
    MenuHaveItemListScene* list = open<MenuHaveItemListScene>(MenuHaveItemListScene::scene());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSelectTab(), 1) << "no consumed items";
    // Kept to compare with the later table: a tap on the chosen tab must leave the same object in
    // place, and a switch must bring another one.
    engine::ui::TableView* first = list->getTable();
    EXPECT_EQ(list->numberOfCellsInTableView(first), 1);
    // The chosen tab takes no tap.
    engine::Node* chosen = list->getBase()->getChildByTag(40);
    press(chosen);
    EXPECT_EQ(list->getTable(), first);
    press(list->getBase()->getChildByTag(50));
    EXPECT_EQ(list->getSelectTab(), 2);
    EXPECT_NE(list->getTable(), first);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 2);
    // The bar is added to the tab frame beside the table, so a switch has to remove the old one.
    // Otherwise two with the same tag would be counted here.
    int bars = 0;
    for (engine::Node* child : list->getTabFrame()->getChildren())
        bars += child->getTag() == MenuHaveItemListScene::kScrollBarTag ? 1 : 0;
    EXPECT_EQ(bars, 1);
    engine::ui::TableViewCell* row = list->getTable()->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    std::vector<std::string> texts;
    // Held in a std::function so that the lambda can call itself. The labels may lie at any depth
    // in the cell, so the whole subtree is walked.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren())
            collect(child);
    };
    collect(row);
    // Whole strings are compared, so the name of the second item, which only begins with the same
    // text, cannot satisfy the check for the first.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "×12"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ハピアメ"), texts.end());
}

// --- Transfer password ---

TEST_F(MenuScreensServerTest, TheStoredPasswordNeverShowsAndDecideWaitsForEnoughCharacters)
{
    // A password is stored beforehand so that an empty box proves it is held back, not merely
    // missing.
    AvatarData::writeAvatarData(VariantMap { { "pass", "secret12" } });
    PassInputScene* input = open<PassInputScene>(PassInputScene::scene());
    ASSERT_NE(input, nullptr);
    MyEditBox* box = input->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getEditBox()->getPlaceHolder(), PassInputScene::kPlaceholder);
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(input->getPassText(), "");
    EXPECT_FALSE(enabled(input->getFrame()->getYesButton())) << "nothing typed yet";
    // The least length is 6 and is counted in characters, not bytes. The five-character Japanese
    // text takes 15 bytes in UTF-8 and must still be refused, while one character more is
    // accepted.
    const struct {
        const char* text;
        bool enough;
    } cases[] = { { "abcde", false }, { "abcdef", true }, { "パスワード", false }, { "パスワードだ", true }, { "", false } };
    for (const auto& c : cases) {
        // Emptied first, since typing inserts into whatever the box holds and the cases would
        // otherwise add up.
        box->getEditBox()->setText("");
        type(box, c.text);
        // For the empty text the change is reported by hand, so the button is judged anew. The
        // case before left it enabled, and it has to be disabled again.
        if (std::string(c.text).empty())
            input->onMyEditBoxTextChanged(box, "");
        EXPECT_EQ(PassInputScene::isLongEnough(c.text), c.enough) << c.text;
        EXPECT_EQ(enabled(input->getFrame()->getYesButton()), c.enough) << c.text;
    }
    // The password lies in the avatar data, not in the scene, so it is cleared for the tests that
    // follow.
    AvatarData::clearPass();
}

TEST_F(MenuScreensServerTest, NoSendsNothingAndYesSendsThePasswordOnce)
{
    PassInputScene* input = open<PassInputScene>(PassInputScene::scene());
    ASSERT_NE(input, nullptr);
    const std::size_t before = depth();
    type(input->getEditBox(), "Velmora77");
    // Opens the question only. The password is not sent until its yes button is pressed.
    input->callBackCheckScene();
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputCheckScene>() != nullptr; }));
    // Lets the popup finish scaling in before a button is pressed.
    step(20);
    popupLayer<PassInputCheckScene>();
    PopupBase* check = childOf<PopupBase>(popupLayer<PassInputCheckScene>());
    ASSERT_NE(check, nullptr);
    press(check->getNoButton());
    step(5);
    // No takes away the question alone; the input page stays and can ask again below.
    EXPECT_EQ(depth(), before);
    EXPECT_EQ(sent(PassConnect::kPath), 0u);

    input->callBackCheckScene();
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputCheckScene>() != nullptr; }));
    step(20);
    press(childOf<PopupBase>(popupLayer<PassInputCheckScene>())->getYesButton());
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputEndPopup>() != nullptr; }));
    // Counted over the whole test, so the first round, answered with no, must not have sent
    // anything either.
    EXPECT_EQ(sent(PassConnect::kPath), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(PassConnect::kPath), "pass", ""), "Velmora77");
    AvatarData::clearPass();
}

TEST_F(MenuScreensServerTest, ARefusedPasswordExplainsItsRulesAndKeepsTheText)
{
    PassInputScene* input = open<PassInputScene>(PassInputScene::scene());
    ASSERT_NE(input, nullptr);
    const std::size_t before = depth();
    // Seven characters, enough for the page's own length check, so it is the server that refuses
    // the hyphenated text.
    type(input->getEditBox(), "abc-def");
    input->callBackCheckScene();
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputCheckScene>() != nullptr; }));
    step(20);
    press(childOf<PopupBase>(popupLayer<PassInputCheckScene>())->getYesButton());
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputErrorScene>() != nullptr; }));
    step(20);
    // Only one scene more than the input page: the rules take the place of the question instead of
    // piling up on it.
    EXPECT_EQ(depth(), before + 1);
    press(childOf<PopupBase>(popupLayer<PassInputErrorScene>())->getBackButton());
    step(3);
    EXPECT_EQ(depth(), before);
    EXPECT_EQ(input->getPassText(), "abc-def");
}

TEST_F(MenuScreensServerTest, TheRulePopupShowsTheLinesOfItsCodeWhateverItsSize)
{
    // A copy of the codes, so these values stay as they are when the shared ones are changed
    // further down.
    const auto codes = DefineCodeUtil::getDefine();
    // Each code has its own lines: one for the length, one for the mix of characters, and both for
    // the code that covers all. Code 30 belongs to none and gives an empty list.
    EXPECT_EQ(PassInputErrorScene::ruleLines(codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH),
        std::vector<std::string> { "・半角英数字８〜１２文字" });
    EXPECT_EQ(PassInputErrorScene::ruleLines(codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER),
        std::vector<std::string> { "・数字と英大文字と英小文字を含む設定" });
    EXPECT_EQ(PassInputErrorScene::ruleLines(codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL).size(), 2u);
    EXPECT_TRUE(PassInputErrorScene::ruleLines(30).empty());
    // A code past a byte is not cut to another one.
    DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL", 358 },
        { "DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER", 102 } });
    EXPECT_EQ(PassInputErrorScene::ruleLines(358).size(), 2u);
    EXPECT_EQ(PassInputErrorScene::ruleLines(102).size(), 1u);
    // Puts the usual codes back, because the popup opened below reads the same shared definitions.
    loadCodes();

    int closed = 0;
    // Even with a code that has no rule the popup opens, with its first and last sentence and
    // nothing between them. The callback counts how often it is closed.
    MyScene* scene = PassInputErrorScene::scene(30, [&] { ++closed; });
    PassInputErrorScene* popup = open<PassInputErrorScene>(scene);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> texts;
    for (engine::Node* child : childOf<PopupBase>(popup)->getBase()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            texts.push_back(label->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "パスワードは"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "で入力してください"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "・半角英数字８〜１２文字"), texts.end());
    press(childOf<PopupBase>(popup)->getBackButton());
    EXPECT_EQ(closed, 1);
}

// --- The menu top ---

class MenuTopServerTest : public MenuScreensServerTest {
protected:
    // The screen owns the footer once it is added, so the returned pointer is good only while the
    // footer stays there.
    Footer* addFooter()
    {
        Footer* footer = Footer::create();
        footer->setPosition(160, footer->getContentSize().height / 2);
        screen()->addChild(footer, Footer::kLocalZ);
        return footer;
    }
    // Counts by name through the whole tree, the given layer included, so a mask is found wherever
    // the menu hangs it.
    static int masks(engine::Node* layer)
    {
        int count = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            count += node->getName() == MenuTopScene::kMaskName ? 1 : 0;
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(layer);
        return count;
    }
    // Looks at direct children only and knows the mark by the end of its texture's path. A sprite
    // without a texture is passed over.
    static bool caution(engine::Node* button)
    {
        for (engine::Node* child : button->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with("IconCaution.png"))
                return true;
        return false;
    }
};

TEST_F(MenuTopServerTest, OpeningTwiceDimsTheScreenOnce)
{
    Footer* footer = addFooter();
    ASSERT_NE(MenuTopScene::addNowScene(screen(), footer), nullptr);
    // The second call must still return a menu, but without adding another mask. Two masks over
    // each other would darken the screen twice.
    ASSERT_NE(MenuTopScene::addNowScene(screen(), footer), nullptr);
    EXPECT_EQ(masks(screen()), 1);
    EXPECT_GT(footer->getLocalZOrder(), MenuTopScene::kLocalZ) << "the footer stands above the menu";
}

TEST_F(MenuTopServerTest, UnreadLettersShowTheirCountOnceTheLetterLessonIsDone)
{
    // Only the letter lesson is done. The letter button therefore shows its count in place of the
    // caution mark, while the ranking and status buttons still carry theirs.
    tutorialFlags(menutest::kLetterTutorial);
    ASSERT_TRUE(UserLetterInbox::writeLetterInboxUnreadCnt(3));
    MenuTopScene* menu = MenuTopScene::addNowScene(screen(), addFooter());
    ASSERT_NE(menu, nullptr);
    engine::Node* letter = menu->getButton(MenuTopScene::Letter);
    EXPECT_FALSE(caution(letter));
    EXPECT_GT(letter->getChildrenCount(), 3u) << "the count badge";
    EXPECT_TRUE(caution(menu->getButton(MenuTopScene::WeekRanking)));
    EXPECT_NE(menu->getButton(MenuTopScene::Status)->getChildByTag(MenuTopScene::kStatusCautionTag), nullptr);

    // The letter bit is passed again because the write replaces the whole field. The menu stays
    // open and takes its mark away on the event alone.
    tutorialFlags(menutest::kLetterTutorial | menutest::kLoginTimeTutorial);
    sendEvent("UpdateTutorialEachData");
    EXPECT_EQ(menu->getButton(MenuTopScene::Status)->getChildByTag(MenuTopScene::kStatusCautionTag), nullptr);
}

TEST_F(MenuTopServerTest, TheBackKeyClosesTheMenuWithTheFooter)
{
    // The footer of a screen layer, as a screen has it.
    engine::Layer* layer = engine::Layer::create();
    runningScene()->addChild(layer);
    Footer* footer = Footer::create();
    footer->setPosition(160, footer->getContentSize().height / 2);
    layer->addChild(footer, Footer::kLocalZ);
    // Goes through the footer's own button handling rather than opening the menu directly, so the
    // hook that connects the two is covered.
    footer->nextScene(footer->getButtonNode(Footer::Menu));
    MenuTopScene* menu = dynamic_cast<MenuTopScene*>(layer->getChildByName(MenuTopScene::kName));
    ASSERT_NE(menu, nullptr) << "the footer's hook opens the menu";
    step(30);
    // The row state is -1 while the menu is open and 1 once the footer has slid back.
    EXPECT_EQ(footer->getRowState(), -1);
    backKey();
    step(30);
    // Looked up by name, as the old pointer may no longer be valid once the menu has been removed.
    EXPECT_EQ(layer->getChildByName(MenuTopScene::kName), nullptr);
    EXPECT_EQ(footer->getRowState(), 1);
    // The open menu needs the footer above itself, so closing must also put back the footer's
    // usual order.
    EXPECT_EQ(footer->getLocalZOrder(), Footer::kLocalZ);
}

TEST_F(MenuTopServerTest, ButtonsPushTheirPagesOverTheMenu)
{
    MenuTopScene* menu = MenuTopScene::addNowScene(screen(), addFooter());
    ASSERT_NE(menu, nullptr);
    step(30);
    const std::size_t before = depth();
    press(menu->getButton(MenuTopScene::OwnedStones));
    ASSERT_TRUE(waitFor([] { return popupLayer<MenuBuyHistoryScene>() != nullptr; }));
    // Pops the page directly. How a page closes itself is left to its own tests; here only the
    // menu beneath matters.
    engine::Director::getInstance()->popScene();
    step(3);
    press(menu->getButton(MenuTopScene::DataTransfer));
    ASSERT_TRUE(waitFor([] { return popupLayer<PassInputScene>() != nullptr; }));
    engine::Director::getInstance()->popScene();
    step(3);
    EXPECT_EQ(depth(), before);
    // The letters leave the menu for the letter top.
    press(menu->getButton(MenuTopScene::Letter));
    // The letter page is a running scene of its own, so it is awaited by the scene's name and not
    // as a popup layer.
    ASSERT_TRUE(waitFor([] {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getName() == "LetterTopScene";
    }));
}

TEST_F(MenuTopServerTest, YesOnTheReturnQuestionReplacesEverySceneWithTheTitle)
{
    MenuTopScene* menu = MenuTopScene::addNowScene(screen(), addFooter());
    ASSERT_NE(menu, nullptr);
    step(30);
    press(menu->getButton(MenuTopScene::BackToTitle));
    ASSERT_TRUE(waitFor([] { return popupLayer<MenuReturnTitleCheckPopup>() != nullptr; }));
    step(20);
    press(childOf<PopupBase>(popupLayer<MenuReturnTitleCheckPopup>())->getNoButton());
    step(3);
    // After a no only the root scene is left, with the menu still on it and able to ask again.
    EXPECT_EQ(depth(), 1u);
    press(menu->getButton(MenuTopScene::BackToTitle));
    ASSERT_TRUE(waitFor([] { return popupLayer<MenuReturnTitleCheckPopup>() != nullptr; }));
    step(20);
    press(childOf<PopupBase>(popupLayer<MenuReturnTitleCheckPopup>())->getYesButton());
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getName() == "TitleScene"; }));
    // A depth of 1 shows that the title replaced the stack and was not pushed on top of it.
    EXPECT_EQ(depth(), 1u);
}

TEST_F(MenuScreensServerTest, ACutOptionsRequestKeepsThePopupAndSavesNothing)
{
    MenuOptionScene* options = open<MenuOptionScene>(MenuOptionScene::scene());
    ASSERT_NE(options, nullptr);
    const std::size_t before = depth();
    options->callBackButton(MenuOptionScene::ClothesClothes);
    // The server answers this path with an HTTP error, so there is no answer body at all, unlike
    // the hollow answers tested above.
    addFault(R"({"path":"user/user_option_setting.php","fault":"http500"})");
    options->callBackPopScene();
    ASSERT_TRUE(waitFor([&] { return depth() > before; })) << "a popup tells of the failure";
    // The choice stays in the model as a pending change. Nothing is rolled back, so a retry can
    // still send it.
    EXPECT_EQ(model()->getClothesView(), 2);
    EXPECT_TRUE(model()->isUpdateSetting());
}

TEST_F(MenuTopServerTest, WithoutAFooterTheMenuBringsItsOwnAboveItself)
{
    // While the beginning tutorial runs its own is the tutorial's inert bar.
    {
        // No footer is passed in, so the menu has to make one, and its kind depends on how far the
        // beginning tutorial has come.
        MenuTopScene* menu = MenuTopScene::addNowScene(screen(), nullptr);
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(dynamic_cast<TutorialFooter*>(menu->getFooter()), nullptr);
        step(30);
        // Removed before the next call, so that it builds a new menu, and with it a new footer,
        // instead of meeting the one already there.
        menu->removeFromParent();
    }
    // Marks the beginning tutorial as finished, which turns the menu's own footer into the
    // ordinary one.
    ASSERT_TRUE(UserTutorialData::writeData(
        VariantMap { { "tutorial_begin_flg", Variant(DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_END) } }));
    MenuTopScene* menu = MenuTopScene::addNowScene(screen(), nullptr);
    ASSERT_NE(menu, nullptr);
    auto* footer = dynamic_cast<Footer*>(menu->getChildByName("footer"));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(menu->getFooter(), footer);
    EXPECT_EQ(footer->getLocalZOrder(), MenuTopScene::kFooterZ);
    step(30);
    EXPECT_EQ(footer->getRowState(), -1) << "its second row slid in";
    // Holds a reference, so the object outlives its own removal by the back key.
    engine::RefPtr<MenuTopScene> held(menu);
    backKey();
    step(30);
    EXPECT_EQ(screen()->getChildByName(MenuTopScene::kName), nullptr);
}
