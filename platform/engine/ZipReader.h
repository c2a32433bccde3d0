#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The largest entry unpacked to a file, and the largest read whole into
// memory (an image of a pack); no real entry comes near either.
inline constexpr std::size_t kZipEntryMaxSize = std::size_t(512) << 20;
inline constexpr std::size_t kZipEntryMemoryMaxSize = std::size_t(64) << 20;

// A zip archive opened for reading (minizip): its entries walked in order or
// one found by name, and the current entry's bytes streamed out. The sizes
// and checksums the archive declares are hostile input: nothing is reserved
// from a declared size, and an entry's bytes count only when exactly the
// declared number came out, no more than the caller's limit, and their CRC
// matched. Unpacking whole archives is game code (core/File).
//
// Threads: one reader per thread.
class ZipReader final {
public:
    struct Entry {
        // As stored: any bytes, NULs included, up to the format's 65535.
        std::string name;
        // Uncompressed, as declared.
        std::uint64_t size { 0 };
        bool encrypted { false };
    };
    enum class Move { Found, End, Failed };
    // Takes a chunk of the entry's bytes; false stops the read as failed.
    using Sink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

    explicit ZipReader(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the file is missing or no archive (its central directory
    // cannot be read).
    bool isOpen() const { return m_archive != nullptr; }
    Move first();
    Move next();
    // Makes the entry of exactly this name (case-sensitive, "/" separators) current.
    bool locate(const std::string& name);
    // The current entry; nothing when its header cannot be read.
    std::optional<Entry> entry() const;
    // Streams the current entry to the sink; true when it was read whole and
    // sound. An encrypted entry, or one declared or found larger than
    // maxSize, is refused (refused before any byte when declared so).
    bool read(const Sink& sink, std::size_t maxSize);

private:
    void* m_archive { nullptr };
};

// The bytes of one entry (exact name) of the archive; nothing when the
// archive cannot be opened, has no such entry, the entry is a directory, or
// the read fails (ZipReader::read).
//
// Threads: keeps no state; any thread may call it.
std::optional<std::vector<std::uint8_t>> readZipEntry(
    const std::string& archivePath, const std::string& entryName, std::size_t maxSize = kZipEntryMemoryMaxSize);

} // namespace engine
