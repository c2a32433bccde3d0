#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/RecordFileWriter.h"
#include "engine/UserDefault.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::FileUtils;
using engine::RecordFileWriter;
using engine::Value;
using engine::ValueMap;

namespace {

namespace fs = std::filesystem;

// The writer's syncs, counted by the thread that made them; a closed gate
// holds the writer's thread at its next sync, and failing ones answer -1.
struct Syncs {
    static inline std::atomic<std::thread::id> caller;
    static inline std::atomic<int> onCaller { 0 };
    static inline std::atomic<int> elsewhere { 0 };
    static inline std::atomic<bool> failing { false };
    static inline std::mutex gateMutex;
    static inline std::condition_variable gateOpened;
    static inline bool gateClosed = false;

    static int sync(int fd)
    {
        (std::this_thread::get_id() == caller.load() ? onCaller : elsewhere) += 1;
        {
            std::unique_lock lock(gateMutex);
            gateOpened.wait(lock, [] { return !gateClosed; });
        }
        return failing.load() ? -1 : ::fsync(fd);
    }
    static void closeGate()
    {
        std::lock_guard lock(gateMutex);
        gateClosed = true;
    }
    static void openGate()
    {
        {
            std::lock_guard lock(gateMutex);
            gateClosed = false;
        }
        gateOpened.notify_all();
    }
};

class RecordFileWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        RecordFileWriter::delInstance();
        Syncs::caller = std::this_thread::get_id();
        Syncs::onCaller = 0;
        Syncs::elsewhere = 0;
        Syncs::failing = false;
        m_previous = RecordFileWriter::setSyncFunction(&Syncs::sync);
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir.path()));
        engine::UserDefault::delInstance();
    }
    void TearDown() override
    {
        Syncs::openGate();
        engine::UserDefault::delInstance();
        RecordFileWriter::delInstance();
        RecordFileWriter::setSyncFunction(m_previous);
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
    }

    const std::string& dir() const { return m_dir.path(); }
    static ValueMap record(int n) { return { { "n", Value(n) }, { "name", Value("record " + std::to_string(n)) } }; }
    static int readN(const std::string& path) { return files()->getValueMapFromFile(path)["n"].asInt(); }
    // What the file itself holds, not what the writer has in memory.
    static int onDiskN(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return engine::plist::parseMap(std::string(std::istreambuf_iterator<char>(in), {}))["n"].asInt();
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    // The files of the folder, temporary ones included.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir()))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    support::TempDir m_dir { "records" };
    std::string m_oldWritable;
    RecordFileWriter::SyncFunction m_previous = nullptr;
};

TEST_F(RecordFileWriterTest, ManyWritesReadBackAtOnceAndTheLastOfEachFileReachesTheDisk)
{
    const std::vector<std::string> paths { dir() + "a.plist", dir() + "b.plist", dir() + "./c.plist" };
    for (int i = 1; i <= 150; ++i) {
        const std::string& path = paths[static_cast<std::size_t>(i) % paths.size()];
        ASSERT_TRUE(files()->writeToFile(record(i), path));
        ASSERT_EQ(readN(path), i);
        ASSERT_TRUE(files()->isFileExist(path));
    }
    RecordFileWriter::delInstance();
    EXPECT_EQ(onDiskN(paths[0]), 150);
    EXPECT_EQ(onDiskN(paths[1]), 148);
    EXPECT_EQ(onDiskN(dir() + "c.plist"), 149);
    EXPECT_EQ(names(), (std::vector<std::string> { "a.plist", "b.plist", "c.plist" }));
    EXPECT_EQ(Syncs::onCaller.load(), 0);
    EXPECT_GT(Syncs::elsewhere.load(), 0);
}

TEST_F(RecordFileWriterTest, AWriteNotYetFlushedIsReadFromMemoryAndWaitedForByChanges)
{
    const std::string path = dir() + "sysFiles/record.plist";
    fs::create_directories(dir() + "sysFiles");
    ASSERT_TRUE(files()->writeToFile(record(1), path));
    RecordFileWriter::getInstance()->wait(path);
    Syncs::closeGate();
    ASSERT_TRUE(files()->writeToFile(record(2), path));
    ASSERT_TRUE(files()->writeToFile(record(3), dir() + "sysFiles/new.plist"));
    EXPECT_EQ(onDiskN(path), 1);
    EXPECT_EQ(readN(path), 2);
    EXPECT_TRUE(files()->isFileExist(dir() + "sysFiles/new.plist"));
    EXPECT_EQ(files()->getFileSize(dir() + "sysFiles/new.plist"),
        static_cast<std::int64_t>(engine::plist::toXml(Value(record(3)))->size()));
    EXPECT_FALSE(fs::exists(dir() + "sysFiles/new.plist"));

    // A removal and a listing come after the writes before them.
    std::thread opener([] { Syncs::openGate(); });
    EXPECT_TRUE(files()->removeFile(dir() + "sysFiles/new.plist"));
    opener.join();
    EXPECT_EQ(files()->listFiles(dir() + "sysFiles"), (std::vector<std::string> { path }));
    RecordFileWriter::delInstance();
    EXPECT_FALSE(fs::exists(dir() + "sysFiles/new.plist"));
    EXPECT_EQ(onDiskN(path), 2);
}

TEST_F(RecordFileWriterTest, FailedWritesAreReportedAndLeaveTheFileAsItWas)
{
    // Staging fails at once: the folder is missing, or is a file.
    std::ofstream(dir() + "plain") << "x";
    for (const std::string& bad : std::vector<std::string> { dir() + "missing/r.plist", dir() + "plain/r.plist", dir() })
        EXPECT_FALSE(files()->writeToFile(record(1), bad)) << bad;
    EXPECT_FALSE(RecordFileWriter::getInstance()->hasPending());

    // The flush fails on the writer's thread: the caller's wait hears of it
    // and reads find the file as it was.
    const std::string path = dir() + "r.plist";
    ASSERT_TRUE(files()->writeToFile(record(1), path));
    ASSERT_TRUE(RecordFileWriter::getInstance()->wait(path));
    Syncs::failing = true;
    ASSERT_TRUE(files()->writeToFile(record(2), path));
    EXPECT_FALSE(RecordFileWriter::getInstance()->wait(path));
    EXPECT_EQ(readN(path), 1);
    EXPECT_EQ(names(), (std::vector<std::string> { "plain", "r.plist" }));
    Syncs::failing = false;
    ASSERT_TRUE(files()->writeToFile(record(3), path));
    EXPECT_TRUE(RecordFileWriter::getInstance()->wait(path));
    EXPECT_EQ(onDiskN(path), 3);

    // A folder removed by someone else under a waiting write takes the
    // write with it: nothing is read from memory, and the write fails.
    fs::create_directories(dir() + "gone");
    Syncs::closeGate();
    ASSERT_TRUE(files()->writeToFile(record(4), dir() + "gone/r.plist"));
    fs::remove_all(dir() + "gone");
    EXPECT_FALSE(files()->isFileExist(dir() + "gone/r.plist"));
    Syncs::openGate();
    EXPECT_FALSE(RecordFileWriter::getInstance()->wait(dir() + "gone/r.plist"));
}

TEST_F(RecordFileWriterTest, UserDefaultsWriteOffTheCallingThreadAndMakeAFailedFlushAgain)
{
    auto* defaults = engine::UserDefault::getInstance();
    const std::string path = defaults->getFilePath();
    Syncs::failing = true;
    defaults->setIntegerForKey("bgmVolume", 3);
    EXPECT_FALSE(RecordFileWriter::getInstance()->wait(path));
    EXPECT_EQ(defaults->getIntegerForKey("bgmVolume"), 3);
    Syncs::failing = false;
    EXPECT_TRUE(defaults->flush());
    for (int volume = 0; volume <= 100; ++volume)
        defaults->setIntegerForKey("seVolume", volume);
    engine::UserDefault::delInstance();
    EXPECT_EQ(Syncs::onCaller.load(), 0);
    const ValueMap stored = engine::plist::parseMap(support::readFile(path));
    EXPECT_EQ(stored.at("bgmVolume").asInt(), 3);
    EXPECT_EQ(stored.at("seVolume").asInt(), 100);
}

TEST_F(RecordFileWriterTest, WhenWrittenHearsOnlyOnceTheRecordHasItsName)
{
    const std::string path = dir() + "r.plist";
    // What the writer's thread told, in order; the test waits on the telling
    // itself, as wait() may return before the hooks have run.
    std::mutex mutex;
    std::condition_variable told;
    std::vector<bool> answers;
    const auto listen = [&](bool written) {
        std::lock_guard lock(mutex);
        answers.push_back(written);
        told.notify_all();
    };
    const auto heard = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        told.wait(lock, [&] { return answers.size() >= count; });
        return answers;
    };
    RecordFileWriter::getInstance()->whenWritten(path, listen); // nothing waits: at once
    EXPECT_EQ(heard(1), std::vector<bool> { true });
    Syncs::closeGate();
    ASSERT_TRUE(files()->writeToFile(record(1), path));
    ASSERT_TRUE(files()->writeToFile(record(2), path));
    EXPECT_FALSE(RecordFileWriter::getInstance()->hasWaiters());
    RecordFileWriter::getInstance()->whenWritten(path, listen);
    EXPECT_EQ(heard(1).size(), 1u); // the gate holds the writes
    EXPECT_TRUE(RecordFileWriter::getInstance()->hasWaiters()); // the host's fast mode holds its clock
    EXPECT_FALSE(fs::exists(path));
    Syncs::openGate();
    EXPECT_EQ(heard(2), (std::vector<bool> { true, true }));
    EXPECT_EQ(onDiskN(path), 2);

    Syncs::failing = true;
    ASSERT_TRUE(files()->writeToFile(record(3), path));
    RecordFileWriter::getInstance()->whenWritten(path, listen);
    EXPECT_EQ(heard(3), (std::vector<bool> { true, true, false }));
}

// A process killed while its record waits for the disk: the next start finds
// the record in place, and nothing of the writers' temporary files.
TEST_F(RecordFileWriterTest, AStartPutsTheRecordsOfAKilledRunInPlaceAndSweepsItsTemporaryFiles)
{
    const std::string path = engine::UserDefault::getInstance()->getFilePath();
    engine::UserDefault::getInstance()->setIntegerForKey("ownId", 1001);
    engine::UserDefault::delInstance();
    RecordFileWriter::delInstance();
    fs::create_directories(dir() + "res/pack");

#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer refuses a thread started after a fork; the other builds run it";
#endif
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Its syncs never end: the kill comes inside every window.
        RecordFileWriter::setSyncFunction([](int) -> int {
            for (;;)
                ::pause();
        });
        engine::UserDefault::getInstance()->setIntegerForKey("ownId", 2002);
        std::ofstream(dir() + "res/pack/a.zip.part-" + std::to_string(::getpid()) + "-7") << "half a pack";
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        for (;;)
            ::pause();
    }
    // A child that dies early ends the read; one that hangs is killed all the same.
    ::close(ready[1]);
    char done = 0;
    const ssize_t got = ::read(ready[0], &done, 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ASSERT_EQ(got, 1) << "the child ended before its record was staged";
    EXPECT_EQ(engine::plist::parseMap(support::readFile(path))["ownId"].asInt(), 1001)
        << "the killed run's record had not taken its name";

    // What no run owns and no checksum vouches for goes; what this run
    // writes and what is no temporary file stay.
    const std::string dead = std::to_string(child);
    std::ofstream(path + ".staged-" + dead + "-0-5-00000000") << "12345";
    std::ofstream(dir() + "notes.part-of-the-story") << "kept";
    Syncs::closeGate();
    ASSERT_TRUE(files()->writeToFile(record(5), dir() + "mine.plist"));

    // The start's own syncs are not held: only this run's pending write is.
    const auto held = RecordFileWriter::setSyncFunction([](int fd) { return ::fsync(fd); });
    const RecordFileWriter::Recovery recovery = RecordFileWriter::recover(dir());
    RecordFileWriter::setSyncFunction(held);
    EXPECT_EQ(recovery.putInPlace, 1);
    EXPECT_EQ(recovery.removed, 2);
    engine::UserDefault::delInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("ownId"), 2002);
    EXPECT_TRUE(fs::is_empty(dir() + "res/pack"));
    Syncs::openGate();
    RecordFileWriter::getInstance()->wait(dir() + "mine.plist");
    EXPECT_EQ(names(), (std::vector<std::string> { "UserDefault.xml", "mine.plist", "notes.part-of-the-story", "res" }));
}

} // namespace
