#pragma once

#include <gtest/gtest.h>

#include <string>

namespace support {

// A failing test's work outlives its run. What it leaves (its temporary
// folders, a copy of the writable directory, the stand-in server's log, why
// it failed) is gathered in a folder named after it and moved aside by the
// roads' keeper (tests/app/keep_failed_run.js) to
// failed-runs/gtest.SUITE.NAME/RUN beside the roads' own kept runs, within
// that keeper's bounds (the newest few of each and of all). What a
// suite's set-up and tear-down leave after one of its tests failed goes to
// failed-runs/gtest.SUITE, and a failing run's XML report to
// failed-runs/gtest.REPORT. Passing tests leave nothing.
// failed-runs/ sits in <build>/tests, or in VELMORA_KEEP_FAILED_RUNS_IN.

// The folder the current test gathers its work in when it has failed (in a
// suite's set-up or tear-down, the suite's when one of its tests failed),
// made on the first call and ending with "/"; empty while nothing failed.
std::string failingRunFolder();

// Moves the folder into failingRunFolder(); false when nothing failed or the
// move did not happen (the caller then removes it).
bool keepIfFailing(const std::string& dir);

class FailedRunKeeper final : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& unitTest) override;
    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;
    void OnTestSuiteEnd(const testing::TestSuite& suite) override;
    void OnTestProgramEnd(const testing::UnitTest& unitTest) override;
};

} // namespace support
