// Shared main of every test program: each process gets its own writable
// directory, so tests never touch the user's data and can run in parallel,
// and the features are wired into the ground as the host's launch does.
// Built with VELMORA_TEST_WITHOUT_FEATURES it is the main of the programs
// that test the platform and the ground alone (the thread sanitizer's), which
// link no feature and so wire only the ground's floors into each other.

#include "support/FailedRunKeeper.h"
#include "support/ShardReport.h"
#include "support/TempDir.h"

#include "data/ResourceSimple.h"
#include "engine/AutoreleasePool.h"
#include "engine/Random.h"

#include "settings/Settings.h"
#ifndef VELMORA_TEST_WITHOUT_FEATURES
#include "startup/GameStartup.h"
#else
#include "ui/GroundWiring.h"
#endif

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

// A test without a frame loop leaves what it autoreleased in the pool; the
// pool gives it back after each test, as a frame's end would, so the leak
// check at exit sees only real leaks.
class DrainPoolAfterEachTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::getInstance()->clear(); }
};

// The on-demand image downloader serves one pack at a time and lives for the
// process. A download still in flight when a test ends reports to that
// test's director, which goes with the test, so it never reports: the
// downloader would stay busy with it, and every later test's download (a
// download screen's tip picture) would wait behind it for good. Each test
// starts with no downloader; the first request makes a fresh one.
class DropImageDownloaderAfterEachTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ResourceSimple::delInstance(); }
};

// Tests share their process with others of its shard. A test that takes a
// screen builder or a hook of the start-up wiring out, or puts its own in,
// leaves it so; the next test starts from the wiring the launch installs.
void installWiring()
{
#ifndef VELMORA_TEST_WITHOUT_FEATURES
    GameStartup::install();
#else
    GroundWiring::install();
#endif
}

class ReinstallStartupAfterEachTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { installWiring(); }
};

// The engine-wide generator (where a room places its figures, the lessons'
// draws) starts each test where a program's start leaves it, so a test draws
// the same alone as after others.
class ReseedRandomBeforeEachTest final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::Random::shared().seed(engine::Random::kDefaultSeed); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    support::TempDir writable("writable");
    settings::Settings::set(settings::Setting::WritableDir, writable.path());
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    testing::UnitTest::GetInstance()->listeners().Append(new ReseedRandomBeforeEachTest);
    testing::UnitTest::GetInstance()->listeners().Append(new DropImageDownloaderAfterEachTest);
    installWiring();
    testing::UnitTest::GetInstance()->listeners().Append(new ReinstallStartupAfterEachTest);
    // A failing test's folders and the failing run's report outlive the run.
    testing::UnitTest::GetInstance()->listeners().Append(new support::FailedRunKeeper);
    if (const char* shard = std::getenv("VELMORA_CTEST_SHARD"))
        testing::UnitTest::GetInstance()->listeners().Append(new support::ShardReport(shard, argv[0]));
    return RUN_ALL_TESTS();
}
