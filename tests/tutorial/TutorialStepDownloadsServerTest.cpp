// The step downloads of the rules, the story parts, avatar making and the
// main-quest battle against the stand-in server, run by the step machine:
// each step's data is in the tutorial's model (or its stores) before the
// step's screen opens; a failed rules or story download offers a retry and
// otherwise ends on the title; hostile answers store nothing that is not a
// map and never stop the run. The resource request of the speciality choice:
// its posted paths, its resources, and its error's retry and way out.

#include "tutorial/TutorialRunTest.h"

#include "support/TempDir.h"

#include "avatar/data/AvatarData.h"
#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/EquipmentOperation.h"
#include "shop/requests/ContractDataConnect.h"
#include "story/requests/AdvDownload.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialDownloads.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialAdvConnect.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"
#include "tutorial/requests/TutorialMakeAvatarConnect.h"
#include "tutorial/screens/TutorialDownloadWaitScene.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tutorialtest;

constexpr const char* kServed = "test/hello.txt";

// Builds a resource list with a single entry under the key "0". The path goes into the JSON
// unescaped, so it must hold no quote or backslash.
std::string resources(const std::string& path)
{
    return R"({"0":{"resource_path":")" + path + R"(","last_update_date":"2026-01-01 00:00:00","not_master_flg":0}})";
}

// Looks the model up through the current controller on each call, because start() deletes the
// controller and makes a new one. A model pointer taken before a run should not be used after it.
TutorialModel* model() { return TutorialController::getInstance()->getModel(); }

using TutorialStepDownloadsServerTest = TutorialRunTest;

// While it lives, every post is refused on the spot: a new client cannot
// seal a request without its public key, which no search path finds. At
// its end the client takes the server's key again.
class RefusedPosts {
public:
    // The search paths are saved in the initializer list, before the body replaces them. The body
    // can already use m_empty, since members are built before it runs.
    explicit RefusedPosts(std::string keyDir)
        : m_keyDir(std::move(keyDir))
        , m_saved(engine::FileUtils::getInstance()->getSearchPaths())
    {
        // Changing the search paths is not enough by itself: a client that already holds its key
        // could go on posting. Dropping it forces the next use to look for the key in the empty
        // folder.
        Connect::delInstance();
        engine::FileUtils::getInstance()->setSearchPaths({ m_empty.path() });
    }
    // The order matters: the key's folder has to be the search path while init() runs, and the
    // saved paths come back only after that. Restoring them first would make the key's discovery
    // depend on what the test had set.
    ~RefusedPosts()
    {
        engine::FileUtils::getInstance()->setSearchPaths({ m_keyDir });
        Connect::getInstance()->init();
        engine::FileUtils::getInstance()->setSearchPaths(m_saved);
    }
    // The destructor resets the process-wide client and search paths, so a copy would do it a
    // second time, at a moment nobody chose.
    RefusedPosts(const RefusedPosts&) = delete;
    RefusedPosts& operator=(const RefusedPosts&) = delete;

private:
    std::string m_keyDir;
    std::vector<std::string> m_saved;
    // The folder lasts until the destructor's body is done, so the search paths no longer name it
    // when it is removed.
    support::TempDir m_empty { "no-key" };
};

} // namespace

// Covers a post that fails while the waiting screen is only just being opened. The popup must end
// up on top of that screen instead of being lost or replaced by it, both with a direct scene
// change and with a fade.
TEST_F(TutorialStepDownloadsServerTest, APostRefusedOnTheSpotShowsItsErrorOverTheWaitingScreen)
{
    struct Case {
        const char* what;
        std::uint8_t finished;
        // With the fade, createNextScene() runs inside the transition's callback and not at the
        // call, so the refusal comes at another point of the scene change.
        bool fade;
        Step shown;
    };
    const Case cases[] = {
        { "the first download", 0, false, Step::Rule },
        { "the first download, through the fade", 0, true, Step::Rule },
        { "a step left and its download", id(Step::Adv2), false, Step::MakeAvatar },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control("POST", "reset", "{}");
        TutorialController::delInstance();
        TutorialController* controller = TutorialController::getInstance();
        controller->initSet(c.finished);
        PopupError* popup = nullptr;
        {
            // The block limits the refusal to the start of the run and the popup's arrival. It
            // ends before the retries below, so their posts can go out. A failing ASSERT inside
            // also leaves through the destructor, which gives the next test a working client.
            const RefusedPosts refused(server().publicKeyDir());
            if (c.fade)
                MyTransition::fadeReplace([controller] { return controller->createNextScene(); });
            else
                engine::Director::getInstance()->replaceScene(controller->createNextScene());
            popup = waitForPopup();
            ASSERT_TRUE(popup) << "running: " << runningName();
            const engine::Director* director = engine::Director::getInstance();
            // Guards the subtraction below: an unsigned depth of 1 minus 2 would wrap round to a
            // huge index. At depth 2 the popup's scene is at index 1 and the waiting screen at
            // index 0.
            ASSERT_GE(director->getSceneStackDepth(), 2u);
            EXPECT_EQ(director->getSceneAt(director->getSceneStackDepth() - 2)->getName(),
                TutorialDownloadWaitScene::kSceneName);
        }
        // Its retry, once the posts go out again, leads on to the step.
        for (int retries = 0; popup && retries < 3; ++retries) {
            // At most three answers are given. If the step has not opened after one, a further
            // popup on the running scene is answered in the next turn; with none there, popup is
            // null and the loop ends. The check after the loop decides the case either way.
            popup->callbackYes(nullptr);
            if (reaches(TutorialStepTable::getKey(c.shown)))
                break;
            popup = childOf<PopupError>(runningScene());
        }
        EXPECT_EQ(runningName(), TutorialStepTable::getKey(c.shown));
    }
}

TEST_F(TutorialStepDownloadsServerTest, TheRulesAndEveryStoryPartAreInTheModelBeforeTheirScreens)
{
    // Finished step 0 means that nothing is done yet, so the run opens the first step, whose id is
    // 1.
    ASSERT_TRUE(runTo(0, Step::Rule));
    ASSERT_TRUE(model()->getRuleData());
    const auto& rules = model()->getRuleData()->getTexts();
    ASSERT_EQ(rules.size(), 3u);
    // The last key of the ordered map is 10 although there are three texts, so the keys are the
    // texts' own numbers and not their positions.
    EXPECT_EQ(rules.rbegin()->first, 10) << "kept by number";
    EXPECT_EQ(httpLog(ContractDataConnect::kRulePath).size(), 1u);

    struct Case {
        Step finished;
        Step story;
        std::uint32_t number;
        const char* line;
    };
    const Case cases[] = {
        { Step::Rule, Step::Adv1, 1, "旅はここから始まる" },
        { Step::FirstBattle, Step::Adv2, 2, "初めての戦い" },
        { Step::MakeAvatar, Step::Adv3, 3, "ロビーへ" },
        { Step::MainQuestBattleEnd, Step::Adv4, 4, "仲間を探そう" },
    };
    // Index of the next story post in the server's log. The log is not reset between the cases, so
    // the first one reads post 0 and the Adv4 one reads post 3. This holds only while each run
    // posts exactly one story download.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(TutorialStepTable::getKey(c.story));
        ASSERT_TRUE(runTo(id(c.finished), c.story));
        const TutorialModel::TutorialAdvData* story = model()->getAdvData(c.number);
        ASSERT_TRUE(story);
        EXPECT_EQ(story->getAdvKind(), kTutorialAdvKind);
        EXPECT_EQ(story->getAdvId(), c.number);
        EXPECT_NE(story->getScript().find(c.line), std::string::npos);
        const VariantMap posted = postedParams(AdvDownload::kPath, asked++);
        EXPECT_EQ(ServerResponse::getString(posted, "adv_kind", ""), std::to_string(kTutorialAdvKind));
        EXPECT_EQ(ServerResponse::getString(posted, "adv_id", ""), std::to_string(c.number));
    }

    // A story's packs are fetched before its screen opens; one that fails,
    // or whose path is not relative, is left out, and the story still opens.
    addFault(R"({"host":"download","path":"connect/red.png","fault":"http500"})");
    // Entry 0 can be fetched, 1 meets the fault above, 2 is empty, 3 climbs out of the folder, 4
    // is absolute and 5 is no map. Putting the good one beside the bad ones shows that they are
    // dropped singly and not as a whole list.
    scriptAnswer(AdvDownload::kPath, R"({"code":1,"script":"<root/>","resource_data":{"0":{"resource_path":")"
        + std::string(kServed) + R"("},"1":{"resource_path":"connect/red.png"},"2":{"resource_path":""},)"
        + R"("3":{"resource_path":"../../outside.txt"},"4":{"resource_path":"/etc/passwd"},"5":"x"}})");
    ASSERT_TRUE(runTo(id(Step::Rule), Step::Adv1));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + kServed));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writable() + "connect/red.png"));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writable() + "../outside.txt"));
    EXPECT_EQ(model()->getAdvData1()->getScript(), "<root/>");
}

// Drives the request by hand, without the step machine, because no step asks for a part 5.
TEST_F(TutorialStepDownloadsServerTest, AStoryNumberOutsideTheFourPartsIsDownloadedButNotStored)
{
    TutorialModel* kept = model();
    scriptAnswer(AdvDownload::kPath, R"({"code":1,"script":"<root/>","resource_data":{}})");
    TutorialAdvConnect* request = TutorialAdvConnect::create(kTutorialAdvKind, 5, "extra");
    ASSERT_TRUE(request);
    // The third argument of create() serves as the script until the download replaces it.
    EXPECT_EQ(request->getScript(), "extra") << "until the answer";
    bool done = false;
    // The model and the callback are set before nextSection() starts the work. The callback writes
    // to the local flag by reference, so the test has to wait for it before it returns.
    request->setModel(kept);
    request->setSuccessCallback([&] { done = true; });
    screen()->addChild(request);
    request->nextSection(false);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(request->getSection(), 3);
    EXPECT_EQ(request->getScript(), "<root/>");
    // Numbers 0 and 5 lie just outside the range and must give null. Parts 1 to 4 are asked too,
    // which shows that number 5 did not land in another part's place.
    for (std::uint32_t number = 0; number <= 5; ++number)
        EXPECT_FALSE(kept->getAdvData(number)) << number;
}

TEST_F(TutorialStepDownloadsServerTest, AFailedRulesOrStoryDownloadOffersARetryAndItsNoEndsOnTheTitle)
{
    struct Case {
        const char* what;
        std::uint8_t finished;
        Step shown;
        std::string fault;
    };
    const Case cases[] = {
        { "the rules refused", 0, Step::Rule,
            R"({"path":"contract/download_rule_text.php","fault":"answer","answer":{"code":77}})" },
        { "the story refused", id(Step::Rule), Step::Adv1,
            R"({"path":"adv/download_adv.php","fault":"answer","answer":{"code":77}})" },
    };
    for (const Case& c : cases) {
        // The fault is set once per turn, yet the retried run must reach its step. The second post
        // therefore has to get the normal answer, while the refused retry never sends one.
        for (const bool retry : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (retry ? ", retried" : ", given up"));
            control("POST", "reset", "{}");
            addFault(c.fault);
            // start() is used and not runTo(), which would wait for the step's screen while the
            // popup holds the run.
            start(c.finished);
            PopupError* popup = waitForPopup();
            ASSERT_TRUE(popup);
            if (retry)
                popup->callbackYes(nullptr);
            else
                popup->callbackNo(nullptr);
            // The streamed details are put together only when the check fails. The post counts and
            // the controller's children then tell whether the retry was sent at all or is still
            // pending.
            EXPECT_TRUE(reaches(retry ? TutorialStepTable::getKey(c.shown) : "TitleScene"))
                << "running: " << runningName() << ", popup: " << (childOf<PopupError>(runningScene()) != nullptr)
                << ", rule posts: " << httpLog("contract/download_rule_text.php").size()
                << ", story posts: " << httpLog("adv/download_adv.php").size()
                << ", children: " << TutorialController::getInstance()->getChildrenCount();
        }
    }
}

TEST_F(TutorialStepDownloadsServerTest, AvatarMakingsListsComeIntoTheModelAndTheRequestLeaves)
{
    ASSERT_TRUE(runTo(id(Step::Adv2), Step::MakeAvatar));
    const TutorialAvatarMakeModel* making = model()->getTutorialAvatarMakeModel();
    ASSERT_TRUE(making);
    EXPECT_EQ(making->getInitAppear(TutorialAvatarMakeModel::Female)[EquipmentOperation::HairFront], 111u);
    ASSERT_TRUE(making->getSelectEquipmentManager(TutorialAvatarMakeModel::Male));
    EXPECT_EQ(making->getSelectEquipmentManager(TutorialAvatarMakeModel::Male)->getDataWithKind(4).size(), 3u);
    EXPECT_EQ(making->getWeaponList(2).size(), 1u);
    EXPECT_EQ(making->getSelectVoiceMap(), (std::vector<std::uint32_t> { 1, 2 }));
    // A request that had not removed itself would still be found among the controller's children
    // here.
    EXPECT_FALSE(childOf<TutorialMakeAvatarConnect>(TutorialController::getInstance()));

    // Members that are no maps read as empty lists; the step still opens.
    scriptAnswer(TutorialMakeAvatarConnect::kPath,
        R"({"code":1,"select_list":"x","weapon_list":[1],"init_avatar":7,"init_voice":null,"init_name":{"male":1}})");
    ASSERT_TRUE(runTo(id(Step::Adv2), Step::MakeAvatar));
    // The run above replaced the controller, so the model is fetched again; the earlier pointer
    // belonged to the previous run.
    making = model()->getTutorialAvatarMakeModel();
    ASSERT_TRUE(making);
    // The equipment manager is still there after a bad select_list and merely holds nothing, so
    // callers can ask it for a kind. The appearance likewise reads 0 for a part that was not sent.
    EXPECT_TRUE(making->getSelectEquipmentManager(TutorialAvatarMakeModel::Male)->getDataWithKind(4).empty());
    EXPECT_EQ(making->getInitAppear(TutorialAvatarMakeModel::Male)[EquipmentOperation::HairFront], 0u);
    EXPECT_TRUE(making->getSelectVoiceMap().empty());
    EXPECT_TRUE(making->getWeaponList(1).empty());
}

TEST_F(TutorialStepDownloadsServerTest, TheMainQuestDownloadStoresTheBattlesDataAndItsResources)
{
    ASSERT_TRUE(runTo(id(Step::Adv3), Step::MainQuestScenario));
    EXPECT_EQ(httpLog(TutorialMainQuestStartDownload::kPath).size(), 1u);
    // Baseline from the server's normal answer, compared after each hostile one below. It has to
    // be non-empty, or the later comparisons could pass with nothing stored at all.
    const VariantMap avatar = AvatarData::readAvatarData(kAvatar);
    ASSERT_FALSE(avatar.empty());
    const VariantMap appearance = AvatarData::readAppearance();
    EXPECT_EQ(ServerResponse::getIVal(appearance, "hair_front", 0), 101);
    EXPECT_FALSE(childOf<TutorialMainQuestStartDownload>(TutorialController::getInstance()));

    // After the main-quest battle the same download runs again.
    ASSERT_TRUE(runTo(id(Step::MainQuestBattle), Step::MainQuestBattleEnd));
    // The log runs on through the test, so the second run brings the total to 2.
    EXPECT_EQ(httpLog(TutorialMainQuestStartDownload::kPath).size(), 2u);

    // Hostile answers keep what is not a map; the step still opens.
    for (const char* answer : { R"({"code":1})",
             R"({"code":1,"quest_data":"x","cpu_select_data":[1],"npc_select_data":7,"resource_data":"x","avatar_data":1e300})",
             R"({"code":1,"avatar_appearance":-1,"avatar_equip_data":"","user_equipment":[],"resource_data":{"0":{"resource_path":"../../outside.txt"},"1":"x"}})" }) {
        SCOPED_TRACE(answer);
        scriptAnswer(TutorialMainQuestStartDownload::kPath, answer);
        ASSERT_TRUE(runTo(id(Step::Adv3), Step::MainQuestScenario));
        EXPECT_EQ(AvatarData::readAvatarData(kAvatar), avatar);
        EXPECT_EQ(AvatarData::readAppearance(), appearance);
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(writable() + "../outside.txt"));
    }

    // A resource error goes through the request's popup, whose retry asks again.
    scriptAnswer(TutorialMainQuestStartDownload::kPath, R"({"code":1,"resource_data":)" + resources("connect/red.png") + "}");
    addFault(R"({"host":"download","path":"connect/red.png","fault":"http500"})");
    // Ends at the popup instead of the step's screen, because the one listed resource fails.
    start(id(Step::Adv3));
    PopupError* popup = waitForPopup();
    ASSERT_TRUE(popup);
    // Counted while the popup is up, so the first post is already included. One more after the
    // retry shows that the whole request is repeated and not just the file's download.
    const std::size_t before = httpLog(TutorialMainQuestStartDownload::kPath).size();
    popup->callbackYes(nullptr);
    ASSERT_TRUE(reaches(TutorialStepTable::getKey(Step::MainQuestScenario)));
    EXPECT_EQ(httpLog(TutorialMainQuestStartDownload::kPath).size(), before + 1);
}

TEST_F(TutorialStepDownloadsServerTest, TheResourceRequestPostsItsPathsAndItsErrorHasAWayOut)
{
    // Hides the fixture's start() within this test. The callbacks run after the lambda has
    // returned, so they keep pointers to the test's counters, which outlive them. The request
    // joins the running scene before connect().
    const auto start = [](std::vector<std::string> paths, int& succeeded, int& failed, bool withError) {
        TutorialGetResourceConnect* request = TutorialGetResourceConnect::create();
        request->setResourcePath(std::move(paths));
        request->setOnSuccessCallback([count = &succeeded] { ++*count; });
        if (withError)
            request->setOnErrCallback([count = &failed] { ++*count; });
        runningScene()->addChild(request);
        request->connect();
        return request;
    };
    int succeeded = 0;
    int failed = 0;
    // An empty list is still posted and answered as a success, with nothing under resource_path.
    start({}, succeeded, failed, true);
    ASSERT_TRUE(waitFor([&] { return succeeded == 1; }));
    EXPECT_TRUE(ServerResponse::getMap(postedParams(TutorialGetResourceConnect::kPath), "resource_path").empty());

    start({ kServed }, succeeded, failed, true);
    ASSERT_TRUE(waitFor([&] { return succeeded == 2; }));
    // Index 1 is this test's second post. The paths are sent as a map keyed by position, so the
    // single path is found under "0".
    const VariantMap posted = ServerResponse::getMap(postedParams(TutorialGetResourceConnect::kPath, 1), "resource_path");
    EXPECT_EQ(ServerResponse::getString(posted, "0", ""), kServed);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + kServed));

    // A resource error: the retry fetches it; the no reaches the caller, or
    // the title when the caller set no way out.
    struct Case {
        const char* what;
        bool retry;
        bool withError;
    };
    for (const Case& c : { Case { "retried", true, true }, Case { "given up", false, true },
             Case { "given up, no way out", false, false } }) {
        SCOPED_TRACE(c.what);
        succeeded = failed = 0;
        // The retried case ends with its file stored, so the others need a different path to meet
        // their fault. The two given-up cases can share one, as its download never succeeds.
        const std::string path = c.retry ? "connect/red.png" : "connect/pack.zip";
        addFault(R"({"host":"download","path":")" + path + R"(","fault":"http500"})");
        scriptAnswer(TutorialGetResourceConnect::kPath, R"({"code":1,"resource_data":)" + resources(path) + "}");
        // Gives the case a plain screen of its own, and the step lets the change take effect
        // before the request is added to the running scene. Otherwise it would join the screen the
        // previous case ended on.
        engine::Director::getInstance()->replaceScene(named("Screen"));
        step();
        start({ path }, succeeded, failed, c.withError);
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup);
        if (c.retry)
            popup->callbackYes(nullptr);
        else
            popup->callbackNo(nullptr);
        if (c.retry)
            EXPECT_TRUE(waitFor([&] { return succeeded == 1; }));
        else if (c.withError)
            EXPECT_TRUE(waitFor([&] { return failed == 1; }));
        else
            EXPECT_TRUE(reaches("TitleScene"));
        // Giving up must not count as a success, whichever way out was taken.
        EXPECT_EQ(succeeded, c.retry ? 1 : 0);
    }
}
