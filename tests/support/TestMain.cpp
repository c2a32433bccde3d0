// Shared main of every test program: each process gets its own writable
// directory, so tests never touch the user's data and can run in parallel,
// and the features are wired into the ground as the host's launch does.

#include "support/TempDir.h"

#include "settings/Settings.h"
#include "startup/GameStartup.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    support::TempDir writable("writable");
    settings::Settings::set(settings::Setting::WritableDir, writable.path());
    GameStartup::install();
    return RUN_ALL_TESTS();
}
