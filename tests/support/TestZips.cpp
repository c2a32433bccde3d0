/*
 * Writes zip archives through minizip and spoils finished ones in place. Each damage loads the
 * whole file into memory, changes header fields, data bytes or the length, and writes it back to
 * the same path. Fields are reached by scanning for the first local or central header's signature
 * and adding the field's fixed offset in the zip format. The damages keep no state between calls,
 * so each needs a freshly written archive, its first entry stored or deflated as the table row
 * says.
 */
#include "support/TestZips.h"

#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace support {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Zip numbers are little-endian, so these match a plain four-byte copy on a little-endian host; on
// disk both begin with "PK".
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;

Bytes readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    // Truncation matters to the cuts: a shortened archive must keep nothing of its old tail.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::size_t find(const Bytes& bytes, std::uint32_t signature)
{
    // Adding to i, not subtracting from the size, keeps files under four bytes from wrapping the
    // unsigned bound; an empty file skips the loop.
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        std::uint32_t value;
        // A header can start at an odd offset, so the value is copied out instead of read through
        // a cast pointer.
        std::memcpy(&value, &bytes[i], 4);
        if (value == signature) {
            return i;
        }
    }
    return std::string::npos;
}

std::uint32_t get32(const Bytes& bytes, std::size_t at)
{
    std::uint32_t value;
    std::memcpy(&value, &bytes[at], 4);
    return value;
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(&bytes[at], &value, 4);
}

// Applies the change to the first entry's field in both headers (local and
// central offsets of the same field).
void patchBoth(const std::string& path, std::size_t localOffset, std::size_t centralOffset,
    const std::function<std::uint32_t(std::uint32_t)>& change)
{
    Bytes bytes = readBytes(path);
    const std::size_t local = find(bytes, kLocalHeader) + localOffset;
    const std::size_t central = find(bytes, kCentralHeader) + centralOffset;
    // The change runs once per header on that header's own value, so it must depend on its
    // argument alone for the two to agree.
    put32(bytes, local, change(get32(bytes, local)));
    put32(bytes, central, change(get32(bytes, central)));
    writeBytes(path, bytes);
}

std::function<void(const std::string&)> declaredSize(std::function<std::uint32_t(std::uint32_t)> change)
{
    // Offsets 22 and 24 hold the uncompressed size; the compressed size and the data stay as
    // written.
    return [change = std::move(change)](const std::string& path) { patchBoth(path, 22, 24, change); };
}

// Flips a bit in the middle of the first entry's data.
void spoilData(const std::string& path)
{
    Bytes bytes = readBytes(path);
    const std::size_t header = find(bytes, kLocalHeader);
    const std::uint32_t compressed = get32(bytes, header + 18);
    const std::size_t nameLength = bytes[header + 26] | (bytes[header + 27] << 8);
    const std::size_t extraLength = bytes[header + 28] | (bytes[header + 29] << 8);
    // Data follows the 30 fixed bytes, the name and the extra field. With a 5-byte name, no extra
    // field and 40 compressed bytes, the byte hit is header + 55.
    bytes[header + 30 + nameLength + extraLength + compressed / 2] ^= 0x10;
    writeBytes(path, bytes);
}

void markEncrypted(const std::string& path)
{
    Bytes bytes = readBytes(path);
    // Bit 0 of the flags means encrypted; the data itself stays unencrypted.
    bytes[find(bytes, kLocalHeader) + 6] |= 1;
    bytes[find(bytes, kCentralHeader) + 8] |= 1;
    writeBytes(path, bytes);
}

std::function<void(const std::string&)> cut(std::function<std::size_t(std::size_t)> newSize)
{
    return [newSize = std::move(newSize)](const std::string& path) {
        Bytes bytes = readBytes(path);
        bytes.resize(newSize(bytes.size()));
        writeBytes(path, bytes);
    };
}

} // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info {};
        // After one failure the remaining steps are skipped through ok, yet the loop still falls
        // through to the close.
        ok = ok
            && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                   entry.deflate ? Z_DEFLATED : 0, entry.deflate ? Z_DEFAULT_COMPRESSION : 0, 0)
                == ZIP_OK;
        ok = ok
            && (entry.data.empty()
                || zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK);
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first so that the handle is released even when an entry failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

const std::vector<ZipDamage>& hostileZipDamages()
{
    // Built on the first call and shared afterwards. Cutting 10 bytes breaks into the 22-byte end
    // record, as the archives carry no comment.
    static const std::vector<ZipDamage> damages = {
        { "cut in half", true, cut([](std::size_t size) { return size / 2; }) },
        { "central directory cut short", true, cut([](std::size_t size) { return size - 10; }) },
        { "empty file", true, cut([](std::size_t) { return std::size_t(0); }) },
        { "declared size beyond any limit", false, declaredSize([](std::uint32_t) { return 0xFFFFFFF0u; }) },
        { "declared size 500 MiB", false, declaredSize([](std::uint32_t) { return 500u << 20; }) },
        { "declared one byte larger (stored)", false, declaredSize([](std::uint32_t size) { return size + 1; }) },
        { "declared one byte larger (deflated)", true, declaredSize([](std::uint32_t size) { return size + 1; }) },
        { "declared one byte smaller", false, declaredSize([](std::uint32_t size) { return size - 1; }) },
        { "declared empty", true, declaredSize([](std::uint32_t) { return 0u; }) },
        { "wrong CRC", false,
            [](const std::string& path) { patchBoth(path, 14, 16, [](std::uint32_t crc) { return crc ^ 1u; }); } },
        { "spoilt stored data", false, &spoilData },
        { "spoilt deflated data", true, &spoilData },
        { "encrypted", false, &markEncrypted },
    };
    return damages;
}

} // namespace support
