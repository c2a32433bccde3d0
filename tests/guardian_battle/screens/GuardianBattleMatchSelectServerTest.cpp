// The guardian battle's match select against the stand-in server over the
// package: the weekly record and step rewards fetched and stored, the panel
// drawn with the main guardian's grade, the random match button leading on
// with the motivation kept; a refused or hostile answer shows the error popup
// with the server's own code, its retry asks again and its cancel returns to
// the guardian top.

#include "GuardianBattleScreenTestEnv.h"

#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleMainSelectScene.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianListTableLayer.h"
#include "reward/screens/ItemDetailListView.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

class GuardianBattleMatchSelectServerTest : public gbscreens::GuardianBattleScreenTestEnv {
protected:
    void SetUp() override
    {
        GuardianBattleScreenTestEnv::SetUp();
        SceneTable::setBuilder(SceneTable::Screen::GuardianTop, [this] {
            ++tops;
            return MyScene::create();
        });
        GuardianBattleMatchSelect::setMatchingBuilder([this] {
            ++matchings;
            return MyScene::create();
        });
    }
    void TearDown() override
    {
        GuardianBattleMatchSelect::setMatchingBuilder(nullptr);
        SceneTable::setBuilder(SceneTable::Screen::GuardianTop, nullptr);
        GuardianBattleScreenTestEnv::TearDown();
    }
    // The screen as the root, drawn once its answer is in or an error popup is up.
    GuardianBattleMatchSelect* open()
    {
        auto* screen = openAsRoot<GuardianBattleMatchSelect>(GuardianBattleMatchSelect::scene());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(waitFor([&] { return (screen && screen->getPerf()) || popup(); }));
        step();
        return screen;
    }
    static PopupError* popup() { return find<PopupError>(running()); }
    static std::string text(engine::Node* root, std::initializer_list<int> path)
    {
        auto* label = engine::layout::childAs<engine::ui::Text>(root, path);
        return label ? label->getString() : "<none>";
    }
    int tops { 0 };
    int matchings { 0 };
};

TEST_F(GuardianBattleMatchSelectServerTest, TheRecordIsFetchedStoredAndShownAndTheRandomButtonStartsMatching)
{
    GuardianBattleMatchSelect* screen = open();
    ASSERT_TRUE(screen && screen->getPerf());
    EXPECT_EQ(sent(GuardianBattleMatchSelect::kDownloadPath).size(), 1u);
    EXPECT_EQ(screen->getChildByName(GuardianBattleMatchSelect::kDownloadLayerName), nullptr);
    engine::Node* panel = screen->getChildByName(GuardianBattlePerfPanel::kName);
    ASSERT_TRUE(panel);
    EXPECT_EQ(text(panel, { 680, 688 }), "12/28〜01/03");
    EXPECT_EQ(text(panel, { 680, 689 }), "0勝");
    engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
    UserGuardian* main = guardians->getMainData();
    ASSERT_TRUE(main);
    auto* badge = dynamic_cast<engine::Sprite*>(engine::layout::getChildByTagPath(panel, { 680, 681, 682 }));
    ASSERT_TRUE(badge && badge->getTexture());
    EXPECT_NE(badge->getTexture()->getPath().find(GuardianOperation::getGradeImagePath(main->getGrade())), std::string::npos);
    EXPECT_EQ(text(panel, { 680, 681, 683 }), GuardianOperation::getGradeRangeString(main->getGrade()));
    // The stored copies the matching and step reward screens read.
    engine::RefPtr<UserGuardianBattlePerf> stored(UserGuardianBattlePerf::create());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getNextRewardNum(), 3);
    engine::RefPtr<GuardianBattleStepRewardModel> rewards(GuardianBattleStepRewardModel::create());
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->getStepRewardMap().size(), 3u);
    EXPECT_EQ(engine::layout::getChildByTagPath(screen->getChildByTag(GuardianBattleMatchSelect::kLayoutTag), { 256, 95 }), nullptr);

    // A tap while the button still scales open starts matching at once.
    ASSERT_TRUE(screen->getRandomButton());
    ShareMyUserGuardianManagerSingleton::getInstance()->setMotivationBattleBef(255);
    tapNode(screen->getRandomButton());
    EXPECT_EQ(matchings, 1);
    EXPECT_EQ(ShareMyUserGuardianManagerSingleton::getInstance()->getMotivationBattleBef(), main->getMotivation());
}

// The guardian list button pushes the battle's guardian list: every owned
// guardian, the owned count, a close in place of the footer's ways; a tap
// opens the detail pages, the close pops back and the panel shows the main
// guardian's grade again.
TEST_F(GuardianBattleMatchSelectServerTest, TheGuardianListButtonPushesTheListWhoseClosePopsBackToTheRedrawnPanel)
{
    GuardianBattleMatchSelect::setGuardianListBuilder([] { return GuardianBattleMainSelectScene::scene(); });
    GuardianBattleMatchSelect* screen = open();
    ASSERT_TRUE(screen && screen->getPerf());
    engine::Scene* matchSelect = running();
    // Requests of the game's server; the guardians' pictures may come from the download host meanwhile.
    const auto apiAsks = [this] {
        const auto entries = httpLog("");
        return std::count_if(entries.begin(), entries.end(),
            [](const VariantMap& entry) { return ServerResponse::getString(entry, "host", "") == "api"; });
    };
    const auto asked = apiAsks();
    engine::Node* button = engine::layout::getChildByTagPath(screen->getChildByTag(GuardianBattleMatchSelect::kLayoutTag), { 256, 728 });
    ASSERT_TRUE(button);
    tapNode(button);
    step(2);
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 2u);
    EXPECT_EQ(running()->getName(), GuardianBattleMainSelectScene::kName);
    auto* list = find<GuardianBattleMainSelectScene>(running());
    ASSERT_TRUE(list && list->getTable());
    engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
    ASSERT_GT(guardians->getSize(), 0u);
    EXPECT_EQ(list->getTable()->getItems().size(), guardians->getSize());
    ASSERT_TRUE(list->getCountLabel());
    EXPECT_EQ(list->getCountLabel()->getString().rfind("所持数[" + std::to_string(guardians->getSize()) + "/", 0), 0u);
    EXPECT_EQ(find<Footer>(list), nullptr);
    EXPECT_TRUE(hasLabel(list->getHeader(), "ペルモ一覧"));
    EXPECT_EQ(apiAsks(), asked) << "the list is drawn from what the device holds";

    list->onIndexSelect(list->getTable()->getIndex(list->getTable()->getItems().front()));
    step(3);
    auto* detail = find<ItemDetailListView>(running());
    ASSERT_TRUE(detail && detail->getNowPart());
    EXPECT_EQ(detail->getNowPart()->getDetailId(), list->getTable()->getItems().front()->getUId());
    engine::Director::getInstance()->popScene();
    step(2);

    // The badge drawn over while the list was up comes back as the main guardian's.
    engine::Node* panel = screen->getChildByName(GuardianBattlePerfPanel::kName);
    auto* badge = dynamic_cast<engine::Sprite*>(engine::layout::getChildByTagPath(panel, { 680, 681, 682 }));
    ASSERT_TRUE(badge);
    badge->setTexture("Parts/Thum/ThumbnailMountStamp.png");
    engine::Node* close = list->getHeader()->getHeaderTitle()->getReturn();
    ASSERT_TRUE(close);
    tapNode(close);
    step(3);
    EXPECT_EQ(running(), matchSelect);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    UserGuardian* main = guardians->getMainData();
    ASSERT_TRUE(main && badge->getTexture());
    EXPECT_NE(badge->getTexture()->getPath().find(GuardianOperation::getGradeImagePath(main->getGrade())), std::string::npos);
    GuardianBattleMatchSelect::setGuardianListBuilder(nullptr);
}

// Each refused or broken answer: the popup shows the code the server gave
// (-1 when the answer carries none), nothing is stored, retry asks again.
TEST_F(GuardianBattleMatchSelectServerTest, ARefusedOrHostileAnswerShowsTheErrorWithItsCodeAndRetries)
{
    struct Case {
        const char* answer;
        const char* shownCode;
    };
    const std::vector<Case> cases {
        { R"({"code":900})", "900" },
        { R"({"code":"x"})", "0" }, // read as no code
        { R"({"code":1})", "-1" },
        { R"({"code":1,"user_guardian_battle_perf":[],"guardian_battle_step_reward":{}})", "-1" },
        { R"({"code":1,"user_guardian_battle_perf":"text","guardian_battle_step_reward":{}})", "-1" },
        { R"({"code":1,"user_guardian_battle_perf":{"win_cnt_month":-5,"limit_start":7},"guardian_battle_step_reward":{"x":1,"-3":"y"}})", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::size_t before = sent(GuardianBattleMatchSelect::kDownloadPath).size();
        addFault(std::string(R"({"path":"guardian/battle/download_match_scene.php","fault":"answer","count":1,"answer":)") + c.answer + "}");
        GuardianBattleMatchSelect* screen = open();
        ASSERT_TRUE(screen);
        if (!c.shownCode) {
            // Odd values are read as values, never crash, and the screen draws.
            EXPECT_TRUE(screen->getPerf());
            EXPECT_EQ(popup(), nullptr);
            continue;
        }
        PopupError* error = popup();
        ASSERT_TRUE(error);
        EXPECT_TRUE(hasLabel(error, std::string("エラーコード：") + c.shownCode + ")"));
        EXPECT_EQ(screen->getPerf(), nullptr);
        error->callbackYes(nullptr);
        EXPECT_TRUE(waitFor([&] { return screen->getPerf() != nullptr; }));
        EXPECT_EQ(sent(GuardianBattleMatchSelect::kDownloadPath).size(), before + 2);
    }
}

TEST_F(GuardianBattleMatchSelectServerTest, CancellingTheErrorReturnsToTheGuardianTop)
{
    addFault(R"({"path":"guardian/battle/download_match_scene.php","fault":"answer","count":1,"answer":{"code":900}})");
    open();
    PopupError* error = popup();
    ASSERT_TRUE(error);
    error->callbackNo(nullptr);
    step(2);
    EXPECT_EQ(tops, 1);
}

} // namespace
