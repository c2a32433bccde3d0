#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qiv {
class AudioService;
} // namespace qiv

// Sound files made at test time, and what the output sink heard.
namespace oggfixture {

constexpr std::uint32_t kRate = 22050;

// A sine of the given length and amplitude (0..1) as Ogg Vorbis at kRate, or
// at rateHz; mono unless channels is 2. Answers the file's path.
std::string makeOgg(const std::string& dir, const std::string& name, double seconds, double amplitude,
    std::uint32_t rateHz = kRate, int channels = 1);

std::string writeFile(const std::string& path, const std::string& bytes);
using support::readFile;

// Polls until done; false only when a hung audio thread never gets there.
bool waitFor(const std::function<bool()>& done);

// Over every player the service's mix has made.
std::uint64_t framesPlayed(const qiv::AudioService& service);
float peak(const qiv::AudioService& service);

} // namespace oggfixture
