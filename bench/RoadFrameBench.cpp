// The frame times of whole roads: the main road (title, login, lobby, a
// single-play battle, its results, back to the lobby) and three hubs' roads
// from the lobby (gacha, guardian, guild), each played by the desktop host
// in its own process, in the fast mode with every frame drawn, against a
// fresh stand-in server holding the road's flags and a copy of the known
// player, as the road tests of tests/CMakeLists.txt play them.
//
// Each road reports what the host prints at its end: the frames over 100 ms
// (goal: none), and the drawn frames' 99th percentile (goal: at most 8 ms)
// and longest (goal: at most 16 ms), each with its scene, with the per-scene
// lines below. Time is the road's wall time.
//
// The stand-in server needs its packages (tools/node-deps.sh, once). Build
// in Release, then run the program:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_RoadFrameBench
//   build/rel/bench/bench_RoadFrameBench --benchmark_filter=main
// VELMORA_BENCH_HOST=PATH plays the roads with another build's host (one
// from before a change, for its figures beside these).

#include "support/BenchDir.h"
#include "support/ChildProcess.h"
#include "support/DevServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double kSlowGoal = 0; // frames over 100 ms
constexpr double kDrawn99GoalMs = 8;
constexpr double kDrawnLongestGoalMs = 16;

struct Road {
    const char* name;
    const char* script; // of tests/app/
    const char* seconds;
    std::vector<std::string> serverFlags;
};

const Road kRoads[] = {
    { "main", "battle_road_script.txt", "76", {} },
    { "gacha", "gacha_road_script.txt", "71", {} },
    { "guardian", "guardian_road_script.txt", "42.5", { "--guardian-tour-done" } },
    { "guild", "guild_road_script.txt", "47", { "--guild-open", "--tours-done=64" } },
};

double number(const std::smatch& match, int index)
{
    return std::strtod(match[index].str().c_str(), nullptr);
}

void BM_Road(benchmark::State& state, const Road& road)
{
    const std::filesystem::path source(VELMORA_SOURCE_DIR);
    for (auto _ : state) {
        BenchDir dir(std::string("road-") + road.name);
        support::DevServer server(road.serverFlags);
        std::filesystem::copy(
            source / "tests/app/known_player", dir.path() + "writable", std::filesystem::copy_options::recursive);
        const std::string portFile = dir.path() + "ports.json";
        std::ofstream(portFile) << server.portFileText();

        const auto start = std::chrono::steady_clock::now();
        const char* other = std::getenv("VELMORA_BENCH_HOST");
        support::ChildProcess host({ other && *other ? other : VELMORA_HOST, "--fast", "--draw-every-frame",
            "--port-file=" + portFile, "--writable-dir=" + dir.path() + "writable",
            "--script=" + (source / "tests/app" / road.script).string(), std::string("--seconds=") + road.seconds });
        while (host.readLine(std::chrono::seconds(300))) { }
        const std::optional<int> status = host.wait(std::chrono::seconds(30));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!status || *status != 0) {
            state.SkipWithError("the host did not end well");
            return;
        }

        static const std::regex frames(R"(\[host\] frames: (\d+), (\d+) over .*, the longest ([0-9.]+) ms in (.*))");
        static const std::regex drawn(
            R"(\[host\] drawn frames: (\d+), median ([0-9.]+) ms, 99th percentile ([0-9.]+) ms in (.*), the longest ([0-9.]+) ms in (.*))");
        bool sawFrames = false;
        bool sawDrawn = false;
        std::printf("road %s:\n", road.name);
        for (const std::string& line : host.lines()) {
            std::smatch match;
            if (std::regex_match(line, match, frames)) {
                sawFrames = true;
                state.counters["frames"] = number(match, 1);
                state.counters["over_100ms"] = number(match, 2);
                state.counters["longest_ms"] = number(match, 3);
            } else if (std::regex_match(line, match, drawn)) {
                sawDrawn = true;
                state.counters["drawn_median_ms"] = number(match, 2);
                state.counters["drawn_p99_ms"] = number(match, 3);
                state.counters["drawn_max_ms"] = number(match, 5);
            }
            if (line.starts_with("[host] frames: ") || line.starts_with("[host] slow frame ")
                || line.starts_with("[host] drawn ") || line.starts_with("[host] fast: "))
                std::printf("  %s\n", line.c_str() + 7);
        }
        std::fflush(stdout);
        if (!sawFrames || !sawDrawn) {
            state.SkipWithError("the host printed no frame times");
            return;
        }
        const bool met = state.counters["over_100ms"] <= kSlowGoal && state.counters["drawn_p99_ms"] <= kDrawn99GoalMs
            && state.counters["drawn_max_ms"] <= kDrawnLongestGoalMs;
        char label[120];
        std::snprintf(label, sizeof label, "goal: none over 100 ms, drawn p99 <= %.0f ms, max <= %.0f ms: %s",
            kDrawn99GoalMs, kDrawnLongestGoalMs, met ? "met" : "not met");
        state.SetLabel(label);
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const Road& road : kRoads) {
        benchmark::RegisterBenchmark((std::string("road/") + road.name).c_str(), BM_Road, road)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace
