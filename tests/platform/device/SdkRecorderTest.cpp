/*
 * Calls the SDK bridges and reads back from CallRecorder what they recorded: target, method,
 * signature and arguments. The placement tests also work the other way, passing events to Tapjoy's
 * deliver functions and running frames until a TJPlacementListener hears them. CallRecorder,
 * Tapjoy and JavaLayer are reached through static functions and outlive a test, so the fixture
 * resets them on both sides of it. Recorded calls are checked by index, which makes the order of
 * calls in a test part of what it expects.
 */
#include "device/CallRecorder.h"
#include "device/JavaFacade.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/Tapjoy.h"

#include "engine/Director.h"

#include "DeviceTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace device;
using devicetest::pumpUntil;
using devicetest::text;

namespace {

// Drives the main loop by hand with a fixed delta of 1/60 s, so three frames count as 0.05 s
// however long they really take. It suits tests that expect nothing to arrive; where an event is
// due, pumpUntil waits for it instead.
void stepFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        engine::Director::getInstance()->mainLoop(1.0f / 60);
}

class SdkRecorderTest : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // The order matters: frames run first so that work still waiting for the main thread is done
    // before the state goes, and clear() comes last so that anything recorded by the steps before
    // it is dropped too.
    static void reset()
    {
        stepFrames(2);
        Tapjoy::reset();
        JavaLayer::getInstance()->restoreDesktopMethods();
        CallRecorder::getInstance()->clear();
    }
};

TEST_F(SdkRecorderTest, AttributionAndFacebookBridgesRecordWhatTheyAreGiven)
{
    // Both bridges write to the same list in call order, so the two AppsFlyer events take indexes
    // 0 and 1 and the first Facebook call is at 2.
    AppsFlyerBridge::trackEvent("got_login_bonus");
    AppsFlyerBridge::trackEvent("tutorial_created_avatar");
    FacebookBridge::logEvent("tutorial_created_avatar");
    AppsFlyerBridge::trackPurchase(120.0, "JPY");
    FacebookBridge::logPurchase(120.0, "JPY");
    auto calls = CallRecorder::getInstance()->calls();
    // An ASSERT, since the lines below index up to 4 and would read past the end of a shorter
    // list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].target, java::kAppsFlyerBridge);
    EXPECT_EQ(calls[0].args, (JavaArgs { text("got_login_bonus") }));
    EXPECT_EQ(calls[2].target, java::kFacebookBridge);
    EXPECT_EQ(calls[2].method, "logEvent");
    EXPECT_EQ(calls[3].method, "trackPurchase");
    // JNI notation: D is the double amount, Ljava/lang/String; the currency, and V the void
    // return.
    EXPECT_EQ(calls[3].signature, "(DLjava/lang/String;)V");
    EXPECT_EQ(calls[3].args, (JavaArgs { 120.0, text("JPY") }));
    EXPECT_EQ(calls[4].target, java::kFacebookBridge);
    EXPECT_EQ(calls[4].args, (JavaArgs { 120.0, text("JPY") }));
}

TEST_F(SdkRecorderTest, TapjoyRecordsEveryFormOfItsCalls)
{
    // The call is held as a function so that it runs inside the loop, after the recorder has been
    // cleared, and not while the table is built.
    struct Case {
        const char* label;
        std::function<void()> call;
        const char* method;
        JavaArgs args;
    };
    // The expected arguments fix the type as well as the value: a user level is a 32-bit integer,
    // an event value a 64-bit one. An argument passed as std::nullopt is recorded as
    // std::monostate, which differs from the empty text that the quest entry event records for its
    // "" arguments.
    const Case cases[] = {
        { "setDebugEnabled", [] { Tapjoy::setDebugEnabled(false); }, "setDebugEnabled", { false } },
        { "setUserID", [] { Tapjoy::setUserID("123"); }, "setUserID", { text("123") } },
        { "setUserLevel", [] { Tapjoy::setUserLevel(37); }, "setUserLevel", { std::int32_t { 37 } } },
        { "setUserCohortVariable", [] { Tapjoy::setUserCohortVariable(1, "NotificationApproval"); },
            "setUserCohortVariable", { std::int32_t { 1 }, text("NotificationApproval") } },
        { "trackEvent(name)", [] { Tapjoy::trackEvent("week_ranking_access"); }, "trackEvent",
            { text("week_ranking_access") } },
        { "trackEvent(category, name, value)", [] { Tapjoy::trackEvent("shop", "item_buy", 1); }, "trackEvent",
            { text("shop"), text("item_buy"), std::int64_t { 1 } } },
        { "trackEvent(category, name, p1, p2, value)",
            [] { Tapjoy::trackEvent("gacha", "normal_gacha", "id:25", "10", 10); }, "trackEvent",
            { text("gacha"), text("normal_gacha"), text("id:25"), text("10"), std::int64_t { 10 } } },
        { "trackEvent quest entry", [] { Tapjoy::trackEvent("quest_entry", "", "4人", "", 1); }, "trackEvent",
            { text("quest_entry"), text(""), text("4人"), text(""), std::int64_t { 1 } } },
        { "trackPurchase", [] { Tapjoy::trackPurchase("stone_120", "JPY", 120.0, std::nullopt); }, "trackPurchase",
            { text("stone_120"), text("JPY"), 120.0, std::monostate {} } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, calls would pile up and index 0 would keep showing the first case. A
        // failed size check below leaves the whole test, so later cases then go unchecked; the
        // EXPECT lines let the loop go on.
        CallRecorder::getInstance()->clear();
        c.call();
        auto calls = CallRecorder::getInstance()->calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, "tapjoy::Tapjoy");
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args);
    }
    // The setters keep their values besides recording them, and clearing the recorder in the loop
    // did not touch those. Cohort variable 2 was not set, so it reads as empty text.
    EXPECT_EQ(Tapjoy::userID(), "123");
    EXPECT_EQ(Tapjoy::userLevel(), 37);
    EXPECT_EQ(Tapjoy::userCohortVariable(1), "NotificationApproval");
    EXPECT_EQ(Tapjoy::userCohortVariable(2), "");
}

TEST_F(SdkRecorderTest, TheThreeTrackEventFormsAreTellApartByTheirForm)
{
    Tapjoy::trackEvent("offer");
    Tapjoy::trackEvent("guild", "guild_support", 1);
    Tapjoy::trackEvent("trade", "recycle_trade", "", "", 1);
    // All three overloads are recorded under the same method name, so one filter finds them and
    // the signature is what separates them. Here it is a list of parameter names, not JNI notation
    // as for the Java bridges.
    auto calls = CallRecorder::getInstance()->callsTo("tapjoy::Tapjoy", "trackEvent");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].signature, "(name)");
    EXPECT_EQ(calls[1].signature, "(category, name, value)");
    EXPECT_EQ(calls[2].signature, "(category, name, parameter1, parameter2, value)");
}

TEST_F(SdkRecorderTest, TheSdkKeyIsNeverRecorded)
{
    // A key of 60 letters with a marker at positions 10 to 14; five characters replace five, so
    // the length stays 60. Looking for the whole key would miss a shortened copy, while the marker
    // also shows up in a part of the key that covers those positions.
    std::string key(60, 'k');
    key.replace(10, 5, "-ab9-");
    Tapjoy::connect(key);
    EXPECT_TRUE(Tapjoy::isConnected());
    EXPECT_TRUE(Tapjoy::connectedWithKey(key));
    auto calls = CallRecorder::getInstance()->calls();
    // Connecting does leave one record; what must be absent from its text is the key.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text().find(key), std::string::npos);
    EXPECT_EQ(calls[0].text().find("-ab9-"), std::string::npos);
    Tapjoy::reset();
    EXPECT_FALSE(Tapjoy::isConnected());
    EXPECT_FALSE(Tapjoy::connectedWithKey(key));
}

// What ShopTapjoyScene does, recording the events it gets.
class PlacementListener final : public TJPlacementListener {
public:
    void onRequestSuccess(TJPlacement::Handle, const std::string& name) override { add("requestSuccess " + name); }
    void onRequestFailure(TJPlacement::Handle, const std::string& name, int code, const std::string& message) override
    {
        add("requestFailure " + name + " " + std::to_string(code) + " " + message);
    }
    // Showing the content from inside the callback adds a showContent call to the recorder,
    // although the test body makes no such call itself.
    void onContentReady(TJPlacement::Handle placement, const std::string& name) override
    {
        add("contentReady " + name);
        TJPlacement::showContent(placement);
    }
    void onContentShow(TJPlacement::Handle, const std::string& name) override { add("contentShow " + name); }
    void onContentDismiss(TJPlacement::Handle, const std::string& name) override { add("contentDismiss " + name); }
    void onRewardRequest(TJPlacement::Handle, const std::string& name, const std::string& requestId,
        const std::string& token, const std::string& itemId, int quantity) override
    {
        add("reward " + name + " " + requestId + " " + token + " " + itemId + " " + std::to_string(quantity));
    }

    // Grows in step with onMainThread: add() appends one entry to both, so equal indexes belong to
    // the same event.
    std::vector<std::string> events;
    std::vector<bool> onMainThread;
    // Taken when the listener is constructed, so it has to be created on the thread that runs the
    // frames.
    std::thread::id mainThread { std::this_thread::get_id() };

private:
    // There is no lock here. That holds as long as events arrive on the thread that also reads the
    // two lists.
    void add(std::string event)
    {
        events.push_back(std::move(event));
        onMainThread.push_back(std::this_thread::get_id() == mainThread);
    }
};

TEST_F(SdkRecorderTest, PlacementEventsReachTheListenerOnTheMainThread)
{
    PlacementListener listener;
    auto placement = TJPlacement::create("ShopMenu", &listener);
    // Handle 0 means no placement, which is also what latestPlacement gives for a name that was
    // not created.
    ASSERT_NE(placement, 0u);
    TJPlacement::requestContent(placement);
    Tapjoy::trackEvent("offer");
    EXPECT_EQ(Tapjoy::latestPlacement("ShopMenu"), placement);
    EXPECT_EQ(Tapjoy::latestPlacement("Other"), 0u);

    // The SDK answers from its own thread.
    std::thread sdk([placement] {
        Tapjoy::deliverRequestSuccess(placement);
        Tapjoy::deliverContentReady(placement);
    });
    // After the join both deliveries have been made, so an empty list shows that they are waiting
    // for a frame and not that they are still on their way.
    sdk.join();
    EXPECT_TRUE(listener.events.empty()) << "events wait for the main thread";
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() >= 2; }));
    // These three come from the test's own thread and bring the total from two to five.
    Tapjoy::deliverContentShow(placement);
    Tapjoy::deliverRewardRequest(placement, "r1", "t1", "item", 3);
    Tapjoy::deliverContentDismiss(placement);
    ASSERT_TRUE(pumpUntil([&] { return listener.events.size() >= 5; }));
    EXPECT_EQ(listener.events,
        (std::vector<std::string> { "requestSuccess ShopMenu", "contentReady ShopMenu", "contentShow ShopMenu",
            "reward ShopMenu r1 t1 item 3", "contentDismiss ShopMenu" }));
    for (bool main : listener.onMainThread)
        EXPECT_TRUE(main);

    auto infos = Tapjoy::placements();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].name, "ShopMenu");
    EXPECT_TRUE(infos[0].hasListener);
    EXPECT_EQ(infos[0].contentRequests, 1);
    EXPECT_EQ(infos[0].contentShows, 1);

    // Delivered events leave no record of their own, so four calls remain. showContent comes last
    // because the listener made it while frames were being pumped, after trackEvent.
    std::vector<std::string> methods;
    for (const auto& call : CallRecorder::getInstance()->calls())
        methods.push_back(call.target + " " + call.method);
    EXPECT_EQ(methods,
        (std::vector<std::string> { "tapjoy::TJPlacement create", "tapjoy::TJPlacement requestContent",
            "tapjoy::Tapjoy trackEvent", "tapjoy::TJPlacement showContent" }));
}

TEST_F(SdkRecorderTest, AFailedRequestReachesTheListenerWithItsCodeAndMessage)
{
    PlacementListener listener;
    auto placement = TJPlacement::create("ShopMenu", &listener);
    TJPlacement::requestContent(placement);
    Tapjoy::deliverRequestFailure(placement, 204, "No content");
    ASSERT_TRUE(pumpUntil([&] { return !listener.events.empty(); }));
    EXPECT_EQ(listener.events, (std::vector<std::string> { "requestFailure ShopMenu 204 No content" }));
}

TEST_F(SdkRecorderTest, EventsOfAReleasedPlacementReachNoListener)
{
    auto listener = std::make_unique<PlacementListener>();
    auto placement = TJPlacement::create("ShopMenu", listener.get());
    // The event is delivered while the placement exists, but no frame runs until both placement
    // and listener are gone. The listener must therefore be looked up when the event is handled; a
    // pointer kept from delivery time would refer to a destroyed object.
    Tapjoy::deliverContentReady(placement);
    TJPlacement::release(placement);
    listener.reset();
    stepFrames(3);
    EXPECT_TRUE(Tapjoy::placements().empty());
    // A handle that has been released is accepted and leads to nothing.
    Tapjoy::deliverContentDismiss(placement);
    stepFrames(3);
    // Events without a listener are dropped as well.
    auto bare = TJPlacement::create("ShopMenu", nullptr);
    Tapjoy::deliverContentReady(bare);
    stepFrames(3);
    // Index 0 is the new placement, since the released one has left the list. The false among the
    // recorded arguments below likewise stands for the absent listener.
    EXPECT_FALSE(Tapjoy::placements()[0].hasListener);
    EXPECT_EQ(CallRecorder::getInstance()->callsTo("create").back().args, (JavaArgs { text("ShopMenu"), false }));
}

} // namespace

// The desktop host keeps no calls (a long session would hold every one it
// made); its observer must still hear each, and keeping comes back on.
TEST_F(SdkRecorderTest, WithoutKeepingTheObserverStillHearsEveryCall)
{
    CallRecorder* recorder = CallRecorder::getInstance();
    std::vector<std::string> heard;
    // The lambda holds a reference to a local, while the recorder outlives the test, so the
    // observer has to be taken off again before the test ends.
    recorder->setObserver([&heard](const RecordedCall& call) { heard.push_back(call.method); });
    recorder->setKeepsCalls(false);
    recorder->record({ "tapjoy::Tapjoy", "setUserLevel", "(int)", {} });
    recorder->record({ "tapjoy::Tapjoy", "trackEvent", "(category, name, value)", {} });
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_EQ(heard, (std::vector<std::string> { "setUserLevel", "trackEvent" }));
    recorder->setKeepsCalls(true);
    recorder->record({ "tapjoy::Tapjoy", "setUserLevel", "(int)", {} });
    recorder->setObserver(nullptr);
    // Two setUserLevel calls were made but one is counted: turning keeping back on does not bring
    // back what passed while it was off. The observer heard all three calls.
    EXPECT_EQ(recorder->count("setUserLevel"), 1u);
    EXPECT_EQ(heard.size(), 3u);
}
