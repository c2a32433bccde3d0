#include "core/ObjCMyStd.h"
#include "core/QivJni.h"

#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/Tapjoy.h"
#include "engine/FileUtils.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using device::CallRecorder;
using device::DesktopJava;
using device::JavaLayer;
namespace java = device::java;

namespace {

class ObjCMyStdTest : public testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // The wait comes first, so that work still under way on the Java thread cannot write into
    // state that has just been reset. The recorder is cleared last, which also drops anything the
    // steps before it may have recorded.
    static void resetAll()
    {
        JavaLayer::getInstance()->waitForJavaThread();
        // Brings back the classes and methods a test has removed; otherwise later tests would find
        // them missing.
        JavaLayer::getInstance()->restoreDesktopMethods();
        DesktopJava::getInstance()->reset();
        device::Tapjoy::reset();
        CallRecorder::getInstance()->clear();
    }

    // Returns the calls in the order they were made. Tests compare the whole list, so a call too
    // many fails just as a missing one does.
    static std::vector<std::string> recorded()
    {
        std::vector<std::string> out;
        for (const auto& call : CallRecorder::getInstance()->calls()) {
            // The desktop hands the offer-wall id on to the SDK stand-in, which records it too.
            if (call.target.starts_with("tapjoy::")) {
                continue;
            }
            out.push_back(call.text());
        }
        return out;
    }
};

const std::string kActivity(java::kMainActivity);

// Each row pairs one call with the exact text it must leave in the recorder, which pins the target
// class, the method, the argument order and the argument types; the L after a number marks a
// 64-bit one.
TEST_F(ObjCMyStdTest, EachCallReachesTheJavaLayerWithItsArguments)
{
    // makeDirectory() is given a relative path, but the Java side must receive it with the
    // writable directory in front, so the expected text needs that path.
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    // The large ids catch a signed conversion: as signed 32-bit numbers 4294967295 would arrive as
    // -1 and 3000000000 as -1294967296. Note that getAppViewVersion() expects the same Java method
    // as getAppVersion(), and that the notification delay of -5 goes through unchanged.
    const Case cases[] = {
        { "openURL", [] { ObjCMyStd::openURL("https://example.com/?a=1"); },
            kActivity + ".openURL(\"https://example.com/?a=1\")" },
        { "createUserAgent", [] { ObjCMyStd::createUserAgent(7); }, kActivity + ".createUserAgent(7L)" },
        // The own id is unsigned 32-bit and travels as a 64-bit number.
        { "createUserAgent unsigned", [] { ObjCMyStd::createUserAgent(4294967295u); },
            kActivity + ".createUserAgent(4294967295L)" },
        { "getAppVersion", [] { ObjCMyStd::getAppVersion(); }, kActivity + ".getAppVersion()" },
        { "getAppViewVersion", [] { ObjCMyStd::getAppViewVersion(); }, kActivity + ".getAppVersion()" },
        { "getPushRegID", [] { ObjCMyStd::getPushRegID(); }, kActivity + ".getPushRegID()" },
        { "clipboardCopy", [] { ObjCMyStd::clipboardCopy("コピー"); }, kActivity + ".clipboardCopy(\"コピー\")" },
        { "isTwitterInstalled", [] { ObjCMyStd::isTwitterInstalled(); }, kActivity + ".isTwitterInstalled()" },
        { "sendTwitterText", [] { ObjCMyStd::sendTwitterText("tw"); }, kActivity + ".sendTwitterText(\"tw\")" },
        { "sendTwitterTextWeb", [] { ObjCMyStd::sendTwitterTextWeb("web"); },
            kActivity + ".sendTwitterTextWeb(\"web\")" },
        { "isLineInstalled", [] { ObjCMyStd::isLineInstalled(); }, kActivity + ".isLineInstalled()" },
        { "sendLineText", [] { ObjCMyStd::sendLineText("line"); }, kActivity + ".sendLineText(\"line\")" },
        { "makeAlertDioalg", [] { ObjCMyStd::makeAlertDioalg("title", "message"); },
            kActivity + ".makeAlertDialog(\"title\", \"message\")" },
        // The third text is not passed on Android.
        { "setLocalNotification", [] { ObjCMyStd::setLocalNotification(-5, "msg", "unused", 12); },
            kActivity + ".setStatusNotification(-5, \"msg\", 12)" },
        { "cancelLocalNotification", [] { ObjCMyStd::cancelLocalNotification(12); },
            kActivity + ".cancelStatusNotification(12)" },
        { "makeDirectory", [] { ObjCMyStd::makeDirectory("a/b/"); },
            kActivity + ".makeDirectory(\"" + writable + "a/b/\")" },
        { "setTapjoyUserId", [] { ObjCMyStd::setTapjoyUserId(123); }, kActivity + ".setTapjoyUserId(\"123\")" },
        { "setTapjoyUserId unsigned", [] { ObjCMyStd::setTapjoyUserId(3000000000u); },
            kActivity + ".setTapjoyUserId(\"3000000000\")" },
        { "encryptString", [] { ObjCMyStd::encryptString("secret"); }, kActivity + ".encryptString(\"secret\")" },
        { "reportLTV1", [] { ObjCMyStd::reportLTV1(); }, kActivity + ".reportLTV1()" },
        { "setTouchDelay", [] { ObjCMyStd::setTouchDelay(250); },
            std::string(java::kGLSurfaceView) + ".setClickDelay(250)" },
    };
    for (const Case& c : cases) {
        // Cleared for each row, since the comparison expects exactly one call and would otherwise
        // also see those of the rows before.
        CallRecorder::getInstance()->clear();
        c.call();
        EXPECT_EQ(recorded(), std::vector<std::string> { c.expected }) << c.what;
    }
}

TEST_F(ObjCMyStdTest, AnswersComeFromTheJavaLayer)
{
    auto* desktop = DesktopJava::getInstance();
    desktop->setDeviceDescription("Test device");
    desktop->setPushRegId("push-id");
    desktop->setTwitterInstalled(true);
    desktop->setLineInstalled(true);
    // Read from the settings instead of written out, so a new version number does not break the
    // test.
    const std::string version = settings::Settings::get(settings::Setting::AppVersion);

    // The user agent joins the version, the device description and the id passed in, here 42.
    EXPECT_EQ(ObjCMyStd::createUserAgent(42), "Velmora/" + version + " (Test device; 42)");
    EXPECT_EQ(ObjCMyStd::getAppVersion(), version);
    EXPECT_EQ(ObjCMyStd::getAppViewVersion(), ObjCMyStd::getAppVersion());
    EXPECT_EQ(ObjCMyStd::getPushRegID(), "push-id");
    EXPECT_TRUE(ObjCMyStd::isTwitterInstalled());
    EXPECT_TRUE(ObjCMyStd::isLineInstalled());
    ObjCMyStd::clipboardCopy("copied");
    EXPECT_EQ(desktop->clipboard(), "copied");
    ObjCMyStd::setTouchDelay(9);
    EXPECT_EQ(desktop->clickDelay(), 9);
    ObjCMyStd::setLocalNotification(60, "come back", "", 3);
    // The size is asserted before the element is read, because indexing an empty list would be
    // undefined.
    ASSERT_EQ(desktop->notifications().size(), 1u);
    EXPECT_EQ(desktop->notifications()[0].delaySeconds, 60);
    // Cancelling goes by the id given as the last argument when the notification was set, 3 in
    // both calls.
    ObjCMyStd::cancelLocalNotification(3);
    EXPECT_TRUE(desktop->notifications().empty());
    ObjCMyStd::makeAlertDioalg("t", "m");
    ASSERT_EQ(desktop->openAlerts().size(), 1u);
    EXPECT_EQ(desktop->openAlerts()[0].message, "m");
}

TEST_F(ObjCMyStdTest, MakeDirectoryCreatesTheDirectoryUnderTheWritableDirectory)
{
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // Two levels are asked for at once and neither is made by the test beforehand, so the missing
    // parent has to be created too.
    ObjCMyStd::makeDirectory("objc-dir/inner/");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(writable + "objc-dir/inner/"));
    // Removing the outer directory takes the inner one with it, so a later run cannot pass on what
    // this one left behind.
    engine::FileUtils::getInstance()->removeDirectory(writable + "objc-dir/");
}

TEST_F(ObjCMyStdTest, AMissingMethodGivesEmptyTextAndFalseAndCallsNothing)
{
    auto* desktop = DesktopJava::getInstance();
    desktop->setPushRegId("push-id");
    desktop->setTwitterInstalled(true);
    desktop->setLineInstalled(true);
    // Both classes have to go: setTouchDelay() is looked up on the surface view class, the other
    // calls on the activity.
    JavaLayer::getInstance()->removeClass(java::kMainActivity);
    JavaLayer::getInstance()->removeClass(java::kGLSurfaceView);

    EXPECT_EQ(ObjCMyStd::createUserAgent(1), "");
    EXPECT_EQ(ObjCMyStd::getAppVersion(), "");
    EXPECT_EQ(ObjCMyStd::getAppViewVersion(), "");
    EXPECT_EQ(ObjCMyStd::getPushRegID(), "");
    EXPECT_EQ(ObjCMyStd::encryptString("x"), "");
    EXPECT_FALSE(ObjCMyStd::isTwitterInstalled());
    EXPECT_FALSE(ObjCMyStd::isLineInstalled());
    ObjCMyStd::openURL("u");
    ObjCMyStd::clipboardCopy("c");
    ObjCMyStd::sendTwitterText("t");
    ObjCMyStd::sendTwitterTextWeb("t");
    ObjCMyStd::sendLineText("l");
    ObjCMyStd::makeAlertDioalg("a", "b");
    ObjCMyStd::setLocalNotification(1, "m", "", 1);
    ObjCMyStd::cancelLocalNotification(1);
    ObjCMyStd::makeDirectory("missing-method/");
    ObjCMyStd::setTapjoyUserId(1);
    ObjCMyStd::reportLTV1();
    ObjCMyStd::setTouchDelay(1);
    // A failed lookup must end the call before anything is recorded, and the two checks after this
    // one show that the state did not change either.
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(desktop->clipboard(), "");
    EXPECT_EQ(desktop->clickDelay(), 0);
}

TEST_F(ObjCMyStdTest, OneMissingMethodLeavesTheOthers)
{
    // Both version getters rest on this one Java method and turn empty together, while
    // createUserAgent() has a method of its own and still answers.
    JavaLayer::getInstance()->removeStaticMethod(java::kGetAppVersion);
    EXPECT_EQ(ObjCMyStd::getAppVersion(), "");
    EXPECT_EQ(ObjCMyStd::getAppViewVersion(), "");
    EXPECT_FALSE(ObjCMyStd::createUserAgent(1).empty());
}

// These calls must return normally and leave the recorder empty, so a caller needs no platform
// check around them.
TEST_F(ObjCMyStdTest, OperationsWithoutAnAndroidSideDoNothing)
{
    ObjCMyStd::openMail("a@example.com", "subject", "body");
    ObjCMyStd::loginFacebook();
    ObjCMyStd::sendFacebookText("t");
    ObjCMyStd::sendFacebookDialog("t", "u");
    ObjCMyStd::sendFacebookDialogWithDescription("t", "u", "d");
    EXPECT_TRUE(recorded().empty());
}

// A lookup needs class, method and signature to match together. In a signature the parameter types
// stand in brackets before the return type: (J)Ljava/lang/String; takes a 64-bit number and
// returns a string. So openURL with (I)V is not found, although a method of that name exists.
TEST_F(ObjCMyStdTest, StaticMethodLookup)
{
    struct Case {
        std::string classPath;
        std::string method;
        std::string signature;
        bool found;
    };
    const Case cases[] = {
        { kActivity, "openURL", "(Ljava/lang/String;)V", true },
        { kActivity, "createUserAgent", "(J)Ljava/lang/String;", true },
        { kActivity, "openURL", "(I)V", false },
        { kActivity, "noSuchMethod", "()V", false },
        { "no/such/Class", "openURL", "(Ljava/lang/String;)V", false },
        // An instance method is not a static one.
        { std::string(java::kBillingService), "startup", "()V", false },
    };
    for (const Case& c : cases) {
        // A new object for each row, so the empty name expected after a failed lookup cannot be
        // hidden by an earlier hit.
        qiv::JniMethodInfo info;
        EXPECT_EQ(qiv::jniGetStaticMethodInfo(c.classPath, c.method, c.signature, info), c.found)
            << c.classPath << "." << c.method << c.signature;
        if (c.found) {
            EXPECT_EQ(info.classPath, c.classPath);
            EXPECT_EQ(info.methodName, c.method);
            EXPECT_EQ(info.signature, c.signature);
        } else {
            EXPECT_TRUE(info.methodName.empty());
        }
    }
}

// The counterpart for instance methods. A constructor is looked up under the name <init> with
// return type V, and openURL is not found here because it is static.
TEST_F(ObjCMyStdTest, InstanceMethodLookup)
{
    const std::string billing(java::kBillingService);
    struct Case {
        std::string classPath;
        std::string method;
        std::string signature;
        bool found;
    };
    const Case cases[] = {
        { billing, "startup", "()V", true },
        { billing, "launchPurchaseFlow", "(Ljava/lang/String;)V", true },
        { billing, "setConnectionProperty",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", true },
        { billing, "shutdown", "()V", true },
        { billing, "<init>", "()V", true },
        { billing, "startup", "(I)V", false },
        { billing, "refund", "()V", false },
        { kActivity, "openURL", "(Ljava/lang/String;)V", false },
    };
    for (const Case& c : cases) {
        qiv::JniMethodInfo info;
        EXPECT_EQ(qiv::jniGetMethodInfo(c.classPath, c.method, c.signature, info), c.found)
            << c.classPath << "." << c.method << c.signature;
        EXPECT_EQ(info.methodName, c.found ? c.method : "");
    }
    // The same lookup that succeeded in the first row must fail once the class is gone, so a
    // result may not be kept from before.
    JavaLayer::getInstance()->removeClass(java::kBillingService);
    qiv::JniMethodInfo info;
    EXPECT_FALSE(qiv::jniGetMethodInfo(billing, "startup", "()V", info));
}

TEST_F(ObjCMyStdTest, NewObject)
{
    const std::string billing(java::kBillingService);
    // The signature chooses the constructor; creating the object is itself recorded, as .<init>(),
    // ahead of the startup call.
    auto object = qiv::jniNewObject(billing, "()V");
    // Stops the test here on failure, as the lines below go through the pointer.
    ASSERT_TRUE(object);
    EXPECT_EQ(object->classPath, billing);
    ASSERT_TRUE(object->billingService);
    object->billingService->startup();
    EXPECT_EQ(recorded(), (std::vector<std::string> { billing + ".<init>()", billing + ".startup()" }));

    // Drops the calls of the successful part, so the final check covers only the failed attempts.
    CallRecorder::getInstance()->clear();
    // Each attempt fails for another reason: no constructor with this signature, an argument too
    // many for ()V, a class without such a constructor, an unknown class and, after the removal, a
    // class no longer there. Each gives an empty result and records nothing.
    EXPECT_FALSE(qiv::jniNewObject(billing, "(I)V", { 1 }));
    EXPECT_FALSE(qiv::jniNewObject(billing, "()V", { 1 }));
    EXPECT_FALSE(qiv::jniNewObject(kActivity, "()V"));
    EXPECT_FALSE(qiv::jniNewObject("no/such/Class", "()V"));
    JavaLayer::getInstance()->removeClass(java::kBillingService);
    EXPECT_FALSE(qiv::jniNewObject(billing, "()V"));
    EXPECT_TRUE(recorded().empty());
}

} // namespace
