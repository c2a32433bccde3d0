// The frame times of whole roads as the players see them: each road test of
// tests/CMakeLists.txt named below, played by ctest in this build (its own
// stand-in server, seed, flags, companions and live scripts, several hosts
// for the co-op, raid and guild peers roads) with every frame drawn
// (VELMORA_DRAW_EVERY_FRAME) and each host's frame times written to a file
// of its own (VELMORA_FRAME_TIMES_DIR, the host's --frame-times).
//
// Each road reports, per host, what the host wrote: the frames over 100 ms
// (goal: none), the drawn frames' 99th percentile (goal: at most 8 ms) and
// longest (goal: at most 16 ms), each with its scene, the per-scene lines,
// the slowest drawn frames with the nodes whose drawing took longest in
// them, and the peak resident memory and texture cache bytes; the counters
// are the worst host's, with the drawn frames' times on the main thread's
// CPU clock beside them (`cpu_*`: what a machine shared with other work adds
// to the wall time left out). Time is the road's wall time.
//
// `session/...` plays a random-taps road (tests/app/random_taps_road.js) from
// a hub for 30 minutes of game time and reports the resident memory of each
// minute: goal, no more than 10 % of growth after the first 5 minutes.
//
// The stand-in server needs its packages (tools/node-deps.sh, once). Build
// in Release with the tests, then run the program:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   ninja -C build/bench velmora_host bench_RoadFrameBench
//   build/bench/bench/bench_RoadFrameBench --benchmark_filter=road/main
// VELMORA_BENCH_BUILD=DIR plays the roads of another build (one from before
// a change, for its figures beside these).

#include "support/BenchDir.h"
#include "support/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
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
constexpr double kSessionSeconds = 1800;
constexpr double kSessionSettledSeconds = 300;
constexpr double kSessionGrowthGoal = 0.10;

struct Road {
    const char* name;
    const char* test; // host.NAME of tests/CMakeLists.txt
};

const Road kRoads[] = {
    { "main", "mainRoadSinglePlay" },
    { "gacha", "gachaRoadFromTheFooter" },
    { "guardian", "guardianRoadFromTheFooter" },
    { "guild", "guildRoad" },
    { "firstDay", "tutorialFirstDayRoadFromAFreshDevice" },
    { "coop", "coopRoad" },
    { "letter", "letterRoadFromTheMenu" },
    { "letterReading", "letterReadingRoad" },
    { "story", "storyRoadThroughTheLogAndTheChoice" },
    { "room", "roomRoadFromAQuestList" },
    { "raid", "specialEventRaidRoadAsksForHelpInTheBattle" },
    { "raidPeers", "raidPeersJoinTheOwnersBattle" },
    { "guardianBattle", "guardianBattleRoadThroughABattle" }, // a battle drawn, not the matching alone
    { "guildPeers", "guildPeersShareTheGuildRoom" },
    { "guildPeersManage", "guildPeersManageTheGuild" },
};

// The random-taps roads' hubs measured for a long session.
const char* const kSessionHubs[] = { "Lobby", "Guild" };

std::string buildDir()
{
    const char* other = std::getenv("VELMORA_BENCH_BUILD");
    return other && *other ? other : VELMORA_BINARY_DIR;
}

double number(const std::smatch& match, int index)
{
    return std::strtod(match[index].str().c_str(), nullptr);
}

// What one host wrote (app/DrawProfileLog.h, app/FrameTimeLog.h).
struct HostTimes {
    std::string label;
    std::vector<std::string> lines;
    double over100 { 0 };
    double drawn99Ms { 0 };
    double drawnMaxMs { 0 };
    double drawnFrames { 0 };
    // The same on the main thread's CPU clock (no time another process took).
    double cpu99Ms { 0 };
    double cpuMaxMs { 0 };
    double peakMb { 0 };
    double textureMb { 0 };
    // Resident MB at each minute's sample, by the run's seconds, and the
    // texture cache's MB of the same sample.
    std::vector<std::pair<double, double>> resident;
    std::vector<double> textures;
};

std::vector<HostTimes> readTimes(const std::filesystem::path& dir)
{
    static const std::regex frames(R"(frames: (\d+), (\d+) over .*)");
    static const std::regex drawn(
        R"(drawn frames: (\d+), median ([0-9.]+) ms, 99th percentile ([0-9.]+) ms in (.*), the longest ([0-9.]+) ms in (.*))");
    static const std::regex cpu(
        R"(cpu drawn frames: (\d+), median ([0-9.]+) ms, 99th percentile ([0-9.]+) ms in (.*), the longest ([0-9.]+) ms in (.*))");
    static const std::regex memory(R"(memory at ([0-9.]+) s: resident ([0-9.]+) MB, textures ([0-9.]+) MB.*)");
    static const std::regex peak(R"(peak resident ([0-9.]+) MB)");
    std::vector<HostTimes> hosts;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
        HostTimes host;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (line.starts_with("writable ")) {
                // The host's own folder names it: a, b... of a live-script road.
                std::filesystem::path writable(line.substr(9));
                if (writable.filename().empty())
                    writable = writable.parent_path();
                host.label = writable.filename().string() == "writable" ? writable.parent_path().filename().string()
                                                                        : writable.filename().string();
                continue;
            }
            if (std::regex_match(line, match, frames)) {
                host.over100 = number(match, 2);
            } else if (std::regex_match(line, match, drawn)) {
                host.drawnFrames = number(match, 1);
                host.drawn99Ms = number(match, 3);
                host.drawnMaxMs = number(match, 5);
            } else if (std::regex_match(line, match, cpu)) {
                host.cpu99Ms = number(match, 3);
                host.cpuMaxMs = number(match, 5);
            } else if (std::regex_match(line, match, memory)) {
                host.resident.emplace_back(number(match, 1), number(match, 2));
                host.textures.push_back(number(match, 3));
                host.textureMb = std::max(host.textureMb, number(match, 3));
            } else if (std::regex_match(line, match, peak)) {
                host.peakMb = number(match, 1);
            }
            host.lines.push_back(line);
        }
        hosts.push_back(std::move(host));
    }
    std::sort(hosts.begin(), hosts.end(), [](const HostTimes& a, const HostTimes& b) { return a.label < b.label; });
    return hosts;
}

// Plays the command with the frame times asked for; the hosts' files, or
// nothing with the reason given to the state. `passed` tells whether the
// road passed its own checks; without it a road that failed gives nothing.
std::optional<std::vector<HostTimes>> play(benchmark::State& state, std::vector<std::string> command,
    const std::string& timesDir, bool drawEveryFrame, bool* passed = nullptr)
{
    std::filesystem::create_directories(timesDir);
    std::vector<std::string> environment { "VELMORA_FRAME_TIMES_DIR=" + timesDir };
    if (drawEveryFrame)
        environment.push_back("VELMORA_DRAW_EVERY_FRAME=1");
    const auto start = std::chrono::steady_clock::now();
    support::ChildProcess road(std::move(command), environment);
    while (road.readLine(std::chrono::seconds(3600))) { }
    const std::optional<int> status = road.wait(std::chrono::seconds(60));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (passed)
        *passed = status && *status == 0;
    if (!status || *status != 0) {
        for (const std::string& line : road.lines())
            std::printf("  | %s\n", line.c_str());
        if (!passed) {
            state.SkipWithError("the road did not pass");
            return std::nullopt;
        }
    }
    std::vector<HostTimes> hosts = readTimes(timesDir);
    if (hosts.empty()) {
        state.SkipWithError("no host wrote its frame times");
        return std::nullopt;
    }
    return hosts;
}

void BM_Road(benchmark::State& state, const Road& road)
{
    for (auto _ : state) {
        BenchDir dir(std::string("road-") + road.name);
        const std::optional<std::vector<HostTimes>> hosts = play(state,
            { "ctest", "--test-dir", buildDir(), "-R", std::string("^host\\.") + road.test + "$", "--output-on-failure" },
            dir.path() + "times", true);
        if (!hosts)
            return;
        HostTimes worst;
        std::printf("road %s (host.%s):\n", road.name, road.test);
        for (const HostTimes& host : *hosts) {
            std::printf("  host %s:\n", host.label.c_str());
            for (const std::string& line : host.lines) {
                if (!line.starts_with("writable "))
                    std::printf("    %s\n", line.c_str());
            }
            worst.over100 = std::max(worst.over100, host.over100);
            worst.drawn99Ms = std::max(worst.drawn99Ms, host.drawn99Ms);
            worst.drawnMaxMs = std::max(worst.drawnMaxMs, host.drawnMaxMs);
            worst.drawnFrames = std::max(worst.drawnFrames, host.drawnFrames);
            worst.cpu99Ms = std::max(worst.cpu99Ms, host.cpu99Ms);
            worst.cpuMaxMs = std::max(worst.cpuMaxMs, host.cpuMaxMs);
            worst.peakMb = std::max(worst.peakMb, host.peakMb);
            worst.textureMb = std::max(worst.textureMb, host.textureMb);
        }
        std::fflush(stdout);
        state.counters["hosts"] = double(hosts->size());
        state.counters["drawn_frames"] = worst.drawnFrames;
        state.counters["over_100ms"] = worst.over100;
        state.counters["drawn_p99_ms"] = worst.drawn99Ms;
        state.counters["drawn_max_ms"] = worst.drawnMaxMs;
        state.counters["cpu_p99_ms"] = worst.cpu99Ms;
        state.counters["cpu_max_ms"] = worst.cpuMaxMs;
        state.counters["peak_rss_mb"] = worst.peakMb;
        state.counters["texture_mb"] = worst.textureMb;
        const bool cpuMet = worst.cpu99Ms <= kDrawn99GoalMs && worst.cpuMaxMs <= kDrawnLongestGoalMs;
        const bool met = worst.drawnFrames > 0 && worst.over100 <= kSlowGoal && worst.drawn99Ms <= kDrawn99GoalMs
            && worst.drawnMaxMs <= kDrawnLongestGoalMs;
        char label[160];
        std::snprintf(label, sizeof label, "goal: none over 100 ms, drawn p99 <= %.0f ms, max <= %.0f ms: %s (on the CPU clock: %s)",
            kDrawn99GoalMs, kDrawnLongestGoalMs, met ? "met" : "not met", cpuMet ? "met" : "not met");
        state.SetLabel(label);
    }
}

// The random-taps road of the hub as ctest would run it, for the session's
// length (ctest's own time-out would end it first).
std::optional<std::vector<std::string>> sessionCommand(const std::string& hub)
{
    support::ChildProcess list({ "ctest", "--test-dir", buildDir(), "-R", "^host\\.randomTapsFrom" + hub + "$",
        "--show-only=json-v1" });
    std::string text;
    while (std::optional<std::string> line = list.readLine(std::chrono::seconds(60)))
        text += *line + "\n";
    list.wait(std::chrono::seconds(10));
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("tests")
        || !document["tests"].IsArray() || document["tests"].Empty())
        return std::nullopt;
    const rapidjson::Value& test = document["tests"][0];
    if (!test.HasMember("command") || !test["command"].IsArray())
        return std::nullopt;
    std::vector<std::string> command;
    for (const rapidjson::Value& part : test["command"].GetArray()) {
        if (!part.IsString())
            return std::nullopt;
        command.emplace_back(part.GetString());
    }
    char seconds[40];
    std::snprintf(seconds, sizeof seconds, "--seconds=%.0f", kSessionSeconds);
    command.emplace_back(seconds);
    return command;
}

void BM_Session(benchmark::State& state, const std::string& hub)
{
    for (auto _ : state) {
        BenchDir dir("session-" + hub);
        const std::optional<std::vector<std::string>> command = sessionCommand(hub);
        if (!command) {
            state.SkipWithError("no random-taps road of this hub");
            return;
        }
        // Its own check (no screen stuck) may fail in a long session: the memory is measured all the same.
        bool passed = false;
        const std::optional<std::vector<HostTimes>> hosts = play(state, *command, dir.path() + "times", true, &passed);
        if (!hosts)
            return;
        const HostTimes& host = hosts->front();
        std::printf("session from %s (host.randomTapsFrom%s, %.0f s of game time):\n", hub.c_str(), hub.c_str(),
            kSessionSeconds);
        for (const std::string& line : host.lines) {
            if (line.starts_with("memory ") || line.starts_with("peak ") || line.starts_with("frames: ")
                || line.starts_with("drawn frames: "))
                std::printf("  %s\n", line.c_str());
        }
        std::fflush(stdout);
        // The first sample at or after the settling time, against the largest after it.
        double settled = 0;
        double largest = 0;
        double last = 0;
        // Beside it the same without the pictures the screen of each sample
        // holds: what is left is what the session keeps, not what it shows.
        double settledBare = 0;
        double largestBare = 0;
        for (std::size_t i = 0; i < host.resident.size(); ++i) {
            const auto& [at, mb] = host.resident[i];
            if (at + 1e-6 < kSessionSettledSeconds)
                continue;
            const double bare = mb - (i < host.textures.size() ? host.textures[i] : 0);
            if (settled == 0) {
                settled = mb;
                settledBare = bare;
            }
            largest = std::max(largest, mb);
            largestBare = std::max(largestBare, bare);
            last = mb;
        }
        if (settled == 0) {
            state.SkipWithError("the session ended before its memory settled");
            return;
        }
        const double growth = largest / settled - 1;
        state.counters["settled_mb"] = settled;
        state.counters["largest_mb"] = largest;
        state.counters["end_mb"] = last;
        state.counters["growth_pct"] = growth * 100;
        state.counters["growth_without_textures_pct"] = settledBare > 0 ? (largestBare / settledBare - 1) * 100 : 0;
        state.counters["peak_rss_mb"] = host.peakMb;
        state.counters["texture_mb"] = host.textureMb;
        char label[120];
        std::snprintf(label, sizeof label, "goal: at most %.0f %% growth after %.0f s: %s%s", kSessionGrowthGoal * 100,
            kSessionSettledSeconds, growth <= kSessionGrowthGoal ? "met" : "not met",
            passed ? "" : " (the road's own checks failed: above)");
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
    for (const char* hub : kSessionHubs) {
        benchmark::RegisterBenchmark((std::string("session/") + hub).c_str(), BM_Session, std::string(hub))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

} // namespace
