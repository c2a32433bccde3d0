// The login screen against the stand-in server: the sections of a first
// start and of a known player, the return to the avatar registration, one
// popup per failure whose retry repeats the section, the catalogue's first
// copies, and the hand-over at the end.

#include "LoginTestSupport.h"

#include "avatar/AvatarMotionManager.h"
#include "core/Connect.h"
#include "data/Database.h"
#include "login/requests/LoginUsualWait.h"
#include "login/screens/LoginScene.h"
#include "login/screens/LoginScreens.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/screens/TutorialRuleScene.h"
#include "tutorial/screens/TutorialSettingScenes.h"
#include "ui/PopupError.h"
#include "ui/PopupTimeout.h"

#include "engine/Director.h"
#include "data/WaitDownloadModel.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class LoginSceneServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        LoginScreens::install();
    }

    void open()
    {
        m_login = LoginScene::create();
        ASSERT_NE(m_login, nullptr);
        screen()->addChild(m_login);
    }
    // The scene that replaced the login screen at the end.
    static bool handedTo(const char* name)
    {
        return waitFor([name] { return runningScene() && runningScene()->getName() == name; }, 90s);
    }
    // The login road's requests the server got, in order (tips and table SQL left out).
    static std::vector<std::string> roadPaths()
    {
        std::vector<std::string> paths = sentPaths();
        paths.erase(std::remove_if(paths.begin(), paths.end(),
                        [](const std::string& p) {
                            return p.rfind("tips/", 0) == 0 || p == "client_database/get_table.php";
                        }),
            paths.end());
        return paths;
    }
    static std::vector<std::string> downloadSteps()
    {
        std::vector<std::string> paths;
        for (int step = LoginUsual::UserData; step < LoginUsual::Finish; ++step)
            if (step != LoginUsual::DeviceToken)
                paths.emplace_back(LoginUsual::getSectionPath(static_cast<LoginUsual::LoginUsualSection>(step)));
        return paths;
    }

    LoginScene* m_login { nullptr };
};

} // namespace

TEST_F(LoginSceneServerTest, AFirstStartRegistersAndEndsWithTheTutorialLogin)
{
    open();
    // The step machine takes over with nothing finished for a first avatar:
    // its first download runs, then its first step's, the terms of the rules.
    ASSERT_TRUE(handedTo(TutorialRuleScene::kSceneName));
    TutorialController* tutorial = TutorialController::getInstance();
    EXPECT_EQ(tutorial->getNowTutorialId(), TutorialController::getStepId(TutorialStepTable::Step::Rule));
    EXPECT_FALSE(tutorial->getMultiFlg());
    EXPECT_EQ(tutorial->getSectionIds().size(), 17u);
    EXPECT_EQ(roadPaths(),
        (std::vector<std::string> { "define/download.php", "regist/regist_user.php", "regist/regist_avatar.php",
            "regist/set_user_agent.php", "login/check_avatar.php", "login/check.php",
            "client_database/check_table.php", "master/download.php", "login/download_appli_resource.php",
            "resource/get_download_list_login.php", "tutorial/init_download.php",
            "contract/download_rule_text.php" }));
    UserData* user = UserData::getInstance();
    EXPECT_NE(user->getOwnId(), 0u);
    EXPECT_NE(user->getAvatarId(), 0u);
    EXPECT_FALSE(user->getUserAgent().empty());
    // Without a local catalogue its two first copies were fetched from the API host's root.
    EXPECT_EQ(httpLog("sysFiles/ReCaDa.plist").size(), 1u);
    EXPECT_EQ(httpLog("sysFiles/ReCllaDa.plist").size(), 1u);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + "sysFiles/ReCaDa.plist"));
}

TEST_F(LoginSceneServerTest, ATutorialLoginHandsItsLastStepAndMultiFlagToTheStepMachine)
{
    knownPlayer();
    const int gachaSkip = 15; // the stand-in's id of the skip path's gacha
    scriptAnswer("login/check.php", R"({"code": 1, "tutorial_flg_new": 15, "tutorial_multi_flg": 1})");
    open();
    // The skip path, resumed after its gacha: the visibility of the birth date.
    ASSERT_TRUE(handedTo(TutorialSettingBirthSecondScene::kName));
    TutorialController* tutorial = TutorialController::getInstance();
    ASSERT_EQ(TutorialController::getStepId(TutorialStepTable::Step::GachaSkip), gachaSkip);
    EXPECT_TRUE(tutorial->getMultiFlg());
    EXPECT_EQ(tutorial->getPrevTutorialId(), gachaSkip);
    EXPECT_EQ(tutorial->getSectionIds().size(), 7u);
    EXPECT_EQ(tutorial->getNowTutorialId(), TutorialController::getStepId(TutorialStepTable::Step::SettingSkip));
    // The tutorial login downloads its resources and never the usual login's steps.
    EXPECT_TRUE(httpLog("login/download_user.php").empty());
}

TEST_F(LoginSceneServerTest, AKnownPlayerSkipsTheRegistrationAndEndsInTheLobby)
{
    knownPlayer();
    open();
    engine::RefPtr<WaitDownloadModel> model(m_login->getStepsModel());
    std::vector<std::pair<std::string, float>> reported;
    model->setOnSetSectionName(
        [&](const std::string& label) { reported.emplace_back(label, model->getNowPercentage()); });
    ASSERT_TRUE(handedTo("LobbyScene"));
    const std::vector<std::pair<std::string, float>> sections { { "//!< 定数読み込み", 1 / 11.0f },
        { "//!< UA更新", 4 / 11.0f }, { "//!< ログインアバターチェック", 5 / 11.0f },
        { "//!< ログインチェック", 6 / 11.0f }, { "//!< データベース関連", 7 / 11.0f },
        { "//!< モーションマスター", 8 / 11.0f }, { "//!< リソース", 9 / 11.0f }, { "//!< 通常ログイン", 11 / 11.0f },
        { "//!< ログイン処理は終了", 12 / 11.0f } };
    EXPECT_EQ(reported, sections);
    std::vector<std::string> expected { "define/download.php", "regist/set_user_agent.php", "login/check_avatar.php",
        "login/check.php", "client_database/check_table.php", "master/download.php",
        "login/download_appli_resource.php" };
    const std::vector<std::string> steps = downloadSteps();
    expected.insert(expected.end(), steps.begin(), steps.end());
    expected.emplace_back("resource/get_download_list_login.php");
    EXPECT_EQ(roadPaths(), expected);
    // The motion master of that section filled the avatar's motion table.
    EXPECT_GT(AvatarMotionManager::getInstance()->getTableCount(), 0);
    EXPECT_EQ(ServerResponse::getString(postedParams("master/download.php"), "master_name", ""),
        AvatarMotionManager::kTableName);
}

TEST_F(LoginSceneServerTest, AnAvatarCheckWithoutAvatarRegistersOneAndChecksAgain)
{
    knownPlayer();
    scriptAnswer("login/check_avatar.php", R"({"code": 1, "avatar_id": 0})");
    open();
    // The user-agent update between them sends nothing: the agent stored by
    // the first one is still the fresh one.
    ASSERT_TRUE(waitFor([this] { return m_login->getSection() > LoginScene::LoginCheckSection; }, 30s));
    const std::vector<std::string> paths = roadPaths();
    ASSERT_GE(paths.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(paths.begin() + 2, paths.begin() + 6),
        (std::vector<std::string> {
            "login/check_avatar.php", "regist/regist_avatar.php", "login/check_avatar.php", "login/check.php" }));
    EXPECT_NE(UserData::getInstance()->getAvatarId(), 0u);
}

TEST_F(LoginSceneServerTest, AFailureRaisesOnePopupWhoseRetryRepeatsTheSection)
{
    scriptAnswer("regist/regist_user.php", R"({"code": 1})");
    open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }, 30s));
    step(5);
    EXPECT_EQ(topPopup<PopupTimeout>(), nullptr);
    EXPECT_EQ(m_login->getSection(), LoginScene::UserRegist);
    EXPECT_EQ(UserData::getInstance()->getOwnId(), 0u);

    topPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([this] { return m_login->getSection() > LoginScene::UserRegist; }, 30s));
    EXPECT_EQ(httpLog("regist/regist_user.php").size(), 2u);
    EXPECT_NE(UserData::getInstance()->getOwnId(), 0u);
}

TEST_F(LoginSceneServerTest, ARetryInTheUsualLoginRepeatsOnlyTheFailedStep)
{
    knownPlayer();
    scriptAnswer("login/download_shop.php", R"({"code": 33})");
    open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }, 60s));
    step(5);
    // The step reports -1; the reconnect popup under it would resend the
    // kept request beside this retry.
    EXPECT_EQ(topPopup<PopupTimeout>(), nullptr);
    EXPECT_EQ(m_login->getSection(), LoginScene::UsualLogin);
    EXPECT_EQ(m_login->getUsualStep()->getSection(), LoginUsual::Shop);
    control("POST", "reset");
    topPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(handedTo("LobbyScene"));
    const std::vector<std::string> paths = roadPaths();
    const std::vector<std::string> steps = downloadSteps();
    const auto shop = std::find(steps.begin(), steps.end(), "login/download_shop.php");
    std::vector<std::string> expected(shop, steps.end());
    expected.emplace_back("resource/get_download_list_login.php");
    EXPECT_EQ(paths, expected);
}

TEST_F(LoginSceneServerTest, AFailedCatalogueFetchDoesNotStopTheLogin)
{
    knownPlayer();
    addFault(R"({"host": "api", "path": "sysFiles/ReCaDa.plist", "fault": "http500"})");
    addFault(R"({"host": "api", "path": "sysFiles/ReCllaDa.plist", "fault": "http500"})");
    open();
    ASSERT_TRUE(waitFor([] { return !httpLog("login/download_appli_resource.php").empty(); }, 30s));
    EXPECT_EQ(topPopup<PopupError>(), nullptr);
}

TEST_F(LoginSceneServerTest, ACatalogueCopyHeldOnTheWayAsksWithinItsOwnTimeOutAndTheRetryFetchesIt)
{
    knownPlayer();
    // The API host's read time-out, shortened; the server holds the copy ten
    // minutes: the word must come from the copy's own time-out, before any
    // other request of the login.
    Connect::Timeouts shortened;
    shortened.read = 1s;
    Connect::setTimeouts(shortened);
    addFault(R"({"host": "api", "path": "sysFiles/ReCaDa.plist", "fault": "delay", "delay_ms": 600000})");
    open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }, 30s));
    EXPECT_EQ(m_login->getSection(), LoginScene::Resource);
    EXPECT_TRUE(httpLog("login/download_appli_resource.php").empty());
    EXPECT_EQ(httpLog("sysFiles/ReCllaDa.plist").size(), 1u);

    control("POST", "reset");
    topPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return !httpLog("login/download_appli_resource.php").empty(); }, 30s));
    EXPECT_EQ(httpLog("sysFiles/ReCaDa.plist").size(), 1u); // since the reset: fetched again at once
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + "sysFiles/ReCaDa.plist"));
}

TEST_F(LoginSceneServerTest, GivingUpTheTableCheckReturnsToTheTitle)
{
    knownPlayer();
    scriptAnswer("client_database/check_table.php", R"({"code": 30})");
    open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }, 30s));
    EXPECT_EQ(m_login->getSection(), LoginScene::DatabaseSection);
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(handedTo("TitleScene"));
}
