// The guardian list's reading of the avatar's guardians at 1,000 and 5,000:
// what a list screen asks of its manager when it is built and each time it
// is sorted again.
//
// - FirstRead: a fresh manager reads the whole sorted list, every record
//   built from its row (what getAllData and the eager lists still cost).
// - FirstScreen: what a grid reads when a visit first shows it: the ids in
//   the setting's order, then the records of the page drawn and the next.
// - ScrollPage: a page's records built as the grid scrolls onto it.
// - Resort: the list read again in another order with every record already
//   kept, the query cache emptied first as a list does when it is shown.
// - ResortScreen: the grid's re-sort: the ids again and its first pages
//   from the kept records.
// Goal: no frame over 16 ms at 5,000.
//
// Release build (no sanitizer):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_GuardianListBench
//   build/rel/bench/bench_GuardianListBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "guardian/GuardianTestEnv.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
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
#include <vector>

namespace {

constexpr const char* kSortFile = "GuSorLiDa.plist";
// A grid's first draw builds its page and the next: two pages of 40.
constexpr std::size_t kPage = 40;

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
        m_ready = database && database->execQuery(guardian_test::userGuardianTableSql())
            && database->execQuery("create table simple_table (file_name text primary key, data text)");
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
    // The list screen's stored setting: the key, descending.
    static bool sortBy(std::uint16_t key)
    {
        return FileAsync::getInstance()->writeValueMap(kSortFile, { { "sort", key }, { "filter", 0 } }, false);
    }

private:
    BenchDir m_dir;
    bool m_ready = false;
};

std::vector<std::uint32_t> uidsOf(const UserGuardianManager::Rows& keys, std::size_t from, std::size_t count)
{
    std::vector<std::uint32_t> uids;
    for (std::size_t at = from; at < keys.size() && at < from + count; ++at)
        uids.push_back(static_cast<std::uint32_t>(ServerResponse::getIVal(keys[at], "u_id", 0)));
    return uids;
}

// The grid's first read: the ids in the setting's order, each id's kept
// record looked up, then its first two pages.
std::size_t readFirstPages(MyUserGuardianManager& manager)
{
    const UserGuardianManager::Rows keys = manager.getKeysWithSettingFile(kSortFile, "", "", "");
    std::size_t kept = 0;
    for (const VariantMap& key : keys)
        kept += manager.getKeptData(static_cast<std::uint32_t>(ServerResponse::getIVal(key, "u_id", 0))) ? 1 : 0;
    return kept + manager.getRetainedData(uidsOf(keys, 0, 2 * kPage)).size();
}

// Each iteration a fresh manager reads; its records are let go untimed.
template <class Read> void readFresh(benchmark::State& state, Read read)
{
    const GuardianTable table(static_cast<int>(state.range(0)));
    if (!table.ready() || !GuardianTable::sortBy(3)) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        benchmark::DoNotOptimize(read(*manager));
        state.PauseTiming();
        manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}

// Each iteration reads in the next sort key (2 to 6) with every record kept.
template <class Read> void readSortedAgain(benchmark::State& state, Read read)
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
        benchmark::DoNotOptimize(read(*manager, key));
        key = key == 6 ? 2 : key + 1;
    }
    manager = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_GuardianListFirstRead(benchmark::State& state)
{
    readFresh(state, [](MyUserGuardianManager& manager) {
        return manager.getVector("", UserGuardianManager::makeSortOrder(3), "", true).size();
    });
}
BENCHMARK(BM_GuardianListFirstRead)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

void BM_GuardianListFirstScreen(benchmark::State& state) { readFresh(state, readFirstPages); }
BENCHMARK(BM_GuardianListFirstScreen)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

void BM_GuardianListResort(benchmark::State& state)
{
    readSortedAgain(state, [](MyUserGuardianManager& manager, std::uint16_t key) {
        manager.cacheClear();
        return manager.getVector("", UserGuardianManager::makeSortOrder(key), "", true).size();
    });
}
BENCHMARK(BM_GuardianListResort)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

void BM_GuardianListResortScreen(benchmark::State& state)
{
    readSortedAgain(state, [&state](MyUserGuardianManager& manager, std::uint16_t key) {
        state.PauseTiming();
        GuardianTable::sortBy(key);
        state.ResumeTiming();
        return readFirstPages(manager);
    });
}
BENCHMARK(BM_GuardianListResortScreen)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

void BM_GuardianListScrollPage(benchmark::State& state)
{
    const GuardianTable table(static_cast<int>(state.range(0)));
    if (!table.ready() || !GuardianTable::sortBy(3)) {
        state.SkipWithError("no table");
        return;
    }
    engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    const UserGuardianManager::Rows keys = manager->getKeysWithSettingFile(kSortFile, "", "", "");
    std::size_t from = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->getRetainedData(uidsOf(keys, from, kPage)).size());
        from += kPage;
        if (from >= keys.size()) {
            state.PauseTiming();
            manager->retainStackAllPop();
            engine::AutoreleasePool::getInstance()->clear();
            from = 0;
            state.ResumeTiming();
        }
    }
    manager = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_GuardianListScrollPage)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(5000);

} // namespace
