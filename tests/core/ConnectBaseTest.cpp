// A request end to end against the stand-in game server, as the player meets
// it: the waiting layer with its loading animation, the answer reaching the
// success hook, error codes reaching the error popup with retry and cancel,
// a lost connection reaching the reconnect popup, the notice codes reaching
// the title, and hostile answers never reaching the success hook.

#include "ui/PopupTestEnv.h"

#include "core/Connect.h"
#include "core/ConnectBaseEx.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "login/screens/TitleScene.h"
#include "engine/Label.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"
#include "support/DevServer.h"
#include "support/FixtureCodes.h"
#include "support/MainLoopPump.h"
#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/PopupTimeout.h"
#include "ui/WaitConnect.h"
#include "ui/WaitConnectClear.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace std::chrono_literals;
using engine::Node;
using engine::Vec2;
using settings::Setting;
using settings::Settings;

namespace {

// Serves as the request's URL and as the path filter for the server's log.
constexpr const char* kEcho = "test/echo.php";

// The suite shares one server, while every test gets a reset server, its own search paths and a
// new screen. The hooks set by echoRequest() append their names to m_log, so a test can tell which
// hooks ran and in what order; an empty log means that none did.
class ConnectBaseTest : public popuptest::PopupTestEnv {
protected:
    static void SetUpTestSuite()
    {
        // release() hands ownership to the raw static pointer, and TearDownTestSuite() deletes it.
        // If the start fails the pointer is null and s_startError carries the reason, which
        // SetUp() prints.
        s_server = support::DevServer::tryStart(s_startError).release();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        PopupTestEnv::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // s_server without checking it. TearDown() still runs.
        ASSERT_TRUE(s_server) << s_startError;
        ASSERT_TRUE(s_server->tls());
        writeLoadingAnimation();
        // The server's key directory goes first so that the client finds the public key belonging
        // to this server. The purge after it keeps lookups made under the earlier paths from being
        // reused.
        engine::FileUtils::getInstance()->setSearchPaths(
            kittest::packagePaths({ s_server->publicKeyDir(), "", "Images" }));
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // Settings outlive the test, so the old host is kept here for TearDown() to put back.
        m_oldApiHost = Settings::get(Setting::ApiHost);
        ASSERT_TRUE(Settings::set(Setting::ApiHost, s_server->apiHost()));
        ASSERT_TRUE(Settings::set(Setting::ExtraCaFile, s_server->caFile()));
        // Clears the faults and the request log left by an earlier test, so requestsSeen() counts
        // from zero.
        control("reset", "{}");
        loadCodes();
        m_screen = runScreen();
    }
    void TearDown() override
    {
        // Connect, the HTTP client and the code record are single instances shared by the tests.
        // Dropping them keeps a request or a loaded record from reaching the next test.
        Connect::delInstance();
        net::HttpClient::destroyInstance();
        DefineCodeUtil::delInstance();
        Settings::set(Setting::ExtraCaFile, "");
        Settings::set(Setting::ApiHost, m_oldApiHost);
        PopupTestEnv::TearDown();
    }

    static void loadCodes() { support::loadFixtureCodes(); }

    // A plain JSON request to the server's control surface.
    static std::string control(const std::string& what, const std::string& body, bool post = true)
    {
        // This goes through the same HttpClient as the requests under test and pumps the main loop
        // while it waits. A call made while a game request is in flight therefore moves that
        // request on as well.
        net::HttpRequest request;
        request.url = s_server->controlUrl() + what;
        request.method = post ? net::HttpMethod::Post : net::HttpMethod::Get;
        request.headers = { "Content-Type: application/json" };
        request.body = body;
        // The optional tells "no answer yet" from an answer with an empty body, which would
        // otherwise look the same to the wait below.
        std::optional<std::string> answer;
        request.onComplete = [&](const net::HttpResponse& response) { answer = response.bodyText(); };
        net::HttpClient::getInstance()->send(std::move(request));
        EXPECT_TRUE(support::pumpUntil([&] { return answer.has_value(); }, 10s)) << what;
        return answer.value_or("");
    }
    // Counts the server's log entries for the path, failed requests included. A log that cannot be
    // parsed gives -1, which matches no expected count.
    static int requestsSeen(const std::string& path)
    {
        Variant parsed;
        if (!RapidJsonEx::parseJson(control("log?kind=http&path=" + path, "", false), parsed))
            return -1;
        return static_cast<int>(parsed.getMap().at("entries").getVector().size());
    }

    // A request to the echo endpoint whose answer carries the given members.
    ConnectBaseEx* echoRequest(const VariantMap& answer = {})
    {
        // The request is put on the screen but not sent, so a test can still change its hooks, URL
        // or flags before it calls connect().
        ConnectBaseEx* request = ConnectBaseEx::create();
        request->setUrl(kEcho);
        VariantMap post { { "greeting", "こんにちは" } };
        // "_answer" tells the server which members to lay over its echo: { "code", 25 } makes it
        // answer with code 25. Without it the plain echo comes back, which counts as a success.
        if (!answer.empty())
            post.emplace("_answer", answer);
        request->setMakePostData(post);
        request->setOnSuccessFinishedUpdate([this](VariantMap& received) {
            m_log.push_back("success");
            // A copy, so the test can read the answer after the hook has returned.
            m_received = received;
        });
        request->setOnFinishedUpdate([this] { m_log.push_back("finished"); });
        request->setOnErr([this] { m_log.push_back("err"); });
        m_screen->addChild(request);
        return request;
    }

    // Looks through the direct children of the running scene and returns the first of type T, or
    // null if there is none or no scene runs. The type is what tells the error popup from the
    // reconnect popup.
    template <class T>
    static T* topPopup()
    {
        engine::Scene* running = director()->getRunningScene();
        if (!running)
            return nullptr;
        for (Node* child : running->getChildren())
            if (auto* popup = dynamic_cast<T*>(child))
                return popup;
        return nullptr;
    }
    template <class T>
    static bool waitForPopup()
    {
        return support::pumpUntil([] { return topPopup<T>() != nullptr; }, 20s);
    }
    // Taps a button of the popup once its scale-in is over.
    void press(engine::Node* button)
    {
        // A fatal assertion leaves only this helper; the calling test runs on and fails at its
        // next check.
        ASSERT_NE(button, nullptr);
        step(20);
        const engine::Size size = button->getContentSize();
        // Taps the middle of the button: one of 200 x 80 is hit at its own (100, 40), converted to
        // world space. Every tap takes a new touch id.
        tap(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), ++m_touchId);
        step();
    }
    static PopupBase* frameOf(PopupBaseScene* popup) { return dynamic_cast<PopupBase*>(popup->getPopupNode()); }
    static int countChildren(Node* parent, const std::function<bool(Node*)>& which)
    {
        int count = 0;
        for (Node* child : parent->getChildren())
            count += which(child) ? 1 : 0;
        return count;
    }
    // Waits until the title runs and its maintenance flag has the wanted value. A title with the
    // other value does not end the wait, so titleRuns(false) also proves that no maintenance
    // notice is set.
    static bool titleRuns(bool maintenance)
    {
        return support::pumpUntil([maintenance] {
            engine::Scene* running = director()->getRunningScene();
            auto* title = running ? dynamic_cast<TitleScene*>(running->getChildByName(TitleScene::kLayerName)) : nullptr;
            return title && title->getMaintenanceFlg() == maintenance;
        }, 10s);
    }

    static support::DevServer* s_server;
    static std::string s_startError;
    std::string m_oldApiHost;
    engine::Layer* m_screen { nullptr };
    std::vector<std::string> m_log;
    VariantMap m_received;
    int m_touchId { 10 };
};

support::DevServer* ConnectBaseTest::s_server = nullptr;
std::string ConnectBaseTest::s_startError;

TEST_F(ConnectBaseTest, TheAnswerReachesTheSuccessHookBehindTheWaitingLayer)
{
    ConnectBaseEx* request = echoRequest();
    request->connect();

    auto* wait = dynamic_cast<WaitConnect*>(request->getWaitLayer());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getParent(), request);
    EXPECT_EQ(wait->getLocalZOrder(), 5000);
    EXPECT_EQ(request->getLocalZOrder(), INT_MAX);
    // The global order may carry a fraction on top of 4080, so a range is checked and not one
    // value.
    EXPECT_GE(wait->getGlobalZOrder(), 4080.0f);
    EXPECT_LT(wait->getGlobalZOrder(), 4081.0f);
    AnimBase* anim = wait->getLoadingAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getPosition(), centre());
    EXPECT_GE(anim->getGlobalZOrder(), 4080.0f);

    // While it waits, taps reach nothing of the screen.
    step();
    // The waiting layer has to swallow this tap. The same tap at the end of the test, with the
    // layer removed, does reach the screen's probe.
    tap(centre(), ++m_touchId);
    EXPECT_EQ(m_screenProbe->began, 0);

    // Waiting for the first entry is enough: the finished hook has to follow the success hook
    // before the loop gets back to this condition.
    ASSERT_TRUE(support::pumpUntil([&] { return !m_log.empty(); }, 20s));
    EXPECT_EQ(m_log, (std::vector<std::string> { "success", "finished" }));
    const VariantMap params = ServerResponse::getMap(m_received, "params");
    EXPECT_EQ(ServerResponse::getString(params, "greeting", ""), "こんにちは");
    // The request sends these flags by itself with the value 0. The default of -1 tells a flag
    // that is missing from one that is 0.
    for (const char* flag : { "last_login_update_flg", "not_ver_chk", "not_mainte_chk",
             "boost_stock_rcver_update_flg", "letter_inbox_cnt_check_flg" })
        EXPECT_EQ(ServerResponse::getIVal(params, flag, -1), 0) << flag;
    // The base class leaves the waiting layer to the subclass and the screen.
    EXPECT_EQ(request->getWaitLayer(), wait);
    request->removeWaitLayer();
    EXPECT_EQ(request->getWaitLayer(), nullptr);
    EXPECT_EQ(countChildren(request, [](Node* child) { return dynamic_cast<WaitConnect*>(child); }), 0);
    tap(centre(), ++m_touchId);
    EXPECT_EQ(m_screenProbe->began, 1);
}

TEST_F(ConnectBaseTest, AnErrorCodeOffersARetryThroughTheSameWaitingLayerAndACancel)
{
    ConnectBaseEx* request = echoRequest({ { "code", 25 } });
    request->connect();
    // Kept to show below that a retry goes on with this very layer and doesn't stack a second one.
    Node* wait = request->getWaitLayer();
    ASSERT_TRUE(waitForPopup<PopupError>());
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(requestsSeen(kEcho), 1);

    press(frameOf(topPopup<PopupError>())->getYesButton());
    // The retry sends the same post data, so the server answers 25 again and a second popup opens.
    // The count makes sure that this popup belongs to the second request.
    ASSERT_TRUE(support::pumpUntil([&] { return requestsSeen(kEcho) == 2 && topPopup<PopupError>(); }, 20s));
    EXPECT_EQ(request->getWaitLayer(), wait);
    EXPECT_EQ(countChildren(request, [](Node* child) { return dynamic_cast<WaitConnect*>(child); }), 1);

    // Cancel: the request has left the screen, waiting layer and all, when onErr runs.
    bool detachedAtErr = false;
    // The state is recorded inside the hook because the order matters: looked at afterwards, a
    // request detached too late would seem just as correct.
    request->setOnErr([&] {
        detachedAtErr = request->getParent() == nullptr
            && countChildren(m_screen, [](Node* child) { return dynamic_cast<ConnectBase*>(child); }) == 0;
        m_log.push_back("err");
    });
    // Cancelling takes the request off the screen. This reference keeps it alive while the hook
    // still asks for its parent.
    const engine::RefPtr<ConnectBaseEx> keep(request);
    press(frameOf(topPopup<PopupError>())->getNoButton());
    EXPECT_EQ(m_log, std::vector<std::string> { "err" });
    EXPECT_TRUE(detachedAtErr);
    step(2);
    EXPECT_EQ(topPopup<PopupError>(), nullptr);
    tap(centre(), ++m_touchId);
    EXPECT_EQ(m_screenProbe->began, 1);

    // So onErr may start another request at once.
    m_log.clear();
    request = echoRequest({ { "code", 25 } });
    // This hook replaces the one that logs "err", so the two entries awaited below come from the
    // new request.
    request->setOnErr([this] { echoRequest()->connect(); });
    request->connect();
    ASSERT_TRUE(waitForPopup<PopupError>());
    press(frameOf(topPopup<PopupError>())->getNoButton());
    ASSERT_TRUE(support::pumpUntil([&] { return m_log.size() == 2; }, 20s));
    EXPECT_EQ(m_log, (std::vector<std::string> { "success", "finished" }));
}

TEST_F(ConnectBaseTest, TheErrorPopupShowsTheCodeAndItsBackKeyCancels)
{
    // This 500 is a code inside a well-formed answer, not an HTTP status. It leads to the error
    // popup, while the "http500" fault leads to the reconnect popup.
    ConnectBaseEx* request = echoRequest({ { "code", 500 } });
    request->connect();
    ASSERT_TRUE(waitForPopup<PopupError>());
    std::vector<std::string> texts;
    // Collects the text of all labels directly under the popup's base, so the checks below don't
    // depend on the order of the labels.
    for (Node* child : frameOf(topPopup<PopupError>())->getBase()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            texts.push_back(label->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラーが発生しました\n(エラーコード：500)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "リトライしますか？"), texts.end());
    step(20);
    // The back key has the same effect as the No button: the err hook runs once and nothing else
    // is logged.
    backKey();
    EXPECT_EQ(m_log, std::vector<std::string> { "err" });
}

TEST_F(ConnectBaseTest, ALostConnectionRaisesTheReconnectPopup)
{
    // With a count of 1 the fault hits one request, so the resend gets a normal answer.
    control("fault", R"({"host": "api", "path": "test/echo.php", "fault": "http500", "count": 1})");
    ConnectBaseEx* request = echoRequest();
    request->connect();
    ASSERT_TRUE(waitForPopup<PopupTimeout>());
    EXPECT_TRUE(m_log.empty());

    // Yes resends the kept request; the answer then arrives as usual.
    press(frameOf(topPopup<PopupTimeout>())->getYesButton());
    ASSERT_TRUE(support::pumpUntil([&] { return !m_log.empty(); }, 20s));
    EXPECT_EQ(m_log, (std::vector<std::string> { "success", "finished" }));
    // The failed request and its resend.
    EXPECT_EQ(requestsSeen(kEcho), 2);
    EXPECT_EQ(topPopup<PopupTimeout>(), nullptr);

    // No returns to the title. The client sends once more on a fresh
    // connection when a kept-alive one closes unanswered: the drop covers both.
    control("fault", R"({"host": "api", "path": "test/echo.php", "fault": "drop", "count": 2})");
    m_log.clear();
    request->connect();
    ASSERT_TRUE(waitForPopup<PopupTimeout>());
    press(frameOf(topPopup<PopupTimeout>())->getNoButton());
    EXPECT_TRUE(titleRuns(false));
    // Going back to the title runs no hook at all, not even err, unlike No in the error popup.
    EXPECT_TRUE(m_log.empty());
    // Neither the popup's scene nor the screen below it may stay on the stack under the title.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(ConnectBaseTest, TheMaintenanceCodeLeadsToTheTitleWithItsNotice)
{
    // The code is read from the record that SetUp() loaded, so the test follows the fixture's
    // value.
    ConnectBaseEx* request = echoRequest({ { "code", DefineCodeUtil::getDefine().DEF_RETURN_CODE_MAINTENANCE } });
    request->connect();
    EXPECT_TRUE(titleRuns(true));
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(topPopup<PopupError>(), nullptr);
}

// An answer whose code is 0 is a success while the result-code record is not
// loaded (its success code reads 0), and an error with a retry once it is.
TEST_F(ConnectBaseTest, CodeZeroBeforeAndAfterTheRecordIsLoaded)
{
    // Undoes the loading done in SetUp(); loadCodes() further down brings the record back for the
    // second half.
    DefineCodeUtil::delInstance();
    echoRequest({ { "code", 0 } })->connect();
    ASSERT_TRUE(support::pumpUntil([&] { return !m_log.empty(); }, 20s));
    EXPECT_EQ(m_log, (std::vector<std::string> { "success", "finished" }));

    loadCodes();
    m_log.clear();
    echoRequest({ { "code", 0 } })->connect();
    ASSERT_TRUE(waitForPopup<PopupError>());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ConnectBaseTest, WithEndRemoveTheRequestIsDetachedButAliveWhenFinishedRuns)
{
    ConnectBaseEx* request = echoRequest();
    request->setEndRemoveFlg(true);
    bool detached = false;
    bool alive = false;
    // Detachment and life are read while the callback runs. After the wait the request may be
    // gone, so the last check counts the screen's children and does not touch the pointer.
    request->setOnFinishedUpdate([&] {
        detached = request->getParent() == nullptr;
        alive = request->getReferenceCount() > 0 && request->getUrl() == kEcho;
        m_log.push_back("finished");
    });
    request->connect();
    ASSERT_TRUE(support::pumpUntil([&] { return m_log.size() == 2; }, 20s));
    EXPECT_TRUE(detached);
    EXPECT_TRUE(alive);
    EXPECT_EQ(countChildren(m_screen, [](Node* child) { return dynamic_cast<ConnectBase*>(child); }), 0);
}

// The post data is laid over the flag map; without a success callback a
// successful answer only runs the finished callback.
TEST_F(ConnectBaseTest, ThePostDataOverridesTheFlagsAndTheSuccessCallbackIsOptional)
{
    ConnectBaseEx* request = echoRequest();
    request->setMakePostData({ { "not_ver_chk", 1 }, { "greeting", "hi" } });
    const VariantMap params = request->makePostData();
    // Five flags plus "greeting" make six: "not_ver_chk" from the post data replaces the flag of
    // that name and adds no entry.
    EXPECT_EQ(params.size(), 6u);
    EXPECT_EQ(ServerResponse::getIVal(params, "not_ver_chk", -1), 1);
    EXPECT_EQ(ServerResponse::getIVal(params, "not_mainte_chk", -1), 0);
    EXPECT_EQ(ServerResponse::getString(params, "greeting", ""), "hi");

    request->setOnSuccessFinishedUpdate(nullptr);
    request->connect();
    ASSERT_TRUE(support::pumpUntil([&] { return !m_log.empty(); }, 20s));
    EXPECT_EQ(m_log, std::vector<std::string> { "finished" });
    // With no success callback to receive it, the answer is read from the request itself. The 1
    // shows that the override was really sent.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(request->getAnswer(), "params"), "not_ver_chk", -1), 1);
}

TEST_F(ConnectBaseTest, NothingToSendGivesTheLocalCodes)
{
    ConnectBaseEx* noUrl = echoRequest();
    noUrl->setUrl("");
    noUrl->connect();
    // A single step is enough, as no server is involved: the popup opens from a local code and the
    // log stays at zero requests.
    step();
    ASSERT_NE(topPopup<PopupError>(), nullptr);
    EXPECT_EQ(requestsSeen(kEcho), 0);
    press(frameOf(topPopup<PopupError>())->getNoButton());
    step(2);

    // Without "public_key.der" the client cannot seal the parameters and refuses.
    m_log.clear();
    // The client is dropped so that the next request builds a new one under search paths without
    // the key directory. One that had already read the key could still seal.
    Connect::delInstance();
    engine::FileUtils::getInstance()->setSearchPaths(kittest::packagePaths({ "", "Images" }));
    engine::FileUtils::getInstance()->purgeCachedEntries();
    echoRequest()->connect();
    step();
    ASSERT_NE(topPopup<PopupError>(), nullptr);
    std::vector<std::string> texts;
    for (Node* child : frameOf(topPopup<PopupError>())->getBase()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            texts.push_back(label->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "エラーが発生しました\n(エラーコード：-3)"), texts.end());
    EXPECT_EQ(requestsSeen(kEcho), 0);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ConnectBaseTest, TheClearLayerBlocksTouchesWithoutDrawing)
{
    ConnectBaseEx* request = echoRequest();
    // A flag of 0 selects the clear layer in place of WaitConnect and its animation.
    request->setConnectLayerFlg(0);
    request->connect();
    auto* clear = dynamic_cast<WaitConnectClear*>(request->getWaitLayer());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getChildrenCount(), 0u);
    step();
    // A point near the corner shows that the layer blocks more than the centre of the screen.
    tap(Vec2(20, 20), ++m_touchId);
    EXPECT_EQ(m_screenProbe->began, 0);
    ASSERT_TRUE(support::pumpUntil([&] { return m_log.size() == 2; }, 20s));
}

TEST_F(ConnectBaseTest, ARequestGoneBeforeItsAnswerIsLeftAlone)
{
    ConnectBaseEx* request = echoRequest();
    request->connect();
    // The request leaves the screen right after connect(), before an answer can come, and its
    // pointer is not used again.
    request->removeFromParent();
    step();
    // The request still reaches the server. The extra 300 ms give its answer time to come back, so
    // the empty log below means that the answer was ignored and not that it was late.
    ASSERT_TRUE(support::pumpUntil([] { return requestsSeen(kEcho) == 1; }, 20s));
    support::pumpFor(300ms);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(topPopup<PopupError>(), nullptr);
    EXPECT_EQ(topPopup<PopupTimeout>(), nullptr);

    // The client is free for the next request.
    echoRequest()->connect();
    ASSERT_TRUE(support::pumpUntil([&] { return m_log.size() == 2; }, 20s));
}

// Two requests overlap on the single client: the second waits behind its
// waiting layer until the first has ended, and each answer reaches its own
// hooks. A failed first is resent by the reconnect question before the
// second goes, so the question's yes resends the request that failed.
TEST_F(ConnectBaseTest, ARequestStartedWhileAnotherIsInFlightWaitsItsTurn)
{
    // Each request writes into its own record, because with the shared m_log an answer given to
    // the wrong request would go unseen.
    struct Sent {
        std::vector<std::string> log;
        std::string which; // the "which" the server echoed
    };
    const auto request = [this](const char* which, Sent& sent) {
        ConnectBaseEx* made = ConnectBaseEx::create();
        made->setUrl(kEcho);
        made->setMakePostData({ { "which", which } });
        made->setOnSuccessFinishedUpdate([&sent](VariantMap& answer) {
            sent.log.push_back("success");
            sent.which = ServerResponse::getString(ServerResponse::getMap(answer, "params"), "which", "");
        });
        made->setOnFinishedUpdate([&sent] { sent.log.push_back("finished"); });
        made->setOnErr([&sent] { sent.log.push_back("err"); });
        m_screen->addChild(made);
        return made;
    };
    // The "which" of every request the server opened, in order.
    const auto opened = [] {
        std::vector<std::string> order;
        Variant parsed;
        if (!RapidJsonEx::parseJson(control("log?kind=http&path=" + std::string(kEcho), "", false), parsed))
            return order;
        for (const Variant& entry : parsed.getMap().at("entries").getVector()) {
            const VariantMap params = ServerResponse::getMap(entry.getMap(), "params");
            // An entry without params is left out. The request failed by "http500" is such an
            // entry: requestsSeen() counts it, but it is not in this list.
            if (!params.empty())
                order.push_back(ServerResponse::getString(params, "which", "?"));
        }
        return order;
    };
    const std::vector<std::string> done { "success", "finished" };

    // Holding the first answer back for 600 ms makes sure that the second request starts while the
    // first is still in flight.
    control("fault", R"({"host": "api", "path": "test/echo.php", "fault": "delay", "delay_ms": 600, "count": 1})");
    Sent first, second;
    request("first", first)->connect();
    // Two frames let the first request go out before the second one is made.
    step(2);
    ConnectBaseEx* waiting = request("second", second);
    waiting->connect();
    ASSERT_NE(dynamic_cast<WaitConnect*>(waiting->getWaitLayer()), nullptr) << "the second shows its wait at once";
    ASSERT_TRUE(support::pumpUntil([&] { return first.log.size() == 2 && second.log.size() == 2; }, 20s))
        << "first: " << first.log.size() << " second: " << second.log.size();
    EXPECT_EQ(first.log, done);
    EXPECT_EQ(first.which, "first");
    EXPECT_EQ(second.log, done);
    EXPECT_EQ(second.which, "second");
    EXPECT_EQ(opened(), (std::vector<std::string> { "first", "second" }));

    // Clears the log as well, so the counts below cover the second half alone.
    control("reset", "{}");
    control("fault", R"({"host": "api", "path": "test/echo.php", "fault": "http500", "count": 1, "delay_ms": 300})");
    first = {};
    second = {};
    request("first", first)->connect();
    step(2);
    request("second", second)->connect();
    ASSERT_TRUE(waitForPopup<PopupTimeout>());
    support::pumpFor(300ms);
    // The second request is still held back although the first has failed: the open question keeps
    // its turn until it is answered.
    EXPECT_EQ(requestsSeen(kEcho), 1) << "nothing replaces the failed request while its question is open";
    press(frameOf(topPopup<PopupTimeout>())->getYesButton());
    ASSERT_TRUE(support::pumpUntil([&] { return first.log.size() == 2 && second.log.size() == 2; }, 20s))
        << "first: " << first.log.size() << " second: " << second.log.size();
    EXPECT_EQ(first.which, "first");
    EXPECT_EQ(second.which, "second");
    EXPECT_EQ(opened(), (std::vector<std::string> { "first", "second" }));
    // The failed first, its resend and then the second.
    EXPECT_EQ(requestsSeen(kEcho), 3);
}

// Hostile or broken answers end in a popup, never in the success hook.
TEST_F(ConnectBaseTest, HostileAnswersNeverReachTheSuccessHook)
{
    struct Case {
        const char* name;
        const char* fault; // a fault of the server, or none
        VariantMap answer; // members laid over the echo answer
        bool reconnect;    // the reconnect popup, else the error popup
    };
    // The code is narrowed to 16 signed bits before it is judged. 40000 becomes 40000 - 65536 =
    // -25536, and a negative code from the server raises the reconnect popup; 65561 becomes 25, an
    // ordinary error code, and raises the error popup. A code given as text ends in the error
    // popup, while a map, a list or a missing code ends in the reconnect popup.
    const Case cases[] = {
        { "bad tag", R"({"host": "api", "path": "test/echo.php", "fault": "bad_tag"})", {}, true },
        { "not JSON", R"({"host": "api", "path": "test/echo.php", "fault": "non_json"})", {}, true },
        { "unsealed", R"({"host": "api", "path": "test/echo.php", "fault": "unsealed"})", {}, true },
        { "dropped", R"({"host": "api", "path": "test/echo.php", "fault": "drop", "count": 2})", {}, true },
        { "HTTP 500", R"({"host": "api", "path": "test/echo.php", "fault": "http500"})", {}, true },
        { "no code", R"({"host": "api", "path": "test/echo.php", "fault": "answer", "answer": {"x": 1}})", {}, true },
        { "code a map", nullptr, { { "code", VariantMap { { "a", 1 } } } }, true },
        { "code a list", nullptr, { { "code", VariantVector { 1 } } }, true },
        { "code negative", nullptr, { { "code", -7 } }, true },
        { "code wraps negative", nullptr, { { "code", 40000 } }, true },
        { "code a word", nullptr, { { "code", "abc" } }, false },
        { "code a number text", nullptr, { { "code", "77" } }, false },
        { "code wraps to another", nullptr, { { "code", 65561 } }, false },
        { "code huge", nullptr, { { "code", 1e300 } }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fault of the case before, which would otherwise spoil the cases that bend
        // only the answer.
        control("reset", "{}");
        if (c.fault)
            control("fault", c.fault);
        m_log.clear();
        ConnectBaseEx* request = echoRequest(c.answer);
        request->connect();
        // Either popup ends the wait, so a wrong one fails at the next check at once and not after
        // 20 seconds.
        ASSERT_TRUE(support::pumpUntil([] { return topPopup<PopupError>() || topPopup<PopupTimeout>(); }, 20s));
        EXPECT_EQ(topPopup<PopupTimeout>() != nullptr, c.reconnect);
        EXPECT_TRUE(m_log.empty());
        // Closes the popup without pressing a button, so neither a resend nor a hook follows. The
        // request is then taken off the screen, and the next case starts with nothing left over.
        director()->popScene();
        request->removeFromParent();
        step(2);
    }
}

} // namespace
