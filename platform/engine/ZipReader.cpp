#include "engine/ZipReader.h"

#include <unzip.h>

namespace engine {

std::optional<std::vector<std::uint8_t>> readZipEntry(
    const std::string& archivePath, const std::string& entryName, std::size_t maxSize)
{
    if (archivePath.empty() || entryName.empty() || entryName.back() == '/')
        return std::nullopt;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive)
        return std::nullopt;
    struct Closer {
        unzFile file;
        ~Closer() { unzClose(file); }
    } closer { archive };

    if (unzLocateFile(archive, entryName.c_str(), 1) != UNZ_OK)
        return std::nullopt;
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    if (info.flag & 1u) // encrypted
        return std::nullopt;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return std::nullopt;

    std::vector<std::uint8_t> bytes;
    if (info.uncompressed_size <= maxSize)
        bytes.reserve(static_cast<std::size_t>(info.uncompressed_size));
    std::uint8_t chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(archive, chunk, sizeof chunk);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxSize) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // Reports a CRC mismatch once the whole entry was read.
    int closed = unzCloseCurrentFile(archive);
    if (!ok || closed != UNZ_OK)
        return std::nullopt;
    return bytes;
}

} // namespace engine
