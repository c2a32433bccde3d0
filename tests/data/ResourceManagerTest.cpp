// The resource catalogue: merges into the pending lists, the filter, the
// moves into the catalogue, its files, collision keys, sprite sheets and the
// wipes.

#include "data/ResourceManager.h"

#include "core/File.h"
#include "support/TestImages.h"

#include "device/JavaLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "net/NetWaitCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

Variant entry(const std::string& path, const std::string& md5, const std::string& date, int notMaster = 0)
{
    VariantMap map;
    map["resource_path"] = path;
    map["md5_checksum"] = md5;
    map["last_update_date"] = date;
    map["not_master_flg"] = notMaster;
    return map;
}

// A server list: its own keys mean nothing, only each value's path counts.
VariantMap list(const std::vector<Variant>& entries)
{
    VariantMap map;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        map["k" + std::to_string(i)] = entries[i];
    }
    return map;
}

class ResourceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceManager::delInstance();
        wipeWritable();
        m_manager = ResourceManager::getInstance();
    }

    void TearDown() override
    {
        ResourceManager::delInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance()->clear();
        wipeWritable();
    }

    static std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

    static void wipeWritable()
    {
        std::error_code ignored;
        for (const auto& item : fs::directory_iterator(writable(), ignored)) {
            fs::remove_all(item.path(), ignored);
        }
        fs::create_directories(writable() + "sysFiles", ignored);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    static void touch(const std::string& relative, const std::string& content = "x")
    {
        const fs::path path = writable() + relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static bool exists(const std::string& relative) { return fs::exists(writable() + relative); }

    // A catalogue read from the file, as at start-up.
    void loadCatalogue(const VariantMap& catalogueMap)
    {
        ASSERT_TRUE(File::writeValueMap(ResourceManager::kCacheFile, catalogueMap, true));
        m_manager->startReadBackground();
    }

    static VariantMap catalogueMap(const std::vector<Variant>& entries)
    {
        VariantMap map;
        for (const Variant& item : entries) {
            VariantMap value = item.getMap();
            value.erase(value.find("not_master_flg"));
            map[item.getMap().at("resource_path").getString()] = value;
        }
        return map;
    }

    static std::vector<std::string> paths(const MyResourceDataMap& map)
    {
        std::vector<std::string> out;
        for (const auto& item : map) {
            out.push_back(item.first);
        }
        return out;
    }

    ResourceManager* m_manager { nullptr };
};

using Paths = std::vector<std::string>;

TEST_F(ResourceManagerTest, CreateReadsTextsWithTheCommonReaderAndTheFlagAboveZero)
{
    VariantMap map;
    map["resource_path"] = 42;
    map["not_master_flg"] = "2";
    auto data = MyResourceData::create(map);
    EXPECT_EQ(data->getResourcePath(), "42");
    EXPECT_EQ(data->getMD5Checksum(), "");
    EXPECT_EQ(data->getLastUpdateDate(), "");
    EXPECT_TRUE(data->getNotMasterFlg());
    EXPECT_FALSE(MyResourceData::create(entry("a", "m", "d", -1).getMap())->getNotMasterFlg());

    const VariantMap kept = MyResourceData::create(entry("a.png", "m", "d", 1).getMap())->asValueMap();
    EXPECT_EQ(kept, (VariantMap { { "resource_path", "a.png" }, { "md5_checksum", "m" }, { "last_update_date", "d" } }));
}

TEST_F(ResourceManagerTest, TheLaterDateWinsAndTheFirstStaysOnATie)
{
    struct Case {
        const char* first;
        const char* second;
        const char* keptMd5;
    };
    const Case cases[] = {
        { "2016-01-01", "2016-01-02", "second" },
        { "2016-01-02", "2016-01-01", "first" },
        { "2016-01-01", "2016-01-01", "first" },
        { "2016", "20160", "second" }, // a common prefix: the shorter is earlier
        { "", "0", "second" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        m_manager->clearDownloadData();
        // Two kinds, two answers: the second merges into what the first left.
        m_manager->setDownloadDataBackground(list({ entry("a.zip", "first", c.first) }));
        m_manager->setDownloadDataBackground(list({ entry("a.zip", "second", c.second) }));
        const MyResourceDataMap pending = m_manager->getDownloadData();
        ASSERT_EQ(paths(pending), Paths { "a.zip" });
        EXPECT_EQ(pending.at("a.zip")->getMD5Checksum(), c.keptMd5);
    }
}

TEST_F(ResourceManagerTest, TheFilterDropsWhatIsCataloguedInThatVersionOrAlreadyOnDisk)
{
    loadCatalogue(catalogueMap({ entry("same.zip", "m1", "d"), entry("changed.zip", "m1", "d") }));
    touch("present.png");
    touch("changed.zip");
    m_manager->setDownloadData(list({
        entry("same.zip", "m1", "e"),    // same checksum: dropped, although its file is gone
        entry("changed.zip", "m2", "e"), // catalogued, new checksum: kept even though a file exists
        entry("present.png", "m3", "e"), // uncatalogued and on disk: dropped
        entry("missing.png", "m4", "e"), // uncatalogued, not on disk: kept
    }));
    EXPECT_EQ(paths(m_manager->getDownloadData()), (Paths { "changed.zip", "missing.png" }));
    // The delete list is filtered the same way.
    m_manager->setDeleteDataBackground(list({ entry("same.zip", "m1", "e"), entry("gone.png", "m5", "e") }));
    EXPECT_EQ(paths(m_manager->getDeleteData()), Paths { "gone.png" });
}

TEST_F(ResourceManagerTest, MovingADownloadCataloguesItUnlessItIsNotMaster)
{
    m_manager->setDownloadData(
        list({ entry("a.zip", "m1", "d1"), entry("b.zip", "m2", "d2", 1), entry("c.zip", "m3", "d3") }));
    m_manager->mergeDownloadDataBackground("a.zip");
    m_manager->mergeDownloadDataBackground("b.zip");
    m_manager->mergeDownloadDataBackground("absent.zip");
    EXPECT_EQ(paths(m_manager->getDownloadData()), Paths { "c.zip" });
    EXPECT_EQ(paths(m_manager->getCacheData()), Paths { "a.zip" });

    ASSERT_TRUE(m_manager->writeCache());
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true), catalogueMap({ entry("a.zip", "m1", "d1") }));
}

// A deleted file leaves the catalogue: kept there with its checksum, the
// filter would drop every later download of that version.
TEST_F(ResourceManagerTest, ADeletedPathLeavesTheCatalogueAndIsFetchedAgainLater)
{
    loadCatalogue(catalogueMap({ entry("old.zip", "m1", "d1"), entry("kept.zip", "m2", "d1") }));
    m_manager->setDeleteDataBackground(list({ entry("old.zip", "m9", "d2") }));
    ASSERT_EQ(paths(m_manager->getDeleteData()), Paths { "old.zip" });
    m_manager->mergeDeleteDataBackground("old.zip");

    EXPECT_TRUE(m_manager->getDeleteData().empty());
    EXPECT_EQ(paths(m_manager->getCacheData()), Paths { "kept.zip" });
    ASSERT_TRUE(m_manager->writeCache());
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true), catalogueMap({ entry("kept.zip", "m2", "d1") }));

    m_manager->setDownloadData(list({ entry("old.zip", "m9", "d3") }));
    EXPECT_EQ(paths(m_manager->getDownloadData()), Paths { "old.zip" });
}

TEST_F(ResourceManagerTest, InitKeepsTheDeleteListAndReadsTheLastUpdateTime)
{
    loadCatalogue(catalogueMap({ entry("a.zip", "m", "d") }));
    m_manager->setDownloadData(list({ entry("b.zip", "m", "d") }));
    m_manager->setDeleteDataBackground(list({ entry("c.png", "m", "d") }));
    touch(ResourceManager::kLastUpdateFile, "2024-05-01 10:00:00\n");

    m_manager->init();
    EXPECT_TRUE(m_manager->getCacheData().empty());
    EXPECT_TRUE(m_manager->getDownloadData().empty());
    EXPECT_EQ(paths(m_manager->getDeleteData()), Paths { "c.png" });
    EXPECT_EQ(m_manager->getResourceLastUpdateTime(), "2024-05-01 10:00:00\n");
}

TEST_F(ResourceManagerTest, TheLastUpdateTimeIsWrittenWholeAndNeverEmpty)
{
    touch(ResourceManager::kLastUpdateFile, "old");
    m_manager->setResourceLastUpdateTime("");
    EXPECT_TRUE(m_manager->writeResourceUpdate());
    EXPECT_EQ(File::readString(ResourceManager::kLastUpdateFile, false), "old");

    m_manager->setResourceLastUpdateTime("20240501");
    EXPECT_TRUE(m_manager->writeResourceUpdate());
    EXPECT_EQ(File::readString(ResourceManager::kLastUpdateFile, false), "20240501");

    ResourceManager::delInstance();
    EXPECT_EQ(ResourceManager::getInstance()->getResourceLastUpdateTime(), "20240501");
}

TEST_F(ResourceManagerTest, ClearCacheDeletesTheFileAndEmptiesTheCatalogue)
{
    loadCatalogue(catalogueMap({ entry("a.zip", "m", "d") }));
    m_manager->clearCache();
    EXPECT_FALSE(exists("sysFiles/ReCaDa.plist"));
    EXPECT_TRUE(m_manager->getCacheData().empty());
}

// Many workers in a row, each joined before the next: the sanitizers watch
// the catalogue and the lists change hands between the threads.
TEST_F(ResourceManagerTest, ThousandsOfEntriesMoveThroughTheWorker)
{
    constexpr int kCount = 3000;
    std::vector<Variant> entries;
    for (int i = 0; i < kCount; ++i) {
        entries.push_back(entry("resources/Images/f" + std::to_string(i) + ".zip", "m" + std::to_string(i), "d"));
    }
    m_manager->setDownloadDataBackground(list(entries));
    const MyResourceDataMap pending = m_manager->getDownloadData();
    ASSERT_EQ(pending.size(), std::size_t(kCount));
    for (const auto& item : pending) {
        m_manager->mergeDownloadDataBackground(item.first);
    }
    m_manager->setDeleteDataBackground(list({ entry("resources/Images/f7.zip", "other", "d") }));
    m_manager->mergeDeleteDataBackground("resources/Images/f7.zip");

    EXPECT_TRUE(m_manager->getDownloadData().empty());
    EXPECT_EQ(m_manager->getCacheData().size(), std::size_t(kCount - 1));
    ASSERT_TRUE(m_manager->writeCache());

    ResourceManager::delInstance();
    m_manager = ResourceManager::getInstance();
    m_manager->startReadBackground();
    EXPECT_EQ(m_manager->getCacheData().size(), std::size_t(kCount - 1));
}

// Background jobs run in the order they were queued, whatever batches the
// worker takes them in; jobs still queued when the catalogue goes are run.
TEST_F(ResourceManagerTest, QueuedJobsRunInTheOrderTheyWereQueued)
{
    m_manager->setDownloadDataBackground(list({ entry("a.zip", "m1", "d1"), entry("b.zip", "m2", "d1") }));
    m_manager->mergeDownloadDataBackground("a.zip");
    m_manager->setDeleteDataBackground(list({ entry("a.zip", "m9", "d2") }));
    m_manager->mergeDeleteDataBackground("a.zip");
    m_manager->mergeDownloadDataBackground("b.zip");
    m_manager->mergeDownloadDataBackground("c.zip"); // not pending: nothing
    EXPECT_EQ(paths(m_manager->getCacheData()), Paths { "b.zip" });
    EXPECT_TRUE(m_manager->getDownloadData().empty());
    EXPECT_TRUE(m_manager->getDeleteData().empty());

    for (int round = 0; round < 50; ++round) {
        m_manager->setDownloadDataBackground(list({ entry("r" + std::to_string(round) + ".zip", "m", "d") }));
        m_manager->mergeDownloadDataBackground("r" + std::to_string(round) + ".zip");
    }
    ASSERT_TRUE(m_manager->writeCache()); // waits for all of them
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 51u);

    m_manager->setDownloadDataBackground(list({ entry("last.zip", "m", "d") }));
    m_manager->mergeDownloadDataBackground("last.zip");
    ResourceManager::delInstance();
    m_manager = ResourceManager::getInstance();
    EXPECT_TRUE(m_manager->getCacheData().empty());
}

// The catalogue's list of 200 packs, and their answers merged in, for the
// worker's wake tests.
void listTwoHundred(ResourceManager* manager)
{
    std::vector<Variant> entries;
    for (int i = 0; i < 200; ++i)
        entries.push_back(entry("f" + std::to_string(i) + ".zip", "m", "d"));
    manager->setDownloadDataBackground(list(entries));
}

void mergeTwoHundred(ResourceManager* manager)
{
    for (int i = 0; i < 200; ++i)
        manager->mergeDownloadDataBackground("f" + std::to_string(i) + ".zip");
}

// A download queues a job per file as its answers come in: the jobs of one
// frame wake the worker once, at the next frame, and the fast host counts
// them as a transfer until they are done.
TEST_F(ResourceManagerTest, TheJobsOfAFrameWakeTheWorkerOnceAndCountAsATransfer)
{
    engine::Director* director = engine::Director::getInstance();
    const int transfersBefore = net::NetWaitCounter::transfers();
    listTwoHundred(m_manager);
    m_manager->threadJoin(); // the worker now waits for work
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore);
    const std::size_t wakesBefore = m_manager->getWorkerWakeCount();

    mergeTwoHundred(m_manager);
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore + 1);
    director->mainLoop(1.0f / 60);
    m_manager->threadJoin();
    EXPECT_EQ(m_manager->getWorkerWakeCount() - wakesBefore, 1u);
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore);
    EXPECT_EQ(m_manager->getCacheData().size(), 200u);
    engine::Director::delInstance();
}

// A step that waits for the worker (the download's last steps) starts it at
// once: the queue drains before the next frame, and the step runs in it.
TEST_F(ResourceManagerTest, WorkThatSomethingWaitsForStartsTheWorkerAtOnce)
{
    engine::Director* director = engine::Director::getInstance();
    const int transfersBefore = net::NetWaitCounter::transfers();
    listTwoHundred(m_manager);
    m_manager->threadJoin();
    const std::size_t wakesBefore = m_manager->getWorkerWakeCount();
    mergeTwoHundred(m_manager);
    int after = 0;
    m_manager->afterWorker([&] { ++after; });
    // No frame runs: only the wake at once drains the queue.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (net::NetWaitCounter::transfers() != transfersBefore && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(net::NetWaitCounter::transfers(), transfersBefore);
    EXPECT_EQ(m_manager->getWorkerWakeCount() - wakesBefore, 1u);
    EXPECT_EQ(after, 0);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(m_manager->getCacheData().size(), 200u);
    engine::Director::delInstance();
}

// Commits of one download queued in the same frame are done together, but
// the catalogue file a commit writes names the files up to it, never those
// of a later commit folded in: a download that stops after it leaves the
// file as it was at the last due write.
TEST_F(ResourceManagerTest, ACatalogueWriteNamesOnlyTheFilesCommittedUpToIt)
{
    // With a director the worker waits for the next frame (or a join).
    engine::Director::getInstance();
    m_manager->setDownloadDataBackground(list({ entry("d/a.txt", "m", "d"), entry("d/b.txt", "m", "d"),
        entry("d/c.txt", "m", "d"), entry("d/e.txt", "m", "d") }));
    m_manager->threadJoin();
    const auto staging = std::make_shared<ResourceManager::DownloadStaging>();
    const std::vector<unsigned char> bytes { 'x' };
    const auto stage = [&](const char* path) { m_manager->stageDownloadBackground(staging, path, bytes); };
    // No frame between them: they reach the worker as one batch.
    stage("d/a.txt");
    stage("d/b.txt");
    m_manager->commitDownloadsBackground(staging, true);
    stage("d/c.txt");
    m_manager->commitDownloadsBackground(staging, false);
    m_manager->threadJoin();
    EXPECT_EQ(paths(m_manager->getCacheData()), (std::vector<std::string> { "d/a.txt", "d/b.txt", "d/c.txt" }));
    VariantMap onDisk = File::readValueMap(ResourceManager::kCacheFile, true);
    EXPECT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk.count("d/c.txt"), 0u);

    // Two due writes in one batch are one write, holding both.
    stage("d/e.txt");
    m_manager->commitDownloadsBackground(staging, true);
    m_manager->commitDownloadsBackground(staging, true);
    m_manager->threadJoin();
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 4u);
    for (const char* path : { "d/a.txt", "d/b.txt", "d/c.txt", "d/e.txt" }) {
        EXPECT_TRUE(exists(path)) << path;
    }
    EXPECT_FALSE(staging->failure());
    engine::Director::delInstance();
}

// Entries from the server and from the catalogue file are outside input.
TEST_F(ResourceManagerTest, HostileEntriesAreRefusedAndTheRestMerges)
{
    VariantMap withNul;
    withNul["resource_path"] = std::string("a.png\0../../x", 13);
    const std::vector<Variant> hostile = {
        Variant(),
        Variant(7),
        Variant("resource_path"),
        Variant(VariantVector { Variant("a"), Variant("b") }),
        Variant(VariantMap {}),
        entry("", "m", "d"),
        entry("/etc/passwd", "m", "d"),
        entry("\\windows", "m", "d"),
        entry("..", "m", "d"),
        entry("../outside.zip", "m", "d"),
        entry("resources/../../outside.zip", "m", "d"),
        entry("resources\\..\\..\\outside.zip", "m", "d"),
        entry("resources/..", "m", "d"),
        withNul,
    };
    for (std::size_t i = 0; i < std::size(hostile); ++i) {
        const Variant& item = hostile[i];
        SCOPED_TRACE("hostile entry " + std::to_string(i));
        m_manager->clearDownloadData();
        m_manager->setDownloadData(list({ item, entry("ok.zip", "m", "d") }));
        EXPECT_EQ(paths(m_manager->getDownloadData()), Paths { "ok.zip" });
    }

    // Names that merely look odd stay: they cannot leave the directory.
    m_manager->clearDownloadData();
    m_manager->setDownloadData(list({ entry("a..b.zip", "m", "d"), entry("..hidden/x.png", "m", "d") }));
    EXPECT_EQ(paths(m_manager->getDownloadData()), (Paths { "..hidden/x.png", "a..b.zip" }));

    // The same entries in the catalogue file are dropped from the catalogue
    // and from the map written back.
    VariantMap fileMap = catalogueMap({ entry("good.zip", "m", "d") });
    fileMap["evil"] = entry("../evil.zip", "m", "d");
    fileMap["text"] = "not a map";
    loadCatalogue(fileMap);
    EXPECT_EQ(paths(m_manager->getCacheData()), Paths { "good.zip" });
    ASSERT_TRUE(m_manager->writeCache());
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true), catalogueMap({ entry("good.zip", "m", "d") }));
}

TEST_F(ResourceManagerTest, ADamagedCatalogueFileGivesAnEmptyCatalogue)
{
    const char* const damaged[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><plist><array><string>a</string></array></plist>",
        "<?xml version=\"1.0\"?><plist><dict><key>a.zip</key><dict><key>resource_path</key>",
        "<?xml version=\"1.0\"?><plist><dict><key>a.zip</key><integer>5</integer></dict></plist>",
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        touch("sysFiles/ReCaDa.plist", content);
        m_manager->init();
        m_manager->startReadBackground();
        EXPECT_TRUE(m_manager->getCacheData().empty());
    }
}

TEST_F(ResourceManagerTest, CollisionKeysMatchByLeadingNumberAndKeepOnlyTexts)
{
    VariantMap answer;
    answer["0"] = VariantMap { { "item", "3" }, { "md5_checksum", "three" } };
    answer["1"] = VariantMap { { "item", "12" }, { "md5_checksum", "twelve" } };
    answer["2"] = VariantMap { { "item", 5 }, { "md5_checksum", "five" } }; // a number item reads as its text
    answer["3"] = VariantMap { { "item", "" }, { "md5_checksum", "empty item" } };
    answer["4"] = VariantMap { { "item", "7" }, { "md5_checksum", "" } };
    answer["5"] = VariantMap { { "item", "8" } };
    answer["6"] = "not a map";
    ASSERT_TRUE(m_manager->setDownloadCollasionKey(answer));

    EXPECT_EQ(m_manager->getDownloadCollasionAllKey(),
        (VariantMap { { "3", "three" }, { "12", "twelve" }, { "5", "five" } }));
    EXPECT_EQ(m_manager->getDownloadCollasionKey(std::vector<std::uint32_t> { 3, 5, 9 }),
        (VariantMap { { "3", "three" }, { "5", "five" } }));
    EXPECT_TRUE(m_manager->getDownloadCollasionKey(7).empty());

    // "03" also reads as 3: one of the two answers under "3".
    ASSERT_TRUE(m_manager->setDownloadCollasionKey(
        VariantMap { { "0", VariantMap { { "item", "03" }, { "md5_checksum", "zero three" } } } }));
    const VariantMap three = m_manager->getDownloadCollasionKey(3);
    ASSERT_EQ(three.size(), 1u);
    const std::string value = three.at("3").getString();
    EXPECT_TRUE(value == "three" || value == "zero three") << value;

    // A stored value that is no text (a damaged file) is left out.
    VariantMap stored = File::readValueMap(ResourceManager::kCollasionKeyFile, true);
    stored["4"] = VariantMap { { "x", 1 } };
    ASSERT_TRUE(File::writeValueMap(ResourceManager::kCollasionKeyFile, stored, true));
    EXPECT_TRUE(m_manager->getDownloadCollasionKey(4).empty());
    EXPECT_FALSE(m_manager->getDownloadCollasionAllKey().contains("4"));
}

TEST_F(ResourceManagerTest, ZipExceptionIsASubstringTest)
{
    EXPECT_TRUE(ResourceManager::isDelZipDirException("resources/Images/a.zip"));
    EXPECT_TRUE(ResourceManager::isDelZipDirException("x/resources/sound"));
    EXPECT_TRUE(ResourceManager::isDelZipDirException("resources/Soundsextra"));
    EXPECT_FALSE(ResourceManager::isDelZipDirException("resources/images/a.zip"));
    EXPECT_FALSE(ResourceManager::isDelZipDirException("resources/Other/a.zip"));
    EXPECT_FALSE(ResourceManager::isDelZipDirException(""));
}

class ResourceManagerSpriteTest : public ResourceManagerTest {
protected:
    // A one-frame sheet "<name>_f.png" beside its textures.
    static void writeSheet(const std::string& name)
    {
        engine::ValueMap frame;
        frame["frame"] = engine::Value("{{0,0},{2,2}}");
        frame["offset"] = engine::Value("{0,0}");
        frame["sourceSize"] = engine::Value("{2,2}");
        engine::ValueMap frames;
        frames[name + "_f.png"] = engine::Value(frame);
        engine::ValueMap metadata;
        metadata["size"] = engine::Value("{2,2}");
        engine::ValueMap sheet;
        sheet["frames"] = engine::Value(frames);
        sheet["metadata"] = engine::Value(metadata);
        fs::create_directories(fs::path(writable() + name).parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(sheet, writable() + name + ".plist"));
    }

    static void writePng(const std::string& relative)
    {
        const std::vector<std::uint8_t> png = support::makePng(2, 2, 255, 0, 0, 255);
        touch(relative, std::string(png.begin(), png.end()));
    }
};

TEST_F(ResourceManagerSpriteTest, TheFirstTextureThatExistsIsUsed)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    writeSheet("sheets/both");
    writePng("sheets/both.png");
    touch("sheets/both.pvr", "not a decodable texture");
    ASSERT_TRUE(m_manager->addSpriteFrameFromServer("sheets/both"));
    engine::SpriteFrame* frame = cache->getSpriteFrameByName("sheets/both_f.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->getTexture()->getName().find(".pvr"), std::string::npos) << frame->getTexture()->getName();

    writeSheet("sheets/png");
    writePng("sheets/png.png");
    EXPECT_TRUE(m_manager->addSpriteFrameFromLocal("sheets/png"));
    EXPECT_NE(cache->getSpriteFrameByName("sheets/png_f.png"), nullptr);

    writeSheet("sheets/bare"); // no texture at all
    EXPECT_FALSE(m_manager->addSpriteFrameFromLocal("sheets/bare"));
    EXPECT_FALSE(m_manager->addSpriteFrameFromLocal("sheets/none"));
    EXPECT_FALSE(m_manager->addSpriteFrame("", "x.png"));
    EXPECT_FALSE(m_manager->addSpriteFrame("sheets/png.plist", ""));
}

TEST_F(ResourceManagerSpriteTest, OnlyFramesHeldByTheCacheAloneAreRemoved)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    writeSheet("sheets/a");
    writePng("sheets/a.png");
    writeSheet("sheets/b");
    writePng("sheets/b.png");
    ASSERT_TRUE(m_manager->addSpriteFrameFromLocal("sheets/a"));
    ASSERT_TRUE(m_manager->addSpriteFrameFromLocal("sheets/b"));
    engine::AutoreleasePool::getInstance()->clear();
    engine::RefPtr<engine::SpriteFrame> held(cache->getSpriteFrameByName("sheets/b_f.png"));
    ASSERT_EQ(cache->getSpriteFrameByName("sheets/a_f.png")->getReferenceCount(), 1u);

    EXPECT_TRUE(m_manager->removeUnusedSpriteFrame("sheets/a"));
    EXPECT_TRUE(m_manager->removeUnusedSpriteFrame("sheets/b"));
    EXPECT_EQ(cache->getSpriteFrameByName("sheets/a_f.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("sheets/b_f.png"), nullptr);

    touch("sheets/broken.plist", "<plist><dict><key>frames</key><string>x</string></dict></plist>");
    EXPECT_FALSE(m_manager->removeUnusedSpriteFrame("sheets/broken"));
    EXPECT_FALSE(m_manager->removeUnusedSpriteFrame("sheets/none"));
}

TEST_F(ResourceManagerTest, DropResourceDeletesCataloguedFilesAndNothingOutside)
{
    touch("resources/Images/pic.png");
    touch("packs/pack/inner.png");
    touch("packs/pack.zip.keep"); // beside the unpacked directory: not touched
    touch("resources/Sounds/bgm/a.ogg");
    touch("sysFiles/ReCllaDa.plist", "<plist><dict/></plist>");
    touch("keepme.txt");
    // A directory beside the writable one, which an escaping key would name.
    const fs::path own = fs::path(writable()).parent_path();
    const fs::path victim = own.parent_path() / (own.filename().string() + "_victim");
    fs::create_directories(victim);
    std::ofstream(victim / "file.txt") << "x";
    VariantMap fileMap = catalogueMap({ entry("resources/Images/pic.png", "m", "d"), entry("packs/pack.zip", "m", "d") });
    // Keys of the catalogue map that would name places outside, or the
    // writable directory itself.
    fileMap["../" + victim.filename().string() + ".zip"] = entry("fine.zip", "m", "d");
    fileMap[".zip"] = entry("fine2.zip", "m", "d");
    fileMap["packs/.zip"] = entry("fine3.zip", "m", "d");
    loadCatalogue(fileMap);

    m_manager->dropResource();
    EXPECT_FALSE(exists("resources/Images/pic.png"));
    EXPECT_FALSE(exists("packs/pack"));
    EXPECT_TRUE(exists("packs/pack.zip.keep"));
    EXPECT_FALSE(exists("resources/Sounds"));
    EXPECT_FALSE(exists("sysFiles/ReCllaDa.plist"));
    EXPECT_FALSE(exists("sysFiles/ReCaDa.plist"));
    EXPECT_TRUE(exists("keepme.txt"));
    EXPECT_TRUE(fs::exists(victim / "file.txt"));
    fs::remove_all(victim);
    EXPECT_TRUE(m_manager->getCacheData().empty());
}

TEST_F(ResourceManagerTest, RepairEmptiesTheWritableDirectoryAndRecreatesSysFiles)
{
    touch("resources/Images/pic.png");
    touch("sysFiles/DB_1.db");
    loadCatalogue(catalogueMap({ entry("resources/Images/pic.png", "m", "d") }));
    m_manager->setDownloadData(list({ entry("x.zip", "m", "d") }));

    EXPECT_TRUE(m_manager->clearAllCacheAndRepair());
    device::JavaLayer::getInstance()->waitForJavaThread();
    EXPECT_FALSE(exists("resources"));
    EXPECT_FALSE(exists("sysFiles/DB_1.db"));
    EXPECT_TRUE(fs::is_directory(writable() + "sysFiles"));
    EXPECT_TRUE(m_manager->getCacheData().empty());
    EXPECT_TRUE(m_manager->getDownloadData().empty());
}

// The account's ids and user agent are in the user defaults: a repair keeps
// them on disk, so an app that crashes right after it still knows the player.
TEST_F(ResourceManagerTest, RepairKeepsTheUserDefaults)
{
    engine::UserDefault::delInstance(); // read from this test's directory
    engine::UserDefault::getInstance()->setIntegerForKey("ownId", 4321);
    engine::UserDefault::getInstance()->flush();
    touch("resources_get_last_date.dat");
    touch("other.txt");

    EXPECT_TRUE(m_manager->clearAllCacheAndRepair());
    EXPECT_FALSE(exists("other.txt"));
    EXPECT_FALSE(exists("resources_get_last_date.dat"));
    EXPECT_TRUE(exists(engine::UserDefault::kFileName));
    engine::UserDefault::delInstance(); // as after a crash: read back from the file
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("ownId", 0), 4321);
    engine::UserDefault::delInstance();
}

} // namespace

// Only a ".zip" pack was unpacked into a directory; any other file, whatever
// its extension or its case, is deleted itself, and a directory of the same
// stem is left alone.
TEST_F(ResourceManagerTest, DeletingADownloadRemovesTheFileItselfOrThePacksDirectory)
{
    struct Case {
        std::string path;
        std::vector<std::string> before; // files made first
        std::vector<std::string> gone;
        std::vector<std::string> kept;
        bool deleted;
    };
    const std::vector<Case> cases {
        { "a/pic.PNG", { "a/pic.PNG", "a/pic/inner.txt" }, { "a/pic.PNG" }, { "a/pic/inner.txt" }, true },
        { "a/bgm.ogg", { "a/bgm.ogg", "a/bgm/inner.txt" }, { "a/bgm.ogg" }, { "a/bgm/inner.txt" }, true },
        { "a/sheet.plist", { "a/sheet.plist", "a/sheet/x" }, { "a/sheet.plist" }, { "a/sheet/x" }, true },
        { "a/noext", { "a/noext" }, { "a/noext" }, {}, true },
        { "a/pack.zip", { "a/pack/x.png", "a/pack/pack.zip", "a/pack.keep" }, { "a/pack" }, { "a/pack.keep" }, true },
        { "a/cut.zip", { "a/cut.zip" }, { "a/cut.zip" }, {}, true },
        { "resources/Images/sub/chara.zip", { "resources/Images/chara.zip", "resources/Images/face.png" },
            { "resources/Images/chara.zip" }, { "resources/Images/face.png" }, true },
        { "a/missing.png", {}, {}, {}, false },
        { "../escape.png", { "keep.png" }, {}, { "keep.png" }, false },
        { "/abs.ogg", {}, {}, {}, false },
        { "a/..", { "a/x" }, {}, { "a/x" }, false },
        { "", { "keep.png" }, {}, { "keep.png" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wipeWritable();
        for (const std::string& file : c.before)
            touch(file);
        EXPECT_EQ(ResourceManager::deleteDownloaded(c.path), c.deleted);
        for (const std::string& file : c.gone)
            EXPECT_FALSE(exists(file)) << file;
        for (const std::string& file : c.kept)
            EXPECT_TRUE(exists(file)) << file;
    }
}
