#include "engine/FileUtils.h"
#include "engine/ZipReader.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <iterator>

namespace {

struct Entry {
    std::string name;
    std::string content;
    bool stored = false; // no compression
};

bool makeZip(const std::string& path, const std::vector<Entry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info {};
        ok = ok
            && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                   entry.stored ? 0 : Z_DEFLATED, entry.stored ? 0 : Z_DEFAULT_COMPRESSION, 0)
                == ZIP_OK;
        if (ok && !entry.content.empty())
            ok = zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return { text.begin(), text.end() }; }

TEST(ZipReaderTest, ReadsOneEntry)
{
    support::TempDir dir("zip");
    std::string image;
    for (int i = 0; i < 100000; ++i)
        image.push_back(static_cast<char>(i % 251));
    const auto archive = dir.path() + "pack.zip";
    ASSERT_TRUE(makeZip(archive,
        { { "__MACOSX/img/a.png", "junk" }, { "img/a.png", image }, { "empty.txt", "" }, { "dir/", "" },
            { "Stored.txt", "stored text", true } }));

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
    ASSERT_TRUE(makeZip(archive, { { "a.txt", content, true } }));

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

} // namespace
