/*
 * Downloads files and memory blocks from servers on the loopback and checks the result, the files
 * left on disk and the hooks called. Tasks are created on the test's thread, the transfer runs
 * elsewhere, and the hooks come back only while the test pumps the main loop. That is why the
 * tests create a task, pump until a hook has recorded an end, and then look at the record.
 * HttpTestServer gives well-formed answers; TcpListener writes raw bytes where an answer has to
 * stall, break off or run on without end.
 */
#include "net/Downloader.h"
#include "net/InputLimits.h"

#include "HttpTestServer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/LoopbackTcp.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using net::DownloadError;
using net::DownloadTask;
using net::Downloader;

namespace fs = std::filesystem;

namespace {

using support::readFile;

// Gives the relative paths of the regular files below a directory, or an empty list when it does
// not exist. The tests compare the whole list, so a leftover temporary file fails them as much as
// a missing target does. Directories are left out, so an empty one created on the way does not
// count.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (!fs::exists(dir))
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), dir).string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they can be compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Builds a body whose bytes depend on their position: 7, 38, 69 and so on, with index 8 giving 255
// % 251 = 4. The pattern repeats after 251 bytes, a prime, so a block of a power-of-two size that
// is lost, doubled or swapped shows up in the comparison.
std::string patternBody(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>((i * 31 + 7) % 251);
    return body;
}

// Records every hook; checks that each runs on the main thread.
struct Events {
    // Taken when the object is made, so an Events has to be created on the thread that pumps the
    // main loop.
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = false;
    std::vector<std::string> log;
    // Progress is kept apart from the log, because the first log entry is what ends a test's wait.
    std::vector<std::int64_t> progressTotals;
    std::vector<std::int64_t> progressExpected;
    std::vector<unsigned char> data;
    // Network is also a kind the tests expect, so this value says something only together with an
    // "error:" entry in the log.
    DownloadError errorKind = DownloadError::Network;
    int errorCode = 0;
    std::string errorText;
    std::string taskPath;

    // The hooks keep a plain pointer to this object, so it has to stay in place while the
    // downloader can still call them. Call it before creating a task.
    void bind(Downloader& downloader)
    {
        downloader.onTaskProgress = [this](const DownloadTask&, std::int64_t, std::int64_t total, std::int64_t expected) {
            check();
            progressTotals.push_back(total);
            progressExpected.push_back(expected);
        };
        downloader.onDataTaskSuccess = [this](const DownloadTask& task, std::vector<unsigned char>& bytes) {
            check();
            log.push_back("data:" + task.identifier);
            data = bytes;
        };
        downloader.onFileTaskSuccess = [this](const DownloadTask& task) {
            check();
            log.push_back("file:" + task.identifier);
            taskPath = task.storagePath;
        };
        downloader.onTaskError = [this](const DownloadTask& task, DownloadError kind, int code, const std::string& text) {
            check();
            log.push_back("error:" + task.identifier);
            errorKind = kind;
            errorCode = code;
            errorText = text;
            taskPath = task.storagePath;
        };
    }
    // Only sets a flag, which a test reads once the pumping is over; one call on another thread is
    // enough to set it for good.
    void check()
    {
        if (std::this_thread::get_id() != mainThread)
            offMainThread = true;
    }
    // True from the first success or error on; a progress call alone does not count.
    bool done() const { return !log.empty(); }
};

class DownloaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's directory.
        m_relative = "downloads-" + std::to_string(::getpid()) + "/";
        m_root = engine::FileUtils::getInstance()->getWritablePath() + m_relative;
        // An earlier process with the same id may have left files here, and the tests compare
        // complete file lists.
        fs::remove_all(m_root);
    }
    void TearDown() override
    {
        // Runs one more frame so that work still queued for the main thread is done before the
        // directory goes.
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        fs::remove_all(m_root);
    }
    std::string m_relative; // the same directory, relative to the writable one
    std::string m_root;
};

TEST_F(DownloaderTest, DownloadsAFileUnderTheWritableDirectory)
{
    // 307200 bytes cannot arrive in one packet, so the file is put together from several pieces.
    const std::string body = patternBody(300 * 1024);
    nettest::HttpTestServer server;
    server.routes().Get("/img/item/thum/7.zip", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/zip");
    });
    server.start();

    Downloader downloader;
    Events events;
    events.bind(downloader);
    // A path relative to the writable directory is completed to the full one, as the next check
    // shows. The "?1" belongs to the address only and does not reach the file name. The folders in
    // between do not exist yet, so the downloader has to make them.
    auto task = downloader.createDownloadFileTask(server.url("/img/item/thum/7.zip?1"), m_relative + "img/item/thum/7.zip", "seven");
    EXPECT_EQ(task->storagePath, m_root + "img/item/thum/7.zip");
    // No frame has run since the task was created, so no hook can have been called, however fast
    // the server is.
    EXPECT_FALSE(events.done());
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));

    EXPECT_EQ(events.log, std::vector<std::string> { "file:seven" });
    EXPECT_FALSE(events.offMainThread);
    EXPECT_EQ(events.taskPath, m_root + "img/item/thum/7.zip");
    EXPECT_EQ(readFile(m_root + "img/item/thum/7.zip"), body);
    // The target is the only file, so nothing temporary is left beside it.
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> { "img/item/thum/7.zip" });
    ASSERT_FALSE(events.progressTotals.empty());
    // The totals may repeat but not fall, and none may go beyond the size of the body.
    for (size_t i = 0; i < events.progressTotals.size(); ++i) {
        EXPECT_LE(events.progressTotals[i], static_cast<std::int64_t>(body.size()));
        if (i > 0) {
            EXPECT_GE(events.progressTotals[i], events.progressTotals[i - 1]);
        }
    }
}

TEST_F(DownloaderTest, ReplacesAnExistingFileOnSuccess)
{
    nettest::HttpTestServer server;
    server.routes().Get("/a.bin", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("new", "application/octet-stream");
    });
    server.start();
    // The stream below does not create directories. It is a temporary, closed at the end of its
    // statement, so the old content is in the file before the download starts.
    fs::create_directories(m_root);
    std::ofstream(m_root + "a.bin") << "old";

    Downloader downloader;
    Events events;
    events.bind(downloader);
    // An absolute path is taken as well as a relative one.
    downloader.createDownloadFileTask(server.url("/a.bin"), m_root + "a.bin", "a");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "file:a" });
    EXPECT_EQ(readFile(m_root + "a.bin"), "new");
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> { "a.bin" });
}

TEST_F(DownloaderTest, NotFoundIsAnErrorAndLeavesNoFile)
{
    nettest::HttpTestServer server;
    server.routes().Get("/missing.zip", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        // The error page has a body of its own, which must not end up in the target file.
        response.set_content("no such pack", "text/plain");
    });
    server.start();

    Downloader downloader;
    Events events;
    events.bind(downloader);
    downloader.createDownloadFileTask(server.url("/missing.zip"), m_root + "img/missing.zip", "m");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:m" });
    EXPECT_EQ(events.errorKind, DownloadError::HttpStatus);
    // For an HttpStatus error the code is the status of the answer.
    EXPECT_EQ(events.errorCode, 404);
    EXPECT_EQ(events.errorText, "HTTP 404");
    EXPECT_EQ(events.taskPath, m_root + "img/missing.zip");
    EXPECT_FALSE(fs::exists(m_root + "img/missing.zip"));
    // Goes further than the check before it: a temporary file under another name would show here.
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> {});
}

TEST_F(DownloaderTest, FailureKeepsAnExistingFileUntouched)
{
    nettest::HttpTestServer server;
    server.routes().Get("/a.bin", [](const httplib::Request&, httplib::Response& response) {
        response.status = 503;
    });
    server.start();
    fs::create_directories(m_root);
    std::ofstream(m_root + "a.bin") << "old";

    Downloader downloader;
    Events events;
    events.bind(downloader);
    // The target already exists, so a failed task must neither empty it nor delete it; it may be
    // replaced only once a download has succeeded.
    downloader.createDownloadFileTask(server.url("/a.bin"), m_root + "a.bin", "a");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:a" });
    EXPECT_EQ(events.errorCode, 503);
    EXPECT_EQ(readFile(m_root + "a.bin"), "old");
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> { "a.bin" });
}

TEST_F(DownloaderTest, ConnectionDroppedMidFileLeavesNoFile)
{
    const std::string body = patternBody(200 * 1024);
    // Announces 204800 bytes and sends 102400. The declared length is what lets the client tell a
    // broken transfer from a finished one; without it the close would count as the normal end of
    // the body.
    support::TcpListener peer([&](support::TcpListener&, int fd) {
        support::TcpListener::readRequestHead(fd);
        support::TcpListener::writeAll(fd,
            "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        support::TcpListener::writeAll(fd, std::string_view(body).substr(0, body.size() / 2));
        // returning drops the connection half-way
    });

    Downloader downloader;
    Events events;
    events.bind(downloader);
    downloader.createDownloadFileTask(
        "http://127.0.0.1:" + std::to_string(peer.port()) + "/pack.zip", m_root + "img/pack.zip", "p");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:p" });
    EXPECT_EQ(events.errorKind, DownloadError::Network);
    // The wording comes from the transport, so the test only asks that there is some.
    EXPECT_NE(events.errorText, "");
    EXPECT_FALSE(fs::exists(m_root + "img/pack.zip"));
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> {});
}

TEST_F(DownloaderTest, StalledDownloadHitsTheReadTimeOut)
{
    support::TcpListener peer([](support::TcpListener& listener, int fd) {
        support::TcpListener::readRequestHead(fd);
        // Three bytes of the 1000 announced, so the answer has begun and then falls silent.
        support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nabc");
        // Returning here would close the connection and give the error of a dropped one; holding
        // it open leaves the read time-out as the way out.
        listener.waitForStop();
    });

    Downloader downloader;
    // One second for connecting and one for reading, set before the task is created, to keep the
    // wait short.
    downloader.setTimeouts(1s, 1s);
    Events events;
    events.bind(downloader);
    downloader.createDownloadFileTask("http://127.0.0.1:" + std::to_string(peer.port()) + "/s.zip", m_root + "s.zip", "s");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:s" });
    EXPECT_EQ(events.errorKind, DownloadError::Network);
    EXPECT_NE(events.errorText.find("read time-out"), std::string::npos) << events.errorText;
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> {});
}

TEST_F(DownloaderTest, DownloadsIntoMemory)
{
    nettest::HttpTestServer server;
    server.routes().Get("/data", [](const httplib::Request&, httplib::Response& response) {
        // The length is given because the first byte is a zero: built from the bare literal, the
        // string would be empty.
        response.set_content(std::string("\x00\x01\x02zz", 5), "application/octet-stream");
    });
    server.start();

    Downloader downloader;
    Events events;
    events.bind(downloader);
    auto task = downloader.createDownloadDataTask(server.url("/data"), "mem");
    // A task into memory has no target path.
    EXPECT_EQ(task->storagePath, "");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "data:mem" });
    EXPECT_EQ(events.data, (std::vector<unsigned char> { 0, 1, 2, 'z', 'z' }));
}

// Many tasks at once run over a few connections: each comes back with its
// own body and the headers given, several are under way together, and the
// server never serves more at once than the limit. (The test server closes
// every connection after its answer; keeping them is the stand-in server's
// case, in bench/ResourceDownloadBench.cpp.)
TEST_F(DownloaderTest, ManyTasksRunAtOnceOverAFewConnections)
{
    std::mutex mutex;
    // Both counters and the set of agents are changed by handlers on the server's threads, so they
    // are touched only under the mutex.
    int serving = 0;
    int mostAtOnce = 0;
    std::set<std::string> agents;
    nettest::HttpTestServer server;
    server.routes().Get(R"(/n/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            // The handler counts itself in before comparing, so the first one gives 1 and a second
            // that arrives during its sleep gives 2.
            mostAtOnce = std::max(mostAtOnce, ++serving);
            agents.insert(request.get_header_value("User-Agent"));
        }
        // Sleeping makes the requests overlap. It is done without the mutex; a handler that kept
        // it would hold the others out and the count would stay at 1.
        std::this_thread::sleep_for(50ms);
        {
            std::lock_guard lock(mutex);
            --serving;
        }
        response.set_content("body " + request.matches[1].str(), "text/plain");
    });
    server.start();

    Downloader downloader;
    downloader.setHeaders({ "User-Agent: VelmoraTest/2.0" });
    std::map<std::string, std::string> bodies;
    // These hooks run on the main thread, as does the test, so the map needs no lock.
    downloader.onDataTaskSuccess = [&](const DownloadTask& task, std::vector<unsigned char>& data) {
        bodies[task.identifier] = std::string(data.begin(), data.end());
    };
    int errors = 0;
    downloader.onTaskError = [&](const DownloadTask&, DownloadError, int, const std::string&) { ++errors; };
    constexpr int kTasks = 24;
    for (int i = 0; i < kTasks; ++i)
        downloader.createDownloadDataTask(server.url("/n/" + std::to_string(i)), std::to_string(i));
    // Failed tasks count too, so an error ends the wait at once and is reported by the next check
    // instead of as a time-out.
    ASSERT_TRUE(support::pumpUntil([&] { return bodies.size() + errors == kTasks; }, 30s));
    EXPECT_EQ(errors, 0);
    for (int i = 0; i < kTasks; ++i)
        EXPECT_EQ(bodies[std::to_string(i)], "body " + std::to_string(i));
    std::lock_guard lock(mutex);
    // Two at once proves that the tasks do not simply queue behind each other; the next line holds
    // the upper limit.
    EXPECT_GE(mostAtOnce, 2);
    EXPECT_LE(mostAtOnce, static_cast<int>(Downloader::kMaxConnections));
    // One single agent in the set means that no request went out without the given header.
    EXPECT_EQ(agents, std::set<std::string> { "VelmoraTest/2.0" });
}

// The transfer thread is woken only for the first of the tasks queued
// before it looks again: tasks added from the hooks, while it runs or waits,
// in bursts and one at a time, all start and end.
TEST_F(DownloaderTest, TasksAddedFromTheHooksInBurstsAllRun)
{
    nettest::HttpTestServer server;
    server.routes().Get(R"(/n/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
        response.set_content("body " + request.matches[1].str(), "text/plain");
    });
    server.start();

    Downloader downloader;
    constexpr int kTasks = 200;
    int created = 0;
    std::map<std::string, std::string> bodies;
    int errors = 0;
    // Adds up to the given number of tasks and stops at 200 in all. The counter is shared by all
    // calls and also names the task: with 198 created, a burst of 7 adds only tasks 198 and 199.
    const auto add = [&](int count) {
        for (int i = 0; i < count && created < kTasks; ++i, ++created)
            downloader.createDownloadDataTask(server.url("/n/" + std::to_string(created)), std::to_string(created));
    };
    downloader.onDataTaskSuccess = [&](const DownloadTask& task, std::vector<unsigned char>& data) {
        // Stored before the size is looked at, so the answer just received counts: answers 1 to 4
        // add one task each and the fifth adds seven. Every success below the cap brings at least
        // one new task, which keeps the chain going up to 200.
        bodies[task.identifier] = std::string(data.begin(), data.end());
        // Every fifth answer adds a burst, the others one task.
        add(bodies.size() % 5 == 0 ? 7 : 1);
    };
    downloader.onTaskError = [&](const DownloadTask&, DownloadError, int, const std::string&) { ++errors; };
    add(3);
    ASSERT_TRUE(support::pumpUntil([&] { return static_cast<int>(bodies.size()) + errors == kTasks; }, 60s));
    EXPECT_EQ(errors, 0);
    // ASSERT stops at the first wrong body, which spares up to 200 messages about one cause.
    for (int i = 0; i < kTasks; ++i)
        ASSERT_EQ(bodies[std::to_string(i)], "body " + std::to_string(i));
}

// A download into memory whose server sends without end fails with the
// limit named.
TEST_F(DownloaderTest, AnEndlessBodyIntoMemoryFailsAtTheLimit)
{
    // Written on the listener's thread and read by the test, hence atomic.
    std::atomic<std::size_t> sent { 0 };
    support::TcpListener peer([&](support::TcpListener&, int fd) {
        support::TcpListener::readRequestHead(fd);
        const std::string chunk(1024 * 1024, 'x');
        // With no length in the head the body ends only when the connection closes, so the
        // downloader has to count bytes to notice the limit.
        if (!support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"))
            return;
        // Ends when a write fails because the client has closed, or at four times the limit, so a
        // client that reads on cannot keep the test going for ever.
        while (sent < 4 * net::limits::kBodyInMemoryBytes && support::TcpListener::writeAll(fd, chunk))
            sent += chunk.size();
    });
    Downloader downloader;
    Events events;
    events.bind(downloader);
    downloader.createDownloadDataTask("http://127.0.0.1:" + std::to_string(peer.port()) + "/endless", "mem");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }, 60s));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:mem" });
    EXPECT_EQ(events.errorKind, DownloadError::Network);
    EXPECT_EQ(events.errorText, "body larger than " + std::to_string(net::limits::kBodyInMemoryBytes) + " bytes");
    // Bytes that only reached the socket buffers count as sent, so the number may pass the limit
    // somewhat; four times the limit leaves room for that.
    EXPECT_LT(sent, 4 * net::limits::kBodyInMemoryBytes) << "the downloader kept reading";
}

TEST_F(DownloaderTest, UnwritableTargetIsAFileError)
{
    nettest::HttpTestServer server;
    server.routes().Get("/a", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("a", "text/plain");
    });
    server.start();
    fs::create_directories(m_root);
    // A regular file stands where the target needs a directory. Unlike missing permissions, this
    // stops a process run as root too.
    std::ofstream(m_root + "plain") << "a file, not a directory";

    Downloader downloader;
    Events events;
    events.bind(downloader);
    downloader.createDownloadFileTask(server.url("/a"), m_root + "plain/a", "w");
    ASSERT_TRUE(support::pumpUntil([&] { return events.done(); }));
    EXPECT_EQ(events.log, std::vector<std::string> { "error:w" });
    EXPECT_EQ(events.errorKind, DownloadError::File);
}

TEST_F(DownloaderTest, DestroyingTheDownloaderCancelsAndCleansUp)
{
    std::atomic<int> served { 0 };
    support::TcpListener peer([&](support::TcpListener& listener, int fd) {
        support::TcpListener::readRequestHead(fd);
        support::TcpListener::writeAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nabc");
        ++served;
        listener.waitForStop();
    });
    // Lives outside the block so that it outlasts the downloader: the log is read after the
    // destruction, and a hook that came late would still find it.
    Events events;
    {
        Downloader downloader;
        events.bind(downloader);
        downloader.createDownloadFileTask("http://127.0.0.1:" + std::to_string(peer.port()) + "/c.zip", m_root + "c.zip", "c");
        // Waits until the server has sent its three bytes, so the destructor meets a transfer that
        // is under way.
        ASSERT_TRUE(support::pumpUntil([&] { return served.load() == 1; }));
        std::this_thread::sleep_for(100ms); // the first bytes reach the temporary file
    }
    // Gives a hook that was already queued the frames it would need to run and show itself.
    support::pumpFor(200ms);
    EXPECT_TRUE(events.log.empty());
    // The half-written temporary file has to go as well, not only the target.
    EXPECT_EQ(filesIn(m_root), std::vector<std::string> {});
}

} // namespace
