// Shared main of every test program: each process gets its own writable
// directory, so tests never touch the user's data and can run in parallel,
// and the features are wired into the ground as the host's launch does.

#include "support/TempDir.h"

#include "engine/AutoreleasePool.h"

#include "settings/Settings.h"
#include "startup/GameStartup.h"

#include <gmock/gmock.h>

namespace {

// A test without a frame loop leaves what it autoreleased in the pool; the
// pool gives it back after each test, as a frame's end would, so the leak
// check at exit sees only real leaks.
class DrainPoolAfterEachTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::getInstance()->clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    support::TempDir writable("writable");
    settings::Settings::set(settings::Setting::WritableDir, writable.path());
    GameStartup::install();
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
