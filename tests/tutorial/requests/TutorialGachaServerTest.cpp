// The gacha lesson against the stand-in server: the start stores the whole
// list, the draw posts the lesson's order and lands once however often its
// lost answer is asked again, a gacha id of 0 is not sent, a table of hostile
// draw answers, and the automatic draw's screens: no screen of its own, the
// staging of a multi draw, the result whose back button alone is lifted.

#include "data/DataFlowServerFixture.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "tutorial/lessons/TutorialGachaConfirmPopScene.h"
#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/requests/TutorialGachaConnects.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOwnId = 1001;
constexpr std::uint32_t kAvatarId = 2001;

class TutorialGachaServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
    }
    void TearDown() override
    {
        m_resend = nullptr;
        DataFlowServerFixture::TearDown();
    }

    // A request until it ends: "s" its success, "e" the error popup
    // (closed), "r" the reconnect popup, whose yes is taken up to three
    // times when resend is set.
    template <class Request> std::string run(Request* request, bool resend = false)
    {
        std::string seen;
        bool succeeded = false;
        request->setOnSuccessCallback([&] {
            seen += "s";
            succeeded = true;
        });
        screen()->addChild(request);
        request->connect();
        for (int resends = 0; resends <= 3; ++resends) {
            EXPECT_TRUE(waitFor([&] { return succeeded || topPopup<PopupError>() || m_resend; }));
            step(3);
            if (!m_resend)
                break;
            seen += "r";
            std::function<void()> yes = std::move(m_resend);
            m_resend = nullptr;
            if (!resend)
                break;
            yes();
        }
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    static TutorialGachaRunConnect* draw(std::uint32_t gachaId, const std::string& checkStr)
    {
        TutorialGachaRunConnect* request = TutorialGachaRunConnect::create();
        GachaConnectData data;
        data.gachaId = gachaId;
        data.checkStr = checkStr;
        request->setGachaConnectData(data);
        return request;
    }

    static std::size_t grantsOfTheLesson()
    {
        const VariantMap grants = ServerResponse::getMap(control("GET", "grants"), "grants");
        std::size_t found = 0;
        for (const auto& [key, entry] : ServerResponse::getMap(grants, std::to_string(kAvatarId)))
            found += ServerResponse::getString(entry.getMap(), "source", "") == "tutorial_gacha/11";
        return found;
    }

    static std::string runningName() { return runningScene() ? runningScene()->getName() : std::string(); }

    std::function<void()> m_resend;
};

TEST_F(TutorialGachaServerTest, TheStartStoresTheListAndALostDrawAnswerAskedAgainLandsOnce)
{
    ASSERT_EQ(run(TutorialGachaStartConnect::create()), "s");
    EXPECT_TRUE(postedParams(TutorialGachaStartConnect::kPath).count("chk") == 0);
    EXPECT_EQ(GachaManager::getGachaIdVector(), (std::vector<std::uint32_t> { 11, 12, 13, 5 }));
    const engine::RefPtr<GachaData> gacha(GachaData::createWithFile(11));
    ASSERT_TRUE(gacha);
    const std::string checkStr = gacha->getMulti().checkStr;
    EXPECT_EQ(checkStr, "g11-multi-0");

    // Two answers are lost (the HTTP client may itself resend once).
    addFault(R"({"path":"tutorial/gacha/tutorial_gacha_run.php","fault":"cut","count":2})");
    TutorialGachaRunConnect* request = draw(11, checkStr);
    const engine::RefPtr<TutorialGachaRunConnect> held(request);
    const std::string seen = run(request, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 's');
    const auto log = httpLog(TutorialGachaRunConnect::kPath);
    ASSERT_EQ(log.size(), 3u);
    const VariantMap sent = ServerResponse::getMap(log[0], "params");
    for (const VariantMap& entry : log)
        EXPECT_EQ(ServerResponse::getMap(entry, "params"), sent);
    EXPECT_EQ(ServerResponse::getString(sent, "gacha_id", ""), "11");
    EXPECT_EQ(ServerResponse::getIVal(sent, "multi_flg", 0), 1);
    EXPECT_EQ(ServerResponse::getString(sent, "check_str", ""), checkStr);
    EXPECT_EQ(ServerResponse::getIVal(sent, "update_tutorial_id", -1), 0);
    EXPECT_EQ(grantsOfTheLesson(), 1u);
    const GachaRunResult& result = request->getGachaRunResult();
    EXPECT_EQ(result.gachaId, 11u);
    EXPECT_EQ(result.multiFlg, 0);
    EXPECT_EQ(result.hitItems.size(), 11u);
    const VariantMap avatar = AvatarData::readAvatarData(kAvatarId);
    EXPECT_EQ(ServerResponse::getIVal(avatar, "give_point", -1) + ServerResponse::getIVal(avatar, "purchase_point", -1), 60);

    // The player's own retry of the same order gets the same draw.
    TutorialGachaRunConnect* again = draw(11, checkStr);
    const engine::RefPtr<TutorialGachaRunConnect> heldAgain(again);
    EXPECT_EQ(run(again), "s");
    EXPECT_EQ(again->getGachaRunResult().hitItems.size(), 11u);
    EXPECT_EQ(grantsOfTheLesson(), 1u);
}

TEST_F(TutorialGachaServerTest, AGachaIdOfZeroIsNotSent)
{
    EXPECT_EQ(run(draw(0, "g11-multi-0")), "e");
    EXPECT_TRUE(httpLog(TutorialGachaRunConnect::kPath).empty());
}

// Every answer ends in the success callback, the error popup or the
// reconnect popup; one without its result map stores nothing.
TEST_F(TutorialGachaServerTest, HostileDrawAnswers)
{
    const VariantMap avatar { { "name", "元" } };
    AvatarData::writeAvatarData(avatar);
    struct Case {
        const char* name;
        std::string answer;
        std::string seen;
        std::size_t hits;
    };
    const std::vector<Case> cases {
        { "no result", R"({"code": 1, "avatar_data": {"name": "x"}})", "e", 0 },
        { "result as a list", R"({"code": 1, "avatar_data": {"name": "x"}, "gacha_run_result": [1]})", "e", 0 },
        { "result as text", R"({"code": 1, "avatar_data": {"name": "x"}, "gacha_run_result": "x"})", "e", 0 },
        { "unknown code", R"({"code": 4242, "avatar_data": {"name": "x"}, "gacha_run_result": {}})", "e", 0 },
        { "code as text", R"({"code": "abc", "gacha_run_result": {}})", "e", 0 },
        { "empty object", R"({})", "r", 0 },
        { "hits as text", R"({"code": 1, "gacha_run_result": {"hit_items": "x"}, "avatar_data": 7})", "s", 0 },
        { "hits with junk entries",
            R"({"code": 1, "gacha_run_result": {"hit_items": {"0": {"reward_id": 7, "reward_num": -5}, "a": {}, "1": 3}}})",
            "s", 1 },
        { "huge numbers", R"({"code": 1, "gacha_run_result": {"event_box_flg": 1e300, "hit_items": [{"reward_id": 1e300}]}})",
            "s", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptAnswer(TutorialGachaRunConnect::kPath, c.answer);
        TutorialGachaRunConnect* request = draw(11, "g11-multi-0");
        const engine::RefPtr<TutorialGachaRunConnect> held(request);
        EXPECT_EQ(run(request), c.seen);
        EXPECT_EQ(request->getGachaRunResult().hitItems.size(), c.hits);
        EXPECT_EQ(AvatarData::readAvatarData(), avatar);
    }
}

// Without a step machine running, the result points at its back button at
// once (the talk has no texts).
TEST_F(TutorialGachaServerTest, TheAutomaticDrawStagesAMultiDrawAndPointsAtTheResultsBackButton)
{
    MyScene* lesson = TutorialGachaScene::scene(TutorialGachaScene::SectionType::Automatic);
    ASSERT_NE(lesson, nullptr);
    engine::Director::getInstance()->replaceRootScene(lesson);
    ASSERT_TRUE(waitFor([] { return runningName() == "TutorialGachaAnimScene"; }));
    EXPECT_EQ(httpLog(TutorialGachaStartConnect::kPath).size(), 1u);
    ASSERT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(TutorialGachaRunConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "gacha_id", ""), "11");
    EXPECT_EQ(ServerResponse::getString(sent, "check_str", ""), "g11-multi-0");

    auto* staging = childOf<TutorialGachaAnimScene>(runningScene());
    ASSERT_NE(staging, nullptr);
    EXPECT_EQ(staging->getResult().multiFlg, 1);
    EXPECT_EQ(staging->getResult().hitItems.size(), 11u);
    staging->finish();
    staging->finish();
    ASSERT_TRUE(waitFor([] { return runningName() == "TutorialGachaResultScene"; }));
    step(90);
    auto* result = childOf<TutorialGachaResultScene>(runningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResult().hitItems.size(), 11u);
    // Without texts the talk has nothing to say: the back button at once.
    EXPECT_EQ(result->getSection(), TutorialGachaResultScene::EndTouch);
    EXPECT_TRUE(result->getFinger()->isVisible());
    ASSERT_NE(result->getBackButton(), nullptr);
    EXPECT_GT(result->getBackButton()->getGlobalZOrder(), BubbleNodeLayer::kDimmingZ);
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
}

// The automatic draw has no screen of its own: a declined retry of its draw
// leads to the title (whose login resumes the lesson), not to an empty screen.
TEST_F(TutorialGachaServerTest, TheAutomaticDrawsDeclinedRetryLeadsToTheTitle)
{
    SceneTable::setBuilder(SceneTable::Screen::Title, [] {
        MyScene* title = MyScene::create();
        title->setName("TitleScene");
        return title;
    });
    scriptAnswer(TutorialGachaRunConnect::kPath, R"({"code": 4242})");
    MyScene* lesson = TutorialGachaScene::scene(TutorialGachaScene::SectionType::Automatic);
    ASSERT_NE(lesson, nullptr);
    engine::Director::getInstance()->replaceRootScene(lesson);
    ASSERT_TRUE(waitFor([] {
        step();
        return topPopup<PopupError>() != nullptr;
    }));
    topPopup<PopupError>()->callbackNo(nullptr);
    EXPECT_TRUE(waitFor([] {
        step();
        return runningName() == "TitleScene";
    }));
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
    EXPECT_EQ(grantsOfTheLesson(), 0u);
    SceneTable::setBuilder(SceneTable::Screen::Title, nullptr);
}

// A gacha without a confirmation message: the plain form. The confirmation
// has no way back, so a draw whose retry the player declines gives the
// lifted button back, and its next tap draws once.
TEST_F(TutorialGachaServerTest, TheConfirmationGivesItsButtonBackAfterADeclinedRetry)
{
    EXPECT_EQ(TutorialGachaConfirmPopScene::scene(), nullptr);
    ASSERT_EQ(run(TutorialGachaStartConnect::create()), "s");
    const engine::RefPtr<GachaData> stored(GachaData::createWithFile(11));
    ASSERT_TRUE(stored);
    VariantMap multi { { "price", 50 }, { "gacha_num", 11 }, { "price_kind", 1 },
        { "check_str", stored->getMulti().checkStr } };
    GachaManager::writeFile(std::vector<VariantMap> { VariantMap {
        { "gacha_id", 11 }, { "kind", 1 }, { "multi_flg", 1 }, { "multi", multi } } });

    MyScene* popup = TutorialGachaConfirmPopScene::scene();
    ASSERT_NE(popup, nullptr);
    engine::Director::getInstance()->pushScene(popup);
    auto* confirm = childOf<TutorialGachaConfirmPopScene>(popup);
    ASSERT_NE(confirm, nullptr);
    engine::Node* layout = confirm->getLayout();
    EXPECT_EQ(engine::layout::findNodeByTag(layout, TutorialGachaConfirmPopScene::kMessageBox), nullptr);
    EXPECT_EQ(engine::layout::findNodeByName(layout, "confirm_msg"), nullptr);
    ASSERT_TRUE(waitFor([&] {
        step();
        return confirm->getFinger() && confirm->getFinger()->isVisible();
    }));

    scriptAnswer(TutorialGachaRunConnect::kPath, R"({"code": 4242})");
    press(confirm->getButton());
    ASSERT_TRUE(waitFor([] {
        step();
        return topPopup<PopupError>() != nullptr;
    }));
    EXPECT_FALSE(confirm->getFinger()->isVisible());
    topPopup<PopupError>()->callbackNo(nullptr);
    step(5);
    ASSERT_EQ(runningName(), "TutorialGachaConfirmPopScene");
    EXPECT_TRUE(confirm->getFinger()->isVisible());
    EXPECT_GT(confirm->getButton()->getGlobalZOrder(), BubbleNodeLayer::kDimmingZ);

    press(confirm->getButton());
    ASSERT_TRUE(waitFor([] {
        step();
        return runningName() == "TutorialGachaAnimScene";
    }));
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 2u);
    EXPECT_EQ(grantsOfTheLesson(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

} // namespace
