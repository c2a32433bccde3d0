// The HTTP client against the stand-in game server: sealed posts and their
// opened answers, downloads with their checks and unpacking, the failure
// paths, the retry through the reconnect popup, and late answers.

#include "support/ConnectServerFixture.h"

#include "core/Connect.h"
#include "core/CryptoEx.h"
#include "core/Debug.h"
#include "core/ServerResponse.h"

#include "data/UserData.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "letter/data/UserLetterInbox.h"
#include "net/HttpClient.h"
#include "reward/data/UserItem.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace std::chrono_literals;
using Status = Connect::ConnectStatus;

namespace coretest {
namespace {

using support::readFile;

// The tests append relative names straight to this path, so they count on it ending with a
// separator.
std::string writable()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

// Both helpers judge completion by the fixture's callback counter and say nothing about success: a
// request that ends in an HTTP error still makes them return true, so the tests check the status
// or the answer themselves.
class ConnectServerTest : public ConnectServerFixture {
protected:
    // Posts the map to the echo endpoint and waits for the callback.
    bool postEcho(const VariantMap& params)
    {
        // The counter runs on through the whole test, so the wait compares it with its value
        // before this send. A fixed target of 1 would already be met when a test sends its second
        // request.
        const int before = calls();
        if (!Connect::getInstance()->connectPost("test/echo.php", params, counting())) {
            return false;
        }
        return waitFor([&] { return calls() > before; });
    }

    // Unlike postEcho, this resets the client first, so a test can download again while the last
    // answer is still unread or after a failed request. The wait is skipped when the request is
    // refused, since no callback would come.
    bool download(const std::string& path)
    {
        Connect* connect = Connect::getInstance();
        connect->init();
        const int before = calls();
        return connect->connectResource(path, VariantMap(), counting()) && waitFor([&] { return calls() > before; });
    }
};

TEST_F(ConnectServerTest, APostIsSealedAnsweredVerifiedExpandedAndApplied)
{
    // The ids and the user agent are set before the send because the short form of connectPost
    // takes them from UserData.
    UserData::getInstance()->setOwnId(5);
    UserData::getInstance()->setAvatarId(7);
    UserData::getInstance()->setUserAgent("VelmoraTest/1");
    // This hook must be in place before init, which is where the version is read. The 3 then shows
    // up twice below: as the query of the URL and as the version among the echoed parameters.
    Connect::setOnCompelDLVersionRead([] { return std::uint16_t { 3 }; });
    Connect* connect = Connect::getInstance();
    connect->init();
    // The echo endpoint mixes the map under "_answer" into its own answer. The short keys are
    // expanded by the palette sent along with them, so "a": 7 must arrive as "avatar_id": 7 and
    // "n" as "avatar_name".
    VariantMap answer {
        { "key_palet", VariantMap { { "a", "avatar_id" }, { "n", "avatar_name" } } },
        { "a", 7 },
        { "n", "アリア" },
        { "dev_flg", 1 },
        { "letter_inbox_unread_cnt", VariantMap { { "unread_cnt", 4 } } },
        { "appli_update_data",
            VariantMap { { "appli_update_item",
                VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 12 } } } } } } },
    };
    VariantMap params { { "greeting", "hi" }, { "_answer", answer } };
    // The client adds the ids and the version to what it sends. The copy proves that it adds them
    // to a map of its own.
    const VariantMap given = params;
    ASSERT_TRUE(postEcho(params));
    // The hook belongs to the class, not to one client, so it would outlive this test and change
    // the version that later tests expect to be 1.
    Connect::setOnCompelDLVersionRead(nullptr);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(seenStatus(), Status::Received);
    EXPECT_EQ(params, given) << "the caller's map stays as it was";

    // Reading takes the answer out of the client: the status goes from Received to Idle, and a
    // second read further down finds an empty map.
    const VariantMap opened = connect->getJsonValueMap();
    EXPECT_EQ(connect->getStatus(), Status::Idle);
    EXPECT_EQ(ServerResponse::getIVal(opened, "code", -1), 1);
    EXPECT_EQ(ServerResponse::getString(opened, "query", ""), "3");
    EXPECT_EQ(ServerResponse::getIVal(opened, "avatar_id", 0), 7);
    EXPECT_EQ(ServerResponse::getString(opened, "avatar_name", ""), "アリア");
    // The palette itself is dropped once its keys are expanded, so callers see only the long
    // names.
    EXPECT_EQ(opened.count("key_palet"), 0u);
    const VariantMap echoed = ServerResponse::getMap(opened, "params");
    EXPECT_EQ(ServerResponse::getString(echoed, "greeting", ""), "hi");
    EXPECT_EQ(ServerResponse::getString(echoed, "own_id", ""), "5");
    EXPECT_EQ(ServerResponse::getString(echoed, "avatar_id", ""), "7");
    EXPECT_EQ(ServerResponse::getIVal(echoed, "version", 0), 3);

    // The common update fields were applied.
    EXPECT_TRUE(Debug::getInstance()->getDebugUserFlg());
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 4);
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 12);
    // The debug flag and the item store are shared by the whole process and are put back so that
    // the values applied here do not reach other tests.
    Debug::getInstance()->setDebugUserFlg(false);
    UserItem::delInstance();

    // The answer is read once.
    EXPECT_EQ(connect->getJsonValueMap(), VariantMap());

    // A single log entry shows that the answer came from one request and not from a silent resend.
    const auto log = httpLog("test/echo.php");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(log[0], "method", ""), "POST");
    EXPECT_EQ(ServerResponse::getString(log[0], "query", ""), "3");
    EXPECT_EQ(ServerResponse::getString(log[0], "user_agent", ""), "VelmoraTest/1");
}

// Uses the form of connectPost that is given the ids and the user agent, so nothing depends on
// what UserData holds.
TEST_F(ConnectServerTest, TheIdsTravelOnlyWhenKnown)
{
    struct Case {
        std::uint32_t ownId;
        std::uint32_t avatarId;
        const char* ownText;    // nullptr: not sent
        const char* avatarText; // nullptr: not sent
    };
    // The avatar id depends on the own id: with 0 and 9 neither is sent, while 5 and 0 sends the
    // own id alone. 4294967295 is the largest 32-bit value and would come out as -1 if it were
    // ever turned into signed text.
    const Case cases[] = {
        { 0, 0, nullptr, nullptr },
        { 0, 9, nullptr, nullptr },
        { 5, 0, "5", nullptr },
        { 5, 9, "5", "9" },
        { 4294967295u, 1, "4294967295", "1" },
    };
    Connect* connect = Connect::getInstance();
    for (const Case& c : cases) {
        connect->init();
        const int before = calls();
        ASSERT_TRUE(connect->connectPost(c.ownId, c.avatarId, "", "test/echo.php", VariantMap(), counting()));
        ASSERT_TRUE(waitFor([&] { return calls() > before; }));
        const VariantMap echoed = ServerResponse::getMap(connect->getJsonValueMap(), "params");
        // No version hook is set here, so the default version 1 travels, whether or not any id
        // does.
        EXPECT_EQ(ServerResponse::getIVal(echoed, "version", 0), 1) << c.ownId;
        EXPECT_EQ(echoed.count("own_id"), c.ownText ? 1u : 0u) << c.ownId;
        EXPECT_EQ(echoed.count("avatar_id"), c.avatarText ? 1u : 0u) << c.ownId;
        // The text is compared only where one is expected, because a null pointer must not reach a
        // string comparison.
        if (c.ownText) {
            EXPECT_EQ(ServerResponse::getString(echoed, "own_id", ""), c.ownText);
        }
        if (c.avatarText) {
            EXPECT_EQ(ServerResponse::getString(echoed, "avatar_id", ""), c.avatarText);
        }
    }
    // Without a user agent the header is left out (the server sees none).
    const auto log = httpLog("test/echo.php");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(ServerResponse::getString(log[0], "user_agent", ""), "");
}

// The short form of connectPost fills in a missing user agent, whereas the form used in the test
// before sends an empty one as no header at all.
TEST_F(ConnectServerTest, AnEmptyUserAgentIsMadeForAPost)
{
    UserData::getInstance()->setOwnId(12);
    Connect::getInstance()->init();
    ASSERT_TRUE(postEcho(VariantMap()));
    const auto log = httpLog("test/echo.php");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(log[0], "user_agent", ""), UserData::getInstance()->getUserAgentCreate());
    // The comparison above would also hold if both sides were empty, so the text is checked for
    // content as well.
    EXPECT_NE(ServerResponse::getString(log[0], "user_agent", ""), "");
}

// Two kinds of failure meet here. If no usable HTTP answer arrives, the callback sees Error. If a
// body arrives that cannot be opened, it still sees Received, and the failure shows only when the
// answer is read as an empty map.
TEST_F(ConnectServerTest, FailuresEndInTheErrorOrEmptyMapPathWithOneCallback)
{
    Connect::Timeouts shortened;
    // The read limit must stay well below the 4000 ms delay of the time-out case, or that answer
    // would arrive in time and the case would test nothing.
    shortened.read = 1500ms;
    Connect::setTimeouts(shortened);
    struct Case {
        const char* fault;
        Status status; // seen by the callback
    };
    const Case cases[] = {
        { R"({"path": "test/echo.php", "fault": "http500"})", Status::Error },
        // libcurl sends once more on a fresh connection when a kept-alive one
        // is closed unanswered, so the drop must cover both.
        { R"({"path": "test/echo.php", "fault": "drop", "count": 2})", Status::Error },
        { R"({"path": "test/echo.php", "fault": "delay", "delay_ms": 4000})", Status::Error }, // read time-out
        { R"({"path": "test/echo.php", "fault": "bad_tag"})", Status::Received },
        { R"({"path": "test/echo.php", "fault": "non_json"})", Status::Received },
        { R"({"path": "test/echo.php", "fault": "unsealed"})", Status::Received },
    };
    Connect* connect = Connect::getInstance();
    for (const Case& c : cases) {
        control("POST", "reset", "{}");
        addFault(c.fault);
        connect->init();
        const int before = calls();
        ASSERT_TRUE(connect->connectPost("test/echo.php", VariantMap(), counting())) << c.fault;
        ASSERT_TRUE(waitFor([&] { return calls() > before; })) << c.fault;
        // The wait ends with the first callback, so the loop runs a little longer to give a wrong
        // second one the chance to be counted.
        support::pumpFor(50ms);
        EXPECT_EQ(calls(), before + 1) << c.fault;
        EXPECT_EQ(seenStatus(), c.status) << c.fault;
        // After a good answer, reading leaves the client Idle and free to send. After a failed one
        // it stays blocked, which the refused post at the end of the round proves.
        const VariantMap answer = connect->getJsonValueMap();
        EXPECT_EQ(answer, VariantMap()) << c.fault;
        // An empty map has no code: the common checks take it for a lost connection.
        EXPECT_EQ(ServerResponse::getIVal(answer, "code", -1), -1);
        // Nothing else may be sent until the next init.
        EXPECT_FALSE(connect->connectPost("test/echo.php", VariantMap(), counting())) << c.fault;
    }
}

TEST_F(ConnectServerTest, OneRequestAtATime)
{
    Connect* connect = Connect::getInstance();
    ASSERT_TRUE(connect->connectPost("test/echo.php", VariantMap(), counting()));
    // The status changes within the call itself, not when the network starts to work, so the very
    // next call is already refused.
    EXPECT_EQ(connect->getStatus(), Status::Sending);
    EXPECT_FALSE(connect->connectPost("time/server_time.php", VariantMap(), counting()));
    EXPECT_FALSE(connect->connectResource("connect/red.png", VariantMap(), counting()));
    // The refused requests were given the same callback. A total of exactly 1 shows that a refusal
    // is reported by the return value alone.
    ASSERT_TRUE(waitFor([&] { return calls() == 1; }));
    EXPECT_EQ(httpLog("time/server_time.php").size(), 0u);
}

// The first request is still waiting for its delayed answer when the client is reset, so two
// answers arrive for one client and only the later request may be served.
TEST_F(ConnectServerTest, TheAnswerOfAnAbandonedRequestIsDropped)
{
    addFault(R"({"path": "test/echo.php", "fault": "delay", "delay_ms": 1200})");
    Connect* connect = Connect::getInstance();
    // The slow request has a counter of its own, so its callback cannot be mistaken for that of
    // the second request.
    int slowCalls = 0;
    ASSERT_TRUE(connect->connectPost(
        "test/echo.php", VariantMap { { "_answer", VariantMap { { "which", "slow" } } } }, [&](Connect*) {
            ++slowCalls;
        }));
    // A starter resets the client and sends another request.
    connect->init();
    ASSERT_TRUE(connect->connectPost("time/server_time.php", VariantMap(), counting()));
    ASSERT_TRUE(waitFor([&] { return calls() == 1; }));
    const VariantMap answer = connect->getJsonValueMap();
    EXPECT_TRUE(answer.count("server_time"));
    // The log entry shows that the server did take the slow request. Running the loop for 1500 ms
    // then covers its delay of 1200 ms, so a callback that was going to come would have come.
    ASSERT_TRUE(waitFor([&] { return httpLog("test/echo.php").size() == 1; }));
    support::pumpFor(1500ms);
    EXPECT_EQ(slowCalls, 0);
    EXPECT_EQ(calls(), 1);
    // The second answer was read before the wait. A late answer that was taken in would have moved
    // the status on from Idle.
    EXPECT_EQ(connect->getStatus(), Status::Idle);
}

TEST_F(ConnectServerTest, TheReconnectPopupResendsWithTheSameMethod)
{
    int popups = 0;
    // The hook stands in for the player and chooses yes at once, so the resend starts inside the
    // check of the return code.
    ServerResponse::setOnReconnectPopup([&](std::function<void()> onYes, std::function<void()>) {
        ++popups;
        onYes();
    });
    Connect* connect = Connect::getInstance();
    // Runs one full round: send, fail, read the empty answer, have the popup accepted, receive.
    // The second answer is left unread so that the caller can examine it.
    auto failThenRetry = [&](const std::string& fault, const std::function<bool()>& send) {
        addFault(fault);
        connect->init();
        const int before = calls();
        ASSERT_TRUE(send());
        ASSERT_TRUE(waitFor([&] { return calls() == before + 1; }));
        EXPECT_EQ(seenStatus(), Status::Error);
        // The empty map has no code, which opens the popup. The call returns 0 because the retry
        // has only been started, and its result comes through the callback given to the first
        // send.
        EXPECT_EQ(ServerResponse::checkReturnCode(connect->getJsonValueMap()), 0);
        ASSERT_TRUE(waitFor([&] { return calls() == before + 2; }));
        EXPECT_EQ(seenStatus(), Status::Received);
    };

    // A POST: the same path and parameters, the ids read afresh.
    UserData::getInstance()->setOwnId(3);
    failThenRetry(R"({"path": "test/echo.php", "fault": "http500"})", [&] {
        const bool sent = connect->connectPost("test/echo.php", VariantMap { { "p", 1 } }, counting());
        // The id changes after the first request has gone out with 3. The echoed 4 therefore
        // proves that the retry reads the ids again, while the parameter "p" is kept from the
        // first send.
        UserData::getInstance()->setOwnId(4);
        return sent;
    });
    const VariantMap echoed = ServerResponse::getMap(connect->getJsonValueMap(), "params");
    EXPECT_EQ(ServerResponse::getIVal(echoed, "p", 0), 1);
    EXPECT_EQ(ServerResponse::getString(echoed, "own_id", ""), "4");
    auto log = httpLog("test/echo.php");
    // Entry 0 is the failed request and entry 1 is the retry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(log[1], "method", ""), "POST");

    // A GET of the download host goes there again as a GET.
    failThenRetry(R"({"host": "download", "path": "connect/red.png", "fault": "http500"})",
        [&] { return connect->connectResource("connect/red.png", VariantMap(), counting()); });
    engine::RefPtr<engine::Sprite> sprite(connect->getBinarySprite());
    EXPECT_TRUE(sprite);
    log = httpLog("connect/red.png");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(log[1], "method", ""), "GET");
    EXPECT_EQ(ServerResponse::getString(log[1], "host", ""), "download");
    // One popup for each failed request: the successful retries must not open another.
    EXPECT_EQ(popups, 2);
}

TEST_F(ConnectServerTest, AFileIsFetchedCheckedAndWritten)
{
    ASSERT_TRUE(download("connect/red.png"));
    Connect* connect = Connect::getInstance();
    EXPECT_EQ(seenStatus(), Status::Received);
    const std::string fixture = readFile(support::sourceDir() + "/devserver/fixtures/download/connect/red.png");
    ASSERT_FALSE(fixture.empty());
    // The check compares text: only the digest written with the flag set matches, and an empty
    // expected value counts as a mismatch, not as "nothing to check". None of these calls uses up
    // the answer, so it can still be written.
    EXPECT_TRUE(connect->checkBinary(CryptoEx::MD5ToString(fixture.data(), fixture.size(), true)));
    EXPECT_FALSE(connect->checkBinary(CryptoEx::MD5ToString(fixture.data(), fixture.size(), false)));
    EXPECT_FALSE(connect->checkBinary(""));
    ASSERT_TRUE(connect->writeBinary("connect/img/red.png", false));
    EXPECT_EQ(connect->getStatus(), Status::Idle);
    EXPECT_EQ(readFile(writable() + "connect/img/red.png"), fixture);
    EXPECT_FALSE(connect->writeBinary("connect/img/again.png", false)) << "the answer is used up";

    const auto log = httpLog("connect/red.png");
    ASSERT_EQ(log.size(), 1u);
    // No version hook is set, so the download carries the default version 1 as its query.
    EXPECT_EQ(ServerResponse::getString(log[0], "query", ""), "1");
}

// All requests share one HTTP client, so its limits must be set anew for each kind of request.
// Were they set only once, the post after the download would keep 60 and 120 seconds.
TEST_F(ConnectServerTest, DownloadTimeoutsAreLongerThanApiTimeouts)
{
    Connect* connect = Connect::getInstance();
    ASSERT_TRUE(download("connect/red.png"));
    EXPECT_EQ(net::HttpClient::getInstance()->getTimeoutForConnect(), 60s);
    EXPECT_EQ(net::HttpClient::getInstance()->getTimeoutForRead(), 120s);
    // The downloaded answer was never read, so the client would refuse the post without this
    // reset.
    connect->init();
    ASSERT_TRUE(postEcho(VariantMap()));
    EXPECT_EQ(net::HttpClient::getInstance()->getTimeoutForConnect(), 30s);
    EXPECT_EQ(net::HttpClient::getInstance()->getTimeoutForRead(), 60s);
}

TEST_F(ConnectServerTest, APackIsUnpackedBesideItsPathWithAMarker)
{
    ASSERT_TRUE(download("connect/pack.zip"));
    Connect* connect = Connect::getInstance();
    ASSERT_TRUE(connect->writeBinary("packs/pack.zip", true));
    // "packs/pack.zip" unpacks into "packs/pack/". The archive is gone from its own path, and an
    // empty file of the same name inside the folder marks the pack as present.
    EXPECT_FALSE(std::filesystem::exists(writable() + "packs/pack.zip"));
    EXPECT_EQ(readFile(writable() + "packs/pack/data.json"), "{\"name\":\"pack\"}\n");
    EXPECT_EQ(readFile(writable() + "packs/pack/img/face.txt"), "image bytes\n");
    ASSERT_TRUE(std::filesystem::is_regular_file(writable() + "packs/pack/pack.zip"));
    EXPECT_EQ(std::filesystem::file_size(writable() + "packs/pack/pack.zip"), 0u);

    // Without unzip it is only written.
    ASSERT_TRUE(download("connect/pack.zip"));
    ASSERT_TRUE(connect->writeBinary("kept/pack.zip", false));
    EXPECT_TRUE(std::filesystem::is_regular_file(writable() + "kept/pack.zip"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "kept/pack"));
}

// An ordinary pack gets a folder named after it. Here the content lands directly in
// "resources/Images", and so does the marker, with neither "connect" nor "chara" in the path.
TEST_F(ConnectServerTest, APackUnderAnExceptionFolderUnpacksIntoThatFolder)
{
    ASSERT_TRUE(download("resources/Images/connect/chara.zip"));
    ASSERT_TRUE(Connect::getInstance()->writeBinary("resources/Images/connect/chara.zip", true));
    EXPECT_EQ(readFile(writable() + "resources/Images/chara.txt"), "exception pack\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(writable() + "resources/Images/chara.zip"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "resources/Images/connect/chara.zip"));
}

TEST_F(ConnectServerTest, ServerPathsThatLeaveTheWritableDirectoryAreRefused)
{
    ASSERT_TRUE(download("connect/pack.zip"));
    Connect* connect = Connect::getInstance();
    // A path is refused for its form, not for where it would end up: "a/.." never leaves the
    // directory, and "dir/" names no file.
    const char* paths[] = {
        "", "/tmp/velmora-connect-escape.zip", "../escape.zip", "a/../../escape.zip", "a/..", "..",
        "a\\..\\escape.zip", "dir/",
    };
    for (const char* path : paths) {
        EXPECT_FALSE(connect->writeBinary(path, true)) << path;
    }
    // The length of 7 keeps the zero byte inside the string. Without it the text would end after
    // "a" and be an acceptable path.
    EXPECT_FALSE(connect->writeBinary(std::string("a\0b.zip", 7), true));
    // The return value alone would not show whether something had been written before the refusal,
    // so the disk is checked too.
    EXPECT_FALSE(std::filesystem::exists("/tmp/velmora-connect-escape.zip"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "../escape.zip"));
    // The answer is still there for a sound path.
    EXPECT_EQ(connect->getStatus(), Status::Received);
    EXPECT_TRUE(connect->writeBinary("safe/./pack.zip", false));
}

// A damaged pack answers false and leaves nothing under its names: an
// archive left at its path would pass for the pack and never be fetched again.
TEST_F(ConnectServerTest, ADamagedPackAnswersFalseAndLeavesNothingThatPassesForIt)
{
    addFault(R"({"host": "download", "path": "connect/pack.zip", "fault": "corrupt"})");
    ASSERT_TRUE(download("connect/pack.zip"));
    // Damaged bytes are still a complete answer to the client, so the damage comes to light only
    // when the pack is unpacked.
    ASSERT_EQ(seenStatus(), Status::Received);
    EXPECT_FALSE(Connect::getInstance()->writeBinary("bad/pack.zip", true));
    EXPECT_FALSE(std::filesystem::exists(writable() + "bad/pack.zip"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "bad/pack"));
    // The folder used during unpacking must vanish as well, not just the final names.
    EXPECT_FALSE(std::filesystem::exists(writable() + "bad/.pack.unpacking"));
    EXPECT_FALSE(Connect::isPackInPlace("bad/pack.zip"));
}

TEST_F(ConnectServerTest, BytesThatAreNoImageGiveNoSprite)
{
    ASSERT_TRUE(download("connect/pack.zip"));
    Connect* connect = Connect::getInstance();
    // A failed attempt to make a sprite does not use up the answer, so the status stays Received
    // and the bytes could still be written to a file.
    EXPECT_EQ(connect->getBinarySprite(), nullptr);
    EXPECT_EQ(connect->getStatus(), Status::Received);
    addFault(R"({"host": "download", "path": "connect/red.png", "fault": "http500"})");
    // This succeeds although the server answers with an error, because the helper waits only for
    // the callback.
    ASSERT_TRUE(download("connect/red.png"));
    EXPECT_EQ(connect->getBinarySprite(), nullptr);
    EXPECT_FALSE(connect->writeBinary("x.png", false));
}

} // namespace
} // namespace coretest
