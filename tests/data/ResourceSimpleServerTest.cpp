// The on-demand image packs against the stand-in download host: packs
// fetched and unpacked, sets already there, the hour of back-off, the order
// of waiting requests, destroyed askers and hostile paths and packs.

#include "data/ResourceSimple.h"

#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "support/ConnectServerFixture.h"
#include "support/WritableDir.h"

#include "engine/CrashPoint.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What one request's callbacks did, in order: "p", "e", "f".
struct Calls {
    std::string seen;
    ResourceSimple::Callback finished() { return [this] { seen += "f"; }; }
    ResourceSimple::Callback error() { return [this] { seen += "e"; }; }
    ResourceSimple::Callback pending() { return [this] { seen += "p"; }; }
};

} // namespace

class ResourceSimpleServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        wipeWritable();
        m_clock.setNow(1'800'000'000);
        ResourceSimple::delInstance();
        m_asker = engine::Node::create();
    }

    void TearDown() override
    {
        ResourceSimple::delInstance();
        m_asker = nullptr;
        wipeWritable();
        ConnectServerFixture::TearDown();
    }

    static std::string writable() { return support::writablePath(); }
    static bool exists(const std::string& relative) { return support::existsInWritable(relative); }
    static void wipeWritable() { support::wipeWritable(); }
    static bool idle()
    {
        return waitFor([] { return !ResourceSimple::getInstance()->isLoading(); });
    }

    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
    engine::RefPtr<engine::Node> m_asker;
};

TEST_F(ResourceSimpleServerTest, PacksAreFetchedUnpackedAndThenFoundWithoutADownload)
{
    ResourceSimple* packs = ResourceSimple::getInstance();
    Calls first;
    packs->loadSetAsync(m_asker.get(), { ResourceSimple::getItemUrlPath(1), ResourceSimple::getItemUrlPath(2) },
        first.finished(), first.error(), first.pending());
    EXPECT_EQ(first.seen, "p");
    EXPECT_EQ(m_asker->getChildren().size(), 1u);
    ASSERT_TRUE(waitFor([&] { return first.seen == "pf"; }));
    for (const char* path : { "img/item/thum/1/1.png", "img/item/thum/1/1.zip", "img/item/thum/2/2.png" })
        EXPECT_TRUE(exists(path)) << path;
    EXPECT_FALSE(exists("img/item/thum/1.zip"));
    EXPECT_TRUE(m_asker->getChildren().empty());
    const std::vector<VariantMap> log = httpLog("img/item/thum/1.zip");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(log[0], "query", ""), "1");

    // Both unpacked already: only the finished callback, at once.
    Calls second;
    packs->loadSetAsync(m_asker.get(), { ResourceSimple::getItemUrlPath(1), ResourceSimple::getItemUrlPath(2) },
        second.finished(), second.error(), second.pending());
    EXPECT_EQ(second.seen, "f");
    EXPECT_FALSE(packs->isLoading());
    EXPECT_EQ(httpLog("img/item/thum/1.zip").size(), 1u);
}

// A failed pack waits an hour. A set that holds only such packs gets the
// pending callback and then, at once, an item error and the finished
// callback, so a loading icon put up by the pending callback comes down.
TEST_F(ResourceSimpleServerTest, AFailedPackWaitsAnHourAndItsSetStillFinishes)
{
    ResourceSimple* packs = ResourceSimple::getInstance();
    Calls failed;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(404), failed.finished(), failed.error(),
        failed.pending());
    ASSERT_TRUE(waitFor([&] { return failed.seen == "pef"; }));

    m_clock.advance(600);
    Calls backedOff;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(404), backedOff.finished(), backedOff.error(),
        backedOff.pending());
    EXPECT_EQ(backedOff.seen, "pef");
    EXPECT_FALSE(packs->isLoading());
    EXPECT_EQ(httpLog("img/item/thum/404.zip").size(), 1u);

    m_clock.advance(3001);
    Calls again;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(404), again.finished(), again.error(),
        again.pending());
    ASSERT_TRUE(waitFor([&] { return again.seen == "pef"; }));
    EXPECT_EQ(httpLog("img/item/thum/404.zip").size(), 2u);
}

TEST_F(ResourceSimpleServerTest, TheNewestWaitingRequestIsServedNextAndADestroyedOneIsSkipped)
{
    addFault(R"({"host": "download", "path": "img/item/thum/1.zip", "fault": "delay", "delay_ms": 500})");
    ResourceSimple* packs = ResourceSimple::getInstance();
    std::string order;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(1), [&] { order += "1"; });
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(2), [&] { order += "2"; });
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(3), [&] { order += "3"; });
    // A fourth asker goes away while its request waits.
    engine::RefPtr<engine::Node> gone(engine::Node::create());
    Calls never;
    packs->loadSetAsync(gone.get(), ResourceSimple::getStampUrlPath(1), never.finished(), never.error());
    gone = nullptr;
    ASSERT_TRUE(idle());
    EXPECT_EQ(order, "132");
    EXPECT_EQ(never.seen, "");
    EXPECT_TRUE(httpLog("img/chat_stamp/1.zip").empty());

    // An asker that goes away in its item-error callback hears nothing more,
    // even while something still holds it (as the autorelease pool does until
    // the frame ends, when the answer comes within the asker's first frame).
    engine::RefPtr<engine::Node> leaving(engine::Node::create());
    const engine::RefPtr<engine::Node> stillHeld(leaving);
    m_asker->addChild(leaving.get());
    std::string heard;
    packs->loadSetAsync(leaving.get(), { ResourceSimple::getItemUrlPath(405), ResourceSimple::getItemUrlPath(406) },
        [&] { heard += "f"; },
        [&] {
            heard += "e";
            leaving->removeFromParentAndCleanup(true);
            leaving = nullptr;
        });
    ASSERT_TRUE(idle());
    EXPECT_EQ(heard, "e");
    EXPECT_TRUE(httpLog("img/item/thum/406.zip").empty());
}

// A run killed inside a pack's unpacking leaves nothing that passes for the
// pack: the next request fetches it again and it ends whole.
TEST_F(ResourceSimpleServerTest, APackKilledInsideItsUnpackingIsFetchedAgainWhole)
{
    ResourceSimple::delInstance();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::armCrashPoint("pack-unpacking:1");
        bool done = false;
        ResourceSimple::getInstance()->loadSetAsync(
            m_asker.get(), ResourceSimple::getItemUrlPath(1), [&] { done = true; });
        waitFor([&] { return done; });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed in the unpacking";
    ASSERT_EQ(httpLog("img/item/thum/1.zip").size(), 1u);
    EXPECT_FALSE(exists("img/item/thum/1/1.zip"));

    Calls again;
    ResourceSimple::getInstance()->loadSetAsync(
        m_asker.get(), ResourceSimple::getItemUrlPath(1), again.finished(), again.error(), again.pending());
    ASSERT_TRUE(waitFor([&] { return again.seen.ends_with('f'); }));
    EXPECT_EQ(again.seen, "pf");
    EXPECT_EQ(httpLog("img/item/thum/1.zip").size(), 2u);
    for (const char* path : { "img/item/thum/1/1.png", "img/item/thum/1/1.zip" })
        EXPECT_TRUE(exists(path)) << path;
    EXPECT_FALSE(exists("img/item/thum/1.zip"));
    EXPECT_FALSE(exists("img/item/thum/.1.unpacking"));
}

// Local paths that would leave the writable directory fail as items without
// a download; a damaged pack leaves nothing and is fetched again next time.
TEST_F(ResourceSimpleServerTest, HostilePathsAndPacks)
{
    ResourceSimple* packs = ResourceSimple::getInstance();
    const std::string base = ResourceSimple::getItemUrlPath(1).first;
    for (const std::string path : { "../escape.zip", "/tmp/abs.zip", "", "a/../../b.zip", "img\\..\\x.zip" }) {
        SCOPED_TRACE(path);
        Calls calls;
        packs->loadSetAsync(m_asker.get(), base, path, calls.finished(), calls.error(), calls.pending());
        EXPECT_EQ(calls.seen, "ef");
        EXPECT_FALSE(packs->isLoading());
    }
    EXPECT_TRUE(httpLog("img/item/thum/1.zip").empty());

    addFault(R"({"host": "download", "path": "img/item/thum/1.zip", "fault": "corrupt"})");
    Calls damaged;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(1), damaged.finished(), damaged.error());
    ASSERT_TRUE(idle());
    EXPECT_EQ(damaged.seen, "f");
    EXPECT_FALSE(exists("img/item/thum/1"));
    EXPECT_FALSE(exists("img/item/thum/1.zip"));
    Calls repaired;
    packs->loadSetAsync(m_asker.get(), ResourceSimple::getItemUrlPath(1), repaired.finished(), repaired.error());
    ASSERT_TRUE(idle());
    EXPECT_EQ(repaired.seen, "f");
    EXPECT_TRUE(exists("img/item/thum/1/1.zip"));
    EXPECT_EQ(httpLog("img/item/thum/1.zip").size(), 2u);
}
