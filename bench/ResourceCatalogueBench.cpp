// The resource catalogue with 20,000 entries, the size of a full first
// download list:
// - merging a server list into the pending download list and filtering it
//   (setDownloadData: one file-existence check per uncatalogued entry);
// - the same on the worker (setDownloadDataBackground with the list moved
//   in, joined);
// - moving every entry into the catalogue, one queued move per entry as the
//   download loop does after each file, at 5,000, 10,000 and 20,000 entries
//   (goal: at most 100 ms for 20,000, growing linearly);
// - reading the catalogue file back (startReadBackground, joined).
//
// Build in Release and run with three repetitions:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_ResourceCatalogueBench
//   build/rel/bench/bench_ResourceCatalogueBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "data/ResourceManager.h"

#include "settings/Settings.h"

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

constexpr int kEntries = 20000;

// One writable directory for the whole program.
class Environment {
public:
    Environment()
    {
        settings::Settings::set(settings::Setting::WritableDir, m_dir.path());
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
    }
    ~Environment()
    {
        ResourceManager::delInstance();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    BenchDir m_dir { "resbench" };
};

Environment& environment()
{
    static Environment instance;
    return instance;
}

// A server list as the answers carry it: "resource_data" keyed by index.
VariantMap makeServerList(int entries)
{
    VariantMap map;
    map.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        VariantMap entry;
        entry["resource_path"] = "resources/Images/pack" + std::to_string(i) + ".zip";
        entry["md5_checksum"] = "0123456789abcdef0123456789abcd" + std::to_string(i % 100);
        entry["last_update_date"] = "2024-05-01 10:00:00";
        entry["not_master_flg"] = 0;
        map[std::to_string(i)] = std::move(entry);
    }
    return map;
}

const VariantMap& serverList()
{
    static const VariantMap list = makeServerList(kEntries);
    return list;
}

void BM_SetDownloadData(benchmark::State& state)
{
    environment();
    ResourceManager* manager = ResourceManager::getInstance();
    const VariantMap& list = serverList();
    for (auto _ : state) {
        manager->clearDownloadData();
        manager->setDownloadData(list);
        benchmark::DoNotOptimize(manager->getDownloadData().size());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SetDownloadData)->Unit(benchmark::kMillisecond);

void BM_SetDownloadDataBackground(benchmark::State& state)
{
    environment();
    ResourceManager* manager = ResourceManager::getInstance();
    const VariantMap& list = serverList();
    for (auto _ : state) {
        state.PauseTiming();
        manager->clearDownloadData();
        VariantMap answer = list;
        state.ResumeTiming();
        // As the login passes the answer's list: moved, not copied.
        manager->setDownloadDataBackground(std::move(answer));
        manager->threadJoin();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SetDownloadDataBackground)->Unit(benchmark::kMillisecond);

void BM_MoveEveryEntryIntoTheCatalogue(benchmark::State& state)
{
    environment();
    ResourceManager* manager = ResourceManager::getInstance();
    const int entries = static_cast<int>(state.range(0));
    const VariantMap list = makeServerList(entries);
    for (auto _ : state) {
        state.PauseTiming();
        manager->init();
        manager->setDownloadData(list);
        const MyResourceDataMap pending = manager->getDownloadData();
        state.ResumeTiming();
        for (const auto& item : pending) {
            manager->mergeDownloadDataBackground(item.first);
        }
        manager->threadJoin();
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_MoveEveryEntryIntoTheCatalogue)->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(10000)->Arg(kEntries);

void BM_ReadCatalogue(benchmark::State& state)
{
    environment();
    ResourceManager* manager = ResourceManager::getInstance();
    manager->init();
    manager->setDownloadData(serverList());
    for (const auto& item : manager->getDownloadData()) {
        manager->mergeDownloadDataBackground(item.first);
    }
    if (!manager->writeCache()) {
        state.SkipWithError("the catalogue file could not be written");
        return;
    }
    for (auto _ : state) {
        manager->init();
        manager->startReadBackground();
        manager->threadJoin();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
