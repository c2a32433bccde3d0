// The resource lists and the download loop against the stand-in server:
// lists by kind and at login, files fetched, checked, unpacked and
// catalogued, deletes, the catalogue writes, and hostile answers and files.

#include "data/ResourceDownload.h"
#include "data/ResourceDownloadConnect.h"
#include "data/ResourceList.h"
#include "data/ResourceManager.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/GroundServices.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/WritableDir.h"
#include "support/TempDir.h"

#include "engine/FileUtils.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both halves with every report recorded.
class Recorder : public ResourceList, public ResourceDownload {
public:
    void onErrorResourceList(std::int16_t code) override { listErrors.push_back(code); }
    void onFinishedResourceList() override { ++listFinished; }
    void onErrorResourceDownload(std::int16_t code) override { downloadErrors.push_back(code); }
    void onFinishedResourceDownload() override { ++downloadFinished; }
    void onProcess(float fraction) override
    {
        fractions.push_back(fraction);
        if (onProgress)
            onProgress();
    }
    void onProcessFile(const std::string& text) override { files.push_back(text); }

    std::vector<std::int16_t> listErrors;
    int listFinished { 0 };
    std::vector<std::int16_t> downloadErrors;
    int downloadFinished { 0 };
    std::vector<float> fractions;
    std::vector<std::string> files;
    std::function<void()> onProgress;
};

VariantMap entry(const std::string& path, const std::string& md5)
{
    return VariantMap { { "resource_path", path }, { "md5_checksum", md5 }, { "last_update_date", "2026-01-01" } };
}

} // namespace

class ResourceDownloadServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        wipeWritable();
        ResourceManager::delInstance();
        Variant codes;
        const std::string text = support::readFile(support::sourceDir() + "/devserver/fixtures/define/code.json");
        ASSERT_TRUE(RapidJsonEx::parseJson(text, codes));
        DefineCodeUtil::getInstance()->setDefineContents(codes.getMap());
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { ++m_popups; });
    }

    void TearDown() override
    {
        ResourceManager::delInstance();
        DefineCodeUtil::delInstance();
        wipeWritable();
        ConnectServerFixture::TearDown();
    }

    static std::string writable() { return support::writablePath(); }
    static bool exists(const std::string& relative) { return support::existsInWritable(relative); }
    static void wipeWritable() { support::wipeWritable(); }

    static std::vector<std::string> cataloguedPaths()
    {
        std::vector<std::string> out;
        for (const auto& item : ResourceManager::getInstance()->getCacheData())
            out.push_back(item.first);
        return out;
    }

    // Runs the list step, then the download step, each to its end.
    void runList(Recorder& recorder, const std::function<void()>& start)
    {
        const int before = recorder.listFinished + static_cast<int>(recorder.listErrors.size()) + m_popups;
        start();
        ASSERT_TRUE(waitFor([&] {
            return recorder.listFinished + static_cast<int>(recorder.listErrors.size()) + m_popups > before;
        }));
    }
    // Two minutes at most: the longest run fetches 250 files, which takes its
    // time under the sanitizers on a loaded machine.
    void runDownload(Recorder& recorder, const std::function<void()>& start)
    {
        const int before = recorder.downloadFinished + static_cast<int>(recorder.downloadErrors.size());
        start();
        ASSERT_TRUE(waitFor(
            [&] { return recorder.downloadFinished + static_cast<int>(recorder.downloadErrors.size()) > before; },
            std::chrono::minutes(2)));
    }

    int m_popups { 0 };
};

using Paths = std::vector<std::string>;

TEST_F(ResourceDownloadServerTest, TheLoginListIsFetchedCheckedUnpackedCataloguedAndThenEmpty)
{
    // Retired.png was catalogued in an older version; the list deletes it.
    fs::create_directories(writable() + "resources/Images/Resource");
    std::ofstream(writable() + "resources/Images/Resource/Retired.png") << "old";
    ASSERT_TRUE(File::writeValueMap(ResourceManager::kCacheFile,
        VariantMap { { "resources/Images/Resource/Retired.png", entry("resources/Images/Resource/Retired.png", "o") } },
        true));
    ResourceManager::getInstance()->startReadBackground();

    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceListLogin(); });
    ASSERT_EQ(recorder.listFinished, 1);
    EXPECT_EQ(httpLog("resource/get_download_list_login.php").size(), 1u);
    runDownload(recorder, [&] { recorder.startResourceDownload(); });
    ASSERT_EQ(recorder.downloadErrors, std::vector<std::int16_t>());
    ASSERT_EQ(recorder.downloadFinished, 1);

    // Four files of the resource kinds, a guardian motion pack per tribe and
    // the avatar thumbnail's rig.
    EXPECT_EQ(recorder.getTotalUnits(), 9u * 300 + 1);
    ASSERT_FALSE(recorder.fractions.empty());
    EXPECT_EQ(recorder.fractions.back(), 1.0f);
    EXPECT_EQ(recorder.files.front(), "取得:Avatar/AvatarThum.zip");
    EXPECT_EQ(recorder.files.back(), "消去:resources/Images/Resource/Retired.png");
    // Plain files at their paths; a pack unpacked beside its path with its
    // marker; a pack under a zip-exception directory into that directory.
    for (const char* path : { "img/resource/Banner.png", "img/resource/Icons/IconA.png", "img/resource/Icons/Icons.zip",
             "resources/Images/Resource/Sample.png", "resources/Images/Frame.png", "resources/Images/Frames.zip",
             "Avatar/AvatarThum/AvatarThum.sam" })
        EXPECT_TRUE(exists(path)) << path;
    EXPECT_FALSE(exists("img/resource/Icons.zip"));
    EXPECT_FALSE(exists("resources/Images/Resource/Retired.png"));
    const Paths catalogued { "Avatar/AvatarThum.zip", "img/resource/Banner.png", "img/resource/Icons.zip", "motion/guardian/Guardian1.zip",
        "motion/guardian/Guardian2.zip", "motion/guardian/Guardian3.zip", "motion/guardian/Guardian4.zip",
        "resources/Images/Resource/Frames.zip", "resources/Images/Resource/Sample.png" };
    EXPECT_EQ(cataloguedPaths(), catalogued);
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 9u);
    EXPECT_EQ(ResourceManager::getInstance()->getDownloadCollasionAllKey().size(), 5u);

    // The stored keys make the next login list empty: nothing is fetched.
    Recorder second;
    runList(second, [&] { second.startResourceListLogin(); });
    runDownload(second, [&] { second.startResourceDownload(); });
    EXPECT_EQ(second.downloadFinished, 1);
    EXPECT_TRUE(second.fractions.empty());
    EXPECT_TRUE(second.files.empty());
}

// The login's download cut at a file and the process gone with what it held
// in memory (as a kill leaves it: the catalogue file not yet written), or a
// pack left as a killed unpacking leaves it. The restart on the same folder
// asks for the lists again (no key is stored for a list not done) and ends
// with every listed file on the disk and each pack whole.
TEST_F(ResourceDownloadServerTest, ARestartAfterAKillInsideTheDownloadFetchesWhatTheKilledRunHadNot)
{
    const Paths listed { "Avatar/AvatarThum.zip", "img/resource/Banner.png", "img/resource/Icons.zip",
        "motion/guardian/Guardian1.zip", "motion/guardian/Guardian2.zip", "motion/guardian/Guardian3.zip",
        "motion/guardian/Guardian4.zip", "resources/Images/Resource/Frames.zip", "resources/Images/Resource/Sample.png" };
    for (const char* cutAt : { "img/resource/Icons.zip", "motion/guardian/Guardian3.zip" }) {
        SCOPED_TRACE(cutAt);
        wipeWritable();
        ResourceManager::delInstance();
        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
        addFault(std::string(R"({"host": "download", "path": ")") + cutAt + R"(", "fault": "http500"})");
        {
            ResourceManager::getInstance()->startReadBackground();
            Recorder killed;
            runList(killed, [&] { killed.startResourceListLogin(); });
            runDownload(killed, [&] { killed.startResourceDownload(); });
            ASSERT_EQ(killed.downloadErrors, std::vector<std::int16_t> { -1 });
        }
        ResourceManager::delInstance();
        // The first pack as an unpacking killed by an older build leaves it:
        // the archive at its path, some of its files, no marker.
        fs::remove_all(writable() + "Avatar/AvatarThum");
        fs::create_directories(writable() + "Avatar/AvatarThum");
        std::ofstream(writable() + "Avatar/AvatarThum/AvatarThum.sam") << "half";
        std::ofstream(writable() + "Avatar/AvatarThum.zip") << "PK an archive";
        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));

        ResourceManager::getInstance()->startReadBackground();
        Recorder again;
        runList(again, [&] { again.startResourceListLogin(); });
        runDownload(again, [&] { again.startResourceDownload(); });
        ASSERT_EQ(again.downloadFinished, 1);
        for (const std::string& path : listed) {
            if (Connect::isPackPath(path))
                EXPECT_TRUE(Connect::isPackInPlace(path)) << path;
            else
                EXPECT_TRUE(exists(path)) << path;
        }
        EXPECT_EQ(httpLog("Avatar/AvatarThum.zip").size(), 1u);
        EXPECT_NE(support::readFile(writable() + "Avatar/AvatarThum/AvatarThum.sam"), "half");
        EXPECT_FALSE(exists("Avatar/AvatarThum.zip"));
        EXPECT_EQ(ResourceManager::getInstance()->getDownloadCollasionAllKey().size(), 5u);
    }
}

TEST_F(ResourceDownloadServerTest, KindsAreAskedOneByOneAndTheirListsAccumulate)
{
    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceList(std::vector<std::uint8_t> { 2, 1 }); });
    EXPECT_EQ(recorder.listFinished, 1);
    const std::vector<VariantMap> log = httpLog("resource/get_download_list.php");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(log[0], "params"), "item", ""), "2");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(log[1], "params"), "item", ""), "1");
    ResourceManager::getInstance()->threadJoin();
    EXPECT_EQ(ResourceManager::getInstance()->getDownloadData().size(), 4u);

    // No kinds: finished at once, nothing asked.
    Recorder none;
    none.startResourceList(std::vector<std::uint8_t>());
    EXPECT_EQ(none.listFinished, 1);
    EXPECT_EQ(httpLog("resource/get_download_list.php").size(), 2u);
}

// A first download is checked against its listed MD5 too: a damaged or cut
// file is neither written nor catalogued, and a retry fetches it again.
TEST_F(ResourceDownloadServerTest, ABadFileIsRefusedKeptCurrentAndFetchedAgainOnRetry)
{
    for (const char* fault : { "corrupt", "truncate", "http500" }) {
        SCOPED_TRACE(fault);
        wipeWritable();
        ResourceManager::delInstance();
        Recorder recorder;
        runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 2 }); });
        ASSERT_EQ(recorder.listFinished, 1);
        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
        addFault(std::string(R"({"host": "download", "path": "img/resource/Banner.png", "fault": ")") + fault + "\"}");
        runDownload(recorder, [&] { recorder.startResourceDownload(); });
        ASSERT_EQ(recorder.downloadErrors, std::vector<std::int16_t> { -1 });
        EXPECT_FALSE(exists("img/resource/Banner.png"));
        EXPECT_TRUE(cataloguedPaths().empty());
        EXPECT_TRUE(recorder.fractions.empty());

        runDownload(recorder, [&] { recorder.retryResourceDownload(); });
        EXPECT_EQ(recorder.downloadFinished, 1);
        EXPECT_EQ(httpLog("img/resource/Banner.png").size(), 2u);
        EXPECT_TRUE(exists("img/resource/Banner.png"));
        EXPECT_EQ(cataloguedPaths(), (Paths { "img/resource/Banner.png", "img/resource/Icons.zip" }));
        EXPECT_EQ(recorder.fractions.back(), 1.0f);
    }
}

// A pack's write and unpacking (a flushed write per file) and the closing
// catalogue write run on the catalogue's worker, never in a frame; a pack
// that cannot be unpacked ends the run at it as a file that cannot be
// written does, and a retry fetches it.
TEST_F(ResourceDownloadServerTest, PacksAndTheCatalogueAreWrittenOnTheWorkerAndABadPackStopsTheRunAtIt)
{
    const GroundServices::Slots saved = GroundServices::get();
    std::mutex lock;
    std::vector<std::thread::id> unpackers;
    std::vector<std::thread::id> catalogueWriters;
    GroundServices::Slots watched = saved;
    watched.zipDirExceptions = [&] {
        std::lock_guard hold(lock);
        unpackers.push_back(std::this_thread::get_id());
        return saved.zipDirExceptions();
    };
    watched.writeValueMap = [&](const std::string& name, const VariantMap& map, bool inSysFiles) {
        if (name == ResourceManager::kCacheFile) {
            std::lock_guard hold(lock);
            catalogueWriters.push_back(std::this_thread::get_id());
        }
        return saved.writeValueMap(name, map, inSysFiles);
    };
    GroundServices::install(watched);
    struct Restore {
        const GroundServices::Slots& slots;
        ~Restore() { GroundServices::install(slots); }
    } restore { saved };

    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 2 }); });
    ASSERT_EQ(recorder.listFinished, 1);
    // A plain file where the pack's folder goes.
    fs::create_directories(writable() + "img/resource");
    std::ofstream(writable() + "img/resource/Icons") << "in the way";
    runDownload(recorder, [&] { recorder.startResourceDownload(); });
    ASSERT_EQ(recorder.downloadErrors, std::vector<std::int16_t> { -1 });
    EXPECT_EQ(cataloguedPaths(), (Paths { "img/resource/Banner.png" }));
    EXPECT_EQ(recorder.getDoneUnits(), ResourceDownload::kUnitsPerDownload);

    fs::remove(writable() + "img/resource/Icons");
    runDownload(recorder, [&] { recorder.retryResourceDownload(); });
    EXPECT_EQ(recorder.downloadFinished, 1);
    EXPECT_TRUE(exists("img/resource/Icons/IconA.png"));
    EXPECT_EQ(cataloguedPaths(), (Paths { "img/resource/Banner.png", "img/resource/Icons.zip" }));
    EXPECT_EQ(httpLog("img/resource/Icons.zip").size(), 2u);
    EXPECT_EQ(httpLog("img/resource/Banner.png").size(), 1u);
    std::lock_guard hold(lock);
    // Two unpackings, and the list's look for the pack's marker: all on the worker.
    ASSERT_GE(unpackers.size(), 2u);
    for (const std::thread::id unpacker : unpackers)
        EXPECT_NE(unpacker, std::this_thread::get_id());
    ASSERT_FALSE(catalogueWriters.empty());
    for (const std::thread::id writer : catalogueWriters)
        EXPECT_NE(writer, std::this_thread::get_id());
}

// Hostile list answers end in an error or a finish with nothing unsafe
// listed, never in a crash or a file outside the writable directory.
TEST_F(ResourceDownloadServerTest, HostileListAnswers)
{
    constexpr int kFinishes = 1 << 20;
    struct Case {
        const char* name;
        std::string answer; // JSON laid in place of the endpoint's answer
        int error; // kFinishes: the list finishes
        int popups; // the reconnect popup instead of a report
        std::size_t listed;
    };
    const std::vector<Case> cases {
        { "unknown code", R"({"code": 555})", 555, 0, 0 },
        { "no code", R"({"resource_data": {}})", kFinishes, 1, 0 },
        { "code as text", R"({"code": "abc"})", 0, 0, 0 },
        { "empty object", R"({})", kFinishes, 1, 0 },
        { "huge code", R"({"code": 99999999999})", kFinishes, 1, 0 },
        { "lists of the wrong type", R"({"code": 1, "resource_data": "x", "del_resource_data": 7, "collation_key": []})",
            kFinishes, 0, 0 },
        { "entries of the wrong type", R"({"code": 1, "resource_data": {"0": 5, "1": "a", "2": [], "3": {}}})", kFinishes, 0, 0 },
        { "escaping and absolute paths",
            R"({"code": 1, "resource_data": {"0": {"resource_path": "../outside.png", "md5_checksum": "a"},
              "1": {"resource_path": "/tmp/abs.png", "md5_checksum": "a"},
              "2": {"resource_path": "a/../../x.png", "md5_checksum": "a"},
              "3": {"resource_path": "ok/fine.png", "md5_checksum": "a"}},
              "del_resource_data": {"0": {"resource_path": "../../victim", "md5_checksum": "a"}}})",
            kFinishes, 0, 1 },
        { "numbers where texts stand",
            R"({"code": 1, "resource_data": {"0": {"resource_path": 12, "md5_checksum": -1, "last_update_date": 1e300}}})",
            kFinishes, 0, 1 },
        { "malformed collision keys", R"({"code": 1, "collation_key": {"0": {"item": 3}, "1": "x", "2": {"md5_checksum": ""}}})",
            kFinishes, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager::delInstance();
        m_popups = 0;
        addFault(R"({"path": "resource/get_download_list.php", "fault": "answer", "answer": )" + c.answer + "}");
        Recorder recorder;
        runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 1 }); });
        if (c.popups > 0) {
            EXPECT_EQ(recorder.listFinished, 0);
            EXPECT_TRUE(recorder.listErrors.empty());
        } else if (c.error != kFinishes) {
            EXPECT_EQ(recorder.listErrors, std::vector<std::int16_t> { static_cast<std::int16_t>(c.error) });
        } else {
            EXPECT_EQ(recorder.listFinished, 1);
            EXPECT_TRUE(recorder.listErrors.empty());
        }
        EXPECT_EQ(m_popups, c.popups);
        ResourceManager::getInstance()->threadJoin();
        EXPECT_EQ(ResourceManager::getInstance()->getDownloadData().size(), c.listed);
        EXPECT_TRUE(ResourceManager::getInstance()->getDeleteData().empty());
        for (const auto& item : ResourceManager::getInstance()->getDownloadData())
            EXPECT_TRUE(Connect::isSafeRelativePath(item.first)) << item.first;
        EXPECT_EQ(ResourceManager::getInstance()->getDownloadCollasionAllKey().size(), 0u);
        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
    }
}

TEST_F(ResourceDownloadServerTest, TheNodeFormShowsItsWaitLayerAndLeavesItsParentAtTheEnd)
{
    Recorder lists;
    runList(lists, [&] { lists.startResourceList(std::uint8_t { 2 }); });
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    ResourceDownloadConnect* node = ResourceDownloadConnect::create();
    parent->addChild(node);
    int successes = 0;
    node->setSuccessCallback([&] { ++successes; });
    node->setEndRemoveFlg(true);
    node->connect();
    ASSERT_NE(node->getWaitLayer(), nullptr);
    EXPECT_EQ(node->getWaitLayer()->getParent(), node);
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_TRUE(exists("img/resource/Icons/IconA.png"));
}

// 250 small files of the "bench/" kind from a package of the test's own.
class ResourceDownloadManyTest : public ResourceDownloadServerTest {
protected:
    static void SetUpTestSuite()
    {
        s_package = new support::TempDir("manyfiles");
        for (int i = 0; i < 250; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%03d.txt", i);
            const fs::path file = fs::path(s_package->path()) / "Downloads" / "bench" / name;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << "file " << i << "\n";
        }
        startServer({ "--package", s_package->path() });
    }
    static void TearDownTestSuite()
    {
        ConnectServerFixture::TearDownTestSuite();
        delete s_package;
        s_package = nullptr;
    }

    static support::TempDir* s_package;
};

support::TempDir* ResourceDownloadManyTest::s_package = nullptr;

TEST_F(ResourceDownloadManyTest, TheCatalogueIsWrittenPerHundredFilesAndNamesOnlyFilesOnTheDisk)
{
    // Ten catalogued files that the server no longer lists.
    VariantMap catalogue;
    VariantMap deletes;
    for (int i = 0; i < 10; ++i) {
        const std::string path = "old/" + std::to_string(i) + ".png";
        catalogue[path] = entry(path, "old");
        deletes[std::to_string(i)] = entry(path, "");
    }
    ASSERT_TRUE(File::writeValueMap(ResourceManager::kCacheFile, catalogue, true));
    ResourceManager::getInstance()->startReadBackground();
    ResourceManager::getInstance()->setDeleteDataBackground(deletes);

    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 3 }); });
    ASSERT_EQ(recorder.listFinished, 1);
    // After file n the file holds a whole batch at most as far as the last
    // one due (it is written on the worker while the next files come), and
    // each downloaded file it names is complete under its name.
    std::vector<std::size_t> written;
    std::vector<std::string> missing;
    recorder.onProgress = [&] {
        if (written.size() >= 250)
            return;
        const VariantMap onDisk = File::readValueMap(ResourceManager::kCacheFile, true);
        written.push_back(onDisk.size());
        for (const auto& [path, value] : onDisk) {
            if (path.starts_with("bench/")
                && support::readFile(writable() + path) != "file " + std::to_string(std::stoi(path.substr(6))) + "\n")
                missing.push_back(path);
        }
    };
    runDownload(recorder, [&] { recorder.startResourceDownload(); });
    ASSERT_EQ(recorder.downloadFinished, 1);
    EXPECT_EQ(recorder.getTotalUnits(), 75010u);
    ASSERT_EQ(written.size(), 250u);
    EXPECT_TRUE(missing.empty()) << missing.front();
    for (std::size_t n = 1; n <= 250; ++n) {
        const std::size_t due = 10 + (n <= 100 ? 0 : n <= 200 ? 100 : 200);
        ASSERT_TRUE(written[n - 1] == 10 || written[n - 1] == 110 || written[n - 1] == 210) << "after file " << n;
        ASSERT_LE(written[n - 1], due) << "after file " << n;
        if (n > 1) {
            ASSERT_GE(written[n - 1], written[n - 2]);
        }
    }
    EXPECT_EQ(recorder.fractions.size(), 260u);
    EXPECT_EQ(recorder.fractions.back(), 1.0f);
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 250u);
    EXPECT_EQ(httpLog("bench/000.txt").size(), 1u);
}

// The answers reach the loop once a frame, so with small files far more
// requests go ahead than the first window: while a file is held back, the
// files after it are all asked for already, and the run still ends in order.
TEST_F(ResourceDownloadManyTest, SmallFilesWidenTheRequestsAheadWhileTheOrderHolds)
{
    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 3 }); });
    ASSERT_EQ(recorder.listFinished, 1);
    ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
    addFault(R"({"host": "download", "path": "bench/040.txt", "fault": "delay", "delay_ms": 5000})");
    recorder.startResourceDownload();
    EXPECT_EQ(recorder.getFetchesAhead(), ResourceDownload::kFetchAhead);
    ASSERT_TRUE(waitFor([&] { return recorder.fractions.size() >= 40; }));
    ASSERT_EQ(recorder.fractions.size(), 40u) << "the held file came too soon";
    EXPECT_EQ(recorder.files.back(), "取得:bench/040.txt");
    EXPECT_EQ(recorder.getFetchesAhead(), 210u);
    ASSERT_TRUE(waitFor([&] { return recorder.downloadFinished > 0 || !recorder.downloadErrors.empty(); },
        std::chrono::minutes(2)));
    ASSERT_EQ(recorder.downloadFinished, 1);
    ASSERT_EQ(recorder.files.size(), 250u);
    for (std::size_t i = 0; i < recorder.files.size(); ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "取得:bench/%03zu.txt", i);
        ASSERT_EQ(recorder.files[i], name);
    }
    EXPECT_EQ(cataloguedPaths().size(), 250u);
    EXPECT_EQ(httpLog("bench/249.txt").size(), 1u);
}

// A file that cannot take its name when its batch is committed (something
// took its place meanwhile) is reported at the next check, the end here:
// the run stops at it, the files before it stay catalogued, it and the
// ones after it do not, and a retry fetches from it on to the end.
TEST_F(ResourceDownloadManyTest, AFileThatCannotTakeItsNameStopsTheRunAtIt)
{
    Recorder recorder;
    runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 3 }); });
    ASSERT_EQ(recorder.listFinished, 1);
    recorder.onProgress = [&] {
        if (recorder.fractions.size() == 221)
            fs::create_directories(writable() + "bench/220.txt/taken");
    };
    runDownload(recorder, [&] { recorder.startResourceDownload(); });
    ASSERT_EQ(recorder.downloadErrors, std::vector<std::int16_t> { -1 });
    EXPECT_EQ(recorder.downloadFinished, 0);
    EXPECT_EQ(recorder.getDoneUnits(), 220u * ResourceDownload::kUnitsPerDownload);
    const Paths catalogued = cataloguedPaths();
    ASSERT_EQ(catalogued.size(), 220u);
    EXPECT_EQ(catalogued.back(), "bench/219.txt");

    recorder.onProgress = nullptr;
    fs::remove_all(writable() + "bench/220.txt");
    ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
    runDownload(recorder, [&] { recorder.retryResourceDownload(); });
    EXPECT_EQ(recorder.downloadFinished, 1);
    EXPECT_EQ(recorder.fractions.back(), 1.0f);
    EXPECT_TRUE(httpLog("bench/219.txt").empty());
    EXPECT_EQ(httpLog("bench/220.txt").size(), 1u);
    EXPECT_EQ(cataloguedPaths().size(), 250u);
    EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 250u);
    for (const auto& item : fs::directory_iterator(writable() + "bench"))
        EXPECT_EQ(item.path().string().find(".part-"), std::string::npos) << item.path();
}

// A file that fails in the middle of the parallel fetches (a cut connection,
// a 500, a damaged body) ends the run there as if the files came one by one:
// the files before it are under their names, complete and catalogued; it
// and the ones fetched ahead of it are neither, nothing is left half-written
// beside them, and a retry goes on from it to the end.
TEST_F(ResourceDownloadManyTest, AFileFailingAmongTheParallelFetchesStopsTheRunAtIt)
{
    for (const char* fault : { "drop", "http500", "corrupt" }) {
        SCOPED_TRACE(fault);
        wipeWritable();
        ResourceManager::delInstance();
        Recorder recorder;
        runList(recorder, [&] { recorder.startResourceList(std::uint8_t { 3 }); });
        ASSERT_EQ(recorder.listFinished, 1);
        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
        // Every time until cleared: libcurl asks again (up to five times) when
        // a kept connection closes before any answer.
        addFault(std::string(R"({"host": "download", "path": "bench/150.txt", "count": -1, "fault": ")") + fault
            + "\"}");
        runDownload(recorder, [&] { recorder.startResourceDownload(); });
        ASSERT_EQ(recorder.downloadErrors, std::vector<std::int16_t> { -1 });
        EXPECT_EQ(recorder.fractions.size(), 150u);
        EXPECT_EQ(recorder.files.back(), "取得:bench/150.txt");
        Paths stored;
        for (const auto& item : fs::directory_iterator(writable() + "bench"))
            stored.push_back(item.path().filename().string());
        std::sort(stored.begin(), stored.end());
        ASSERT_EQ(stored.size(), 150u) << "only the files before the failed one, and no temporary file";
        for (int i = 0; i < 150; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%03d.txt", i);
            ASSERT_EQ(stored[static_cast<std::size_t>(i)], name);
            ASSERT_EQ(support::readFile(writable() + "bench/" + name), "file " + std::to_string(i) + "\n");
        }
        const Paths catalogued = cataloguedPaths();
        ASSERT_EQ(catalogued.size(), 150u);
        EXPECT_EQ(catalogued.back(), "bench/149.txt");
        // The catalogue file was written when the 101st became current.
        EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 100u);

        ASSERT_TRUE(control("POST", "reset", "{}").count("ok"));
        runDownload(recorder, [&] { recorder.retryResourceDownload(); });
        EXPECT_EQ(recorder.downloadFinished, 1);
        EXPECT_EQ(recorder.fractions.back(), 1.0f);
        EXPECT_TRUE(httpLog("bench/149.txt").empty());
        EXPECT_EQ(httpLog("bench/150.txt").size(), 1u);
        EXPECT_EQ(cataloguedPaths().size(), 250u);
        EXPECT_EQ(File::readValueMap(ResourceManager::kCacheFile, true).size(), 250u);
        std::size_t files = 0;
        for (const auto& item : fs::directory_iterator(writable() + "bench")) {
            EXPECT_EQ(item.path().string().find(".part-"), std::string::npos) << item.path();
            ++files;
        }
        EXPECT_EQ(files, 250u);
    }
}

// An owner destroyed while its request is on the way hears nothing, and the
// node form reports an error through its callback.
TEST_F(ResourceDownloadServerTest, AnOwnerGoneBeforeTheAnswerIsLeftAloneAndErrorsReachTheNode)
{
    addFault(R"({"path": "resource/get_download_list.php", "fault": "delay", "delay_ms": 300})");
    auto list = std::make_unique<Recorder>();
    list->startResourceList(std::uint8_t { 2 });
    list.reset();
    ASSERT_TRUE(waitFor([&] { return httpLog("resource/get_download_list.php").size() == 1; }));
    support::pumpFor(std::chrono::milliseconds(500));

    Recorder lists;
    runList(lists, [&] { lists.startResourceList(std::uint8_t { 2 }); });
    addFault(R"({"host": "download", "path": "img/resource/Banner.png", "fault": "delay", "delay_ms": 300})");
    // The server holds the file's answer back; the owner goes once it asked.
    // The main loop stands still from the start to the owner's end, so the
    // answer, however soon it comes, finds the owner gone.
    auto download = std::make_unique<Recorder>();
    download->startResourceDownload();
    ASSERT_TRUE(waitForLogHeld("img/resource/Banner.png", [](const std::vector<VariantMap>& entries) {
        return entries.size() == 1;
    }));
    EXPECT_TRUE(download->downloadErrors.empty());
    download.reset();
    support::pumpFor(std::chrono::milliseconds(500));
    EXPECT_FALSE(exists("img/resource/Banner.png"));

    addFault(R"({"host": "download", "path": "img/resource/Banner.png", "fault": "corrupt"})");
    engine::RefPtr<ResourceDownloadConnect> node(ResourceDownloadConnect::create());
    int errors = 0;
    int successes = 0;
    node->setErrorCallback([&] { ++errors; });
    node->setSuccessCallback([&] { ++successes; });
    node->connect();
    ASSERT_TRUE(waitFor([&] { return errors == 1; }));
    node->connect();
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(exists("img/resource/Banner.png"));
}
