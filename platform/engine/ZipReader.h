#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads one entry of a zip archive into memory (minizip). The entry name is
// matched exactly (case-sensitive, "/" separators, as stored in the archive).
// nullopt when the archive cannot be opened, has no such entry, the entry is
// a directory, encrypted, damaged (its CRC does not match), or larger than
// maxSize bytes once inflated. Unpacking whole archives is game code.
//
// Threads: keeps no state; any thread may call it.
inline constexpr std::size_t kZipEntryMaxSize = std::size_t(512) << 20;

std::optional<std::vector<std::uint8_t>> readZipEntry(
    const std::string& archivePath, const std::string& entryName, std::size_t maxSize = kZipEntryMaxSize);

} // namespace engine
