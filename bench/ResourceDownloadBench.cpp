// The resource download loop against the stand-in server's download host:
// 1,000 and 10,000 small files (about 12 bytes each), each fetched over
// HTTPS, checked against its MD5, written and moved into the catalogue,
// with the catalogue file written every 100 files and at the end. The
// counter items_per_second is files per second.
//
// The main loop is stepped without a pause between frames, so the figure is
// the machinery's own cost; in the game a file's completion reaches the main
// thread at the next frame.
//
// The reference, in the same run: `curl --parallel` fetching the same files
// from the same host into a folder (BM_CurlParallel).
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
#include <string>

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

void BM_ResourceDownloadLoop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Environment& env = environment();
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        env.prepare(count);
        Loop loop;
        state.ResumeTiming();
        loop.startResourceDownload();
        while (!loop.finished && !loop.failed)
            director->mainLoop(1.0f / 60);
        if (loop.failed) {
            state.SkipWithError(("a file failed at " + loop.current).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResourceDownloadLoop)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        {
            std::ofstream out(config);
            for (int i = 0; i < count; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "%05d.txt", i);
                out << "url = \"https://" << env.downloadHost() << "/bench/" << name << "?1\"\n"
                    << "output = \"" << folder << name << "\"\n";
            }
        }
        const std::string command
            = "curl --parallel --no-progress-meter --fail --cacert '" + env.caFile() + "' --config '" + config + "'";
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CurlParallel)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
