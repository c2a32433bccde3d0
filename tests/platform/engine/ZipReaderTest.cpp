#include "engine/ZipReader.h"
#include "engine/FileUtils.h"

#include "settings/Settings.h"
#include "support/TempDir.h"
#include "support/TestZips.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return { text.begin(), text.end() };
}

TEST(ZipReaderTest, ReadsOneEntry)
{
    support::TempDir dir("zip");
    std::string image;
    for (int i = 0; i < 100000; ++i)
        image.push_back(static_cast<char>(i % 251));
    const auto archive = dir.path() + "pack.zip";
    ASSERT_TRUE(support::writeZip(archive,
        { { "__MACOSX/img/a.png", "junk" }, { "img/a.png", image }, { "empty.txt", "" }, { "dir/", "" },
            { "Stored.txt", "stored text", false } }));

    EXPECT_EQ(engine::readZipEntry(archive, "img/a.png"), bytesOf(image));
    EXPECT_EQ(engine::readZipEntry(archive, "empty.txt"), std::vector<std::uint8_t>());
    EXPECT_EQ(engine::readZipEntry(archive, "Stored.txt"), bytesOf("stored text"));
    EXPECT_FALSE(engine::readZipEntry(archive, "stored.txt").has_value()); // case-sensitive
    EXPECT_FALSE(engine::readZipEntry(archive, "dir/").has_value());
    EXPECT_FALSE(engine::readZipEntry(archive, "missing.png").has_value());
    EXPECT_FALSE(engine::readZipEntry(archive, "").has_value());
    EXPECT_FALSE(engine::readZipEntry(archive, "img/a.png", 1000).has_value()); // above the size limit
    EXPECT_FALSE(engine::readZipEntry(dir.path() + "none.zip", "img/a.png").has_value());

    std::ofstream(dir.path() + "not.zip") << "this is no archive";
    EXPECT_FALSE(engine::readZipEntry(dir.path() + "not.zip", "img/a.png").has_value());

    // Through the file utilities' lookup.
    auto* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getDataFromZip(archive, "img/a.png"), bytesOf(image));
    files->setSearchPaths({ dir.path() });
    EXPECT_EQ(files->getDataFromZip("pack.zip", "Stored.txt"), bytesOf("stored text"));
    EXPECT_TRUE(files->getDataFromZip("pack.zip", "missing").empty());
    EXPECT_TRUE(files->getDataFromZip("nothing.zip", "Stored.txt").empty());
    files->setSearchPaths({});
}

TEST(ZipReaderTest, ADamagedEntryIsRefused)
{
    support::TempDir dir("zip-damaged");
    const auto archive = dir.path() + "damaged.zip";
    const std::string content = "UNIQUE-CONTENT-0123456789";
    ASSERT_TRUE(support::writeZip(archive, { { "a.txt", content, false } }));

    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto at = bytes.find(content);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X'; // the stored data no longer matches its CRC
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(engine::readZipEntry(archive, "a.txt").has_value());

    // A truncated archive reads as nothing too.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(engine::readZipEntry(archive, "a.txt").has_value());
}

// Every damaged or hostile archive reads as nothing: no damaged bytes handed
// back as success, no allocation of what the archive merely declares.
TEST(ZipReaderTest, HostileArchivesReadAsNothing)
{
    support::TempDir dir("zip-hostile");
    std::string data;
    for (int i = 0; i < 100; ++i)
        data.push_back(static_cast<char>('a' + (i * 7) % 26));
    auto* files = engine::FileUtils::getInstance();
    const auto& damages = support::hostileZipDamages();
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].what);
        const auto archive = dir.path() + "hostile-" + std::to_string(i) + ".zip";
        ASSERT_TRUE(
            support::writeZip(archive, { { "entry.bin", data, damages[i].deflate }, { "after.txt", "after" } }));
        ASSERT_EQ(engine::readZipEntry(archive, "entry.bin"), bytesOf(data)) << "sound before the damage";
        damages[i].damage(archive);
        EXPECT_FALSE(engine::readZipEntry(archive, "entry.bin").has_value());
        EXPECT_TRUE(files->getDataFromZip(archive, "entry.bin").empty());
    }
}

} // namespace
