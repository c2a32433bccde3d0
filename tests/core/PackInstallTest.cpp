// A pack's install killed inside its unpacking, in a child process, and what
// the next start finds: never a marker beside a half-unpacked pack, the old
// version whole where there was one, and an install that brings it whole.

#include "core/Connect.h"
#include "core/GroundServices.h"

#include "engine/CrashPoint.h"
#include "engine/FileUtils.h"
#include "support/TestZips.h"
#include "support/WritableDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PackInstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        support::wipeWritable();
        m_saved = GroundServices::get();
        GroundServices::Slots slots = m_saved;
        slots.zipDirExceptions = [] { return std::vector<std::string> { "resources/Images" }; };
        GroundServices::install(slots);
    }
    void TearDown() override
    {
        GroundServices::install(m_saved);
        support::wipeWritable();
    }

    static std::string writable() { return support::writablePath(); }
    static bool exists(const std::string& relative) { return fs::exists(writable() + relative); }
    static std::string read(const std::string& relative)
    {
        std::ifstream in(writable() + relative, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }

    // Five pictures whose texts tell the version.
    static std::vector<unsigned char> pack(const std::string& version)
    {
        std::vector<support::ZipEntry> entries;
        for (int i = 1; i <= 5; ++i)
            entries.push_back({ "P" + std::to_string(i) + ".png", version + std::to_string(i) });
        const std::string file = writable() + "made.zip";
        EXPECT_TRUE(support::writeZip(file, entries));
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes { std::istreambuf_iterator<char>(in), {} };
        fs::remove(file);
        return bytes;
    }

    // Installs the pack in a child killed at the crash point; true when the
    // kill came there.
    static bool installKilled(const std::string& path, const std::vector<unsigned char>& bytes, const char* point)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            engine::armCrashPoint(point);
            Connect::writeBinary(path, bytes.data(), bytes.size(), true);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Every file under the writable directory, relative.
    static std::vector<std::string> files()
    {
        std::vector<std::string> out;
        for (const auto& item : fs::recursive_directory_iterator(writable()))
            if (item.is_regular_file())
                out.push_back(fs::relative(item.path(), writable()).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    GroundServices::Slots m_saved;
};

TEST_F(PackInstallTest, APackKilledInsideItsUnpackingIsNeverMarkedAndTheNextInstallBringsItWhole)
{
    for (int killedAfter = 1; killedAfter <= 4; killedAfter += 3) {
        SCOPED_TRACE(killedAfter);
        support::wipeWritable();
        const std::string point = "pack-unpacking:" + std::to_string(killedAfter);
        ASSERT_TRUE(installKilled("packs/Icons.zip", pack("new"), point.c_str()));
        // Nothing under the pack's name: neither its folder nor the archive.
        EXPECT_FALSE(Connect::isPackInPlace("packs/Icons.zip"));
        EXPECT_FALSE(exists("packs/Icons"));
        EXPECT_FALSE(exists("packs/Icons.zip"));

        ASSERT_TRUE(Connect::writeBinary("packs/Icons.zip", pack("new").data(), pack("new").size(), true));
        EXPECT_TRUE(Connect::isPackInPlace("packs/Icons.zip"));
        Connect::dropPackLeftovers("packs/none.zip");
        // The killed run's archive under its temporary name is a start's to sweep.
        std::vector<std::string> left;
        for (const std::string& file : files())
            if (file.find(".part-") == std::string::npos)
                left.push_back(file);
        EXPECT_EQ(left, (std::vector<std::string> { "packs/Icons/Icons.zip", "packs/Icons/P1.png", "packs/Icons/P2.png",
                            "packs/Icons/P3.png", "packs/Icons/P4.png", "packs/Icons/P5.png" }));
    }
}

TEST_F(PackInstallTest, AnUpdateKilledInsideItsUnpackingLeavesTheOldVersionWhole)
{
    ASSERT_TRUE(Connect::writeBinary("packs/Icons.zip", pack("old").data(), pack("old").size(), true));
    ASSERT_TRUE(installKilled("packs/Icons.zip", pack("new"), "pack-unpacking:3"));
    EXPECT_TRUE(Connect::isPackInPlace("packs/Icons.zip"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(read("packs/Icons/P" + std::to_string(i) + ".png"), "old" + std::to_string(i));

    ASSERT_TRUE(Connect::writeBinary("packs/Icons.zip", pack("new").data(), pack("new").size(), true));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(read("packs/Icons/P" + std::to_string(i) + ".png"), "new" + std::to_string(i));
    EXPECT_FALSE(exists("packs/.Icons.unpacking"));
    EXPECT_FALSE(exists("packs/.Icons.replaced"));
}

// A pack that shares a zip-exception directory cannot be swapped in: its old
// marker goes before the first file and the new one comes after the last.
TEST_F(PackInstallTest, ASharedDirectorysPackKilledInsideItsUnpackingLosesItsMarker)
{
    ASSERT_TRUE(Connect::writeBinary("resources/Images/Sub/Frames.zip", pack("old").data(), pack("old").size(), true));
    EXPECT_EQ(Connect::packMarkerPath("resources/Images/Sub/Frames.zip"), "resources/Images/Frames.zip");
    ASSERT_TRUE(Connect::isPackInPlace("resources/Images/Sub/Frames.zip"));
    ASSERT_TRUE(installKilled("resources/Images/Sub/Frames.zip", pack("new"), "pack-unpacking:2"));
    EXPECT_FALSE(Connect::isPackInPlace("resources/Images/Sub/Frames.zip"));
    ASSERT_TRUE(Connect::writeBinary("resources/Images/Sub/Frames.zip", pack("new").data(), pack("new").size(), true));
    EXPECT_TRUE(Connect::isPackInPlace("resources/Images/Sub/Frames.zip"));
    EXPECT_EQ(read("resources/Images/P5.png"), "new5");
}

// What an older build left when it was killed unpacking: the archive at the
// pack's own path and a folder of some of its files, no marker.
TEST_F(PackInstallTest, AnOlderBuildsHalfUnpackedPackIsNotInPlaceAndItsLeftoversGo)
{
    fs::create_directories(writable() + "packs/Icons");
    std::ofstream(writable() + "packs/Icons/P1.png") << "old1";
    const std::vector<unsigned char> bytes = pack("old");
    std::ofstream(writable() + "packs/Icons.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(Connect::isPackInPlace("packs/Icons.zip"));
    Connect::dropPackLeftovers("packs/Icons.zip");
    EXPECT_EQ(files(), std::vector<std::string>());
}

} // namespace
