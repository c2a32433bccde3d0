// The resource download loop against the stand-in server's download host:
// 1,000 and 10,000 small files (about 12 bytes each), each fetched over
// HTTPS, checked against its MD5, written and moved into the catalogue,
// with the catalogue file written every 100 files and at the end. The
// counter items_per_second is files per second.
//
// BM_ResourceDownloadLoop steps the main loop as soon as a completion is
// posted (at most a frame's time apart), so the figure is the machinery's own
// cost. BM_ResourceDownloadFrames
// steps it at 60 frames a second, as the host does while a transfer is open:
// there a file's completion reaches the main thread at the next frame, so
// this is the pace a player sees (counter frames: the frames it took).
//
// The reference, in the same run: `curl --parallel` fetching the same files
// from the same host into a folder (BM_CurlParallel). Before anything is
// timed, curl fetches every file once, so that no side meets a cold server.
//
// Build in Release and run:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_ResourceDownloadBench velmora_package
//   build/rel/bench/bench_ResourceDownloadBench

#include "data/ResourceDownload.h"
#include "data/ResourceManager.h"

#include "core/Connect.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "ui/GroundWiring.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"
#include "support/DevServer.h"
#include "support/TempDir.h"

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

constexpr int kFiles = 10000;

class Loop final : public ResourceDownload {
public:
    void onErrorResourceDownload(std::int16_t) override { failed = true; }
    void onFinishedResourceDownload() override { finished = true; }
    void onProcessFile(const std::string& text) override { current = text; }
    bool failed { false };
    bool finished { false };
    std::string current;
};

// One server and writable directory for the whole program.
// Writes a curl config fetching the first `count` files into the folder.
void writeCurlConfig(const std::string& config, const std::string& host, const std::string& folder, int count)
{
    std::ofstream out(config);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%05d.txt", i);
        out << "url = \"https://" << host << "/bench/" << name << "?1\"\n"
            << "output = \"" << folder << name << "\"\n";
    }
}

bool runCurl(const std::string& caFile, const std::string& config)
{
    const std::string command
        = "curl --parallel --no-progress-meter --fail --cacert '" + caFile + "' --config '" + config + "'";
    return std::system(command.c_str()) == 0;
}

class Environment {
public:
    Environment()
    {
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%05d.txt", i);
            const std::filesystem::path file = std::filesystem::path(m_package.path()) / "Downloads" / "bench" / name;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << "bench file " << i;
        }
        m_server = std::make_unique<support::DevServer>(
            std::vector<std::string> { "--package", m_package.path() }, std::chrono::seconds(120));
        using settings::Setting;
        settings::Settings::set(Setting::WritableDir, m_writable.path());
        settings::Settings::set(Setting::ApiHost, m_server->apiHost());
        settings::Settings::set(Setting::DownloadHost, m_server->downloadHost());
        settings::Settings::set(Setting::ExtraCaFile, m_server->caFile());
        // Core reaches the player's stores and the screens as at launch.
        GroundWiring::install();
        Variant port;
        RapidJsonEx::parseJson(m_server->portFileText(), port);
        Variant index;
        RapidJsonEx::parseJson(
            support::readFile(ServerResponse::getString(port.getMap(), "download_index", "")), index);
        const VariantMap files = ServerResponse::getMap(index.getMap(), "download");
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "bench/%05d.txt", i);
            m_md5.push_back(ServerResponse::getString(ServerResponse::getMap(files, name), "md5", ""));
        }
        // The server's first answers are its slowest: warm it up untimed.
        const std::string folder = writable() + "warm/";
        std::filesystem::create_directories(folder);
        writeCurlConfig(writable() + "warm.config", downloadHost(), folder, kFiles);
        if (!runCurl(caFile(), writable() + "warm.config"))
            std::abort();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove(writable() + "warm.config", ignored);
    }
    const std::string& downloadHost() const { return m_server->downloadHost(); }
    const std::string& caFile() const { return m_server->caFile(); }
    std::string writable() const { return m_writable.path(); }

    ~Environment()
    {
        ResourceManager::delInstance();
        Connect::delInstance();
        net::HttpClient::destroyInstance();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // A fresh catalogue whose pending list holds the first `count` files.
    void prepare(int count)
    {
        ResourceManager::delInstance();
        std::error_code ignored;
        for (const auto& item : std::filesystem::directory_iterator(m_writable.path(), ignored))
            std::filesystem::remove_all(item.path(), ignored);
        std::filesystem::create_directories(m_writable.path() + "sysFiles", ignored);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        VariantMap list;
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "bench/%05d.txt", i);
            list[std::to_string(i)] = VariantMap {
                { "resource_path", name }, { "md5_checksum", m_md5[i] }, { "last_update_date", "2026-12-01" } };
        }
        ResourceManager::getInstance()->setDownloadData(list);
        // The loop flushes its files per batch: it pays for its own writes
        // only, not for what the set-up left unflushed.
        ::sync();
    }

private:
    support::TempDir m_package { "dlbench-package" };
    BenchDir m_writable { "dlbench" };
    std::unique_ptr<support::DevServer> m_server;
    std::vector<std::string> m_md5;
};

Environment& environment()
{
    static Environment instance;
    return instance;
}

// Runs one download of `count` files, stepping the main loop through
// `step`; false (the benchmark skipped) when a file failed.
template <class Step>
bool runLoop(benchmark::State& state, Environment& env, int count, Step step)
{
    state.PauseTiming();
    env.prepare(count);
    Loop loop;
    state.ResumeTiming();
    loop.startResourceDownload();
    while (!loop.finished && !loop.failed)
        step();
    if (loop.failed) {
        state.SkipWithError(("a file failed at " + loop.current).c_str());
        return false;
    }
    return true;
}

void BM_ResourceDownloadLoop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Environment& env = environment();
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        // A frame that left nothing to do waits for the next completion
        // rather than stepping empty frames against the transfer thread.
        const bool done = runLoop(state, env, count, [&] {
            director->mainLoop(1.0f / 60);
            director->waitForMainThreadWork(std::chrono::milliseconds(16));
        });
        if (!done)
            break;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResourceDownloadLoop)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResourceDownloadFrames(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    const int count = static_cast<int>(state.range(0));
    Environment& env = environment();
    auto* director = engine::Director::getInstance();
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::optional<Clock::time_point> next;
        const bool done = runLoop(state, env, count, [&] {
            if (!next)
                next = Clock::now();
            director->mainLoop(1.0f / 60);
            ++frames;
            *next += kFrame;
            std::this_thread::sleep_until(*next);
        });
        if (!done)
            break;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ResourceDownloadFrames)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files through curl's own parallel transfers (its defaults: up to
// 50 at once), into a fresh folder, with the query the game sends.
void BM_CurlParallel(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Environment& env = environment();
    const std::string folder = env.writable() + "curl/";
    const std::string config = env.writable() + "curl.config";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder, ignored);
        writeCurlConfig(config, env.downloadHost(), folder, count);
        state.ResumeTiming();
        if (!runCurl(env.caFile(), config)) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CurlParallel)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
