// The guardian list's reading of the avatar's guardians at 1,000 and 5,000:
// what a list screen asks of its manager when it is built and each time it
// is sorted again.
//
// - FirstRead: a fresh manager reads the sorted list: every record is built
//   from its row (the first list of a visit to the guardian screens).
// - Resort: the list read again in another order with every record already
//   kept, the query cache emptied first as a list does when it is shown.
// Goal: no frame over 16 ms at 5,000.
//
// Release build (no sanitizer):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_GuardianListBench
//   build/rel/bench/bench_GuardianListBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "guardian/GuardianTestEnv.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "settings/Settings.h"

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// A database of count guardians of varied rarity, level and strength.
class GuardianTable {
public:
    explicit GuardianTable(int count)
        : m_dir("guardian-list")
    {
        settings::Settings::set(settings::Setting::WritableDir, m_dir.path());
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
        engine::FileUtils::getInstance()->purgeCachedEntries();
        UserData::getInstance()->setOwnId(guardian_test::kOwnId);
        UserData::getInstance()->setAvatarId(guardian_test::kAvatarId);
        DefineUtil::getInstance()->setDefineContents(guardian_test::guardianDefines());
        Database* database = Database::createInstance(static_cast<int>(guardian_test::kAvatarId));
        m_ready = database && database->execQuery(guardian_test::userGuardianTableSql());
        VariantMap rows;
        for (int i = 1; i <= count; ++i) {
            rows[std::to_string(i)] = VariantMap { { "u_id", 5000 + i }, { "img_id", 101 }, { "guardian_id", 101 + i % 40 },
                { "name", "G" + std::to_string(i) }, { "tribe_id", 1 + i % 4 }, { "attr_id", 1 + i % 5 },
                { "rare_id", 1 + i % 4 }, { "lv", 1 + i % 99 }, { "hp", 100 + (i * 37) % 900 },
                { "atk", 10 + (i * 53) % 400 }, { "sp", 5 + (i * 11) % 90 },
                { "skill_id_1", R"({"skill_id":11,"lv":1})" }, { "evolution_group_data", "[]" } };
        }
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        m_ready = m_ready && manager && manager->replaceAllData(rows);
    }
    ~GuardianTable()
    {
        engine::AutoreleasePool::getInstance()->clear();
        Database::delInstance();
    }
    bool ready() const { return m_ready; }

private:
    BenchDir m_dir;
    bool m_ready = false;
};

void BM_GuardianListFirstRead(benchmark::State& state)
{
    const GuardianTable table(static_cast<int>(state.range(0)));
    if (!table.ready()) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        benchmark::DoNotOptimize(manager->getVector("", UserGuardianManager::makeSortOrder(3), "", true).size());
        state.PauseTiming();
        manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GuardianListFirstRead)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

void BM_GuardianListResort(benchmark::State& state)
{
    const GuardianTable table(static_cast<int>(state.range(0)));
    if (!table.ready()) {
        state.SkipWithError("no table");
        return;
    }
    engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    manager->getVector("", "", "", true);
    std::uint16_t key = 2;
    for (auto _ : state) {
        manager->cacheClear();
        benchmark::DoNotOptimize(manager->getVector("", UserGuardianManager::makeSortOrder(key), "", true).size());
        key = key == 6 ? 2 : key + 1;
    }
    manager = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_GuardianListResort)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

} // namespace
