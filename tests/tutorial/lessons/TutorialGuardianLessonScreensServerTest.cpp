// The guardian battle lesson's hub, match select and waiting screen against
// the stand-in server: the lent guardian, the texts fetched only when
// missing, the talks with what they lift and point at, the taps that lead
// on, the skips that go to the battle download, the countdown that seats the
// opponents, and the way back that gives the own guardians back, reports the
// lesson and ends on the normal guardian top.

#include "guardian/requests/GuardianServerFixture.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTalkSteps.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/view/GuardianBattleInputSkillButton.h"
#include "guardian_battle/view/GuardianBattleInputView.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"
#include "tutorial/lessons/TutorialGuardianLessonBattle.h"
#include "tutorial/lessons/TutorialGuardianLessonDownload.h"
#include "tutorial/lessons/TutorialGuardianLessonMatch.h"
#include "tutorial/lessons/TutorialGuardianLessonReady.h"
#include "tutorial/lessons/TutorialGuardianLessonResult.h"
#include "tutorial/lessons/TutorialGuardianLessonResultView.h"
#include "tutorial/lessons/TutorialGuardianLessonTop.h"
#include "guardian/data/UserGuardian.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "data/WaitDownloadModel.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "device/CallRecorder.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kLessonKey = 2097152;
constexpr const char* kTextPath = "tutorial/text/tutorial_text_download.php";

class TutorialGuardianLessonScreensServerTest : public tutorialtest::TutorialTalkSteps<guardian_test::GuardianServerFixture> {
protected:
    void SetUp() override
    {
        GuardianServerFixture::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", kLessonKey } });
        TutorialTextManager::delInstance();
        // The small stores (the weekly record among them) live in the avatar's database.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->replaceAllData(VariantMap { { "0", VariantMap { { "u_id", 6001 }, { "main_flg", 1 } } } }));
        SceneTable::setBuilder(SceneTable::Screen::GuardianTop, [] { return named("GuardianTopScene"); });
        TutorialGuardianLessonParts::setDownloadBuilder([] { return named("Download"); });
    }
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::GuardianTop, nullptr);
        TutorialGuardianLessonParts::setDownloadBuilder(nullptr);
        TutorialTextManager::delInstance();
        GuardianServerFixture::TearDown();
    }

    static engine::Scene* named(const char* name)
    {
        MyScene* scene = MyScene::create();
        scene->setName(name);
        return scene;
    }

    static std::string runningName()
    {
        engine::Scene* scene = runningScene();
        return scene ? scene->getName() : "";
    }

    template <class Screen> static Screen* screenOf()
    {
        return findBelow<Screen>(runningScene(), [](Screen*) { return true; });
    }

    static void open(engine::Scene* scene)
    {
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
    }

    // Frames until the predicate holds, at most the seconds of game time.
    static bool stepUntil(const std::function<bool()>& predicate, float seconds = 3)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (predicate())
                return true;
            step();
        }
        return predicate();
    }

    // The lesson battle's start data from the stand-in.
    engine::RefPtr<GuardianBattleMainModel> startData()
    {
        auto* start = TutorialGuardianBattleDownloadConnect::create();
        engine::RefPtr<GuardianBattleMainModel> model;
        start->setOnSuccessCallback([&model](GuardianBattleMainModel* made) { model = made; });
        EXPECT_EQ(run(start), "s");
        return model;
    }

    static void loadTexts()
    {
        auto* texts = TutorialEachTextDownload::create();
        texts->setTutorialFlg(kLessonKey);
        bool done = false;
        texts->setOnSuccessCallback([&done] { done = true; });
        runningScene()->addChild(texts);
        texts->connect();
        ASSERT_TRUE(waitFor([&done] { return done; }));
    }

    static std::vector<std::uint32_t> tableUids()
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        std::vector<std::uint32_t> uids;
        for (const auto& row : manager->getAllData())
            uids.push_back(row.first);
        return uids;
    }
};

// The way in: the lent guardian, the texts (fetched only when missing), the
// battle button lifted and pointed at, its tap to the match select.
TEST_F(TutorialGuardianLessonScreensServerTest, TheWayInLendsTheGuardianAndLeadsToTheMatchSelect)
{
    for (const bool textsOnDevice : { false, true }) {
        SCOPED_TRACE(textsOnDevice ? "texts on the device" : "texts fetched");
        if (textsOnDevice)
            loadTexts();
        const std::size_t before = httpLog(kTextPath).size();
        open(TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayIn));
        auto* hub = screenOf<TutorialGuardianTopScene>();
        ASSERT_TRUE(hub);
        engine::Node* button = nullptr;
        talkThrough([&](std::size_t message) {
            if (message == 3) {
                for (engine::Node* child : hub->getChildren())
                    if (engine::Node* found = child->getChildByTag(GuardianTopScene::kBattleButtonTag))
                        button = found;
                ASSERT_TRUE(button);
                EXPECT_GE(button->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
                EXPECT_TRUE(hub->getOverlay().arrow->isVisible());
            }
        });
        EXPECT_EQ(httpLog(kTextPath).size() - before, textsOnDevice ? 0u : 1u);
        EXPECT_EQ(httpLog(TutorialInitGuardianBattleGetDummyGuardian::kPath).size(), textsOnDevice ? 2u : 1u);
        EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 90001 }));
        EXPECT_EQ(hub->getSection(), TutorialGuardianTopScene::BattleTouch);
        EXPECT_FALSE(hub->getOverlay().arrow->isVisible());
        ASSERT_TRUE(hub->getOverlay().finger);
        EXPECT_TRUE(hub->getOverlay().finger->isVisible());
        press(button);
        step(3);
        EXPECT_EQ(runningName(), "TutorialGuardianBattleMatchSelect");
        TutorialTextManager::delInstance();
    }
}

// Each screen's talk skip goes straight to the battle download.
TEST_F(TutorialGuardianLessonScreensServerTest, SkippingATalkGoesStraightToTheDownload)
{
    loadTexts();
    const std::vector<std::pair<const char*, std::function<engine::Scene*()>>> screens {
        { "hub", [] { return TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayIn); } },
        { "match select",
            [] { return TutorialGuardianBattleMatchSelect::scene(TutorialGuardianBattleMatchSelect::WayToBattle); } },
        { "waiting screen", [] { return TutorialGuardianBattleReady::scene(); } },
    };
    for (const auto& [name, build] : screens) {
        SCOPED_TRACE(name);
        const std::size_t npcRequests = httpLog(TutorialInitGuardianBattleReadyGetNpcConnect::kPath).size();
        open(build());
        skipTalk();
        ASSERT_TRUE(stepUntil([] { return runningName() == "Download"; }));
        // No matching on the way: the waiting screen's opponents are never asked for.
        if (std::string(name) != "waiting screen") {
            EXPECT_EQ(httpLog(TutorialInitGuardianBattleReadyGetNpcConnect::kPath).size(), npcRequests);
        }
    }
}

TEST_F(TutorialGuardianLessonScreensServerTest, TheWaitingScreenSeatsTheOpponentsOnItsCountdown)
{
    loadTexts();
    open(TutorialGuardianBattleReady::scene());
    auto* ready = screenOf<TutorialGuardianBattleReady>();
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getCount(), 5);
    talkThrough();
    ASSERT_TRUE(stepUntil([&] { return ready->getSection() == TutorialGuardianBattleReady::CountStart; }));
    ASSERT_EQ(ready->getSeats().size(), 1u);
    // Each second one less; seats 1, 2 and 3 fill at 3, 2 and 1.
    const std::vector<std::pair<int, std::size_t>> schedule { { 4, 1 }, { 3, 2 }, { 2, 3 }, { 1, 4 } };
    for (const auto& [count, seats] : schedule) {
        SCOPED_TRACE(count);
        step(60);
        EXPECT_EQ(ready->getCount(), count);
        EXPECT_EQ(ready->getSeats().size(), seats);
        EXPECT_EQ(runningName(), "TutorialGuardianBattleReady");
    }
    std::size_t youMarks = 0;
    for (const auto& [seat, view] : ready->getSeats()) {
        ASSERT_TRUE(view.name);
        EXPECT_EQ(view.name->getString(), "");
        for (engine::Node* child : view.holder->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !dynamic_cast<engine::Label*>(child)) {
                EXPECT_EQ(seat, 0);
                ++youMarks;
            }
    }
    EXPECT_EQ(youMarks, 1u);
    EXPECT_EQ(ready->getSeats().at(1).ownId, 8101);
    EXPECT_EQ(ready->getSeats().at(3).ownId, 8103);
    ASSERT_TRUE(stepUntil([] { return runningName() == "Download"; }, 2));
}

// The way back: the panel counts the lesson's win, the back button leads to
// the hub, whose closing talk ends in the lesson's end, the report and the
// normal guardian top, the report failing or not.
TEST_F(TutorialGuardianLessonScreensServerTest, TheWayBackGivesTheGuardiansBackAndReportsTheLesson)
{
    loadTexts();
    for (const bool reportFails : { false, true }) {
        SCOPED_TRACE(reportFails ? "report refused" : "report taken");
        const std::size_t lends = httpLog(TutorialInitGuardianBattleGetDummyGuardian::kPath).size();
        const std::size_t finishes = httpLog(TutorialGuardianFinishConnect::kPath).size();
        open(TutorialGuardianBattleMatchSelect::scene(TutorialGuardianBattleMatchSelect::WayBack));
        auto* match = screenOf<TutorialGuardianBattleMatchSelect>();
        ASSERT_TRUE(match);
        ASSERT_TRUE(waitFor([&] {
            step();
            return match->getSection() == TutorialGuardianBattleMatchSelect::RetTouch;
        }));
        EXPECT_EQ(match->getPerf()->getWinCntWeek(), 1) << "the stored record's 0 and the lesson's win";
        auto* header = dynamic_cast<HeaderEx*>(match->getChildByTag(GuardianBattleMatchSelect::kHeaderTag));
        ASSERT_TRUE(header);
        engine::Node* back = header->getHeaderTitle()->getReturn();
        ASSERT_TRUE(back);
        EXPECT_GE(back->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
        press(back);
        ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGuardianTopScene"; }));
        if (reportFails)
            scriptAnswer(TutorialEachUpdate::kPath, R"({"code": 555})");
        talkThrough();
        ASSERT_TRUE(waitFor([] {
            step();
            return runningName() == "GuardianTopScene" || topPopup<PopupError>() != nullptr;
        }));
        if (PopupError* error = topPopup<PopupError>()) {
            EXPECT_TRUE(reportFails);
            error->callbackNo(nullptr);
        }
        ASSERT_TRUE(stepUntil([] { return runningName() == "GuardianTopScene"; }));
        EXPECT_EQ(httpLog(TutorialInitGuardianBattleGetDummyGuardian::kPath).size(), lends);
        EXPECT_EQ(httpLog(TutorialGuardianFinishConnect::kPath).size(), finishes + 1);
        EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 5001, 5002 }));
        EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialEachUpdate::kPath, reportFails ? 1 : 0), "each_id", 0),
            kLessonKey);
    }
}

// The download: one request, then the 33 steps in their order, each on a
// later frame than the one before, the progress k/33 named after the next
// step, then the scripted battle with the model.
TEST_F(TutorialGuardianLessonScreensServerTest, TheDownloadPreloadsStepByStepAndOpensTheBattle)
{
    engine::RefPtr<GuardianBattleMainModel> opened;
    TutorialGuardianBattleDownloadView::setBattleSceneBuilder([&opened](GuardianBattleMainModel* model) {
        opened = model;
        return named("Battle");
    });
    open(TutorialGuardianBattleDownloadView::scene());
    auto* view = screenOf<TutorialGuardianBattleDownloadView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getRequestModel()->getLarge(), 20);
    EXPECT_EQ(view->getPreloadModel()->getLarge(), 80);
    std::vector<std::string> sections;
    view->getPreloadModel()->setOnSetSectionName([&sections](const std::string& name) {
        if (!name.empty())
            sections.push_back(name);
    });
    ASSERT_TRUE(waitFor([view] {
        step();
        return !view->getPreloadSteps().empty();
    }));
    std::vector<std::string> names;
    for (const auto& [name, stepFunction] : view->getPreloadSteps())
        names.push_back(name);
    EXPECT_EQ(names,
        (std::vector<std::string> { "start", "a", "1", "b", "c", "8", "d", "e", "f", "2", "g", "h", "i", "3", "j", "k",
            "9", "l", "m", "7", "n", "o", "p", "q", "5", "r", "s", "t", "6", "u", "v", "4", "img..." }));
    int last = view->getStepIndex();
    // Frame by frame (the image packs come over the network meanwhile).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (runningName() != "Battle" && std::chrono::steady_clock::now() < deadline) {
        step();
        if (runningName() == "Battle")
            break;
        const int now = view->getStepIndex();
        EXPECT_LE(now - last, 1) << "one step a frame at most";
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(runningName(), "Battle");
    EXPECT_EQ(sections.size(), 32u);
    if (!sections.empty()) {
        EXPECT_EQ(sections.front(), "d_a");
        EXPECT_EQ(sections.back(), "d_img...");
    }
    EXPECT_EQ(httpLog(TutorialGuardianBattleDownloadConnect::kPath).size(), 1u);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->getEntryId(), 1);
    TutorialGuardianBattleDownloadView::setBattleSceneBuilder(nullptr);
}

// The lesson battle's result goes to the lesson's endpoint with the normal
// arguments, and its answer opens the lesson's result screen.
TEST_F(TutorialGuardianLessonScreensServerTest, TheResultIsAskedOfTheLessonsEndpoint)
{
    const engine::RefPtr<GuardianBattleMainModel> model = startData();
    ASSERT_TRUE(model);
    engine::RefPtr<GuardianBattleResultModel> shown;
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder([&shown](GuardianBattleResultModel* result) {
        shown = result;
        return named("Result");
    });
    TutorialGuardianBattleResultDownloadView::Args args;
    args.entryId = 1;
    args.roomName = model->getRoomName();
    args.grade = 1;
    args.resultFlg = 1;
    for (std::int8_t entry = 1; entry <= 4; ++entry) {
        GuardianBattleResultDownloadModel::EntryRecord record;
        record.playerFlg = entry == 1 ? 1 : 0;
        record.groupId = entry <= 2 ? 1 : 2;
        record.ownId = entry == 1 ? 1001 : 0;
        record.avatarId = entry == 1 ? 2001 : 0;
        record.guardianUid = entry == 1 ? 90001 : 0;
        record.guardianLv = 20;
        args.entries[entry] = record;
    }
    open(TutorialGuardianBattleResultDownloadView::scene(args));
    ASSERT_TRUE(waitFor([] {
        step();
        return runningName() == "Result";
    }));
    EXPECT_EQ(httpLog(TutorialGuardianBattleResultDownloadController::kLessonPath).size(), 1u);
    EXPECT_EQ(httpLog(GuardianBattleResultDownloadController::kPath).size(), 0u);
    EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialGuardianBattleResultDownloadController::kLessonPath), "result_flg", -1), 1);
    EXPECT_TRUE(shown);
    const engine::RefPtr<UserGuardianBattlePerf> perf(UserGuardianBattlePerf::create());
    ASSERT_TRUE(perf);
    EXPECT_EQ(perf->getWinCntWeek(), 1);
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder(nullptr);
}

// The scripted battle: slots 1 and 2 and the tag gauge locked, the chat
// guarded; the introduction before the start staging; a count time teaches
// once, holding the battle until its lesson ends; a count without a lesson
// does nothing; a skip ends the battle as a win and no later lesson runs;
// the end pushes one result download of the lesson.
TEST_F(TutorialGuardianLessonScreensServerTest, TheBattleTeachesAtItsCountTimesOnceAndASkipEndsItAsAWin)
{
    loadTexts();
    const engine::RefPtr<GuardianBattleMainModel> model = startData();
    ASSERT_TRUE(model);
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder([](GuardianBattleResultModel*) { return named("Result"); });
    open(TutorialGuardianBattleMainView::scene(model.get()));
    auto* view = screenOf<TutorialGuardianBattleMainView>();
    ASSERT_TRUE(view);
    auto* input = dynamic_cast<GuardianBattleInputView*>(view->getChildByName("InputView"));
    ASSERT_TRUE(input);
    const auto locked = [input](std::int8_t slot) {
        GuardianBattleInputSkillButton* button = input->getButton(slot);
        engine::Node* lock = button ? button->getChildByName(GuardianBattleInputSkillButton::kLockName) : nullptr;
        return lock && lock->isVisible();
    };
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(locked(2));
    auto* gauge = dynamic_cast<GuardianBattleTagSkillGageView*>(view->getChildByName("TagSkillGage"));
    ASSERT_TRUE(gauge);
    EXPECT_TRUE(gauge->getLock());
    EXPECT_TRUE(view->getChildByName(TutorialGuardianBattleMainView::kChatGuardName));

    // The introduction, then the battle's own start.
    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleMainView::RedayComment; }, 10));
    talkThrough();
    ASSERT_TRUE(stepUntil([&model] { return model->getProcNow() >= GuardianBattleMainModel::kProcStartEnd; }, 10));

    view->countProc(TutorialGuardianBattleMainView::kAttackCount);
    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleMainView::InputComment; }));
    EXPECT_EQ(model->getStopFlg(), GuardianBattleMainModel::kStopInput);
    talkThrough();
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
    ASSERT_EQ(view->getSection(), TutorialGuardianBattleMainView::InputWaitAtack);
    auto* selector = dynamic_cast<GuardianBattleSelectTarget*>(view->getChildByName("SelectTarget"));
    ASSERT_TRUE(selector);
    selector->emitListener(GuardianBattleSelectTarget::kTargetSuccess);
    ASSERT_TRUE(stepUntil([&model] { return model->getStopFlg() == GuardianBattleMainModel::kStopNone; }));
    EXPECT_EQ(view->getSection(), -1);
    // Between the lessons the battle takes its touches.
    EXPECT_FALSE(view->getOverlay().layer->getDimming()->getChildByName(TouchNode::kName));

    // The same count again, and a count without a lesson: nothing.
    for (const std::int8_t count : { TutorialGuardianBattleMainView::kAttackCount, std::int8_t { 50 } }) {
        view->countProc(count);
        step(5);
        EXPECT_EQ(view->getSection(), -1) << int { count };
        EXPECT_EQ(model->getStopFlg(), GuardianBattleMainModel::kStopNone) << int { count };
    }

    view->countProc(TutorialGuardianBattleMainView::kFlickCount);
    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleMainView::FrickBonusComment; }));
    view->skipEnd();
    EXPECT_EQ(model->getResultFlg(), 1);
    EXPECT_EQ(model->getOwnResult(), 1);
    view->countProc(TutorialGuardianBattleMainView::kTagSkillCount);
    step(5);
    EXPECT_NE(view->getSection(), TutorialGuardianBattleMainView::TagSkillComment);

    view->nextScene();
    view->nextScene();
    ASSERT_TRUE(waitFor([] {
        step();
        return runningName() == "Result";
    }));
    EXPECT_EQ(httpLog(TutorialGuardianBattleResultDownloadController::kLessonPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialGuardianBattleResultDownloadController::kLessonPath), "result_flg", -1), 1);
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder(nullptr);
}

// Damage that leaves the guardian at its maximum teaches nothing; the first
// real damage starts the recovery lesson, after the guardian is back at its
// place when it was moving.
TEST_F(TutorialGuardianLessonScreensServerTest, TheRecoveryLessonWaitsForTheGuardianToBeBack)
{
    loadTexts();
    const engine::RefPtr<GuardianBattleMainModel> model = startData();
    ASSERT_TRUE(model);
    open(TutorialGuardianBattleMainView::scene(model.get()));
    auto* view = screenOf<TutorialGuardianBattleMainView>();
    ASSERT_TRUE(view);
    GuardianBattleChar* own = model->getCharManager()->getData(model->getEntryId());
    ASSERT_TRUE(own);
    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleMainView::RedayComment; }, 10));
    talkThrough();

    own->setHp(own->getHpMax(), 0);
    step(5);
    EXPECT_NE(view->getSection(), TutorialGuardianBattleMainView::RecoveryComment);

    own->setMoveFlg(true);
    own->setHp(own->getHpMax() - 1, 0);
    step(5);
    EXPECT_NE(view->getSection(), TutorialGuardianBattleMainView::RecoveryComment);
    own->setMoveFlg(false);
    own->emitListener("actionInitPosEnd");

    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleMainView::RecoveryComment; }));
    EXPECT_EQ(model->getStopFlg(), GuardianBattleMainModel::kStopInput);
    // Another hit teaches nothing more.
    view->skipEnd();
    own->setHp(own->getHpMax() - 2, 0);
    step(5);
    EXPECT_TRUE(view->getSkipped());
}

// The result screen: the analytics event once, the comment before the
// normal presentation, its skip straight to the hub's way back; the
// level-up's "次へ" leads to the match select's way back.
TEST_F(TutorialGuardianLessonScreensServerTest, TheResultCommentsFirstAndItsSkipLeadsToTheHub)
{
    loadTexts();
    device::CallRecorder::getInstance()->clear();
    const engine::RefPtr<GuardianBattleMainModel> model = startData();
    ASSERT_TRUE(model);
    engine::RefPtr<GuardianBattleResultModel> shown;
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder([&shown](GuardianBattleResultModel* result) {
        shown = result;
        return TutorialGuardianBattleResultView::scene(result);
    });
    TutorialGuardianBattleResultDownloadView::Args args;
    args.entryId = 1;
    args.roomName = model->getRoomName();
    args.grade = 1;
    args.resultFlg = 1;
    GuardianBattleResultDownloadModel::EntryRecord record;
    record.playerFlg = 1;
    record.groupId = 1;
    record.guardianUid = 90001;
    record.guardianLv = 20;
    args.entries[1] = record;
    open(TutorialGuardianBattleResultDownloadView::scene(args));
    ASSERT_TRUE(waitFor([] {
        step();
        return runningName() == "TutorialGuardianBattleResultView";
    }));
    auto* view = screenOf<TutorialGuardianBattleResultView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(stepUntil([view] { return view->getSection() == TutorialGuardianBattleResultView::StartComment; }));
    EXPECT_EQ(view->getProgress(), GuardianBattleResultView::None);
    std::size_t events = 0;
    for (const auto& call : device::CallRecorder::getInstance()->calls())
        for (const auto& arg : call.args)
            if (const auto* text = std::get_if<std::string>(&arg); text && *text == "tutorial_finished_guardian_battle")
                ++events;
    EXPECT_EQ(events, 2u) << "one to each bridge";
    talkThrough();
    ASSERT_TRUE(stepUntil([view] { return view->getProgress() >= GuardianBattleResultView::Wins; }));
    // After the comment the taps go to the results.
    EXPECT_FALSE(view->getOverlay().layer->getDimming()->getChildByName(TouchNode::kName));

    // The level-up's button leaves for the match select's way back.
    ASSERT_TRUE(shown);
    const engine::RefPtr<UserGuardian> before(UserGuardian::create());
    const engine::RefPtr<UserGuardian> after(UserGuardian::create());
    before->setData(VariantMap { { "lv", 1 } });
    after->setData(VariantMap { { "lv", 2 } });
    bool closed = false;
    MyScene* rankup = TutorialGuardianBattleResultView::rankupPopup(before.get(), after.get(), [&closed] { closed = true; });
    ASSERT_TRUE(rankup);
    auto* popup = findBelow<PopupBase>(rankup, [](PopupBase*) { return true; });
    ASSERT_TRUE(popup && popup->getYesButton());
    auto* finger = findBelow<BarPointedFinger>(rankup, [](BarPointedFinger*) { return true; });
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->isVisible());

    // A second result screen's comment skipped: the hub's way back.
    open(TutorialGuardianBattleResultView::scene(shown.get()));
    auto* again = screenOf<TutorialGuardianBattleResultView>();
    ASSERT_TRUE(again);
    ASSERT_TRUE(stepUntil([again] { return again->getSection() == TutorialGuardianBattleResultView::StartComment && talk(); }));
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGuardianTopScene"; }));
    TutorialGuardianBattleResultDownloadController::setResultSceneBuilder(nullptr);
}

// The step reward's popup: without the beginning tutorial's text the finger
// points at "閉じる" at once; with it the guide talks first, and a skip leads
// to the hub's way back, never into the beginning tutorial's steps again (no
// step report, no step machine, no first download).
TEST_F(TutorialGuardianLessonScreensServerTest, TheStepRewardsSkipLeadsToTheHubNeverToTheBeginningTutorial)
{
    loadTexts();
    RewardModel reward;
    reward.reward_id = 7;
    reward.reward_name = "ごほうび";
    MyScene* plain = TutorialGuardianBattleResultView::stepRewardPopup(reward);
    ASSERT_TRUE(plain);
    auto* finger = findBelow<BarPointedFinger>(plain, [](BarPointedFinger*) { return true; });
    ASSERT_TRUE(finger);
    EXPECT_TRUE(finger->isVisible());

    const std::uint64_t mainQuest = TutorialController::getStepId(TutorialStepTable::Step::MainQuestScenario);
    TutorialTextManager::getInstance()->setBeginText(
        mainQuest, VariantMap { { "13", VariantMap { { "npc", 1 }, { "pos", 0 }, { "1", "よくできました" } } } });
    open(TutorialGuardianBattleResultView::stepRewardPopup(reward));
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGuardianTopScene"; }));
    step(30);
    EXPECT_FALSE(TutorialController::hasInstance());
    EXPECT_EQ(httpLog(TutorialBeginUpdate::kPath).size(), 0u);
    EXPECT_EQ(httpLog("tutorial/init_download.php").size(), 0u);
}

// The guide's word is read when the step reward's popup is made: the store
// letting its texts go before the fade-out opens the window (the run's end)
// leaves the window saying that word.
TEST_F(TutorialGuardianLessonScreensServerTest, TheStepRewardsWordOutlivesTheStoreLettingItsTextsGo)
{
    RewardModel reward;
    reward.reward_id = 7;
    reward.reward_name = "ごほうび";
    const std::uint64_t mainQuest = TutorialController::getStepId(TutorialStepTable::Step::MainQuestScenario);
    TutorialTextManager::getInstance()->setBeginText(
        mainQuest, VariantMap { { "13", VariantMap { { "npc", 2 }, { "pos", 0 }, { "1", "よくできました" } } } });
    MyScene* popup = TutorialGuardianBattleResultView::stepRewardPopup(reward);
    ASSERT_TRUE(popup);
    TutorialTextManager::delInstance();
    open(popup);
    ASSERT_TRUE(waitFor([] {
        step();
        return talk() != nullptr;
    }));
    step(2);
    ASSERT_TRUE(talk()->getLabel());
    EXPECT_EQ(talk()->getLabel()->getString(), "よくできました");
}

// A result with a step reward and a level gained: after the comment and the
// presentation both popups come, the level-up over the step reward; the
// level-up's "次へ" leaves for the match select's way back at once.
TEST_F(TutorialGuardianLessonScreensServerTest, TheLevelUpComesOverTheStepRewardAndLeadsToTheMatchSelect)
{
    loadTexts();
    const engine::RefPtr<GuardianBattleResultModel> result(GuardianBattleResultModel::create(VariantMap {
        { "step_reward", VariantMap { { "reward_id", 7 }, { "reward_name", "ごほうび" } } },
        { "prev_guardian", VariantMap { { "u_id", 6001 }, { "lv", 19 } } } }));
    ASSERT_TRUE(result);
    open(TutorialGuardianBattleResultView::scene(result.get()));
    auto* view = screenOf<TutorialGuardianBattleResultView>();
    ASSERT_TRUE(view);
    talkThrough();
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    ASSERT_TRUE(stepUntil([view] {
        if (view->getProgress() >= GuardianBattleResultView::Popups)
            return true;
        view->onSingleTap();
        return false;
    }, 30));
    // Both popups pushed and scaled in.
    step(30);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 2);
    auto* top = childOf<PopupBaseScene>(runningScene());
    auto* levelUp = top ? dynamic_cast<PopupBase*>(top->getPopupNode()) : nullptr;
    ASSERT_TRUE(levelUp);
    ASSERT_TRUE(levelUp->getYesButton());
    EXPECT_FALSE(levelUp->getCloseButton()) << "the step reward lies below";
    press(levelUp->getYesButton());
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGuardianBattleMatchSelect"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

} // namespace
