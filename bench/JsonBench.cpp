// JSON speed goals, on realistic answers of a few hundred to a few thousand
// records: 50 KB (a common answer) and 1 MB (a login download).
//
// - Parse: RapidJsonEx::parseJson (RapidJSON's reader building the
//   VariantMap in one pass) against RapidJSON's own parse of the same text
//   into its Document. Goal: at most 1.2 times RapidJSON's parse, at both
//   sizes.
// - Write: getJson of that map against RapidJSON's Writer over the Document.
//   Goal: at least as fast as RapidJSON's writer.
//
// simdjson's DOM parse of the same text stands beside them as a second peer.
//
// Beside them, for the record: looking up every member of a record-sized
// map (17 members), VariantMap against std::unordered_map.
//
// Both sides are measured alike: the program keeps freed memory in the
// process (no trimming, no fresh mappings for large blocks) for every
// benchmark, so neither side pays for faulting its heap in again at each
// iteration, and it runs the repetitions of all benchmarks interleaved in a
// random order, so that a change of the machine's load falls on both sides
// of a pair. At the end it prints each pair's ratio of median CPU times.
// Arguments given replace those defaults (--benchmark_repetitions=9,
// random interleaving, aggregates only).
//
// Build in Release and run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/bench --target bench_JsonBench
//   taskset -c 3 build/bench/bench/bench_JsonBench

#include "core/RapidJsonEx.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A small deterministic generator (no dependency on the library's).
class Lcg {
public:
    std::uint32_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    std::uint32_t below(std::uint32_t n) { return next() % n; }

private:
    std::uint64_t m_state = 0x5EED;
};

const char* const kNames[] = { "炎の剣", "氷の槍", "雷の斧", "風の弓", "光の銃", "闇の杖", "癒しの薬", "古代の竪琴",
    "Velmora Blade", "星屑のマント", "ペルモの羽根", "勇者の盾" };
const char* const kComments[] = { "よろしくお願いします！", "今日もがんばろう", "guild member wanted",
    "毎日ログインしています。\n気軽にフレンド申請してください。", "\"最強\"を目指す", "" };

void appendRecordFields(std::string& out, Lcg& random, std::uint32_t id)
{
    char buf[256];
    std::snprintf(buf, sizeof buf,
        R"("user_equipment_id":%u,"equipment_id":%u,"level":%u,"exp":%u,"limit_break":%u,"rarity":%u,)"
        R"("attribute":%u,"weapon_kind":%u,"lock_flg":%u,"rate":%u.%03u,"update_date":"2026-%02u-%02u %02u:%02u:%02u",)",
        id, 10000 + random.below(5000), 1 + random.below(80), random.below(1000000), random.below(5), 1 + random.below(6),
        1 + random.below(5), 1 + random.below(9), random.below(2), random.below(3), random.below(1000),
        1 + random.below(12), 1 + random.below(28), random.below(24), random.below(60), random.below(60));
    out += buf;
    out += R"("name":")";
    out += kNames[random.below(sizeof kNames / sizeof kNames[0])];
    std::snprintf(buf, sizeof buf, "+%u", random.below(10));
    out += buf;
    out += R"(","comment":")";
    std::string comment = kComments[random.below(sizeof kComments / sizeof kComments[0])];
    for (const char c : comment) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += R"(","status":{)";
    std::snprintf(buf, sizeof buf, R"("hp":%u,"atk":%u,"def":%u,"spd":%u,"critical":%u.%02u},)", 100 + random.below(9000),
        10 + random.below(900), 10 + random.below(900), random.below(100), random.below(1), random.below(100));
    out += buf;
    out += R"("skill_ids":[)";
    const std::uint32_t skills = random.below(5);
    for (std::uint32_t s = 0; s < skills; ++s) {
        std::snprintf(buf, sizeof buf, "%s%u", s == 0 ? "" : ",", 100 + random.below(900));
        out += buf;
    }
    out += "]";
}

// {"code":0,"server_time":...,"user_equipment":{"id":{...},...},
//  "user_item":[{...},...],"user_guardian":{...},"define":{...}}
std::string makeAnswer(std::size_t targetBytes)
{
    Lcg random;
    std::string out = R"({"code":0,"server_time":1798761600,"own_id":3000000123,"user_equipment":{)";
    std::uint32_t id = 1;
    const std::size_t equipmentEnd = targetBytes * 6 / 10;
    bool first = true;
    while (out.size() < equipmentEnd) {
        char key[32];
        std::snprintf(key, sizeof key, "%s\"%u\":{", first ? "" : ",", id);
        out += key;
        appendRecordFields(out, random, id);
        out += "}";
        ++id;
        first = false;
    }
    out += R"(},"user_item":[)";
    const std::size_t itemEnd = targetBytes * 8 / 10;
    first = true;
    while (out.size() < itemEnd) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
            R"(%s{"item_id":%u,"count":%u,"expire":null,"new_flg":%s,"name":"%s","price":%u.%u})", first ? "" : ",",
            id++, random.below(999), random.below(2) != 0 ? "true" : "false", kNames[random.below(12)],
            random.below(10000), random.below(10));
        out += buf;
        first = false;
    }
    out += R"(],"user_guardian":{)";
    const std::size_t guardianEnd = targetBytes * 95 / 100;
    first = true;
    while (out.size() < guardianEnd) {
        char buf[300];
        std::snprintf(buf, sizeof buf,
            R"(%s"%u":{"guardian_id":%u,"lv":%u,"exp":%u,"tribe":%u,"name":"ペルモ%u号","intimacy":%u.%04u,)"
            R"("position":{"x":%u.5,"y":%u.25},"skills":[{"id":%u,"lv":%u},{"id":%u,"lv":%u}]})",
            first ? "" : ",", id, 500 + random.below(300), 1 + random.below(99), random.below(100000), 1 + random.below(4),
            random.below(1000), random.below(100), random.below(10000), random.below(320), random.below(568),
            random.below(1000), 1 + random.below(10), random.below(1000), 1 + random.below(10));
        out += buf;
        ++id;
        first = false;
    }
    out += R"(},"define":{)";
    first = true;
    std::uint32_t index = 0;
    while (out.size() < targetBytes - 40) {
        char buf[160];
        std::snprintf(buf, sizeof buf, R"(%s"DEF_CONSTANT_%u":%u,"DEF_PATH_%u":"Images/Parts/Item%u.png")",
            first ? "" : ",", index, random.below(100000), index, index);
        out += buf;
        ++index;
        first = false;
    }
    out += "}}";
    return out;
}

// The answer of about state.range(0) bytes.
const std::string& answer(std::int64_t bytes = 1 << 20)
{
    static const std::string small = makeAnswer(50 << 10);
    static const std::string large = makeAnswer(1 << 20);
    return bytes <= (50 << 10) ? small : large;
}

void BM_RapidJsonParse(benchmark::State& state)
{
    const std::string& text = answer(state.range(0));
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError()) {
            state.SkipWithError("parse error");
            break;
        }
        benchmark::DoNotOptimize(doc.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMicrosecond)->Arg(50 << 10)->Arg(1 << 20);

// simdjson's DOM, a second peer: its parser is reused between iterations, as
// a program that parses many answers would keep it, and each document is
// walked to its root object so that the parse is not left lazy.
void BM_SimdjsonDomParse(benchmark::State& state)
{
    const std::string& text = answer(state.range(0));
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    for (auto _ : state) {
        simdjson::dom::object root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse error");
            break;
        }
        benchmark::DoNotOptimize(root.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMicrosecond)->Arg(50 << 10)->Arg(1 << 20);

// RapidJSON's reader alone with parseJson's flags (copy of the text, parsed
// in place, numbers as texts) and a handler that keeps nothing: the floor
// under parseJson; the rest is reading the numbers and building and freeing
// the Variant.
void BM_RapidJsonReaderAlone(benchmark::State& state)
{
    struct Ignore : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Ignore> { };
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    const std::string& text = answer(state.range(0));
    std::string buffer;
    for (auto _ : state) {
        buffer.assign(text);
        rapidjson::Reader reader;
        rapidjson::InsituStringStream stream(buffer.data());
        Ignore handler;
        if (reader.Parse<kFlags>(stream, handler).IsError()) {
            state.SkipWithError("parse error");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonReaderAlone)->Unit(benchmark::kMicrosecond)->Arg(50 << 10)->Arg(1 << 20);

void BM_ParseJsonToVariantMap(benchmark::State& state)
{
    const std::string& text = answer(state.range(0));
    for (auto _ : state) {
        Variant value;
        if (!RapidJsonEx::parseJson(text, value) || !value.isMap()) {
            state.SkipWithError("parse error");
            break;
        }
        benchmark::DoNotOptimize(value.getMap().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonToVariantMap)->Unit(benchmark::kMicrosecond)->Arg(50 << 10)->Arg(1 << 20);

void BM_RapidJsonWrite(benchmark::State& state)
{
    const std::string& text = answer();
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        bytes = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["out_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RapidJsonWrite)->Unit(benchmark::kMillisecond);

void BM_GetJsonOfVariantMap(benchmark::State& state)
{
    Variant value;
    RapidJsonEx::parseJson(answer(), value);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = getJson(value);
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["out_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GetJsonOfVariantMap)->Unit(benchmark::kMillisecond);

const std::vector<std::string>& recordKeys()
{
    static const std::vector<std::string> keys { "user_equipment_id", "equipment_id", "level", "exp", "limit_break",
        "rarity", "attribute", "weapon_kind", "lock_flg", "rate", "update_date", "name", "comment", "status",
        "skill_ids", "code", "own_id" };
    return keys;
}

void BM_LookupVariantMap(benchmark::State& state)
{
    VariantMap map;
    int i = 0;
    for (const std::string& key : recordKeys()) {
        map[key] = i++;
    }
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : recordKeys()) {
            sum += map.find(key)->second.getInt();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LookupVariantMap);

void BM_LookupStdUnorderedMap(benchmark::State& state)
{
    std::unordered_map<std::string, Variant> map;
    int i = 0;
    for (const std::string& key : recordKeys()) {
        map[key] = i++;
    }
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : recordKeys()) {
            sum += map.find(key)->second.getInt();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LookupStdUnorderedMap);

} // namespace

namespace {

// The console's report, and each pair's ratio of median CPU times after it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const struct {
            const char* what;
            const char* ours;
            const char* reference;
        } pairs[] = {
            { "parse, 50 KB", "BM_ParseJsonToVariantMap/51200", "BM_RapidJsonParse/51200" },
            { "parse, 1 MB", "BM_ParseJsonToVariantMap/1048576", "BM_RapidJsonParse/1048576" },
            { "simdjson's DOM, 50 KB", "BM_SimdjsonDomParse/51200", "BM_RapidJsonParse/51200" },
            { "simdjson's DOM, 1 MB", "BM_SimdjsonDomParse/1048576", "BM_RapidJsonParse/1048576" },
            { "RapidJSON's reader alone, 50 KB", "BM_RapidJsonReaderAlone/51200", "BM_RapidJsonParse/51200" },
            { "RapidJSON's reader alone, 1 MB", "BM_RapidJsonReaderAlone/1048576", "BM_RapidJsonParse/1048576" },
            { "write, 1 MB", "BM_GetJsonOfVariantMap/", "BM_RapidJsonWrite/" },
        };
        for (const auto& pair : pairs) {
            const auto ours = m_medians.find(pair.ours);
            const auto reference = m_medians.find(pair.reference);
            if (ours != m_medians.end() && reference != m_medians.end() && reference->second > 0) {
                std::printf("%-34s %.2f x RapidJSON's (median CPU times)\n", pair.what, ours->second / reference->second);
            }
        }
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    // Freed memory stays in the process for both sides alike: RapidJSON's
    // document gives its 64 KB chunks back at the top of the heap, which
    // glibc would otherwise trim and fault in again at every iteration.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 16 << 20);

    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]).starts_with(flag)) {
                return true;
            }
        }
        return false;
    };
    if (!given("--benchmark_repetitions")) {
        args.push_back(repetitions.data());
    }
    if (!given("--benchmark_enable_random_interleaving")) {
        args.push_back(interleaving.data());
    }
    if (!given("--benchmark_report_aggregates_only")) {
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
