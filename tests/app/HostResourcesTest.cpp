/*
 * Checks which folder resources are looked up in by default, and that files not found are
 * reported. Both tests work on state shared by the whole process, so each puts back or clears what
 * it changed.
 */
#include "app/HostResources.h"

#include "engine/FileUtils.h"
#include "engine/MissingResourceLog.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using settings::Setting;
using settings::Settings;

TEST(HostResourcesTest, ThePackageIsTheResourceRootUnlessOneIsSet)
{
    // Kept because reset() drops the writable folder as well, and later tests need it.
    const std::string writable = Settings::get(Setting::WritableDir);
    Settings::reset();
    host::applyDefaultResourceRoot();
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), host::packageDir());
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(host::packageDir() + "pictures.txt"));

    // A root that is already set must survive the second call: the default only fills a gap.
    ASSERT_TRUE(Settings::set(Setting::ResourceRoot, "/tmp/elsewhere/"));
    host::applyDefaultResourceRoot();
    EXPECT_EQ(Settings::get(Setting::ResourceRoot), "/tmp/elsewhere/");
    Settings::reset();
    Settings::set(Setting::WritableDir, writable);
}

TEST(HostResourcesTest, EachMissIsPrintedOnceWhileTheReporterLives)
{
    support::TempDir dir("misses");
    const std::string path = dir.path() + "out.txt";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "w"), &std::fclose);
    ASSERT_TRUE(out);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->getDataFromFile("Before/Run.png");
    {
        // Its own scope ends the reporter before the next miss and while `out` is still open.
        host::MissingResourceReporter reporter(out.get());
        files->getDataFromFile("Images/Absent.png");
        files->getStringFromFile("Images/Absent.png");
        files->getDataFromFile("/nonexistent/velmora/absent.ogg");
        EXPECT_EQ(reporter.count(), 2u);
    }
    files->getDataFromFile("After/Run.png");
    // Closing the file flushes its buffered text, which the read below needs.
    out.reset();
    EXPECT_EQ(support::readFile(path),
        "[host] missing resource: Images/Absent.png\n"
        "[host] missing resource: /nonexistent/velmora/absent.ogg\n");
    engine::MissingResourceLog::getInstance()->clear();
}

} // namespace
