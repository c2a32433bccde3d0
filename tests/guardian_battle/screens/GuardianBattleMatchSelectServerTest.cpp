// The guardian battle's match select against the stand-in server over the
// package: the weekly record and step rewards fetched and stored, the panel
// drawn with the main guardian's grade, the random match button leading on
// with the motivation kept; a refused or hostile answer shows the error popup
// with the server's own code, its retry asks again and its cancel returns to
// the guardian top.

#include "GuardianBattleScreenTestEnv.h"

#include "guardian_battle/data/GuardianBattleStepRewardModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"

#include "guardian/data/GuardianOperation.h"
#include "guardian/data/UserGuardian.h"

#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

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
