// Local notifications and the device identifiers.

#include "core/Push.h"

#include "core/DeviceClock.h"
#include "data/FileAsync.h"
#include "data/UserSetting.h"
#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "support/DatabaseTestEnv.h"
#include "support/WritableDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using device::CallRecorder;

namespace {

// Far enough below the largest 32-bit value, 2147483647, that the casts to std::int32_t in the
// expedition table lose nothing, even at kNow + 3600.
constexpr std::int64_t kNow = 1700000000;

class PushTest : public support::DatabaseTestEnv {
protected:
    // The base environment comes first. The recorder is cleared last, so whatever the steps before
    // it recorded is not in the list a test compares.
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        m_clock.setNow(kNow);
        device::DesktopJava::getInstance()->reset();
        CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        device::DesktopJava::getInstance()->reset();
        CallRecorder::getInstance()->clear();
        UserSetting::delInstance();
        FileAsync::delInstance();
        DatabaseTestEnv::TearDown();
    }
    static void gamePush(bool on) { UserSetting::getInstance()->getSetting()->setGamePushFlg(on ? 1 : 0); }
    // Each call becomes one text, the method name directly followed by its printed arguments, so
    // text arguments appear in quotes and the parentheses are part of the expected strings.
    static std::vector<std::string> recorded()
    {
        std::vector<std::string> out;
        for (const auto& call : CallRecorder::getInstance()->calls())
            out.push_back(call.method + device::toString(call.args));
        return out;
    }

    // Declared before m_scope, which is built from it: members are destroyed in reverse order, so
    // the scope is gone before the clock.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(PushTest, ALocalNotificationNeedsADelayOfASecond)
{
    // Zero, minus one and the smallest 32-bit value are all under a second. None of them appears
    // in the recorded list below, which starts with the delay of 1.
    for (std::int32_t delay : { 0, -1, -2147483647 - 1 })
        Push::setLocal(delay, "x", 1);
    NotificationLib::setLocal(1, "soon", 2);
    Push::setLocal(3600, "later", 2);
    NotificationLib::cancelLocal(5);
    EXPECT_EQ(recorded(),
        (std::vector<std::string> { "setStatusNotification(1, \"soon\", 2)", "setStatusNotification(3600, \"later\", 2)",
            "cancelStatusNotification(5)" }));
    // The later one of the same id replaced the first on the Java side.
    const auto pending = device::DesktopJava::getInstance()->notifications();
    // The recorder lists both calls with id 2, while the pending list holds one entry for them,
    // with the delay of the second.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].delaySeconds, 3600);
}

// An expedition's end: its earlier notification is cancelled first, and one
// is scheduled only when the end is at least a second away; with game
// notifications off nothing happens at all.
TEST_F(PushTest, AnExpeditionsEndIsScheduledOnlyWithGameNotificationsOn)
{
    struct Case {
        const char* what;
        bool on;
        std::int32_t endTime;
        std::int32_t nowMicros;
        std::vector<std::string> calls;
    };
    const std::string cancel = "cancelStatusNotification(-3)";
    const std::string message = "\"ペルモの探検が完了しました\"";
    // The delay is the end time minus now: kNow + 1 gives 1 and is scheduled, kNow gives 0 and is
    // not. For the smallest 32-bit end time the difference is -3847483648, which no longer fits in
    // 32 bits and must still count as past.
    const Case cases[] = {
        { "in an hour", true, std::int32_t(kNow + 3600), 0,
            { cancel, "setStatusNotification(3600, " + message + ", -3)" } },
        { "in a second", true, std::int32_t(kNow + 1), 0, { cancel, "setStatusNotification(1, " + message + ", -3)" } },
        { "ends now", true, std::int32_t(kNow), 0, { cancel } },
        { "ended", true, std::int32_t(kNow - 60), 0, { cancel } },
        { "ended long ago", true, -2147483647 - 1, 0, { cancel } },
        { "switch off", false, std::int32_t(kNow + 3600), 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all rows; without this the calls of earlier rows would be
        // compared again.
        CallRecorder::getInstance()->clear();
        m_clock.setNow(kNow, c.nowMicros);
        gamePush(c.on);
        Push::setLocalTresuare(c.endTime, -3);
        EXPECT_EQ(recorded(), c.calls);
    }
    CallRecorder::getInstance()->clear();
    gamePush(false);
    // Unlike setLocalTresuare, a direct cancel reaches the Java side even with game notifications
    // off.
    Push::cancelLocalTresuare(4);
    EXPECT_EQ(recorded(), std::vector<std::string> { "cancelStatusNotification(4)" });
}

TEST_F(PushTest, IdentifiersAreStoredOnlyWhenNotEmpty)
{
    EXPECT_FALSE(Push::writeDeviceToken(""));
    EXPECT_FALSE(Push::writeIDFA(""));
    EXPECT_FALSE(support::existsInWritable("sysFiles/DTDa.plist"));
    EXPECT_FALSE(support::existsInWritable("sysFiles/IDFADa.plist"));

    EXPECT_TRUE(Push::writeDeviceToken("token-1"));
    EXPECT_TRUE(Push::writeIDFA("idfa-1"));
    // Both files keep their text under the name DeviceToken, the IDFA too; the file name alone
    // tells them apart.
    EXPECT_EQ(FileAsync::getInstance()->readValueMap("DTDa.plist", true).at("DeviceToken").getString(), "token-1");
    EXPECT_EQ(FileAsync::getInstance()->readValueMap("IDFADa.plist", true).at("DeviceToken").getString(), "idfa-1");
    // An empty text later leaves the stored one alone.
    EXPECT_FALSE(Push::writeDeviceToken(""));
    EXPECT_EQ(FileAsync::getInstance()->readValueMap("DTDa.plist", true).at("DeviceToken").getString(), "token-1");

    // On Android the push id comes from the Java layer and there is no
    // advertising id, whatever is stored.
    device::DesktopJava::getInstance()->setPushRegId("reg-7");
    EXPECT_EQ(Push::readDeviceToken(), "reg-7");
    EXPECT_EQ(Push::readIDFA(), "");
}

} // namespace
