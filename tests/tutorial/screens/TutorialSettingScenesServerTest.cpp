// The settings step's screens against the stand-in server: the skip path's
// visibility screen (always private, only the flag sent), the entry with its
// pickers and limits, the confirmation's lines and its way back, the
// transfer screen and the way on, and the given-up request's way out.

#include "tutorial/TutorialRunTest.h"

#include "core/ServerResponse.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "tutorial/screens/TutorialSettingScenes.h"
#include "ui/DrumRollMenu.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace tutorialtest {
namespace {

class TutorialSettingScenesServerTest : public TutorialRunTest {
protected:
    TutorialSettingScenesServerTest()
        : TutorialRunTest(true)
    {
    }
    void SetUp() override
    {
        TutorialRunTest::SetUp();
        loadWholeGeneral();
        // The final login stands apart here: its step is a plain screen.
        TutorialStepTable::setScene(Step::EndLoginSkip, [] { return named(TutorialStepTable::getKey(Step::EndLoginSkip)); });
    }

    static TutorialSettingModel* settings()
    {
        return TutorialController::getInstance()->getModel()->getTutorialSettingModel();
    }
    // The screen opened on its own over a fresh step machine; null when it
    // does not come.
    template <class Screen> static Screen* openAlone()
    {
        TutorialController::getInstance();
        engine::Director::getInstance()->replaceScene(Screen::scene());
        return reaches(Screen::kName) ? runningChild<Screen>() : nullptr;
    }
    static std::string text(engine::Node* root, std::initializer_list<int> path)
    {
        auto* label = engine::layout::childAs<engine::ui::Text>(root, path);
        return label ? label->getString() : "<none>";
    }
    static bool shown(engine::Node* root, std::initializer_list<int> path)
    {
        engine::Node* node = engine::layout::getChildByTagPath(root, path);
        return node && node->isVisible();
    }
};

TEST_F(TutorialSettingScenesServerTest, TheSkipPathsVisibilityStartsPrivateSendsOnlyTheFlagAndShowsTheTransferId)
{
    TutorialController::getInstance()->getModel()->getTutorialSettingModel()->setBirthViewFlg(true);
    start(id(Step::GachaSkip), true);
    ASSERT_TRUE(reaches(TutorialSettingBirthSecondScene::kName));
    auto* second = runningChild<TutorialSettingBirthSecondScene>();
    ASSERT_TRUE(second);
    EXPECT_FALSE(settings()->getBirthViewFlg());
    EXPECT_FALSE(shown(second->getLayout(), { 64, 65, 166 }));
    EXPECT_TRUE(shown(second->getLayout(), { 67, 68, 167 }));
    step(40);
    pressTag(second->getLayout(), 64);
    EXPECT_TRUE(settings()->getBirthViewFlg());
    EXPECT_TRUE(shown(second->getLayout(), { 64, 65, 166 }));
    EXPECT_EQ(text(second->getLayout(), { 157, 159 }), "次へ");
    doubleTapTag(second->getLayout(), 157);
    ASSERT_TRUE(reaches(TutorialSettingPassCheckScene::kName));
    ASSERT_EQ(httpLog(TutorialSettingConnect::kPath).size(), 1u);
    const VariantMap post = postedParams(TutorialSettingConnect::kPath, 0);
    EXPECT_FALSE(post.count("year") || post.count("month") || post.count("day"));
    EXPECT_EQ(ServerResponse::getIVal(post, "birth_view_flg", -1), 1);

    auto* pass = runningChild<TutorialSettingPassCheckScene>();
    ASSERT_TRUE(pass);
    EXPECT_EQ(text(pass->getLayout(), { 130, 131 }), "1,001");
    EXPECT_EQ(text(pass->getLayout(), { 133, 134 }), "velmora1");
    step(40);
    pressTag(pass->getLayout(), 160);
    ASSERT_TRUE(reaches(TutorialStepTable::getKey(Step::EndLoginSkip)));
}

// The title, built on the way out, ends the run (the step machine and its
// model go) while this screen still takes taps until it is replaced: a choice
// tapped then lands on the settings the screen opened with.
TEST_F(TutorialSettingScenesServerTest, AChoiceTappedAfterTheRunEndedLandsOnTheSettingsTheScreenOpenedWith)
{
    auto* second = openAlone<TutorialSettingBirthSecondScene>();
    ASSERT_TRUE(second);
    step(40);
    TutorialController::delInstance();
    step(2);
    pressTag(second->getLayout(), 64);
    ASSERT_TRUE(second->getModel());
    EXPECT_TRUE(second->getModel()->getBirthViewFlg());
    EXPECT_TRUE(shown(second->getLayout(), { 64, 65, 166 }));
    EXPECT_FALSE(shown(second->getLayout(), { 67, 68, 167 }));
}

TEST_F(TutorialSettingScenesServerTest, TheEntryPicksADateTheConfirmationShowsItAndSendsIt)
{
    auto* entry = openAlone<TutorialSettingBirthScene>();
    ASSERT_TRUE(entry);
    engine::Node* panel = engine::layout::getChildByTagPath(entry->getLayout(), { 61 });
    EXPECT_EQ(text(panel, { 74, 75 }), "1990年");
    EXPECT_EQ(text(panel, { 62, 83 }), "16歳未満  : 月￥5000まで");
    EXPECT_EQ(text(panel, { 62, 84 }), "16～19歳  : 月￥10000まで");
    EXPECT_TRUE(shown(panel, { 67, 68, 167 }));

    // Day 31, then February of a leap year.
    entry->decide(2, "31");
    entry->decide(0, "2004");
    entry->decide(1, "02");
    EXPECT_EQ(settings()->getBirthDay(), "29");
    EXPECT_EQ(text(panel, { 78, 79 }), "29日");
    // The pickers open on the model's text; the year offers 1900 up to the server's year.
    step(40);
    pressTag(panel, 74);
    auto* drum = [&] {
        for (engine::Node* child : entry->getChildren())
            if (auto* menu = dynamic_cast<DrumRollMenu*>(child))
                return menu;
        return static_cast<DrumRollMenu*>(nullptr);
    }();
    ASSERT_TRUE(drum);
    EXPECT_EQ(drum->getSelectStr(0), "2004");
    drum->onCancel();
    step();
    entry->decide(1, "05");
    entry->decide(2, "20");
    entry->touchBirthViewFlg(true);

    pressTag(entry->getLayout(), 157);
    ASSERT_TRUE(reaches(TutorialSettingBirthCheckScene::kName));
    auto* check = runningChild<TutorialSettingBirthCheckScene>();
    ASSERT_TRUE(check);
    engine::Node* lines = engine::layout::getChildByTagPath(check->getLayout(), { 61 });
    EXPECT_EQ(text(lines, { 124, 128 }), "2004年　05月20日");
    EXPECT_EQ(text(lines, { 125, 127 }), "公開");
    EXPECT_EQ(text(lines, { 133, 134 }), "13歳以上：制限なし");

    // "いいえ" returns to the entry with the values kept.
    step(40);
    check->onNo();
    ASSERT_TRUE(reaches(TutorialSettingBirthScene::kName));
    EXPECT_EQ(settings()->getBirthYear(), "2004");
    runningChild<TutorialSettingBirthScene>();
    engine::Director::getInstance()->replaceScene(TutorialSettingBirthCheckScene::scene());
    ASSERT_TRUE(reaches(TutorialSettingBirthCheckScene::kName));
    step(40);
    runningChild<TutorialSettingBirthCheckScene>()->onYes();
    runningChild<TutorialSettingBirthCheckScene>()->onYes();
    ASSERT_TRUE(reaches(TutorialSettingPassCheckScene::kName));
    ASSERT_EQ(httpLog(TutorialSettingConnect::kPath).size(), 1u);
    const VariantMap post = postedParams(TutorialSettingConnect::kPath, 0);
    EXPECT_EQ(ServerResponse::getString(post, "year", "") + ServerResponse::getString(post, "month", "")
            + ServerResponse::getString(post, "day", ""),
        "20040520");
    EXPECT_EQ(ServerResponse::getIVal(post, "birth_view_flg", -1), 1);
}

TEST_F(TutorialSettingScenesServerTest, AGivenUpRequestLeadsToTheLobbyFromTheConfirmationAndToTheTitleFromTheVisibility)
{
    for (const bool confirmation : { true, false }) {
        SCOPED_TRACE(confirmation ? "confirmation" : "visibility");
        scriptAnswer(TutorialSettingConnect::kPath, R"({"code": 900})");
        TutorialController::getInstance();
        engine::Director::getInstance()->replaceScene(
            confirmation ? TutorialSettingBirthCheckScene::scene() : TutorialSettingBirthSecondScene::scene());
        ASSERT_TRUE(reaches(confirmation ? TutorialSettingBirthCheckScene::kName : TutorialSettingBirthSecondScene::kName));
        step(40);
        if (confirmation)
            runningChild<TutorialSettingBirthCheckScene>()->onYes();
        else
            pressTag(runningChild<TutorialSettingBirthSecondScene>()->getLayout(), 157);
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup);
        popup->callbackNo(nullptr);
        ASSERT_TRUE(reaches(confirmation ? "LobbyScene" : "TitleScene"));
    }
}

} // namespace
} // namespace tutorialtest
