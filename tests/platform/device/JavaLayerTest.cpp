/*
 * Sends the game's facade calls through JavaLayer to desktop methods and checks what CallRecorder
 * logged, what state DesktopJava kept and what the caller got back. The other direction, natives
 * registered by the game, is driven with callNative and the deliver functions, which go by way of
 * the layer's Java thread. The layer, the desktop, the recorder and the offer wall hold state for
 * the whole process, so the fixture resets them before and after its tests. Results made on the
 * Java thread are read only after a wait for that thread or after pumping frames of the main loop.
 */
#include "device/JavaLayer.h"
#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaFacade.h"
#include "device/JavaNames.h"
#include "device/Tapjoy.h"

#include "engine/Director.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include "DeviceTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

using namespace device;
using devicetest::pumpUntil;
using devicetest::text;
using settings::Setting;
using settings::Settings;

namespace {

// The reset runs on both sides of a test: before it, because another fixture in the same program
// may have left state behind, and after it, so that replaced methods and registered natives do not
// leak into the next test.
class JavaLayerTest : public testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        auto* layer = JavaLayer::getInstance();
        // The wait has to come first. An item still running on the Java thread could otherwise
        // call a native or add a record after the steps below have cleaned up.
        layer->waitForJavaThread();
        layer->restoreDesktopMethods();
        // The natives that tests register under these two ids capture locals of the test body by
        // reference, so they must not stay callable for later tests. A native registered under
        // another id is not covered here, and its test has to unregister it.
        for (const auto& id : { java::kHandleOpenUrl, java::kTapjoyConnect })
            layer->unregisterNative(id);
        DesktopJava::getInstance()->reset();
        Tapjoy::reset();
        // Cleared last, so the test starts with an empty record whatever the steps above have
        // done.
        CallRecorder::getInstance()->clear();
    }
};

// One facade call together with the class, method, signature and arguments that the first record
// must show.
struct RecordCase {
    const char* label;
    std::function<void()> call;
    MethodId expected;
    JavaArgs args;
};

TEST_F(JavaLayerTest, EveryFacadeCallIsRecordedWithItsSignatureAndArguments)
{
    // Captured by reference in some of the cases, as is the directory, so both must be declared
    // outside the table and outlive the loop.
    const JavaBytes bytes { 1, 2, 3 };
    // The makeDirectory case reaches the desktop method and really creates this path, hence a
    // place under the writable directory.
    const std::string directory = Settings::get(Setting::WritableDir) + "recorded/directory";
    // The values are picked to show loss on the way: 4294967295 does not fit a signed 32-bit int,
    // so it arrives whole only if it travels as a long, and the Japanese texts must come back byte
    // for byte.
    const RecordCase cases[] = {
        { "openURL", [] { MainActivity::openURL("https://example.test/a?b=1"); }, java::kOpenURL,
            { text("https://example.test/a?b=1") } },
        { "createUserAgent", [] { MainActivity::createUserAgent(4294967295LL); }, java::kCreateUserAgent,
            { std::int64_t { 4294967295LL } } },
        { "getAppVersion", [] { MainActivity::getAppVersion(); }, java::kGetAppVersion, {} },
        { "getPushRegID", [] { MainActivity::getPushRegID(); }, java::kGetPushRegID, {} },
        { "clipboardCopy", [] { MainActivity::clipboardCopy("12345"); }, java::kClipboardCopy, { text("12345") } },
        { "isTwitterInstalled", [] { MainActivity::isTwitterInstalled(); }, java::kIsTwitterInstalled, {} },
        { "sendTwitterText", [] { MainActivity::sendTwitterText("hi"); }, java::kSendTwitterText, { text("hi") } },
        { "sendTwitterTextWeb", [] { MainActivity::sendTwitterTextWeb("hi web"); }, java::kSendTwitterTextWeb,
            { text("hi web") } },
        { "isLineInstalled", [] { MainActivity::isLineInstalled(); }, java::kIsLineInstalled, {} },
        { "sendLineText", [] { MainActivity::sendLineText("line"); }, java::kSendLineText, { text("line") } },
        { "makeAlertDialog", [] { MainActivity::makeAlertDialog("確認", "本文"); }, java::kMakeAlertDialog,
            { text("確認"), text("本文") } },
        { "setStatusNotification", [] { MainActivity::setStatusNotification(3600, "ペルモの探検が完了しました", 2); },
            java::kSetStatusNotification,
            { std::int32_t { 3600 }, text("ペルモの探検が完了しました"), std::int32_t { 2 } } },
        { "cancelStatusNotification", [] { MainActivity::cancelStatusNotification(2); },
            java::kCancelStatusNotification, { std::int32_t { 2 } } },
        { "makeDirectory", [&] { MainActivity::makeDirectory(directory); }, java::kMakeDirectory, { directory } },
        { "setTapjoyUserId", [] { MainActivity::setTapjoyUserId("123"); }, java::kSetTapjoyUserId, { text("123") } },
        { "encryptString", [] { MainActivity::encryptString("secret"); }, java::kEncryptString, { text("secret") } },
        { "reportLTV1", [] { MainActivity::reportLTV1(); }, java::kReportLTV1, {} },
        { "getNativeAndDalvikFreeMemory", [] { MainActivity::getNativeAndDalvikFreeMemory(); },
            java::kGetNativeAndDalvikFreeMemory, {} },
        { "loadPublicKey", [] { MainActivity::loadPublicKey("/no/such/public_key.der"); }, java::kLoadPublicKey,
            { text("/no/such/public_key.der") } },
        { "encrypt", [&] { MainActivity::encrypt(bytes); }, java::kEncrypt, { bytes } },
        { "getPublicKeyBlockSize", [] { MainActivity::getPublicKeyBlockSize(); }, java::kGetPublicKeyBlockSize, {} },
        { "verify", [&] { MainActivity::verify(bytes, JavaBytes { 9 }); }, java::kVerify, { bytes, JavaBytes { 9 } } },
        { "sendTutorialCompleted", [] { MainActivity::sendTutorialCompleted(); }, java::kSendTutorialCompleted, {} },
        { "sendLoginCompleted", [] { MainActivity::sendLoginCompleted(); }, java::kSendLoginCompleted, {} },
        { "sendInviteCompleted", [] { MainActivity::sendInviteCompleted(); }, java::kSendInviteCompleted, {} },
        { "sendPaymentCompleted", [] { MainActivity::sendPaymentCompleted("stone_120", 120.0f); },
            java::kSendPaymentCompleted, { text("stone_120"), 120.0f } },
        { "sendBuyRequest", [] { MainActivity::sendBuyRequest(3); }, java::kSendBuyRequest, { std::int32_t { 3 } } },
        { "getPaymentResult", [] { MainActivity::getPaymentResult(); }, java::kGetPaymentResult, {} },
        { "getPaymentState", [] { MainActivity::getPaymentState(); }, java::kGetPaymentState, {} },
        { "getPaymentCancel", [] { MainActivity::getPaymentCancel(); }, java::kGetPaymentCancel, {} },
        { "setClickDelay", [] { GLSurfaceView::setClickDelay(250); }, java::kSetClickDelay, { std::int32_t { 250 } } },
        { "AppsFlyer trackEvent", [] { AppsFlyerBridge::trackEvent("got_login_bonus"); }, java::kAppsFlyerTrackEvent,
            { text("got_login_bonus") } },
        { "AppsFlyer trackPurchase", [] { AppsFlyerBridge::trackPurchase(480.0, "JPY"); },
            java::kAppsFlyerTrackPurchase, { 480.0, text("JPY") } },
        { "Facebook logEvent", [] { FacebookBridge::logEvent("tutorial_created_avatar"); }, java::kFacebookLogEvent,
            { text("tutorial_created_avatar") } },
        { "Facebook logPurchase", [] { FacebookBridge::logPurchase(480.0, "JPY"); }, java::kFacebookLogPurchase,
            { 480.0, text("JPY") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty record, so that calls[0] below belongs to this call and
        // not to the one before.
        CallRecorder::getInstance()->clear();
        c.call();
        auto calls = CallRecorder::getInstance()->calls();
        // At least one, not exactly one: setTapjoyUserId leaves a second record from the offer
        // wall behind its own. The facade call is the first in either case. The check is fatal
        // because the lines below index the list.
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, c.expected.className);
        EXPECT_EQ(calls[0].method, c.expected.name);
        EXPECT_EQ(calls[0].signature, c.expected.signature);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(JavaLayerTest, CallsAreRecordedInCallOrderWithReadableText)
{
    MainActivity::openURL("https://a.test/");
    // The argument holds two quotation marks, and text() must print each with a backslash before
    // it, so that the end of the argument stays recognisable in the readable form.
    MainActivity::clipboardCopy("say \"hi\"");
    AppsFlyerBridge::trackEvent("started_guild");
    auto calls = CallRecorder::getInstance()->calls();
    ASSERT_EQ(calls.size(), 3u);
    // The readable form is class, dot, method and the quoted arguments in parentheses, without the
    // signature.
    EXPECT_EQ(calls[0].text(), "velmora/app/MainActivity.openURL(\"https://a.test/\")");
    EXPECT_EQ(calls[1].text(), "velmora/app/MainActivity.clipboardCopy(\"say \\\"hi\\\"\")");
    EXPECT_EQ(calls[2].method, "trackEvent");
    EXPECT_EQ(CallRecorder::getInstance()->count("openURL"), 1u);
    // callsTo takes the class and the method here, while count above goes by the method name
    // alone.
    EXPECT_EQ(CallRecorder::getInstance()->callsTo(java::kAppsFlyerBridge, "trackEvent").size(), 1u);
}

// A facade call with the id of the method to take away first. answersDefault makes the call and
// tells whether the fallback came back. Calls without a result just return true, so for them the
// case shows only that the call returns and leaves no record.
struct MissingCase {
    const char* label;
    MethodId id;
    std::function<bool()> answersDefault;
};

TEST_F(JavaLayerTest, AMissingMethodAnswersTheDefaultsTheGameExpects)
{
    const JavaBytes data { 1, 2 };
    // The fallbacks are empty text or bytes, false, and -1 for the numbers. The -1 matters for the
    // payment queries: the desktop's own methods answer 0, so the two situations can be told
    // apart.
    const MissingCase cases[] = {
        { "openURL", java::kOpenURL,
            [] {
                MainActivity::openURL("x");
                return true;
            } },
        { "createUserAgent", java::kCreateUserAgent, [] { return MainActivity::createUserAgent(1).empty(); } },
        { "getAppVersion", java::kGetAppVersion, [] { return MainActivity::getAppVersion().empty(); } },
        { "getPushRegID", java::kGetPushRegID, [] { return MainActivity::getPushRegID().empty(); } },
        { "isTwitterInstalled", java::kIsTwitterInstalled, [] { return !MainActivity::isTwitterInstalled(); } },
        { "isLineInstalled", java::kIsLineInstalled, [] { return !MainActivity::isLineInstalled(); } },
        { "encryptString", java::kEncryptString, [] { return MainActivity::encryptString("x").empty(); } },
        { "getNativeAndDalvikFreeMemory", java::kGetNativeAndDalvikFreeMemory,
            [] { return MainActivity::getNativeAndDalvikFreeMemory().empty(); } },
        { "loadPublicKey", java::kLoadPublicKey, [] { return !MainActivity::loadPublicKey("/tmp/k.der"); } },
        { "encrypt", java::kEncrypt, [&] { return MainActivity::encrypt(data).empty(); } },
        { "getPublicKeyBlockSize", java::kGetPublicKeyBlockSize,
            [] { return MainActivity::getPublicKeyBlockSize() == -1; } },
        { "verify", java::kVerify, [&] { return !MainActivity::verify(data, data); } },
        { "getPaymentResult", java::kGetPaymentResult, [] { return MainActivity::getPaymentResult() == -1; } },
        { "getPaymentState", java::kGetPaymentState, [] { return MainActivity::getPaymentState() == -1; } },
        { "getPaymentCancel", java::kGetPaymentCancel, [] { return MainActivity::getPaymentCancel() == -1; } },
        { "setClickDelay", java::kSetClickDelay,
            [] {
                GLSurfaceView::setClickDelay(5);
                return true;
            } },
        { "AppsFlyer trackPurchase", java::kAppsFlyerTrackPurchase,
            [] {
                AppsFlyerBridge::trackPurchase(1.0, "JPY");
                return true;
            } },
    };
    auto* layer = JavaLayer::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Brings back the method that the previous case removed, so exactly one is missing in each
        // round.
        layer->restoreDesktopMethods();
        // Checked before the removal, since an id that was never registered would make the later
        // EXPECT_FALSE pass without proving anything.
        ASSERT_TRUE(layer->hasStaticMethod(c.id));
        ASSERT_TRUE(layer->removeStaticMethod(c.id));
        EXPECT_FALSE(layer->hasStaticMethod(c.id));
        CallRecorder::getInstance()->clear();
        EXPECT_TRUE(c.answersDefault());
        // A call that finds no method is not recorded: the recorder shows what reached a method,
        // not what was attempted.
        EXPECT_TRUE(CallRecorder::getInstance()->calls().empty());
    }
}

TEST_F(JavaLayerTest, AMissingClassTakesAllItsMethodsAlong)
{
    auto* layer = JavaLayer::getInstance();
    // Takes the class away as a whole. Each facade call on it then falls back just as if its own
    // method had been removed, which the three calls of different result types below show.
    layer->removeClass(java::kMainActivity);
    EXPECT_FALSE(layer->hasClass(java::kMainActivity));
    EXPECT_FALSE(layer->hasStaticMethod(java::kGetAppVersion));
    EXPECT_EQ(MainActivity::getAppVersion(), "");
    EXPECT_FALSE(MainActivity::isLineInstalled());
    EXPECT_EQ(MainActivity::getPaymentState(), -1);
    EXPECT_TRUE(CallRecorder::getInstance()->calls().empty());
    // Other classes are untouched.
    GLSurfaceView::setClickDelay(7);
    EXPECT_EQ(DesktopJava::getInstance()->clickDelay(), 7);

    // Restoring has to bring back the class itself as well as its methods, or this call would
    // still give the empty fallback.
    layer->restoreDesktopMethods();
    EXPECT_EQ(MainActivity::getAppVersion(), Settings::get(Setting::AppVersion));
}

TEST_F(JavaLayerTest, ATestMayReplaceAMethod)
{
    auto* layer = JavaLayer::getInstance();
    // After the reset the desktop answers false here, so the true below can only come from the
    // replacement.
    ASSERT_TRUE(
        layer->registerStaticMethod(java::kIsTwitterInstalled, [](const JavaArgs&) { return JavaValue(true); }));
    EXPECT_TRUE(MainActivity::isTwitterInstalled());
    // The signature "(I" has neither a closing parenthesis nor a result type. It is refused at
    // registration, before any call could be checked against it.
    EXPECT_FALSE(
        layer->registerStaticMethod({ java::kMainActivity, "bad", "(I" }, [](const JavaArgs&) { return JavaValue(); }));
}

TEST_F(JavaLayerTest, ArgumentsOrResultsThatDoNotFitTheSignatureNeverPass)
{
    auto* layer = JavaLayer::getInstance();
    // Three ways not to fit: an int for a String, no argument at all, and an int where the
    // signature wants a long. The last shows that numbers are not widened on the way, so a caller
    // must pass the exact type.
    EXPECT_FALSE(layer->callStaticMethod(java::kOpenURL, { std::int32_t { 1 } }).has_value());
    EXPECT_FALSE(layer->callStaticMethod(java::kOpenURL, {}).has_value());
    EXPECT_FALSE(layer->callStaticMethod(java::kCreateUserAgent, { std::int32_t { 1 } }).has_value());
    // Arguments are checked before anything is recorded, so the refused calls leave no trace.
    EXPECT_TRUE(CallRecorder::getInstance()->calls().empty());
    // A null String is a fitting argument, as in Java.
    EXPECT_TRUE(layer->callStaticMethod(java::kOpenURL, { std::monostate {} }).has_value());

    // The signature promises a String and the method returns an int. The registration goes
    // through, because a result can be checked only once there is one. The call then has no value,
    // and the facade turns that into its usual empty text.
    layer->registerStaticMethod(java::kGetPushRegID, [](const JavaArgs&) { return JavaValue(std::int32_t { 5 }); });
    EXPECT_FALSE(layer->callStaticMethod(java::kGetPushRegID).has_value());
    EXPECT_EQ(MainActivity::getPushRegID(), "");
}

// Uses no fixture, because parsing and matching work on the signature object alone and touch none
// of the shared state.
TEST(JavaSignature, ParsesTheShapesTheGameUses)
{
    struct Case {
        const char* signature;
        bool valid;
    };
    // The refused shapes each break one rule: no parentheses, no result type, void as an argument,
    // an empty class name, a class name without its semicolon, something after the result type, an
    // unknown letter, and an array without an element type.
    const Case cases[] = {
        { "()V", true },
        { "(J)Ljava/lang/String;", true },
        { "(ILjava/lang/String;I)V", true },
        { "([B[B)Z", true },
        { "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", true },
        { "(DLjava/lang/String;)V", true },
        { "([[I[Ljava/lang/Object;)[B", true },
        { "(Landroid/content/Context;)V", true },
        { "", false },
        { "V", false },
        { "(", false },
        { "()", false },
        { "(V)V", false },
        { "(L;)V", false },
        { "(Ljava/lang/String)V", false },
        { "()VV", false },
        { "(Q)V", false },
        { "([)V", false },
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so nothing from an earlier signature can carry over into
        // the next parse.
        JavaSignature parsed;
        EXPECT_EQ(JavaSignature::parse(c.signature, parsed), c.valid) << c.signature;
    }
    JavaSignature s;
    // Takes an int, a String, a byte array and a long, and gives back a byte array. The lists
    // below vary one aspect at a time against this order.
    ASSERT_TRUE(JavaSignature::parse("(ILjava/lang/String;[BJ)[B", s));
    EXPECT_TRUE(s.acceptsArguments({ std::int32_t { 1 }, text("a"), JavaBytes {}, std::int64_t { 2 } }));
    // Null, spelled as std::monostate, fits the String and the byte array. The two numbers around
    // them keep real values.
    EXPECT_TRUE(s.acceptsArguments({ std::int32_t { 1 }, std::monostate {}, std::monostate {}, std::int64_t { 2 } }));
    // Only the last value differs from the accepted list: 2 as an int instead of a long.
    EXPECT_FALSE(s.acceptsArguments({ std::int32_t { 1 }, text("a"), JavaBytes {}, std::int32_t { 2 } }));
    EXPECT_FALSE(s.acceptsArguments({ std::int32_t { 1 } }));
    EXPECT_TRUE(s.acceptsResult(JavaBytes { 1 }));
    // Null fits an array result too, whereas text does not, although both text and bytes are plain
    // sequences of characters in C++.
    EXPECT_TRUE(s.acceptsResult(std::monostate {}));
    EXPECT_FALSE(s.acceptsResult(text("x")));
}

TEST_F(JavaLayerTest, TheDesktopKeepsTheClipboardAndBuildsTheUserAgent)
{
    auto* desktop = DesktopJava::getInstance();
    MainActivity::clipboardCopy("https://velmora.example/quest?qk=1&rn=2&lk=3");
    EXPECT_EQ(desktop->clipboard(), "https://velmora.example/quest?qk=1&rn=2&lk=3");

    EXPECT_EQ(MainActivity::getAppVersion(), Settings::get(Setting::AppVersion));
    // Sets a fixed description, so that the whole user agent can be compared instead of depending
    // on the machine that runs the test.
    desktop->setDeviceDescription("Linux 6.1; x86_64");
    // The text is put together from the app version, the device description and the id. With
    // version 1.2.3 it would read "Velmora/1.2.3 (Linux 6.1; x86_64; 123)".
    EXPECT_EQ(MainActivity::createUserAgent(123),
        "Velmora/" + Settings::get(Setting::AppVersion) + " (Linux 6.1; x86_64; 123)");
    // The same id and device give the same text: the server binds the account to it.
    EXPECT_EQ(MainActivity::createUserAgent(123), MainActivity::createUserAgent(123));
    EXPECT_NE(MainActivity::createUserAgent(124), MainActivity::createUserAgent(123));

    // The fixture does not reset Settings, so the version is kept here and written back at the end
    // for the tests that follow.
    std::string before = Settings::get(Setting::AppVersion);
    ASSERT_TRUE(Settings::set(Setting::AppVersion, "9.8.7"));
    EXPECT_EQ(MainActivity::getAppVersion(), "9.8.7");
    // The version is read at the time of each call and not remembered from the first one. The
    // space after 9.8.7 in the search text makes sure that the version ends there.
    EXPECT_NE(MainActivity::createUserAgent(1).find("Velmora/9.8.7 "), std::string::npos);
    Settings::set(Setting::AppVersion, before);
}

TEST_F(JavaLayerTest, TheDesktopAnswersInstalledAppsPushIdMemoryAndOldPurchaseQueries)
{
    auto* desktop = DesktopJava::getInstance();
    EXPECT_FALSE(MainActivity::isTwitterInstalled());
    EXPECT_FALSE(MainActivity::isLineInstalled());
    desktop->setTwitterInstalled(true);
    desktop->setLineInstalled(true);
    EXPECT_TRUE(MainActivity::isTwitterInstalled());
    EXPECT_TRUE(MainActivity::isLineInstalled());

    // The host's setting is the token source; a test's own id stands in for
    // it until the reset.
    EXPECT_EQ(MainActivity::getPushRegID(), "");
    ASSERT_TRUE(settings::Settings::set(settings::Setting::PushRegId, "host-token"));
    EXPECT_EQ(MainActivity::getPushRegID(), "host-token");
    desktop->setPushRegId("push-id-1");
    EXPECT_EQ(MainActivity::getPushRegID(), "push-id-1");
    // Drops the test's own id but leaves the setting alone, so the host's token shows through
    // again.
    desktop->reset();
    EXPECT_EQ(MainActivity::getPushRegID(), "host-token");
    // Since reset() does not touch the setting, the test has to clear it itself, or the token
    // would reach later tests.
    ASSERT_TRUE(settings::Settings::set(settings::Setting::PushRegId, ""));
    EXPECT_EQ(MainActivity::getPushRegID(), "");

    auto memory = MainActivity::getNativeAndDalvikFreeMemory();
    // The amount of free memory differs from run to run, so only the fixed parts of the text are
    // compared. The whole text is printed on failure.
    EXPECT_NE(memory.find("native free "), std::string::npos) << memory;
    EXPECT_NE(memory.find(" kB"), std::string::npos) << memory;

    // 0 is the answer of the desktop's existing methods. A caller sees -1 only when the method is
    // missing.
    EXPECT_EQ(MainActivity::getPaymentResult(), 0);
    EXPECT_EQ(MainActivity::getPaymentState(), 0);
    EXPECT_EQ(MainActivity::getPaymentCancel(), 0);

    GLSurfaceView::setClickDelay(300);
    EXPECT_EQ(desktop->clickDelay(), 300);
    // Without a loaded key there is nothing to encrypt with.
    EXPECT_EQ(MainActivity::encryptString("abc"), "");
}

TEST_F(JavaLayerTest, MakeDirectoryCreatesTheWholePath)
{
    support::TempDir dir("device-mkdir");
    // None of the three levels exists yet, so creating only the last one would fail.
    auto path = dir.path() + "sysFiles/img/guardian";
    MainActivity::makeDirectory(path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Again is harmless, and the empty text does nothing.
    MainActivity::makeDirectory(path);
    MainActivity::makeDirectory("");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(JavaLayerTest, AlertDialogsStayOpenUntilAnswered)
{
    auto* desktop = DesktopJava::getInstance();
    std::vector<std::string> shown;
    // The callback runs inside makeAlertDialog, so the titles can be compared right after the two
    // calls without any waiting.
    desktop->setAlertShownCallback([&](const DesktopJava::AlertDialog& alert) { shown.push_back(alert.title); });
    MainActivity::makeAlertDialog("一", "first");
    MainActivity::makeAlertDialog("二", "second");
    EXPECT_EQ(shown, (std::vector<std::string> { "一", "二" }));
    ASSERT_EQ(desktop->openAlerts().size(), 2u);
    EXPECT_EQ(desktop->openAlerts()[0].message, "first");
    // Answers the oldest open dialog: "first" goes and "二" moves to the front. The return value
    // tells whether there was a dialog to answer, so the third call gives false.
    EXPECT_TRUE(desktop->answerAlert());
    ASSERT_EQ(desktop->openAlerts().size(), 1u);
    EXPECT_EQ(desktop->openAlerts()[0].title, "二");
    EXPECT_TRUE(desktop->answerAlert());
    EXPECT_FALSE(desktop->answerAlert());

    // A script may answer from the callback itself.
    desktop->setAlertShownCallback([&](const DesktopJava::AlertDialog&) { desktop->answerAlert(); });
    MainActivity::makeAlertDialog("三", "third");
    EXPECT_TRUE(desktop->openAlerts().empty());
}

TEST_F(JavaLayerTest, NotificationsAreKeptByIdAndCancelled)
{
    auto* desktop = DesktopJava::getInstance();
    MainActivity::setStatusNotification(60, "a", 1);
    MainActivity::setStatusNotification(120, "b", 2);
    // Uses id 1 a second time. The new notification takes the place of the old one, so two remain:
    // id 1 with 30 seconds and "c", and id 2.
    MainActivity::setStatusNotification(30, "c", 1);
    auto pending = desktop->notifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[0].delaySeconds, 30);
    EXPECT_EQ(pending[0].message, "c");
    EXPECT_EQ(pending[1].id, 2);
    MainActivity::cancelStatusNotification(1);
    // No notification has this id. Cancelling it must leave the others as they are.
    MainActivity::cancelStatusNotification(99);
    pending = desktop->notifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 2);
}

TEST_F(JavaLayerTest, SetTapjoyUserIdHandsTheTextToTheOfferWall)
{
    MainActivity::setTapjoyUserId("123");
    EXPECT_EQ(Tapjoy::userID(), "123");
    auto calls = CallRecorder::getInstance()->calls();
    // One call leaves two records in this order: the game's call into Java, then the call that the
    // desktop method makes to the offer wall under its own target name.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "setTapjoyUserId");
    EXPECT_EQ(calls[1].target, "tapjoy::Tapjoy");
    EXPECT_EQ(calls[1].method, "setUserID");
    EXPECT_EQ(calls[1].args, (JavaArgs { text("123") }));
}

TEST_F(JavaLayerTest, AnOpenedUrlArrivesOnTheJavaThreadAndTheGameMovesItToTheMainThread)
{
    auto* layer = JavaLayer::getInstance();
    engine::Director::getInstance(); // made on the main thread first, as at launch
    // Atomic because the Java thread writes it and the main thread reads it. The two plain
    // variables below need no such care: the queued function writes them on the main thread, which
    // also reads them.
    std::atomic<bool> onJavaThread { false };
    std::string received;
    bool receivedOnMain = false;
    auto mainThread = std::this_thread::get_id();
    // What the game's native does: convert, then queue the effect.
    layer->registerNative(java::kHandleOpenUrl, [&](const JavaArgs& args) {
        onJavaThread = layer->isJavaThread() && std::this_thread::get_id() != mainThread;
        // The text is copied into the queued function, which runs in a later frame, when the
        // argument list that args refers to may be gone.
        engine::Director::getInstance()->performOnMainThread([&, url = stringArgument(args, 0)] {
            received = url;
            receivedOnMain = std::this_thread::get_id() == mainThread;
        });
        return JavaValue();
    });
    layer->deliverOpenUrl("drastune-velmora-app://quest?qk=1&rn=2&lk=3");
    // Pumping is needed because the queued function runs only when the main loop steps a frame.
    // Both plain variables are set within one such function, so once the text is there,
    // receivedOnMain is final too.
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_TRUE(onJavaThread);
    EXPECT_TRUE(receivedOnMain);
    EXPECT_EQ(received, "drastune-velmora-app://quest?qk=1&rn=2&lk=3");
    // Natives are the game's: the recorder holds only the game's calls out.
    EXPECT_TRUE(CallRecorder::getInstance()->calls().empty());
}

TEST_F(JavaLayerTest, NativesThatTheGameDidNotRegisterAnswerNothing)
{
    auto* layer = JavaLayer::getInstance();
    EXPECT_FALSE(layer->hasNative(java::kGetDebugFlag));
    EXPECT_FALSE(layer->callNative(java::kGetDebugFlag).has_value());
    // No native is registered for this URL. The wait keeps the delivery inside this test, so that
    // it shows the Java thread getting past the absent native.
    layer->deliverOpenUrl("drastune-velmora-app://title");
    layer->waitForJavaThread();

    layer->registerNative(java::kGetDebugFlag, [](const JavaArgs&) { return JavaValue(false); });
    auto flag = layer->callNative(java::kGetDebugFlag);
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag, JavaValue(false));
    // Calls into the game are checked against the signature as well: this native takes no
    // argument, so one int too many gives no value and not the false of the line before.
    EXPECT_FALSE(layer->callNative(java::kGetDebugFlag, { std::int32_t { 1 } }).has_value());
    // The fixture's reset does not remove this native, so the test does it.
    layer->unregisterNative(java::kGetDebugFlag);
    EXPECT_FALSE(layer->hasNative(java::kGetDebugFlag));
}

TEST_F(JavaLayerTest, TapjoyConnectRunsOnTheJavaThreadWithTheKeySettingAndNeverRecordsTheKey)
{
    auto* layer = JavaLayer::getInstance();
    std::string key = Settings::get(Setting::OfferwallKey);
    // The length is checked because the placeholder expected at the end of the test spells it out.
    ASSERT_EQ(key.size(), 60u);
    std::atomic<bool> onJavaThread { false };
    // What the game's native does.
    layer->registerNative(java::kTapjoyConnect, [&](const JavaArgs&) {
        onJavaThread = layer->isJavaThread();
        Tapjoy::setDebugEnabled(false);
        Tapjoy::connect(Settings::get(Setting::OfferwallKey));
        return JavaValue();
    });
    layer->deliverTapjoyConnect();
    // The delivery only queues the work. Without the wait the checks below could run before the
    // native has connected.
    layer->waitForJavaThread();
    EXPECT_TRUE(onJavaThread);
    EXPECT_TRUE(Tapjoy::isConnected());
    EXPECT_TRUE(Tapjoy::connectedWithKey(key));
    EXPECT_FALSE(Tapjoy::connectedWithKey("another"));
    EXPECT_FALSE(Tapjoy::isDebugEnabled());
    // Looks through the readable text of each record, so the key would be found in whichever call
    // or argument it had slipped into.
    for (const auto& call : CallRecorder::getInstance()->calls()) {
        EXPECT_EQ(call.text().find(key), std::string::npos) << call.text();
    }
    auto connects = CallRecorder::getInstance()->callsTo("connect");
    ASSERT_EQ(connects.size(), 1u);
    // The record still says that a key was passed and how long it was, which is enough to see that
    // the setting arrived.
    EXPECT_EQ(connects[0].args, (JavaArgs { text("<secret, 60 characters>") }));
}

TEST_F(JavaLayerTest, JavaThreadWorkRunsInPostingOrder)
{
    auto* layer = JavaLayer::getInstance();
    // Needs no lock: only the Java thread appends to it, and the main thread reads it after the
    // wait has returned.
    std::vector<int> order;
    for (int i = 0; i < 20; ++i)
        layer->runOnJavaThread([&order, i] { order.push_back(i); });
    layer->waitForJavaThread();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(layer->isJavaThread());
}

// The host's fast mode keeps the game's clock on the wall clock while the
// Java side works: an item waiting or running counts until it has ended.
TEST_F(JavaLayerTest, WorkCountsFromItsPostingUntilItHasRun)
{
    auto* layer = JavaLayer::getInstance();
    // The item that a wait posts ends just after it lets the wait return.
    const auto idle = [layer] {
        layer->waitForJavaThread();
        while (layer->hasJavaThreadWork())
            std::this_thread::yield();
    };
    idle();
    std::promise<void> release;
    // The item gets its own copy of the shared future and blocks on it until the test lets it go.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started { false };
    layer->runOnJavaThread([&started, released] {
        started = true;
        released.wait();
    });
    layer->runOnJavaThread([] {});
    // Holds whether or not the thread has picked up the first item yet, since a waiting item
    // counts as much as a running one.
    EXPECT_TRUE(layer->hasJavaThreadWork());
    while (!started)
        std::this_thread::yield();
    EXPECT_TRUE(layer->hasJavaThreadWork()) << "the first item runs, the second waits";
    // Has to come before idle(), which would otherwise wait for an item that is itself waiting for
    // this release.
    release.set_value();
    idle();
}

TEST_F(JavaLayerTest, DeletingTheLayerRunsWhatWasPostedFirst)
{
    std::atomic<int> ran { 0 };
    // Five items of at least two milliseconds each, posted much faster than they run, so several
    // are still queued when the layer is deleted.
    for (int i = 0; i < 5; ++i) {
        JavaLayer::getInstance()->runOnJavaThread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++ran;
        });
    }
    // Returns only after the queue has run dry. That is also what lets the items refer to the
    // local counter.
    JavaLayer::delInstance();
    EXPECT_EQ(ran, 5);
    // A new layer starts with the desktop's methods.
    EXPECT_TRUE(JavaLayer::getInstance()->hasStaticMethod(java::kOpenURL));
}

TEST_F(JavaLayerTest, TheLayerMayBeDeletedFromItsOwnJavaThread)
{
    std::atomic<bool> deleted { false };
    std::atomic<int> after { 0 };
    JavaLayer::getInstance()->runOnJavaThread([&] {
        // Posted from within the running item, so it stands in the queue behind the deletion on
        // the next line.
        JavaLayer::getInstance()->runOnJavaThread([&] { ++after; });
        // A thread cannot wait for its own end, so the deletion cannot finish the queue first, as
        // it does when called from another thread.
        JavaLayer::delInstance();
        deleted = true;
    });
    // Waits on the flag and not with waitForJavaThread, since getInstance() could already hand out
    // a new layer with a thread of its own.
    ASSERT_TRUE(pumpUntil([&] { return deleted.load(); }));
    // Gives an item that was wrongly kept the time to run and show up in the counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(after, 0) << "work queued behind the deletion is dropped";
    EXPECT_TRUE(JavaLayer::getInstance()->hasStaticMethod(java::kOpenURL));
}

TEST_F(JavaLayerTest, CallsFromManyThreadsAreAllRecorded)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i)
                MainActivity::clipboardCopy("x");
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Four threads with 50 calls each make 200. A record lost between two threads adding at once
    // would give less.
    EXPECT_EQ(CallRecorder::getInstance()->count("clipboardCopy"), 200u);
}

} // namespace
