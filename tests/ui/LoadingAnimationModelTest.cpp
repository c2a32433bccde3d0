// The loading animation schedule: the record file written from the server's
// list, and the choice of the animation against the server clock.

#include "ui/LoadingAnimationModel.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Small enough for a signed 32-bit value, so the cases can add and subtract seconds without
// overflow.
constexpr std::int32_t kNow = 1459512000; // 2016-04-01 12:00:00 UTC
constexpr const char* kStandard = "Wait/Loading/Loading.sam";

using Bytes = std::vector<std::uint8_t>;

// Takes raw variants, so that a case can pass times of a wrong type or malformed text.
Variant config(Variant id, Variant began, Variant ended)
{
    return VariantMap { { "asset_id", std::move(id) }, { "began_at", std::move(began) }, { "ended_at", std::move(ended) } };
}

// Builds a well-formed entry, with the times as decimal text. They are 64-bit here because some
// cases need 4294967295, which does not fit a signed 32-bit number.
Variant config(std::int32_t id, std::int64_t began, std::int64_t ended)
{
    return config(Variant(id), Variant(std::to_string(began)), Variant(std::to_string(ended)));
}

// Writes the lowest byte first, whatever the byte order of the machine: 0x01020304 in 4 bytes
// gives 04 03 02 01.
void put(Bytes& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Builds the expected bytes apart from the code under test: a 4-byte id and two 8-byte times, 20
// bytes in all.
Bytes record(std::uint32_t id, std::uint64_t began, std::uint64_t ended)
{
    Bytes out;
    put(out, id, 4);
    put(out, began, 8);
    put(out, ended, 8);
    return out;
}

// The left side is taken by value, so joining records leaves the originals unchanged for use in
// other cases.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class LoadingAnimationModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_clock.setNow(kNow);
        // The old instance is dropped after the device clock is set, so the new one starts from
        // the manual clock and holds nothing from an earlier test.
        ServerTime::delInstance();
        ServerTime::getInstance()->setServerTime(kNow);
        auto* files = engine::FileUtils::getInstance();
        // Kept so that TearDown can restore the list; the writable directory is added just below
        // because animations are looked up by relative path.
        m_searchPaths = files->getSearchPaths();
        files->addSearchPath(files->getWritablePath());
        // Removing what does not exist is normal here, so errors are collected and not looked at.
        std::error_code ignored;
        fs::remove(LoadingAnimationModel::genConfigsFilePath(), ignored);
        fs::remove_all(files->getWritablePath() + "animation", ignored);
    }

    void TearDown() override
    {
        ServerTime::delInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths(m_searchPaths);
        std::error_code ignored;
        fs::remove(LoadingAnimationModel::genConfigsFilePath(), ignored);
        fs::remove_all(files->getWritablePath() + "animation", ignored);
    }

    // A downloaded animation for the asset.
    static void provide(std::uint32_t id)
    {
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "animation/loading/"
            + std::to_string(id) + "/";
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything looks for it. Its content does not matter to these tests, only that it exists.
        std::ofstream(dir + std::to_string(id) + ".sam") << "sam";
    }

    static std::string animation(std::uint32_t id)
    {
        // The expected path is relative, as the model returns it, and not the full path in the
        // writable directory.
        return "animation/loading/" + std::to_string(id) + "/" + std::to_string(id) + ".sam";
    }

    static void writeFile(const Bytes& bytes)
    {
        // Binary mode keeps each byte as given; text mode may alter line-end bytes on some
        // platforms.
        std::ofstream(LoadingAnimationModel::genConfigsFilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes readFile()
    {
        std::ifstream in(LoadingAnimationModel::genConfigsFilePath(), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    ManualDeviceClock m_clock;
    // Must stay below m_clock: members are built in order and destroyed in reverse, so the scope
    // ends while the clock it refers to still exists.
    ScopedDeviceClock m_scope { m_clock };
    std::vector<std::string> m_searchPaths;
};

TEST_F(LoadingAnimationModelTest, TheFileLivesAtTheRootOfTheWritableDirectory)
{
    EXPECT_EQ(LoadingAnimationModel::genConfigsFilePath(),
        engine::FileUtils::getInstance()->getWritablePath() + "915585b32e364331939895c54c541e52.dat");
}

TEST_F(LoadingAnimationModelTest, WithoutAFileTheStandardAnimationPlays)
{
    EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), kStandard);
}

TEST_F(LoadingAnimationModelTest, RecordsAreTwentyLittleEndianBytesInTheServersOrder)
{
    // The bytes of each time differ from one another, so a swapped order would show, and
    // 0xF1F2F3F4 has its top bit set, so a signed conversion would fill the upper four bytes with
    // FF.
    ASSERT_TRUE(LoadingAnimationModel::saveConfigs({ config(7, 0x01020304, 0xF1F2F3F4), config(300, 0, 0) }));
    EXPECT_EQ(readFile(), record(7, 0x01020304, 0xF1F2F3F4) + record(300, 0, 0));

    // An empty list leaves an empty file: the standard animation.
    provide(300);
    // Record 300 was active in the file before and its animation now exists, so getting the
    // standard path below shows that saving replaced the old records.
    ASSERT_TRUE(LoadingAnimationModel::saveConfigs({}));
    EXPECT_TRUE(readFile().empty());
    EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), kStandard);
}

TEST_F(LoadingAnimationModelTest, TheFirstActiveRecordChoosesAndItsFileMustExist)
{
    struct Case {
        const char* name;
        VariantVector configs;
        // Ids whose animation file exists on disk. It can differ from the configured ids, to
        // separate the choice of a record from the check for its file.
        std::vector<std::uint32_t> provided;
        std::string expected;
    };
    // Both ends of a period are inclusive: a record from kNow to kNow is active, while one ending
    // at kNow - 1 or starting at kNow + 1 is not. The search ends at the first active record, so
    // with 6 and 7 both active and only the file of 7 present, the answer is the standard
    // animation.
    const Case cases[] = {
        { "past and future records are not active",
            { config(1, kNow - 100, kNow - 1), config(2, kNow + 1, kNow + 100) }, { 1, 2 }, kStandard },
        { "the period's ends count", { config(3, kNow, kNow) }, { 3 }, animation(3) },
        { "overlapping: the first in file order wins",
            { config(1, kNow - 100, kNow - 1), config(4, kNow - 10, kNow + 10), config(5, kNow - 5, kNow + 5) },
            { 1, 4, 5 }, animation(4) },
        { "the first active has no file: standard, not the later one",
            { config(6, kNow - 10, kNow + 10), config(7, kNow - 10, kNow + 10) }, { 7 }, kStandard },
        { "(0, 0) is always active", { config(8, 0, 0) }, { 8 }, animation(8) },
        { "(-1, -1) as 0xFFFFFFFF is always active", { config(9, 4294967295LL, 4294967295LL) }, { 9 }, animation(9) },
        { "a number where the text is expected reads as its text",
            { config(Variant(10), Variant(kNow - 1), Variant(kNow + 1)) }, { 10 }, animation(10) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(engine::FileUtils::getInstance()->getWritablePath() + "animation", ignored);
        // Clears remembered lookups after the files are deleted, so that an earlier case's result
        // cannot answer for this one.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        for (std::uint32_t id : c.provided) {
            provide(id);
        }
        ASSERT_TRUE(LoadingAnimationModel::saveConfigs(c.configs));
        EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), c.expected);
    }
}

// The server always sends digits; anything else is left out rather than
// written with a period of 0, which would be always active.
TEST_F(LoadingAnimationModelTest, ServerEntriesThatAreNotWellFormedAreLeftOut)
{
    // Covers entries that are no map, maps lacking one of the times, and times that are not pure
    // digits: empty, signed, spaced or fractional. 4294967296 is one above the largest accepted
    // value, and the twenty nines overflow even 64 bits. The last entry is a digit followed by a
    // zero byte, which a C string conversion would read as a plain 5.
    const VariantVector hostile = {
        Variant(),
        Variant(12),
        Variant("asset"),
        Variant(VariantVector { Variant(1), Variant(2) }),
        VariantMap { { "asset_id", 1 }, { "ended_at", "0" } },
        VariantMap { { "asset_id", 1 }, { "began_at", "0" } },
        config(Variant(1), Variant(""), Variant("0")),
        config(Variant(1), Variant("abc"), Variant("0")),
        config(Variant(1), Variant("-1"), Variant("-1")),
        config(Variant(1), Variant("+5"), Variant("9")),
        config(Variant(1), Variant(" 5"), Variant("9")),
        config(Variant(1), Variant("12.5"), Variant("20")),
        config(Variant(1), Variant("4294967296"), Variant("0")),
        config(Variant(1), Variant("99999999999999999999"), Variant("0")),
        config(Variant(1), Variant(1.5), Variant("3")),
        config(Variant(1), Variant(VariantMap {}), Variant("0")),
        config(Variant(1), Variant(std::string("5\0", 2)), Variant("9")),
    };
    VariantVector configs = hostile;
    // The good entry comes last, so it is written only if the bad ones are skipped one by one and
    // do not end the loop.
    configs.push_back(config(42, kNow - 1, kNow + 1));
    ASSERT_TRUE(LoadingAnimationModel::saveConfigs(configs));
    EXPECT_EQ(readFile(), record(42, kNow - 1, kNow + 1));
    provide(42);
    EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), animation(42));

    // Without an asset id the id is 0; the period still counts.
    ASSERT_TRUE(LoadingAnimationModel::saveConfigs({ VariantMap { { "began_at", "0" }, { "ended_at", "0" } } }));
    // A missing id is treated differently from a missing time: the entry is kept, with id 0.
    EXPECT_EQ(readFile(), record(0, 0, 0));
}

TEST_F(LoadingAnimationModelTest, EveryEntryOfALongListIsWrittenAndRead)
{
    VariantVector configs;
    for (std::int32_t i = 0; i < 1500; ++i) {
        // A period from second 1 to 2 is long past at kNow, so none of these 1500 records can be
        // chosen.
        configs.push_back(config(i, 1, 2));
    }
    // The only active record is the last, so the reader has to get through all the others to find
    // it.
    configs.push_back(config(7000, 0, 0));
    ASSERT_TRUE(LoadingAnimationModel::saveConfigs(configs));
    EXPECT_EQ(readFile().size(), 1501 * LoadingAnimationModel::kRecordSize);
    provide(7000);
    EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), animation(7000));
}

// The reader takes whole records and the lower 32 bits of each time,
// whatever else the file holds.
TEST_F(LoadingAnimationModelTest, TheReaderTakesWholeRecordsAndTheLower32Bits)
{
    provide(5);
    const Bytes good = record(5, 0, 0);
    // Starts 10 seconds after kNow, so it is passed over whatever animations exist.
    const Bytes inactive = record(9, kNow + 10, kNow + 20);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    // A cut record is dropped even if the bytes it has look active: 20 inactive bytes plus 19 of
    // the active record give the standard animation. In the cases with upper bytes set,
    // 0xABCD00000000 and 0xFFFFFFFF00000000 both have 0 as their lower half, which makes the
    // always active period, and (7 << 32) | (kNow - 1) is read as kNow - 1.
    const Case cases[] = {
        { "one byte", Bytes { 5 }, kStandard },
        { "one byte short of a record", Bytes(good.begin(), good.end() - 1), kStandard },
        { "a record and a byte", good + Bytes { 0 }, animation(5) },
        { "a record and most of another", good + Bytes(19, 0), animation(5) },
        { "an inactive record and a cut active one", inactive + Bytes(good.begin(), good.end() - 1), kStandard },
        { "upper bytes of both times set", record(5, 0xABCD00000000ULL, 0xFFFFFFFF00000000ULL), animation(5) },
        { "upper bytes set around the time now", record(5, (7ULL << 32) | (kNow - 1), (9ULL << 32) | (kNow + 1)),
            animation(5) },
        { "after more than a thousand inactive records", [&] {
             Bytes bytes;
             // 1100 records of 20 bytes put the active one 22000 bytes into the file, so a reader
             // with a smaller fixed limit would miss it.
             for (int i = 0; i < 1100; ++i) {
                 bytes.insert(bytes.end(), inactive.begin(), inactive.end());
             }
             return bytes + good;
         }(),
            animation(5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the bytes directly, since saveConfigs() would not produce cut records or times
        // above 32 bits.
        writeFile(c.bytes);
        EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), c.expected);
    }

    // A directory where the file should be is no file.
    fs::remove(LoadingAnimationModel::genConfigsFilePath());
    // The file has to be removed first, because a directory cannot be created while a file holds
    // the name.
    fs::create_directory(LoadingAnimationModel::genConfigsFilePath());
    EXPECT_EQ(LoadingAnimationModel::genLoadingAnimationPath(), kStandard);
    // Saving reports the failure through its result, as the path cannot be opened for writing
    // while it is a directory.
    EXPECT_FALSE(LoadingAnimationModel::saveConfigs({ config(5, 0, 0) }));
    fs::remove(LoadingAnimationModel::genConfigsFilePath());
}

} // namespace
