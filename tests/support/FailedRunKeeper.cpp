#include "support/FailedRunKeeper.h"

#include "support/ChildProcess.h"
#include "support/DevServer.h"
#include "support/TempDir.h"
#include "support/WritableDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace support {
namespace {

namespace fs = std::filesystem;

// The folder holding failed-runs/: the gathering folders are made beside it,
// where the roads' keeper takes them from.
std::string keptRunsBase()
{
    const char* base = std::getenv("VELMORA_KEEP_FAILED_RUNS_IN");
    return base && *base ? std::string(base) : binaryDir() + "/tests";
}

// A parametrised test's name holds slashes.
std::string folderName(std::string name)
{
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    return "gtest." + name;
}

// Whether a test program with the keeper is running: outside it (a program
// without gtest's main, or a folder let go at exit) gtest is not asked.
bool& programRunning()
{
    static bool running = false;
    return running;
}

// The test or suite that has failed and is running now; empty if none.
std::string failingName()
{
    if (!programRunning())
        return "";
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    if (const testing::TestInfo* test = unit->current_test_info())
        return test->result()->Failed() ? std::string(test->test_suite_name()) + "." + test->name() : "";
    if (const testing::TestSuite* suite = unit->current_test_suite())
        return suite->Failed() ? suite->name() : "";
    return "";
}

struct Gathering {
    std::string name;
    std::string folder;
};

Gathering& gathering()
{
    static Gathering current;
    return current;
}

std::string gatheringFolder(const std::string& name)
{
    Gathering& current = gathering();
    if (current.name != name) {
        current.name = name;
        current.folder = keptRunsBase() + "/" + folderName(name) + "/";
        // What a killed run left under the name belongs to no run.
        std::error_code ignored;
        fs::remove_all(current.folder, ignored);
        fs::create_directories(current.folder, ignored);
    }
    return current.folder;
}

void moveFolder(const fs::path& from, const fs::path& to, std::error_code& error)
{
    fs::rename(from, to, error);
    if (!error)
        return;
    // Across file systems: the system's temporary folder may be elsewhere.
    error.clear();
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
        fs::remove_all(from, error);
}

// Hands the gathered folder to the roads' keeper, which moves it aside and
// prunes, and says where it went.
void moveAside(const std::string& what)
{
    Gathering& current = gathering();
    const std::string folder = current.folder;
    current = {};
    if (folder.empty() || !fs::exists(folder))
        return;
    ChildProcess keeper({ nodeProgram(), sourceDir() + "/tests/app/keep_failed_run.js",
        fs::path(folder).parent_path().string() });
    const std::optional<std::string> kept = keeper.readLine(std::chrono::seconds(30));
    const std::optional<int> status = keeper.wait(std::chrono::seconds(30));
    if (kept && status == 0)
        std::printf("[ KEPT     ] %s: %s\n", what.c_str(), kept->c_str());
    else
        std::printf("[ KEPT     ] %s: not moved aside, left in %s\n", what.c_str(), folder.c_str());
    std::fflush(stdout);
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string failureText(const testing::TestResult& result)
{
    std::string text;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const testing::TestPartResult& part = result.GetTestPartResult(i);
        if (!part.failed())
            continue;
        text += std::string(part.file_name() ? part.file_name() : "?") + ":" + std::to_string(part.line_number())
            + ": " + part.message() + "\n";
    }
    return text;
}

} // namespace

std::string failingRunFolder()
{
    const std::string name = failingName();
    return name.empty() ? "" : gatheringFolder(name);
}

bool keepIfFailing(const std::string& dir)
{
    const std::string folder = failingRunFolder();
    if (folder.empty())
        return false;
    fs::path source(dir);
    if (!source.has_filename())
        source = source.parent_path();
    std::error_code error;
    moveFolder(source, fs::path(folder) / source.filename(), error);
    return !error;
}

void FailedRunKeeper::OnTestProgramStart(const testing::UnitTest&) { programRunning() = true; }

void FailedRunKeeper::OnTestStart(const testing::TestInfo&)
{
    gathering() = {};
}

void FailedRunKeeper::OnTestEnd(const testing::TestInfo& info)
{
    if (!info.result()->Failed())
        return;
    const std::string name = std::string(info.test_suite_name()) + "." + info.name();
    const std::string folder = gatheringFolder(name);
    writeText(folder + "failure.txt", failureText(*info.result()));
    // The writable directory serves the process's next tests: a copy stays.
    const std::string writable = writablePath();
    if (!writable.empty()) {
        engine::RecordFileWriter::getInstance()->waitUnder(writable);
        std::error_code ignored;
        fs::copy(writable, folder + "writable", fs::copy_options::recursive | fs::copy_options::copy_symlinks,
            ignored);
    }
    moveAside(name);
}

void FailedRunKeeper::OnTestSuiteEnd(const testing::TestSuite& suite)
{
    if (gathering().name == suite.name())
        moveAside(suite.name());
}

void FailedRunKeeper::OnTestProgramEnd(const testing::UnitTest& unitTest)
{
    programRunning() = false;
    // The report is written by now (at the run's end); the next run of the
    // same entry writes over it.
    const std::string output = testing::GTEST_FLAG(output);
    if (unitTest.Passed() || output.rfind("xml:", 0) != 0 || output.back() == '/')
        return;
    const fs::path report = output.substr(4);
    if (!fs::exists(report))
        return;
    const std::string name = report.stem().string();
    const std::string folder = gatheringFolder(name);
    std::error_code ignored;
    fs::copy_file(report, folder + "report.xml", ignored);
    moveAside(name + " (report)");
}

} // namespace support
