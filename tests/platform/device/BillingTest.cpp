/*
 * Drives the billing service against the simulated store and checks how each purchase ends. A test
 * launches a flow, resolves it through the store (complete, cancel or fail) and waits for the end.
 * That end arrives as a native call on the Java thread and is passed to the main thread, where the
 * fixture collects it in m_ends; an end without an answer is a null. The Java layer, the store and
 * the call recorder are singletons, so the fixture resets them around every test. The last test
 * also takes a purchase through storage and a simulated restart.
 */
#include "device/BillingService.h"
#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/SimulatedStore.h"

#include "engine/Director.h"

#include "DeviceTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace device;
using devicetest::pumpUntil;

namespace {

// Steps a few frames so that anything queued would have arrived.
void settle()
{
    // The order matters: work on the Java thread may queue tasks for the main thread, so it has to
    // finish before the frames that run those tasks. The tests use this to show that nothing more
    // arrives.
    JavaLayer::getInstance()->waitForJavaThread();
    for (int i = 0; i < 3; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60);
}

// Four different strings, so that two arguments swapped on their way to the settlement request
// show up in the comparisons.
constexpr const char* kUserAgent = "Velmora/1.0.0 (Linux; 77)";
constexpr const char* kPostParams = "h=dGFn&data=eyJvd25faWQiOiI3NyJ9";
constexpr const char* kInAppUrl = "https://api.test/app/settlement/googleplay/apply_point.php";
constexpr const char* kPayloadUrl = "https://api.test/app/settlement/googleplay/create_dev_payload.php";

// The game's side of the billing service as far as these tests need it: the
// native converts the Java string (or null) and hands the end to the main
// thread.
class BillingTest : public testing::Test {
protected:
    // One finished flow as the game sees it. An empty optional stands for a Java null, which is
    // not the same as an empty string.
    struct End {
        std::optional<std::string> answer;
        bool onJavaThread { false };
    };

    void SetUp() override
    {
        // The singletons may still carry state from tests run earlier in the same process, so the
        // fixture cleans up before as well as after.
        reset();
        auto* layer = JavaLayer::getInstance();
        layer->registerNative(java::kOnPurchaseFlowFinishNative, [this, layer](const JavaArgs& args) {
            End end;
            // The thread is noted here, inside the native, because the task below already runs on
            // the main thread. That task is also the only place that adds to m_ends, so the vector
            // needs no lock.
            end.onJavaThread = layer->isJavaThread();
            if (!isNullArgument(args, 0))
                end.answer = stringArgument(args, 0);
            engine::Director::getInstance()->performOnMainThread([this, end] { m_ends.push_back(end); });
            return JavaValue();
        });
    }

    void TearDown() override { reset(); }

    // Lets ends still on their way arrive while the fixture exists, since the native and its task
    // capture this. Only then are the natives removed and the singletons restored. m_ends is
    // cleared last, so that late arrivals do not count for the next test.
    void reset()
    {
        auto* layer = JavaLayer::getInstance();
        layer->waitForJavaThread();
        settle();
        for (const auto& id :
            { java::kOnPurchaseFlowFinishNative, java::kNativeGetOwnId, java::kNativeGetParamsWithString })
            layer->unregisterNative(id);
        layer->restoreDesktopMethods();
        SimulatedStore::getInstance()->reset();
        CallRecorder::getInstance()->clear();
        m_ends.clear();
    }

    // Creates a service, sets its connection properties and starts it. It checks with EXPECT
    // because a fatal gtest assertion can't be used in a function that returns a value; on failure
    // the caller gets null.
    std::unique_ptr<BillingService> startedService()
    {
        auto service = BillingService::create();
        EXPECT_TRUE(service);
        if (service) {
            service->setConnectionProperty(kUserAgent, kPostParams, kInAppUrl, kPayloadUrl);
            service->startup();
        }
        return service;
    }

    // The count covers the whole test and not just the last launch, so a second purchase waits for
    // 2. Extra ends do not make it fail; tests that care settle and compare the size.
    bool waitForEnds(std::size_t count)
    {
        return pumpUntil([&] { return m_ends.size() >= count; });
    }

    std::vector<End> m_ends;
};

// Follows one purchase all the way: the launch leaves a pending flow, completing it sends a
// settlement request to the handler on the Java thread, and the handler's answer comes back
// unchanged as the end.
TEST_F(BillingTest, ACompletedPurchaseEndsWithTheSettlementServersAnswer)
{
    auto* layer = JavaLayer::getInstance();
    // The request also carries values that the Java side asks the game for through these two
    // natives; they are checked at the end as ownId and nativeParams.
    layer->registerNative(java::kNativeGetOwnId, [](const JavaArgs&) { return JavaValue(std::int32_t { 77 }); });
    layer->registerNative(java::kNativeGetParamsWithString, [](const JavaArgs&) {
        return JavaValue(std::string("2|ua|https://api.test/settlement/google_play/|inapp.php|create_dev_payload.php|"
                                     "delete_dev_payload.php"));
    });
    std::optional<SettlementRequest> seen;
    std::atomic<bool> handlerOnJavaThread { false };
    SimulatedStore::getInstance()->setSettlementHandler([&](const SettlementRequest& request) {
        // Written on the Java thread and read by the test only after waitForEnds, when the end
        // that follows this call has already arrived.
        seen = request;
        handlerOnJavaThread = layer->isJavaThread();
        return std::optional<std::string>(R"({"add_point":120,"campaign_flg":1,"avatar_data":{"point":320}})");
    });

    auto service = startedService();
    service->launchPurchaseFlow("stone_120");
    // Looked up without stepping a frame: the flow is pending as soon as the launch returns.
    auto pending = SimulatedStore::getInstance()->pendingFlows();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].productId, "stone_120");
    settle();
    EXPECT_TRUE(m_ends.empty()) << "the flow waits for the store";

    EXPECT_TRUE(SimulatedStore::getInstance()->completePurchase());
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_ends[0].answer,
        std::optional<std::string>(R"({"add_point":120,"campaign_flg":1,"avatar_data":{"point":320}})"));
    EXPECT_TRUE(m_ends[0].onJavaThread);
    EXPECT_TRUE(handlerOnJavaThread);

    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->productId, "stone_120");
    EXPECT_EQ(seen->userAgent, kUserAgent);
    EXPECT_EQ(seen->postParams, kPostParams);
    EXPECT_EQ(seen->inAppUrl, kInAppUrl);
    EXPECT_EQ(seen->payloadUrl, kPayloadUrl);
    // The store makes up the order id and token itself, so the test can only ask that they are
    // there.
    EXPECT_FALSE(seen->orderId.empty());
    EXPECT_FALSE(seen->purchaseToken.empty());
    EXPECT_EQ(seen->ownId, 77);
    EXPECT_EQ(seen->nativeParams.substr(0, 5), "2|ua|");
}

// The answer is not parsed on the way, so an error page from a gateway reaches the game as text
// and the game has to cope with it.
TEST_F(BillingTest, AnAnswerThatIsNotJsonIsHandedOnAsItIs)
{
    SimulatedStore::getInstance()->setSettlementHandler(
        [](const SettlementRequest&) { return std::optional<std::string>("<html>502 Bad Gateway</html>"); });
    auto service = startedService();
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_ends[0].answer, std::optional<std::string>("<html>502 Bad Gateway</html>"));
}

// Covers two ways of getting no answer: first no handler is set at all, as the fixture's reset
// leaves it, then a handler that returns nullopt. Both end the flow with null, and the service can
// launch again after the first.
TEST_F(BillingTest, WithoutAnAnswerFromTheServerTheEndIsNull)
{
    auto service = startedService();
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_FALSE(m_ends[0].answer.has_value());

    SimulatedStore::getInstance()->setSettlementHandler([](const SettlementRequest&) { return std::nullopt; });
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_FALSE(m_ends[1].answer.has_value());
}

// The handler counts requests, and a purchase that was not completed must not cause one. The game
// sees the same null for a cancel and a failure and can't tell them apart by the answer.
TEST_F(BillingTest, CancelledAndFailedPurchasesEndWithNullAndNeverReachTheServer)
{
    int posts = 0;
    SimulatedStore::getInstance()->setSettlementHandler([&](const SettlementRequest&) {
        ++posts;
        return std::optional<std::string>("{}");
    });
    auto service = startedService();
    service->launchPurchaseFlow("stone_120");
    ASSERT_TRUE(SimulatedStore::getInstance()->cancelPurchase());
    ASSERT_TRUE(waitForEnds(1));
    service->launchPurchaseFlow("stone_120");
    ASSERT_TRUE(SimulatedStore::getInstance()->failPurchase());
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_FALSE(m_ends[0].answer.has_value());
    EXPECT_FALSE(m_ends[1].answer.has_value());
    EXPECT_TRUE(m_ends[0].onJavaThread);
    EXPECT_EQ(posts, 0);
    // Gives a late or doubled end the chance to show up, which waitForEnds alone would not notice.
    settle();
    EXPECT_EQ(m_ends.size(), 2u);
}

// With no flow pending, the three calls report false and the game hears nothing.
TEST_F(BillingTest, NothingToResolveAnswersFalse)
{
    auto* store = SimulatedStore::getInstance();
    EXPECT_FALSE(store->completePurchase());
    EXPECT_FALSE(store->cancelPurchase());
    EXPECT_FALSE(store->failPurchase());
    settle();
    EXPECT_TRUE(m_ends.empty());
}

// The service is created but not started. The launch never reaches the store, yet the game still
// gets its end and is not left waiting.
TEST_F(BillingTest, ALaunchBeforeStartupEndsAtOnceWithNull)
{
    auto service = BillingService::create();
    ASSERT_TRUE(service);
    service->launchPurchaseFlow("stone_120");
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_FALSE(m_ends[0].answer.has_value());
}

// One flow waits at a time. The second launch is turned away with its own null end, and the
// product id shows that the pending flow is still the first.
TEST_F(BillingTest, ASecondLaunchWhileOneWaitsEndsWithNullAndLeavesTheFirst)
{
    auto service = startedService();
    service->launchPurchaseFlow("stone_120");
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_FALSE(m_ends[0].answer.has_value());
    auto pending = SimulatedStore::getInstance()->pendingFlows();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].productId, "stone_120");
}

// Unlike a cancel, shutting down or destroying the service sends no end: a waiting flow simply
// disappears, and the store has nothing left to complete.
TEST_F(BillingTest, ShutdownAndDestructionDropWaitingFlowsWithoutAnEnd)
{
    auto service = startedService();
    service->launchPurchaseFlow("stone_120");
    service->shutdown();
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
    EXPECT_FALSE(SimulatedStore::getInstance()->completePurchase());

    // The same service can be started again after a shutdown, and it accepts a new flow.
    service->startup();
    service->launchPurchaseFlow("stone_480");
    EXPECT_TRUE(SimulatedStore::getInstance()->hasPendingFlow());
    service.reset();
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
    settle();
    EXPECT_TRUE(m_ends.empty());
}

// Completing the purchase is the turning point: before it, destroying the service drops the flow;
// after it, the answer is delivered even though the service is gone.
TEST_F(BillingTest, AnEndOnItsWayOutlivesTheService)
{
    SimulatedStore::getInstance()->setSettlementHandler(
        [](const SettlementRequest&) { return std::optional<std::string>(R"({"add_point":1})"); });
    auto service = startedService();
    service->launchPurchaseFlow("stone_120");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    service.reset();
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_ends[0].answer, std::optional<std::string>(R"({"add_point":1})"));
}

// The properties are fixed at launch. The second set replaces the one from startedService and is
// used; the third comes while the flow waits and does not touch it.
TEST_F(BillingTest, TheFlowUsesTheConnectionPropertiesSetLast)
{
    std::optional<SettlementRequest> seen;
    SimulatedStore::getInstance()->setSettlementHandler([&](const SettlementRequest& request) {
        seen = request;
        return std::optional<std::string>("{}");
    });
    auto service = startedService();
    service->setConnectionProperty("ua-2", "h=2&data=2", "https://api.test/in2", "https://api.test/pay2");
    service->launchPurchaseFlow("stone_120");
    service->setConnectionProperty("ua-3", "h=3&data=3", "https://api.test/in3", "https://api.test/pay3");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    ASSERT_TRUE(waitForEnds(1));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->userAgent, "ua-2");
    EXPECT_EQ(seen->postParams, "h=2&data=2");
    EXPECT_EQ(seen->inAppUrl, "https://api.test/in2");
    EXPECT_EQ(seen->payloadUrl, "https://api.test/pay2");
    // Without the natives the request is still sent, with 0 and an empty string in place of the
    // game's values.
    EXPECT_EQ(seen->ownId, 0) << "no native registered";
    EXPECT_EQ(seen->nativeParams, "");
}

// The recorder was cleared in SetUp, so the list begins with this test's constructor call. Index 1
// is the property call made by startedService and index 4 is the launch.
TEST_F(BillingTest, EveryJavaCallIsRecordedInOrder)
{
    auto service = startedService();
    service->setConnectionProperty(kUserAgent, kPostParams, kInAppUrl, kPayloadUrl);
    service->launchPurchaseFlow("stone_120");
    service->shutdown();
    auto calls = CallRecorder::getInstance()->calls();
    std::vector<std::string> methods;
    for (const auto& call : calls) {
        EXPECT_EQ(call.target, java::kBillingService);
        methods.push_back(call.method);
    }
    EXPECT_EQ(methods,
        (std::vector<std::string> {
            "<init>", "setConnectionProperty", "startup", "setConnectionProperty", "launchPurchaseFlow", "shutdown" }));
    EXPECT_EQ(calls[1].signature, java::kBillingSetConnectionProperty.signature);
    // Compares the arguments in the order they were passed: user agent, post parameters, in-app
    // URL, payload URL.
    EXPECT_EQ(calls[1].args,
        (JavaArgs {
            std::string(kUserAgent), std::string(kPostParams), std::string(kInAppUrl), std::string(kPayloadUrl) }));
    EXPECT_EQ(calls[4].args, (JavaArgs { std::string("stone_120") }));
}

// Creation fails with null when the class is absent, and it does so before anything is recorded,
// not even the constructor call.
TEST_F(BillingTest, WithoutTheJavaClassThereIsNoService)
{
    JavaLayer::getInstance()->removeClass(java::kBillingService);
    EXPECT_FALSE(BillingService::create());
    EXPECT_TRUE(CallRecorder::getInstance()->calls().empty());
}

} // namespace

namespace {

// A purchase the server has not answered stays with the store, synced, and
// is posted again at the next start until the server answers for it.
TEST_F(BillingTest, APurchaseTheServerDidNotAnswerIsKeptAndPostedAgainUntilItIs)
{
    support::TempDir folder { "kept-purchases" };
    auto* store = SimulatedStore::getInstance();
    // The folder outlives the store's reset, and pending purchases are kept there. Setting it
    // again after the reset is what lets the store find them.
    store->setPendingFolder(folder.path() + "billing");
    std::vector<SettlementRequest> posted;
    // The handlers capture this by reference, so assigning it later changes what the server
    // answers without setting a new handler.
    std::optional<std::string> answer; // none: the link is down
    store->setSettlementHandler([&](const SettlementRequest& request) {
        // Kept before it leaves: a kill during the post loses nothing.
        EXPECT_EQ(store->pendingPurchases(), std::vector<std::string> { request.orderId });
        posted.push_back(request);
        return answer;
    });
    auto service = startedService();
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(store->completePurchase());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_FALSE(m_ends[0].answer.has_value());
    ASSERT_EQ(posted.size(), 1u);
    const std::string orderId = posted[0].orderId;
    EXPECT_EQ(store->pendingPurchases(), std::vector<std::string> { orderId });

    // The next start: the same store, reset as a new process would find it,
    // with what its storage holds. Still no answer: still kept.
    store->reset();
    // The reset dropped the folder and the handler along with the store's state, so both are set
    // again before the purchases are resumed.
    store->setPendingFolder(folder.path() + "billing");
    store->setSettlementHandler([&](const SettlementRequest& request) {
        posted.push_back(request);
        return answer;
    });
    store->resumePendingPurchases();
    // m_ends belongs to the fixture and is untouched by the store's reset, so the count goes on
    // from the first run. A resumed purchase ends through the same native as a launched one.
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(store->pendingPurchases(), std::vector<std::string> { orderId });

    // Answered (a refusal of a receipt it took before counts): forgotten.
    answer = R"({"code": 1, "add_point": 480})";
    store->resumePendingPurchases();
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(m_ends[2].answer, answer);
    EXPECT_TRUE(store->pendingPurchases().empty());
    // Nothing is pending any more, so this call must post nothing: the three posts are the first
    // attempt, the unanswered resume and the answered one.
    store->resumePendingPurchases();
    settle();
    ASSERT_EQ(posted.size(), 3u);
    // Each repeat must carry the same order id and token, so that the server can recognise the
    // purchase. The connection properties come back as well, although setConnectionProperty was
    // not called again after the reset.
    for (const SettlementRequest& again : posted) {
        EXPECT_EQ(again.orderId, orderId);
        EXPECT_EQ(again.purchaseToken, posted[0].purchaseToken);
        EXPECT_EQ(again.postParams, kPostParams);
        EXPECT_EQ(again.userAgent, kUserAgent);
        EXPECT_EQ(again.inAppUrl, kInAppUrl);
        EXPECT_EQ(again.productId, "stone_480");
    }

    // A later run's purchase never reuses an order id the server holds.
    store->setSettlementHandler([&](const SettlementRequest& request) {
        posted.push_back(request);
        return answer;
    });
    service->launchPurchaseFlow("stone_480");
    ASSERT_TRUE(store->completePurchase());
    ASSERT_TRUE(waitForEnds(4));
    // Order ids must not start over after the reset, or the server could take this new purchase
    // for the one it has already settled.
    EXPECT_NE(posted.back().orderId, orderId);
    EXPECT_TRUE(store->pendingPurchases().empty());
}

} // namespace
