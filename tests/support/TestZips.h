#pragma once

#include <functional>
#include <string>
#include <vector>

namespace support {

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate { true };
};

// Writes a zip archive at test time with minizip's writer (its folder made
// first); names are stored exactly as given.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// One way to spoil an archive in place; it acts on the first entry.
struct ZipDamage {
    const char* what;
    // How the first entry is to be written.
    bool deflate;
    std::function<void(const std::string& path)> damage;
};

// Damaged and hostile archives that every reader must refuse: cut short,
// sizes declared huge, larger, smaller or zero, a wrong CRC, spoilt data,
// encryption, no central directory, an empty file. The first entry's data
// should be at least a few dozen varied bytes.
const std::vector<ZipDamage>& hostileZipDamages();

} // namespace support
