// The tutorial's final login against the stand-in server: the end report of
// each path, then the usual login, the table check and the resources, and
// the lobby; a given-up end report leads to the title.

#include "tutorial/TutorialRunTest.h"

#include "tutorial/requests/TutorialEndUpdate.h"
#include "tutorial/screens/TutorialEndLoginScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace tutorialtest {
namespace {

class TutorialEndLoginServerTest : public TutorialRunTest {
protected:
    TutorialEndLoginServerTest()
        : TutorialRunTest(true)
    {
    }
    void SetUp() override
    {
        TutorialRunTest::SetUp();
        loadWholeGeneral();
    }
};

TEST_F(TutorialEndLoginServerTest, EachPathReportsItsEndThenLogsInChecksTheTablesAndOpensTheLobby)
{
    struct Case {
        Step finished;
        const char* reported;
    };
    const Case cases[] = {
        { Step::Setting, TutorialEndUpdate::kPath },
        { Step::SettingSkip, TutorialEndUpdateSkip::kPath },
    };
    std::size_t checks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        const std::size_t before = httpLog(c.reported).size();
        start(id(c.finished), c.finished == Step::SettingSkip);
        ASSERT_TRUE(reaches(TutorialEndLoginScene::kLayerName));
        ASSERT_TRUE(reaches("LobbyScene")) << runningName();
        EXPECT_EQ(httpLog(c.reported).size(), before + 1);
        EXPECT_EQ(httpLog("client_database/check_table.php").size(), ++checks);
        EXPECT_FALSE(httpLog("login/download_user.php").empty());
        EXPECT_FALSE(TutorialController::hasInstance());
    }
    EXPECT_EQ(httpLog(TutorialEndUpdate::kPath).size(), 1u);
    EXPECT_EQ(httpLog(TutorialEndUpdateSkip::kPath).size(), 1u);
}

TEST_F(TutorialEndLoginServerTest, TheBarStartsAtTheCompleteSectionsShareAndEachPathHasItsReport)
{
    TutorialController::getInstance()->setNowTutorialId(id(Step::EndLogin));
    const engine::RefPtr<TutorialEndLoginScene> screen(TutorialEndLoginScene::create());
    ASSERT_TRUE(screen);
    EXPECT_FLOAT_EQ(screen->getTotal(), 26.0f);
    // The complete section's 10 of 26, and the tips' 1 when they were at hand at once.
    EXPECT_GE(screen->getTarget(), 10.0f / 26.0f - 1e-5f);
    EXPECT_LE(screen->getTarget(), 11.0f / 26.0f + 1e-5f);
    EXPECT_EQ(screen->getEndUpdate()->getUrl(), TutorialEndUpdate::kPath);
    EXPECT_EQ(screen->getEndUpdate()->getConnectLayerFlg(), 0);
    TutorialController::getInstance()->setNowTutorialId(id(Step::EndLoginSkip));
    const engine::RefPtr<TutorialEndLoginScene> skip(TutorialEndLoginScene::create());
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->getEndUpdate()->getUrl(), TutorialEndUpdateSkip::kPath);
}

// A given-up end report or table check leaves the screen for the title, and
// nothing after the given-up request is asked for.
TEST_F(TutorialEndLoginServerTest, AGivenUpEndReportOrTableCheckLeadsToTheTitleAndNothingFollows)
{
    struct Case {
        const char* refused;
        const char* sentBefore; // or nothing
        const char* neverSent;
    };
    for (const Case& c : { Case { "tutorial/end_update.php", nullptr, "login/download_user.php" },
             Case { "client_database/check_table.php", "login/download_user.php", "resource/get_download_list_login.php" } }) {
        SCOPED_TRACE(c.refused);
        control("POST", "reset", R"({"state": true})");
        addFault(std::string(R"({"path": ")") + c.refused + R"(", "fault": "answer", "answer": {"code": 900}})");
        start(id(Step::Setting));
        ASSERT_TRUE(reaches(TutorialEndLoginScene::kLayerName));
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup);
        popup->callbackNo(nullptr);
        ASSERT_TRUE(reaches("TitleScene"));
        step(10);
        EXPECT_EQ(runningName(), "TitleScene");
        if (c.sentBefore) {
            EXPECT_FALSE(httpLog(c.sentBefore).empty());
        }
        EXPECT_TRUE(httpLog(c.neverSent).empty());
    }
}

} // namespace
} // namespace tutorialtest
