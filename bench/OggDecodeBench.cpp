// Music decoding speed: a minute of stereo 44.1 kHz Ogg Vorbis music decoded
// with Tremor in the 8192-byte steps a music stream takes while it plays.
// The figure is the counter "x_realtime": seconds of music decoded per second
// of work (a ratio to real time; above 1 keeps up). Beside it, decoding the
// same file whole, as sound effects are loaded.
//
// The file is made at start from a generated tone with oggenc (vorbis-tools)
// in a temporary folder, removed at exit.
//
// Build in Release:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
//   cmake --build build/bench --target bench_OggDecodeBench && build/bench/bench/bench_OggDecodeBench

#include "core/qiv/MusicStream.h"
#include "core/qiv/OggDecoder.h"

#include "support/BenchDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSeconds = 60;
constexpr int kRate = 44100;
constexpr int kChannels = 2;

// A chord that moves, so the encoder has real work to describe.
class MusicFile final {
public:
    MusicFile()
    {
        const std::string raw = m_dir.path() + "music.raw";
        const std::size_t frames = static_cast<std::size_t>(kSeconds) * kRate;
        std::vector<std::int16_t> samples(frames * kChannels);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double bend = 1.0 + 0.05 * std::sin(2.0 * M_PI * 0.25 * t);
            const double left = 0.3 * std::sin(2.0 * M_PI * 220.0 * bend * t) + 0.2 * std::sin(2.0 * M_PI * 330.0 * t);
            const double right = 0.3 * std::sin(2.0 * M_PI * 277.2 * bend * t) + 0.2 * std::sin(2.0 * M_PI * 440.0 * t);
            samples[i * 2] = static_cast<std::int16_t>(left * 32767.0);
            samples[i * 2 + 1] = static_cast<std::int16_t>(right * 32767.0);
        }
        std::ofstream(raw, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        const std::string ogg = m_dir.path() + "music.ogg";
        const std::string command = "oggenc -Q -r -B 16 -C 2 -R 44100 -q 4 -o '" + ogg + "' '" + raw + "'";
        if (std::system(command.c_str()) == 0)
            m_path = ogg;
    }
    MusicFile(const MusicFile&) = delete;
    MusicFile& operator=(const MusicFile&) = delete;

    const std::string& path() const { return m_path; }

private:
    BenchDir m_dir { "oggbench" };
    std::string m_path;
};

const std::string& musicPath()
{
    static const MusicFile file;
    return file.path();
}

void reportRatio(benchmark::State& state)
{
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(kSeconds) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_StreamMinuteOfMusic(benchmark::State& state)
{
    if (musicPath().empty()) {
        state.SkipWithError("oggenc (vorbis-tools) could not make the music file");
        return;
    }
    std::vector<char> buffer(qiv::OggMusicStream::kBufferSize);
    for (auto _ : state) {
        qiv::OggDecoder decoder;
        if (!decoder.prepare(musicPath())) {
            state.SkipWithError("the music file did not open");
            return;
        }
        long total = 0;
        for (;;) {
            const long n = decoder.decodeFill(buffer.data(), static_cast<int>(buffer.size()), false);
            if (n <= 0)
                break;
            total += n;
        }
        benchmark::DoNotOptimize(total);
    }
    reportRatio(state);
}
BENCHMARK(BM_StreamMinuteOfMusic)->Unit(benchmark::kMillisecond);

void BM_DecodeMinuteWhole(benchmark::State& state)
{
    if (musicPath().empty()) {
        state.SkipWithError("oggenc (vorbis-tools) could not make the music file");
        return;
    }
    for (auto _ : state) {
        qiv::OggDecoder decoder;
        if (!decoder.prepare(musicPath())) {
            state.SkipWithError("the music file did not open");
            return;
        }
        std::vector<char> pcm = decoder.decodeAll();
        benchmark::DoNotOptimize(pcm.data());
    }
    reportRatio(state);
}
BENCHMARK(BM_DecodeMinuteWhole)->Unit(benchmark::kMillisecond);

} // namespace
