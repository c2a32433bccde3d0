// The server clock's refresher against the stand-in game server.

#include "support/ConnectServerFixture.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "core/ServerTimeConnect.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;

namespace coretest {
namespace {

// Runs the real client against the test server with a fresh clock for each test. Reconnect popups
// are only counted, and their answers are dropped, so no failed request is sent again behind the
// test's back.
class ServerTimeConnectTest : public ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        // A new clock has the base time 0, which the tests use as the sign that no server time has
        // been set yet.
        ServerTime::delInstance();
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { ++m_popups; });
    }
    void TearDown() override
    {
        ServerTime::delInstance();
        ConnectServerFixture::TearDown();
    }

    // Sends the event by name through the engine's dispatcher, so it reaches ServerTimeConnect
    // only if addEventListener was called before.
    static void dispatchGetServerTime()
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ServerTimeConnect::kRefreshEvent.name());
    }
    // Counts the requests from the server's log, so it shows what really arrived and not what the
    // client believes it sent.
    static std::size_t timeRequests() { return httpLog(ServerTimeConnect::kPath).size(); }

    int m_popups { 0 };
};

TEST_F(ServerTimeConnectTest, TheEventSetsTheClockFromTheServer)
{
    // The hour of offset keeps the server's time well apart from the device's, so a clock that
    // merely copied the device time would fail.
    control("POST", "settings", R"({"time_offset": 3600})");
    ServerTimeConnect::addEventListener();
    dispatchGetServerTime();
    ASSERT_TRUE(waitFor([] { return ServerTime::getInstance()->getBaseServerTime() != 0; }));
    // Taken after the wait, so it can be slightly later than the moment the server answered; the
    // tolerance of 5 seconds below absorbs that.
    const auto expected = static_cast<std::int32_t>(std::time(nullptr)) + 3600;
    EXPECT_NEAR(ServerTime::getInstance()->getBaseServerTime(), expected, 5);
    EXPECT_NEAR(ServerTime::getInstance()->getNow(), expected, 5);
    EXPECT_EQ(Connect::getInstance()->getStatus(), Connect::ConnectStatus::Idle);
    EXPECT_EQ(timeRequests(), 1u);
    // The common members travel with it, and no flags.
    const VariantMap params = ServerResponse::getMap(httpLog(ServerTimeConnect::kPath)[0], "params");
    EXPECT_EQ(params.count("version"), 1u);
    EXPECT_EQ(params.count("not_ver_chk"), 0u);
    EXPECT_EQ(m_popups, 0);
}

// A refresh must give way to whatever the client is doing: it returns false and changes neither
// the status nor the running request.
TEST_F(ServerTimeConnectTest, NothingIsSentWhileTheClientIsBusy)
{
    Connect* connect = Connect::getInstance();
    const Connect::ConnectStatus busy[] = {
        Connect::ConnectStatus::Sending, Connect::ConnectStatus::Received, Connect::ConnectStatus::Error
    };
    for (const Connect::ConnectStatus status : busy) {
        // The status is set by hand, without a request behind it, so each busy state can be
        // checked on its own.
        connect->setStatus(status);
        EXPECT_FALSE(ServerTimeConnect::requestServerTime());
        EXPECT_EQ(connect->getStatus(), status);
    }
    // A request in flight keeps its callback and its kept path.
    connect->init();
    int calls = 0;
    ASSERT_TRUE(connect->connectPost("test/echo.php", VariantMap(), [&](Connect*) { ++calls; }));
    EXPECT_FALSE(ServerTimeConnect::requestServerTime());
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    EXPECT_EQ(connect->getKeptPath(), "test/echo.php");
    // Keeps the loop running a little longer, so that a refresh sent late by mistake would still
    // show up in the log.
    support::pumpFor(200ms);
    EXPECT_EQ(timeRequests(), 0u);
    EXPECT_EQ(ServerTime::getInstance()->getBaseServerTime(), 0);
}

// The clock may change only on a success. Code 902 is passed on without a popup, whereas an answer
// without a code, an HTTP error and a bad tag each bring up the reconnect popup once.
TEST_F(ServerTimeConnectTest, AnAnswerThatIsNoSuccessLeavesTheClock)
{
    struct Case {
        const char* fault;
        int popups;
    };
    const Case cases[] = {
        { R"({"path": "time/server_time.php", "fault": "answer", "answer": {"code": 902, "server_time": 5}})", 0 },
        { R"({"path": "time/server_time.php", "fault": "answer", "answer": {"server_time": 5}})", 1 },
        { R"({"path": "time/server_time.php", "fault": "http500"})", 1 },
        { R"({"path": "time/server_time.php", "fault": "bad_tag"})", 1 },
    };
    // Differs from the 5 carried by the faulty answers, so taking over their time would be
    // noticed.
    ServerTime::getInstance()->setServerTime(1000);
    for (const Case& c : cases) {
        // Each round needs a fresh start on the server, because the wait below expects exactly one
        // logged request.
        control("POST", "reset", "{}");
        m_popups = 0;
        addFault(c.fault);
        Connect::getInstance()->init();
        ASSERT_TRUE(ServerTimeConnect::requestServerTime()) << c.fault;
        ASSERT_TRUE(waitFor([] { return timeRequests() == 1; })) << c.fault;
        // The log proves only that the request arrived. The client needs more frames to receive
        // and judge the answer before the clock and the popups are checked.
        support::pumpFor(200ms);
        EXPECT_EQ(ServerTime::getInstance()->getBaseServerTime(), 1000) << c.fault;
        EXPECT_EQ(m_popups, c.popups) << c.fault;
    }
}

} // namespace
} // namespace coretest
