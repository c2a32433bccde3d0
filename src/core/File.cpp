/*
 * Creates, reads, writes, unpacks and removes files, mainly under the engine's writable directory.
 * fullPath turns names relative to that directory into absolute paths, while createDirectory and
 * fileExistsLocal use the path as given. Unpacking goes entry by entry: unzip walks the archive,
 * unpackEntry checks the name, makes the folders and writes the file, and its Outcome says whether
 * to go on. unzipOnDirRecursion repeats this for archives found in folders or inside other
 * archives. The value-map functions only pass their calls on to GroundServices.
 */
#include "core/File.h"

#include "core/GroundServices.h"
#include "core/ObjCMyStd.h"
#include "core/Str.h"

#include "engine/AtomicFileWriter.h"
#include "engine/CrashPoint.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RecordFileWriter.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ZipReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string writableDir()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

std::string fullPath(const std::string& name, bool inSysFiles)
{
    // No separator is added between the parts, so each directory part has to end with its own
    // slash.
    return writableDir() + (inSysFiles ? File::kSysFilesDir : "") + name;
}

bool isDirectory(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeDirectory(const std::string& path)
{
    // EEXIST is also reported when a plain file has the name, so what exists is looked at before
    // success is claimed.
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && isDirectory(path));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openFile(const std::string& path, const std::string& mode)
{
    return FilePtr(std::fopen(path.c_str(), mode.c_str()));
}

// What became of one entry.
enum class Outcome {
    // Also the answer for an entry skipped on purpose, which leaves the unpack successful.
    Done,
    // A hostile name: skipped, and the unpack fails.
    Refused,
    // A directory or file that cannot be made, or data that cannot be read: the walk stops.
    Stopped,
};

bool isDriveName(const std::string& name)
{
    // Setting bit 0x20 folds ASCII capitals to small letters: 'C' (0x43) becomes 'c' (0x63), so
    // "C:" and "c:x" both match.
    const auto letter = static_cast<unsigned char>(name[0]);
    return name.size() >= 2 && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && name[1] == ':';
}

// The entry's path components below the target ("/"-separated), "." dropped;
// false for a name that must not be unpacked.
bool entryComponents(const std::string& name, std::vector<std::string>& parts, bool& directory)
{
    // A zero byte is refused because c_str() would end the path there, and the file made would
    // differ from the name checked.
    if (name.empty() || name.front() == '/' || isDriveName(name) || name.find('\0') != std::string::npos) {
        return false;
    }
    directory = name.back() == '/';
    parts.clear();
    std::size_t begin = 0;
    // begin may equal the size: "a/" gives "a", then an empty part that is dropped, and then begin
    // is 3 and the loop ends. A ".." refuses the whole name, even where it would stay inside, as
    // in "a/../b".
    while (begin <= name.size()) {
        std::size_t end = name.find('/', begin);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string part = name.substr(begin, end - begin);
        if (part == "..") {
            return false;
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    // "./" passes with no parts and means the target itself, while "." is refused. A file
    // therefore has at least one part, which unpackEntry relies on when it subtracts one.
    return directory || !parts.empty();
}

// Makes the first count components under root (ending with "/") one by
// one, never through a symbolic link.
Outcome makeContainedDirectories(const std::string& root, const std::vector<std::string>& parts, std::size_t count)
{
    std::string path = root;
    for (std::size_t i = 0; i < count; ++i) {
        path += parts[i];
        struct stat st { };
        // lstat looks at a link itself, where stat would follow it to its target.
        if (::lstat(path.c_str(), &st) != 0) {
            // EEXIST from mkdir is accepted because something may have made the name since the
            // first lstat; the second lstat then shows what is there, for the checks below.
            if (errno != ENOENT || (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
                || ::lstat(path.c_str(), &st) != 0) {
                return Outcome::Stopped;
            }
        }
        if (S_ISLNK(st.st_mode)) {
            return Outcome::Refused;
        }
        if (!S_ISDIR(st.st_mode)) {
            return Outcome::Stopped;
        }
        path += '/';
    }
    return Outcome::Done;
}

// The entry's place must hold nothing or a regular file, which the entry
// replaces whole (so a hard link elsewhere is not written through).
Outcome checkEntryPlace(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? Outcome::Done : Outcome::Stopped;
    }
    if (S_ISLNK(st.st_mode)) {
        return Outcome::Refused;
    }
    return S_ISREG(st.st_mode) ? Outcome::Done : Outcome::Stopped;
}

Outcome unpackEntry(engine::ZipReader& zip, const std::string& root, engine::AtomicFileWriter::Durability durability)
{
    std::optional<engine::ZipReader::Entry> entry = zip.entry();
    if (!entry) {
        return Outcome::Stopped;
    }
    if (entry->name.size() > File::kMaxEntryNameLength) {
        return Outcome::Refused;
    }
    std::string entryName = std::move(entry->name);
    // Backslashes are turned first so that the checks below see them as separators: "a\..\b"
    // becomes "a/../b" and is refused.
    std::replace(entryName.begin(), entryName.end(), '\\', '/');
    if (entryName.find(".DS_Store") != std::string::npos || entryName.find("__MACOSX/") != std::string::npos) {
        return Outcome::Done;
    }
    std::vector<std::string> parts;
    bool directory = false;
    if (!entryComponents(entryName, parts, directory)) {
        return Outcome::Refused;
    }
    // For "a/b/c.png" only a and a/b are made here; the last part is the file.
    const Outcome made = makeContainedDirectories(root, parts, directory ? parts.size() : parts.size() - 1);
    if (made != Outcome::Done || directory) {
        return made;
    }
    std::string path = root;
    for (const std::string& part : parts) {
        path += part + "/";
    }
    path.pop_back();
    const Outcome place = checkEntryPlace(path);
    if (place != Outcome::Done) {
        return place;
    }
    engine::AtomicFileWriter file(path);
    // The order matters: commit is reached only after the file was opened and the entry was read
    // and written successfully.
    const bool written = file.isOpen()
        && zip.read([&file](const std::uint8_t* bytes, std::size_t size) { return file.write(bytes, size); },
            engine::kZipEntryMaxSize)
        && file.commit(durability);
    return written ? Outcome::Done : Outcome::Stopped;
}

bool isArchiveName(const std::string& fileName)
{
    return Str::getExtension(fileName) == "zip" && !Str::getFileNameNoExt(fileName).empty();
}

void unzipWalk(const fs::path& directory, const std::string& writable, int depth)
{
    // Nested folders and nested archives both add one to the depth, so this bounds the recursion
    // for either.
    if (depth > File::kMaxUnzipDepth) {
        return;
    }
    std::error_code ec;
    // The listing is finished before anything is unpacked, since unpacking adds folders and
    // deletes archives. Sorting makes the order independent of the file system's.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        // Links are not followed: a linked folder or archive counts as neither a directory nor a
        // regular file here and is passed over.
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (ec) {
            continue;
        }
        if (fs::is_directory(status)) {
            unzipWalk(entry, writable, depth + 1);
            continue;
        }
        const std::string full = entry.string();
        if (!fs::is_regular_file(status) || !isArchiveName(entry.filename().string()) || !full.starts_with(writable)) {
            continue;
        }
        const std::string archive = full.substr(writable.size());
        const std::string target
            = Str::getFileCutDirPath(archive) + Str::getFileNameNoExt(Str::getFileName(archive)) + "/";
        if (File::unzip(archive, target, true)) {
            // The new folder may be absent from the listing above, so it is walked at once. An
            // archive that failed is kept and its output is not searched here.
            unzipWalk(fs::path(writable + target).lexically_normal(), writable, depth + 1);
        }
    }
}

bool keepsValue(const Variant& value)
{
    switch (value.getType()) {
    case Variant::Type::Byte:
        return value.getByte() != 0;
    case Variant::Type::Integer:
        return value.getInt() != 0;
    case Variant::Type::Float:
        return value.getFloat() != 0.0f;
    case Variant::Type::Boolean:
        return value.getBool();
    case Variant::Type::String:
        // "0" counts as zero, but "00" and "0.0" are kept.
        return !value.getString().empty() && value.getString() != "0";
    case Variant::Type::Map:
        return !value.getMap().empty();
    default:
        // Types without a case here are dropped by delZeroValue whatever they hold.
        return false;
    }
}

} // namespace

bool File::createDirectory(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    if (makeDirectory(path)) {
        return true;
    }
    // Starts at 1 so that a leading slash yields no empty ancestor: "/a/b/c" makes "/a" and
    // "/a/b", and the full path is left to makeDirectory.
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/' && path[i] != '\\') {
            continue;
        }
        const std::string ancestor = path.substr(0, i);
        if (::mkdir(ancestor.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return makeDirectory(path);
}

bool File::fileExistsLocal(const std::string& path)
{
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool File::fileExistsCache(const std::string& name, bool inSysFiles)
{
    // A record still being flushed exists already; asked before the disk,
    // which has it once it is gone from memory.
    const std::string path = fullPath(name, inSysFiles);
    struct stat st { };
    return engine::RecordFileWriter::getInstance()->pending(path) != nullptr || ::stat(path.c_str(), &st) == 0;
}

std::string File::readString(const std::string& name, bool inSysFiles)
{
    std::ifstream file(fullPath(name, inSysFiles), std::ios::binary);
    if (!file) {
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return file.bad() ? std::string() : text;
}

std::int64_t File::getFileSize(const std::string& name, bool inSysFiles, const std::string& mode)
{
    constexpr std::int64_t kCannotOpen = -2;
    FilePtr file = openFile(fullPath(name, inSysFiles), mode);
    struct stat st { };
    // fopen can open a directory for reading, so only a regular file is measured; anything else
    // answers -2.
    if (!file || ::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)
        || ::fseeko(file.get(), 0, SEEK_END) != 0) {
        return kCannotOpen;
    }
    const off_t end = ::ftello(file.get());
    return end < 0 ? kCannotOpen : static_cast<std::int64_t>(end);
}

bool File::readBinary(
    const std::string& name, void* buffer, std::size_t size, std::size_t count, const std::string& mode)
{
    FilePtr file = openFile(fullPath(name, false), mode);
    // Succeeds only when all count items arrive; after a short read the buffer may already be
    // partly overwritten. It must hold size * count bytes.
    return file && std::fread(buffer, size, count, file.get()) == count;
}

bool File::writeBinary(const std::string& name, const void* data, std::size_t size, engine::AtomicFileBatch& batch)
{
    // A batch mostly writes into folders made for the files before it: the
    // folders are made only when the first try finds one missing.
    const std::string path = fullPath(name, false);
    if (batch.add(path, data, size)) {
        return true;
    }
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        ObjCMyStd::makeDirectory(name.substr(0, slash + 1));
    }
    return batch.add(path, data, size);
}

bool File::writeBinary(
    const std::string& name, const void* data, std::size_t size, std::size_t count, const std::string& mode)
{
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        ObjCMyStd::makeDirectory(name.substr(0, slash + 1));
    }
    const std::string path = fullPath(name, false);
    // Modes that replace the whole file go through the atomic writer. Appending, updating and
    // exclusive creation depend on what is already there, so they use stdio below.
    if (mode.starts_with('w') && mode.find('x') == std::string::npos) {
        if (size != 0 && count > SIZE_MAX / size) {
            return false;
        }
        // Downloaded packs and the player's small records: neither comes
        // back cheaply, so they reach the disk before they replace the file.
        return engine::AtomicFileWriter::writeFile(
            path, data, size * count, engine::AtomicFileWriter::Durability::Flushed);
    }
    FilePtr file = openFile(path, mode);
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(data, size, count, file.get()) == count;
    // Buffered bytes may reach the file only in fclose, so its result counts too. release keeps
    // FilePtr from closing twice, and fclose stands first so that it runs even after a short
    // write.
    return std::fclose(file.release()) == 0 && written;
}

engine::Sprite* File::readImageSprite(const std::string& name)
{
    const std::string path = fullPath(name, false);
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return nullptr;
    }
    return engine::Sprite::create(path);
}

engine::Sprite* File::readZipImageSprite(const std::string& archive, const std::string& entry)
{
    const auto bytes = engine::FileUtils::getInstance()->getDataFromZip(fullPath(archive, false), entry);
    engine::Image image;
    if (bytes.empty() || !image.initWithImageData(bytes)) {
        return nullptr;
    }
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(&image, archive + "/" + entry));
}

bool File::dropDir(const std::string& name)
{
    return ::rmdir(fullPath(name, false).c_str()) == 0;
}

bool File::dropDirAll(const std::string& name)
{
    std::string path = fullPath(name, false);
    // With a trailing slash the system would follow a link, and symlink_status below would report
    // its target. The size check keeps "/" itself.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) {
        return false;
    }
    auto* files = engine::FileUtils::getInstance();
    files->removeDirectory(path);
    files->purgeCachedEntries();
    return true;
}

bool File::unzip(const std::string& archive, const std::string& target, bool deleteAfter, bool /*unusedFlag*/)
{
    const std::string archivePath = fullPath(archive, false);
    engine::ZipReader zip(archivePath);
    if (!zip.isOpen()) {
        return false;
    }
    std::string root = fullPath(target, false);
    if (root.ends_with("//")) {
        root.pop_back();
    }
    // unpackEntry appends the parts straight to root, so root must end with a slash.
    if (!root.ends_with("/")) {
        root += '/';
    }
    if (!createDirectory(root.substr(0, root.size() - 1))) {
        return false;
    }
    // An archive deleted afterwards is the only other copy of what it holds,
    // so its files then reach the disk before they take their names.
    const auto durability
        = deleteAfter ? engine::AtomicFileWriter::Durability::Flushed : engine::AtomicFileWriter::Durability::Cached;
    bool whole = true;
    for (auto move = zip.first(); move != engine::ZipReader::Move::End; move = zip.next()) {
        if (move == engine::ZipReader::Move::Failed) {
            return false;
        }
        const Outcome outcome = unpackEntry(zip, root, durability);
        if (outcome == Outcome::Stopped) {
            return false;
        }
        // A refused entry does not end the walk: the others are still unpacked, but whole stays
        // false, so the call fails and the archive is kept.
        whole = whole && outcome == Outcome::Done;
        engine::crashPoint("pack-unpacking");
    }
    if (!whole) {
        return false;
    }
    if (deleteAfter) {
        ::unlink(archivePath.c_str());
    }
    return true;
}

void File::unzipOnDirRecursion(const std::string& directory, bool fromParent)
{
    std::string path = directory;
    if (fromParent) {
        // Cuts the last component: "pack/a.zip" becomes "pack", and a path without a slash is left
        // as it is.
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            path.erase(slash);
        }
    }
    const std::string writable = fs::path(writableDir()).lexically_normal().string();
    const fs::path start = fs::path(path.starts_with("/") ? path : writable + path).lexically_normal();
    // Both sides are normalized, so ".." is resolved before the comparison: with writable "/w/",
    // "../x" becomes "/x" and is turned away. The added slash lets "/w" itself match but not
    // "/w2".
    if (!(start.string() + "/").starts_with(writable)) {
        return;
    }
    unzipWalk(start, writable, 0);
}

VariantMap File::delZeroValue(const VariantMap& map)
{
    VariantMap out;
    for (const auto& [key, value] : map) {
        // Tested before the inner map is cleaned, so {a: {b: 0}} becomes {a: {}} and not an empty
        // map.
        if (!keepsValue(value)) {
            continue;
        }
        if (const VariantMap* inner = value.getMapIf()) {
            out.emplace(key, delZeroValue(*inner));
        } else {
            out.emplace(key, value);
        }
    }
    return out;
}

// --- The value-map store ---

std::mutex File::_mtx;

bool File::writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles)
{
    const auto& write = GroundServices::get().writeValueMap;
    // With no function installed the write counts as failed; the functions below likewise answer
    // an empty map or false.
    return write && write(name, map, inSysFiles);
}

VariantMap File::readValueMap(const std::string& name, bool inSysFiles)
{
    const auto& read = GroundServices::get().readValueMap;
    return read ? read(name, inSysFiles) : VariantMap();
}

bool File::fileExists(const std::string& name, bool inSysFiles)
{
    const auto& exists = GroundServices::get().valueMapExists;
    return exists && exists(name, inSysFiles);
}

bool File::fileExists(const char* name, bool inSysFiles)
{
    // Building a std::string from a null pointer is undefined, so null is answered here.
    return name != nullptr && fileExists(std::string(name), inSysFiles);
}

bool File::dropFile(const std::string& name, bool inSysFiles)
{
    const auto& drop = GroundServices::get().dropValueMap;
    return drop && drop(name, inSysFiles);
}
