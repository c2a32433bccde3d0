// The steps' downloads against the stand-in server, run by the step machine.
// The first download, every run's first load: the answer's stores and
// resources, then the rules; a resource error and a request error each
// offer a retry and otherwise end on the title; hostile answers store
// nothing that is not a map and never stop the run. The gacha steps' texts:
// downloaded for the gacha's step id before its screen, hostile answers
// leaving no texts.

#include "tutorial/TutorialRunTest.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "avatar/data/AvatarData.h"
#include "data/ResourceManager.h"
#include "event/data/SpecialEventSimpleData.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialDownloads.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/requests/TutorialInitDownload.h"
#include "tutorial/tours/TutorialTextDownload.h"
#include "tutorial/screens/TutorialDownloadWaitScene.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tutorialtest;

constexpr const char* kServed = "test/hello.txt";
const std::string kRuleScene = TutorialStepTable::getKey(Step::Rule);
const std::string kGachaScene = TutorialStepTable::getKey(Step::Gacha);

// An answer of the first download whose resources are the given list.
std::string answerWith(const std::string& resources)
{
    return R"({"code":1,"avatar_equip_data":{},"guardian_data":{},"chat_init_stamp":{},"resource_data":)"
        + resources + "}";
}

std::string resource(const std::string& path)
{
    return R"({"0":{"resource_path":")" + path + R"(","last_update_date":"2026-01-01 00:00:00","not_master_flg":0}})";
}

class TutorialDownloadsServerTest : public TutorialRunTest {
protected:
    // A first avatar's run from after the finished step, up to its waiting screen.
    static void startRun(std::uint8_t finished = 0) { start(finished); }

    // Waits for the error popup and answers it: a retry goes on to the
    // rules, its refusal ends on the title.
    static void answerThePopup(bool retry)
    {
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup);
        if (retry)
            popup->callbackYes(nullptr);
        else
            popup->callbackNo(nullptr);
        EXPECT_TRUE(reaches(retry ? kRuleScene : "TitleScene"));
    }
};

} // namespace

TEST_F(TutorialDownloadsServerTest, TheFirstDownloadStoresItsAnswerFetchesItsResourcesAndOpensTheRules)
{
    // The server's own answer: the avatar record of its world.
    startRun();
    ASSERT_TRUE(reaches(TutorialDownloadWaitScene::kSceneName));
    ASSERT_TRUE(reaches(kRuleScene));
    EXPECT_EQ(httpLog(TutorialInitDownload::kPath).size(), 1u);
    EXPECT_FALSE(AvatarData::readAvatarData(kAvatar).empty());

    // A listed resource is fetched before the rules open.
    TutorialController::delInstance();
    scriptAnswer(TutorialInitDownload::kPath, answerWith(resource(kServed)));
    startRun();
    ASSERT_TRUE(reaches(kRuleScene));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + kServed));

    // The running event's summary is kept for the screens that ask whether
    // one is held; a later answer without a summary leaves it.
    Database* database = Database::createInstance(kAvatar);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
    const std::string summary = R"("special_event_simple":{"special_event_id":"12","start_date":"2026-01-01 00:00:00"},)";
    for (const std::string& answer : { R"({"code":1,)" + summary + R"("resource_data":{}})",
             std::string(R"({"code":1,"special_event_simple":"x","resource_data":{}})") }) {
        SCOPED_TRACE(answer);
        TutorialController::delInstance();
        scriptAnswer(TutorialInitDownload::kPath, answer);
        startRun();
        ASSERT_TRUE(reaches(kRuleScene));
        const VariantMap stored = SpecialEventSimpleData::readValueMap();
        EXPECT_EQ(ServerResponse::getString(stored, "special_event_id", ""), "12");
        EXPECT_EQ(ServerResponse::getString(stored, "start_date", ""), "2026-01-01 00:00:00");
    }
}

TEST_F(TutorialDownloadsServerTest, AResourceErrorOffersARetryAndItsNoEndsOnTheTitle)
{
    // A path of its own per case: the first case's file is catalogued.
    for (const bool retry : { true, false }) {
        const std::string path = retry ? kServed : "connect/red.png";
        SCOPED_TRACE(path);
        TutorialController::delInstance();
        scriptAnswer(TutorialInitDownload::kPath, answerWith(resource(path)));
        addFault(R"({"host":"download","path":")" + path + R"(","fault":"http500"})");
        startRun();
        answerThePopup(retry);
        EXPECT_EQ(engine::FileUtils::getInstance()->isFileExist(writable() + path), retry);
    }
}

TEST_F(TutorialDownloadsServerTest, ARequestErrorOffersARetryAndItsCancelEndsOnTheTitle)
{
    for (const bool retry : { true, false }) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        TutorialController::delInstance();
        addFault(R"({"path":"tutorial/init_download.php","fault":"answer","answer":{"code":77}})");
        startRun();
        answerThePopup(retry);
    }
}

TEST_F(TutorialDownloadsServerTest, HostileAnswersKeepWhatIsNotAMapAndTheRunGoesOn)
{
    // The known player's avatar record, as the server's own first answer stores it.
    startRun();
    ASSERT_TRUE(reaches(kRuleScene));
    const VariantMap stored = AvatarData::readAvatarData(kAvatar);
    ASSERT_FALSE(stored.empty());
    for (const char* answer : { R"({"code":1})", R"({"code":1,"user_equipment":"none","guardian_data":[1],"resource_data":7})",
             R"({"code":1,"user_equipment":-1,"user_avatar":1e300,"chat_init_stamp":"x","official_chara_data":[]})",
             R"({"code":1,"resource_data":{"0":{"resource_path":"../../outside.txt"},"1":{"resource_path":"/etc/passwd"},"2":"x"}})" }) {
        SCOPED_TRACE(answer);
        TutorialController::delInstance();
        scriptAnswer(TutorialInitDownload::kPath, answer);
        startRun();
        ASSERT_TRUE(reaches(kRuleScene));
        EXPECT_EQ(AvatarData::readAvatarData(kAvatar), stored);
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writable() + "../outside.txt"));
    }
}

TEST_F(TutorialDownloadsServerTest, TheGachaStepsLoadTheTextsOfTheGachasStep)
{
    const std::uint8_t gacha = TutorialController::getStepId(Step::Gacha);
    startRun(TutorialController::getStepId(Step::Adv4));
    ASSERT_TRUE(reaches(kGachaScene));
    const VariantMap posted = postedParams(TutorialTextDownload::kPath);
    EXPECT_EQ(ServerResponse::getString(posted, "tutorial_kind", ""), "0");
    EXPECT_EQ(ServerResponse::getString(posted, "tutorial_flg", ""), std::to_string(gacha));
    TutorialTextModel* text = TutorialTextManager::getInstance()->getBeginText(gacha)->getTextData(1);
    EXPECT_EQ(text->getText(2), "まずは一回\n引いてみよう");
    EXPECT_FALSE(TutorialTextManager::getInstance()->isExistsEachText(gacha));

    // Answers without texts store none, and the step still opens.
    for (const char* answer : { R"({"code":1})", R"({"code":1,"tutorial_text":"x"})", R"({"code":1,"tutorial_text":[1]})" }) {
        SCOPED_TRACE(answer);
        TutorialController::delInstance();
        scriptAnswer(TutorialTextDownload::kPath, answer);
        startRun(TutorialController::getStepId(Step::Adv4));
        ASSERT_TRUE(reaches(kGachaScene));
        EXPECT_FALSE(TutorialTextManager::getInstance()->isExistsBeginText(gacha));
    }
}
