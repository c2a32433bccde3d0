// The native side of the billing bridge over the desktop's billing service:
// what it asks of the Java side and when, the flow's end on the main thread,
// the billing manager's natives, and the older purchase facade.

#include "shop/data/Payment.h"
#include "shop/data/StoreService.h"

#include "data/UserData.h"

#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/SimulatedStore.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/UserDefault.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace device;

namespace {

// Checks the native billing bridge in both directions with the desktop layer playing Java. Calls
// going out are read back from CallRecorder, which this class name filters, and open purchases
// from SimulatedStore. Answers coming back start on the Java thread and are handed to the main
// thread, so a test has to settle before it looks for a callback's result. The service, layer,
// store and recorder are singletons shared by the tests, and the fixture therefore resets them
// before and after each one.
const std::string kBilling(java::kBillingService);

class StoreServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset();
        // Saved before it is replaced, because TearDown puts it back. The settlement address the
        // natives report is built on this host, so the tests need a known one.
        m_oldHost = settings::Settings::get(settings::Setting::ApiHost);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ApiHost, "api.test"));
        qiv::StoreService::registerNatives();
    }
    void TearDown() override
    {
        reset();
        settings::Settings::set(settings::Setting::ApiHost, m_oldHost);
    }
    // The order matters. Work still under way is finished first, while the instance it belongs to
    // exists. The service goes before the recorder is cleared, because destroying it can record a
    // "shutdown" call that the next test would otherwise count. Restoring the desktop methods
    // brings back classes and methods a test removed.
    static void reset()
    {
        JavaLayer::getInstance()->waitForJavaThread();
        settle();
        qiv::StoreService::destroyInstance();
        JavaLayer::getInstance()->restoreDesktopMethods();
        SimulatedStore::getInstance()->reset();
        CallRecorder::getInstance()->clear();
        engine::UserDefault::getInstance()->deleteValueForKey(UserData::kUserAgentKey);
        engine::UserDefault::getInstance()->deleteValueForKey(UserData::kOwnIdKey);
    }
    // The Java thread is awaited before the frames run: what it hands over has to be waiting by
    // the time the main loop turns, or the frames pass without it.
    static void settle()
    {
        JavaLayer::getInstance()->waitForJavaThread();
        for (int i = 0; i < 3; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Keeps the recorded order, so a test can compare a whole sequence, with the constructor
    // showing as "<init>".
    static std::vector<std::string> billingCalls()
    {
        std::vector<std::string> out;
        for (const RecordedCall& call : CallRecorder::getInstance()->calls()) {
            if (call.target == kBilling)
                out.push_back(call.method);
        }
        return out;
    }

    std::string m_oldHost;
};

TEST_F(StoreServiceTest, ALaunchBeforeStartupAsksTheJavaSideNothing)
{
    qiv::StoreService* service = qiv::StoreService::getInstance();
    // The setters only keep their values here: with no Java object made yet, none of them reaches
    // the Java side.
    service->setInAppUrl("in")->setPayloadUrl("payload")->setPostParam("post")->setUserAgent("ua");
    service->launchInAppPurchaseFlow("velmora.stone.5");
    EXPECT_TRUE(billingCalls().empty());
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());
}

TEST_F(StoreServiceTest, OneJavaObjectTakesTheNewestPropertiesBeforeEachFlow)
{
    qiv::StoreService* service = qiv::StoreService::getInstance();
    service->setInAppUrl("in-1")->setPayloadUrl("payload-1")->setPostParam("post-1")->setUserAgent("ua-1");
    service->startup();
    // Changed between two startups. The second startup does not pass it on; the next launch does,
    // as the second setConnectionProperty call.
    service->setPostParam("post-2");
    service->startup();
    EXPECT_EQ(billingCalls(), (std::vector<std::string> { "<init>", "setConnectionProperty", "startup" }))
        << "a second startup makes no second object";
    // The Java arguments run user agent, post parameter, in-app address, payload address, which is
    // not the order of the setter chain above.
    const std::vector<RecordedCall> first = CallRecorder::getInstance()->callsTo(kBilling, "setConnectionProperty");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].args, (JavaArgs { std::string("ua-1"), std::string("post-1"), std::string("in-1"),
                                 std::string("payload-1") }));

    service->launchInAppPurchaseFlow("velmora.stone.30");
    const std::vector<RecordedCall> props = CallRecorder::getInstance()->callsTo(kBilling, "setConnectionProperty");
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[1].args, (JavaArgs { std::string("ua-1"), std::string("post-2"), std::string("in-1"),
                                 std::string("payload-1") }));
    const std::vector<SimulatedStore::PendingFlow> pending = SimulatedStore::getInstance()->pendingFlows();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].productId, "velmora.stone.30");

    // Destroying the service while it holds a Java object must tell that object to shut down, as
    // the last billing call.
    qiv::StoreService::destroyInstance();
    EXPECT_EQ(billingCalls().back(), "shutdown");
}

TEST_F(StoreServiceTest, TheFlowsEndReachesTheCallbackOnTheMainThreadAndInputComesBack)
{
    // An empty optional stands for a null answer, which keeps it apart from an empty text.
    std::vector<std::optional<std::string>> ends;
    qiv::StoreService* service = qiv::StoreService::getInstance();
    service->setPurchaseFlowFinishCallback([&ends](const char* answer) {
        ends.push_back(answer ? std::optional<std::string>(answer) : std::nullopt);
    });
    // This text reaches the callback only through a completed purchase; the cancelled one below
    // ends with null although the handler is already set.
    SimulatedStore::getInstance()->setSettlementHandler(
        [](const SettlementRequest&) { return std::optional<std::string>(R"({"add_point":5})"); });
    service->startup();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    // Input is switched off by hand, so finding it on again after the flow proves that the flow's
    // end did it.
    dispatcher->setEnabled(false);
    service->launchInAppPurchaseFlow("velmora.stone.5");
    ASSERT_TRUE(SimulatedStore::getInstance()->cancelPurchase());
    // Only the Java thread is awaited, with no main loop frame, so the callback must still be
    // pending at the next check.
    JavaLayer::getInstance()->waitForJavaThread();
    EXPECT_TRUE(ends.empty()) << "handed to the main thread, not run on the Java thread";
    settle();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], std::nullopt);
    EXPECT_TRUE(dispatcher->isEnabled());

    service->launchInAppPurchaseFlow("velmora.stone.5");
    ASSERT_TRUE(SimulatedStore::getInstance()->completePurchase());
    settle();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], std::optional<std::string>(R"({"add_point":5})"));
}

TEST_F(StoreServiceTest, TheBillingManagerGetsTheStoredIdAndTheSettlementParameters)
{
    JavaLayer* layer = JavaLayer::getInstance();
    // The text form of a Java string carries its own quotes, hence the escaped quotes in the
    // expected values. "none" would mean the native gave no value.
    const auto params = [layer] {
        const std::optional<JavaValue> value = layer->callNative(java::kNativeGetParamsWithString);
        return value ? toString(*value) : std::string("none");
    };
    EXPECT_EQ(params(),
        "\"2||https://api.test/settlement/google_play/|inapp.php|create_dev_payload.php|delete_dev_payload.php\"")
        << "no stored user agent: an empty field";
    const std::optional<JavaValue> noId = layer->callNative(java::kNativeGetOwnId);
    ASSERT_TRUE(noId);
    EXPECT_EQ(std::get<std::int32_t>(*noId), 0);

    engine::UserDefault::getInstance()->setStringForKey(UserData::kUserAgentKey, "Velmora/1 (77)");
    engine::UserDefault::getInstance()->setIntegerForKey(UserData::kOwnIdKey, 77);
    // Both natives read the stored values at the time of the call: the same lambda now gives the
    // new user agent without another registration.
    EXPECT_EQ(params(), "\"2|Velmora/1 (77)|https://api.test/settlement/google_play/|inapp.php|create_dev_payload.php|"
                        "delete_dev_payload.php\"");
    EXPECT_EQ(std::get<std::int32_t>(*layer->callNative(java::kNativeGetOwnId)), 77);
}

TEST_F(StoreServiceTest, AMissingBillingClassMakesNoObjectAndTheOlderFacadeAnswersMinusOne)
{
    // Without the class, startup leaves the service with no Java object, and the launch that
    // follows opens no flow, just as one before startup does.
    JavaLayer::getInstance()->removeClass(java::kBillingService);
    qiv::StoreService::getInstance()->startup();
    EXPECT_FALSE(qiv::StoreService::getInstance()->hasJavaObject());
    qiv::StoreService::getInstance()->launchInAppPurchaseFlow("velmora.stone.5");
    EXPECT_FALSE(SimulatedStore::getInstance()->hasPendingFlow());

    // Only the result getter is removed. It falls back to -1, while send still reaches its own
    // Java method.
    JavaLayer::getInstance()->removeStaticMethod(java::kGetPaymentResult);
    EXPECT_EQ(Payment::getResult(), -1);
    Payment::send(3);
    EXPECT_EQ(CallRecorder::getInstance()->callsTo("sendBuyRequest").size(), 1u);
}

} // namespace
