/*
 * Walks and unpacks a zip archive through minizip, one current entry at a time. first(), next()
 * and locate() move the position, and entry() and read() work on the entry it stands on. An
 * archive that did not open leaves m_archive null, and every operation then reports failure.
 */
#include "engine/ZipReader.h"

#include <unzip.h>

namespace engine {

namespace {

// The buffer of this size is a local array in read(), so it counts against the caller's stack.
constexpr std::size_t kChunkSize = 64 * 1024;

// Keeps the normal end of the list apart from an error, so a loop over next() can tell the two.
ZipReader::Move moveOf(int status)
{
    if (status == UNZ_OK) {
        return ZipReader::Move::Found;
    }
    return status == UNZ_END_OF_LIST_OF_FILE ? ZipReader::Move::End : ZipReader::Move::Failed;
}

} // namespace

ZipReader::ZipReader(const std::string& path)
    : m_archive(path.empty() ? nullptr : unzOpen64(path.c_str()))
{
}

ZipReader::~ZipReader()
{
    if (m_archive) {
        unzClose(m_archive);
    }
}

ZipReader::Move ZipReader::first()
{
    return m_archive ? moveOf(unzGoToFirstFile(m_archive)) : Move::Failed;
}

ZipReader::Move ZipReader::next()
{
    return m_archive ? moveOf(unzGoToNextFile(m_archive)) : Move::Failed;
}

bool ZipReader::locate(const std::string& name)
{
    // The last argument, 1, asks minizip for a case-sensitive match.
    return m_archive && !name.empty() && unzLocateFile(m_archive, name.c_str(), 1) == UNZ_OK;
}

std::optional<ZipReader::Entry> ZipReader::entry() const
{
    unz_file_info64 info {};
    // The first query passes no name buffer and only learns the name's length; the second fetches
    // the name.
    if (!m_archive || unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return std::nullopt;
    }
    // One byte more than the name: minizip ends the name with a NUL when it fits.
    std::string name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(m_archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0)
        != UNZ_OK) {
        return std::nullopt;
    }
    name.resize(info.size_filename);
    return Entry { std::move(name), info.uncompressed_size, (info.flag & 1u) != 0 };
}

bool ZipReader::read(const Sink& sink, std::size_t maxSize)
{
    const std::optional<Entry> current = entry();
    // Opening comes last in the chain, so a refusal leaves no entry open that would need closing.
    if (!current || current->encrypted || current->size > maxSize || unzOpenCurrentFile(m_archive) != UNZ_OK) {
        return false;
    }
    std::uint8_t chunk[kChunkSize];
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(m_archive, chunk, sizeof chunk);
        // 0 marks the end of the data, a negative number an error.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        total += static_cast<std::uint64_t>(n);
        // The count is checked before the sink sees the chunk, so the sink never gets more than
        // the declared size, which is itself at most maxSize. Chunks passed on earlier are not
        // taken back on failure.
        if (total > current->size || !sink(chunk, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // minizip checks the CRC only once every declared byte was read, so an
    // entry that ends early must be caught by its count.
    const bool closed = unzCloseCurrentFile(m_archive) == UNZ_OK;
    return ok && closed && total == current->size;
}

std::optional<std::vector<std::uint8_t>> readZipEntry(
    const std::string& archivePath, const std::string& entryName, std::size_t maxSize)
{
    // By zip convention a name ending in a slash is a directory.
    if (entryName.empty() || entryName.back() == '/') {
        return std::nullopt;
    }
    ZipReader archive(archivePath);
    if (!archive.locate(entryName)) {
        return std::nullopt;
    }
    // Grows with the bytes that arrive, never with the size declared.
    std::vector<std::uint8_t> bytes;
    const bool whole = archive.read(
        [&bytes](const std::uint8_t* chunk, std::size_t size) {
            bytes.insert(bytes.end(), chunk, chunk + size);
            return true;
        },
        maxSize);
    // Drops partial data; an empty file still gives an empty vector, not nullopt.
    if (!whole) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
