// Shared main of every test program: each process gets its own writable
// directory, so tests never touch the user's data and can run in parallel.

#include "support/TempDir.h"

#include "settings/Settings.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    support::TempDir writable("writable");
    settings::Settings::set(settings::Setting::WritableDir, writable.path());
    return RUN_ALL_TESTS();
}
