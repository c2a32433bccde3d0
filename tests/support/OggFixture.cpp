/*
 * Makes sound files for audio tests and measures what was played. A sine is written as raw 16-bit
 * samples and encoded by the external oggenc program; the measuring functions walk the records of
 * the service's output mix, and a polling helper gives the audio thread time to get there.
 */
#include "support/OggFixture.h"

#include "core/qiv/AudioService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace oggfixture {

std::string makeOgg(const std::string& dir, const std::string& name, double seconds, double amplitude,
    std::uint32_t rateHz, int channels)
{
    const std::string raw = dir + "/" + name + ".raw";
    const std::string ogg = dir + "/" + name + ".ogg";
    // The fraction of a frame is dropped: 0.5 seconds at 22050 Hz gives 11025 frames.
    const auto frames = static_cast<std::size_t>(seconds * rateHz);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // A 440 Hz tone; amplitude 1 peaks at 32767, the largest 16-bit sample.
        const auto value = static_cast<std::int16_t>(
            amplitude * 32767.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rateHz));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
    // The temporary stream closes at the end of this statement, so the samples are on file before
    // oggenc opens it.
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    // Raw input has no header, so sample size, channels and rate are given as options.
    const std::string command = "oggenc -Q -r -B 16 -C " + std::to_string(channels) + " -R " + std::to_string(rateHz)
        + " -q 4 -o '" + ogg + "' '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "oggenc (vorbis-tools) is needed";
    return ogg;
}

std::string writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}


bool waitFor(const std::function<bool()>& done)
{
    // 2000 rounds of 10 ms wait about 20 seconds, plus the time spent in done.
    for (int i = 0; i < 2000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::uint64_t framesPlayed(const qiv::AudioService& service)
{
    std::uint64_t frames = 0;
    for (const auto& record : service.outputMix()->records())
        frames += record.framesPlayed;
    return frames;
}

float peak(const qiv::AudioService& service)
{
    float level = 0.0f;
    for (const auto& record : service.outputMix()->records())
        level = std::max(level, record.peak);
    return level;
}

} // namespace oggfixture
