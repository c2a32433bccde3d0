// A socket's receive path: a message of 64 KiB (its payload's JSON text)
// arriving as 16 pieces, each handed to Socket::emitReceive as the engine
// client delivers it, joined, its envelope checked (MD5, the RSA signature
// through the Java layer's stand-in) and its payload parsed into a value map
// for the handler. Beside it in the same run: the floor of that work, the
// payload's RapidJSON document parse, OpenSSL's Base64 decode and MD5 of the
// same bytes and one copy of them (goal: the path at most 1.5 times it); and
// opening the same envelope alone, from an envelope already parsed.
//
// The key pair is made at start with the openssl tool (nothing committed);
// the socket's client points at a port where nothing listens.
//
// Release build (no sanitizer):
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_SocketBench
//   build/rel/bench/bench_SocketBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "core/CryptoEx.h"
#include "core/RapidJsonEx.h"
#include "core/Socket.h"
#include "core/SocketListener.h"
#include "ui/GroundWiring.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "settings/Settings.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <rapidjson/document.h>

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPieces = 16;
constexpr std::size_t kPayloadBytes = 64 * 1024;

struct QuietListener final : SocketListener { };

// The server's side: a key pair, and its signature of a payload's MD5 hex digest.
class ServerKey {
public:
    ServerKey()
    {
        const std::string key = m_dir.path() + "key.pem";
        const std::string make = "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out '" + key
            + "' 2>/dev/null && openssl pkey -in '" + key + "' -pubout -outform DER -out '" + m_dir.path()
            + "public_key.der' 2>/dev/null";
        if (std::system(make.c_str()) != 0)
            std::abort();
        FILE* file = std::fopen(key.c_str(), "r");
        if (!file)
            std::abort();
        m_key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
        std::fclose(file);
        if (!m_key)
            std::abort();
    }
    ~ServerKey()
    {
        EVP_PKEY_free(m_key);
    }
    const std::string& dir() const { return m_dir.path(); }

    // {"data", "h"} as JSON text.
    std::string seal(const std::string& json, std::string& data) const
    {
        const std::string digest = CryptoEx::MD5ToString(json.data(), json.size(), true);
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        std::size_t length = 0;
        if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key) != 1
            || EVP_DigestSign(context.get(), nullptr, &length,
                   reinterpret_cast<const unsigned char*>(digest.data()), digest.size())
                != 1)
            std::abort();
        std::vector<unsigned char> signature(length);
        if (EVP_DigestSign(context.get(), signature.data(), &length,
                reinterpret_cast<const unsigned char*>(digest.data()), digest.size())
            != 1)
            std::abort();
        VariantMap envelope;
        data = CryptoEx::base64Encode(json.data(), json.size());
        envelope.emplace("data", data);
        envelope.emplace("h", CryptoEx::base64Encode(signature.data(), length));
        return RapidJsonEx::createJson(envelope);
    }

private:
    BenchDir m_dir { "socketbench" };
    EVP_PKEY* m_key { nullptr };
};

// A list of room members, as a battle or chat namespace sends them, grown to
// the size.
std::string payloadJson()
{
    VariantMap members;
    int i = 0;
    std::string json;
    do {
        members["m" + std::to_string(i)] = VariantMap { { "own_id", std::to_string(100000 + i) },
            { "avatar_name", "アバター" + std::to_string(i) }, { "hp", 1200 + i }, { "x", 0.5 * i },
            { "comment", "よろしくお願いします！" } };
        ++i;
        if (i % 32 == 0)
            json = RapidJsonEx::createJson(VariantMap { { "members", members } });
    } while (json.size() < kPayloadBytes);
    return json;
}

std::string eventText(const std::string& name, const VariantMap& piece)
{
    return "{\"name\":\"" + name + "\",\"args\":[\"" + RapidJsonEx::escapeJsonString(RapidJsonEx::createJson(piece))
        + "\"]}";
}

// Made once and never destroyed: the socket's client and the engine end with
// the process.
struct Fixture {
    Fixture()
    {
        settings::Settings::set(settings::Setting::RealtimeHost, "127.0.0.1");
        settings::Settings::set(settings::Setting::RealtimePort, "9");
        // Core reaches the player's stores and the screens as at launch.
        GroundWiring::install();
        const ServerKey key;
        engine::FileUtils::getInstance()->addSearchPath(key.dir(), true);
        const std::string payload = payloadJson();
        envelope = key.seal(payload, data);
        const std::size_t step = (envelope.size() + kPieces - 1) / kPieces;
        for (int id = 0; id < kPieces; ++id) {
            VariantMap piece { { "key", "bench-1" }, { "id", id }, { "max", kPieces },
                { "str", envelope.substr(static_cast<std::size_t>(id) * step, step) } };
            pieces.push_back(eventText("bench", piece));
        }
        socket = Socket::create(&listener, SocketNameSpace::BattleMain);
        socket->on("bench", [this](Socket*, const VariantMap& message) { received += message.size(); });
        crypto = CryptoEx::create();
        if (!socket || !crypto)
            std::abort();
        payloadBytes = payload.size();
    }

    QuietListener listener;
    std::string envelope;
    std::string data; // the envelope's Base64 payload
    std::vector<std::string> pieces;
    engine::RefPtr<Socket> socket;
    engine::RefPtr<CryptoEx> crypto;
    std::size_t received { 0 };
    std::size_t payloadBytes { 0 };
};

Fixture& fixture()
{
    static Fixture* instance = new Fixture();
    return *instance;
}

void BM_Receive64KiBIn16Pieces(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        for (const std::string& text : f.pieces)
            f.socket->emitReceive(nullptr, text);
    }
    if (f.received == 0)
        state.SkipWithError("the message never reached its handler");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.payloadBytes));
    state.counters["payload_bytes"] = static_cast<double>(f.payloadBytes);
}
BENCHMARK(BM_Receive64KiBIn16Pieces)->Unit(benchmark::kMicrosecond);

// The floor: what the path cannot do without.
void BM_ReceiveFloor64KiB(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<unsigned char> bytes(f.data.size() / 4 * 3);
    std::vector<char> copy(bytes.size() + 1);
    for (auto _ : state) {
        const int decoded = EVP_DecodeBlock(
            bytes.data(), reinterpret_cast<const unsigned char*>(f.data.data()), static_cast<int>(f.data.size()));
        const std::size_t length = f.payloadBytes;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        if (decoded < static_cast<int>(length)
            || EVP_Digest(bytes.data(), length, digest, &digestLength, EVP_md5(), nullptr) != 1) {
            state.SkipWithError("decode failed");
            break;
        }
        std::memcpy(copy.data(), bytes.data(), length);
        copy[length] = '\0';
        rapidjson::Document document;
        document.Parse(copy.data(), length);
        if (document.HasParseError()) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(digest[0]);
        benchmark::DoNotOptimize(document.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.payloadBytes));
}
BENCHMARK(BM_ReceiveFloor64KiB)->Unit(benchmark::kMicrosecond);

void BM_OpenEnvelope64KiB(benchmark::State& state)
{
    Fixture& f = fixture();
    Variant parsed;
    RapidJsonEx::parseJson(f.envelope, parsed);
    const VariantMap envelope = parsed.getMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.crypto->createOriginalValueMap(envelope));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.payloadBytes));
}
BENCHMARK(BM_OpenEnvelope64KiB)->Unit(benchmark::kMicrosecond);

} // namespace
