/*
 * Finds, reads, writes and lists files for the engine. A relative name is cleaned by
 * normaliseRelative and tried under each search path and then the resource root; hits go into a
 * cache that is emptied whenever the search paths change. Property lists are written through
 * RecordFileWriter, and reads ask it for pending content before they touch the disk, while plain
 * writes, removals, renames and listings first wait for such records. m_mutex guards the paths and
 * the cache and is not held during file access. Failures come back as empty values, false or -1.
 */
#include "engine/FileUtils.h"

#include "engine/AtomicFileWriter.h"
#include "engine/MissingResourceLog.h"
#include "engine/Plist.h"
#include "engine/RecordFileWriter.h"
#include "engine/ZipReader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

FileUtils* s_fileUtils = nullptr;
// Guards s_fileUtils, both when it is made and when it is deleted.
std::mutex s_instanceMutex; // workers may ask for the instance too
// Across instances, so that a new one never repeats an old one's number.
std::atomic<std::uint64_t> s_lookupGeneration { 0 };

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withSlash(std::string path)
{
    // An empty path stays empty; adding a slash would turn it into the file-system root.
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

// The relative name with "." and empty segments dropped and ".." applied;
// nullopt when a ".." would climb above the start. A trailing "/" is kept.
std::optional<std::string> normaliseRelative(const std::string& name)
{
    // "a/./b/../c/" leaves the segments a and c and gives "a/c/"; "a/../../b" gives nullopt at the
    // second "..".
    std::vector<std::string> segments;
    size_t start = 0;
    // `<=` lets the last segment through even when it is empty; start then becomes size + 1 and
    // the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string segment = name.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty())
                return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(std::move(segment));
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& segment : segments) {
        if (!out.empty())
            out.push_back('/');
        out += segment;
    }
    // Without the check on `out`, "a/../" would come out as "/" instead of an empty name.
    if (!out.empty() && name.back() == '/')
        out.push_back('/');
    return out;
}

// A record whose write has not taken its name yet is there already. Asked
// before the disk: once its content is gone from memory the file has it.
std::shared_ptr<const std::string> pendingRecord(const std::string& path)
{
    return RecordFileWriter::getInstance()->pending(path);
}

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return pendingRecord(path) || fs::is_regular_file(path, ec);
}

// What changes or lists a path waits for the records written under it.
void settleRecords(const std::string& path)
{
    auto* records = RecordFileWriter::getInstance();
    // Without the wait, a queued write could land after a removal or rename and bring the old name
    // back.
    if (records->hasPending()) {
        records->wait(path);
        records->waitUnder(path);
    }
}

bool isDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> readWhole(const std::string& path)
{
    // An empty path is how fullPathForResource says "not found", so callers can pass its result
    // straight in.
    if (path.empty())
        return std::nullopt;
    if (auto pending = pendingRecord(path))
        return *pending;
    // Turns directories away, since on some platforms opening one as a stream succeeds.
    if (!isRegularFile(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // The size is only a hint for reserving memory, and tellg gives -1 on failure; the read below
    // runs to the end of the stream either way.
    if (size > 0)
        bytes.reserve(static_cast<size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Plain texts and bytes are caches and markers that are cheap to make
// again; property lists, the player's records and settings, are flushed
// (RecordFileWriter).
constexpr auto kPlainWrite = AtomicFileWriter::Durability::Cached;

} // namespace

FileUtils* FileUtils::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_fileUtils)
        s_fileUtils = new FileUtils();
    return s_fileUtils;
}

void FileUtils::delInstance()
{
    // Runs before the lock is taken, so s_instanceMutex is not held while the writer is taken
    // down. Pointers from getInstance are invalid once this method returns.
    RecordFileWriter::delInstance();
    std::lock_guard lock(s_instanceMutex);
    delete s_fileUtils;
    s_fileUtils = nullptr;
}

// --- Search paths ------------------------------------------------------------

std::string FileUtils::resolveSearchPath(const std::string& path) const
{
    if (isAbsolute(path))
        return withSlash(path);
    // With the resource root "/res", "img" becomes "/res/img/". With an empty root it becomes
    // "img/", relative to the current directory.
    auto root = withSlash(settings::Settings::get(settings::Setting::ResourceRoot));
    return withSlash(root + path);
}

void FileUtils::addSearchPathLocked(const std::string& resolved, bool front)
{
    // The caller holds m_mutex. A path already listed keeps its place, even when `front` is asked
    // for.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), resolved) != m_searchPaths.end())
        return;
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), resolved);
    else
        m_searchPaths.push_back(resolved);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    auto resolved = resolveSearchPath(path);
    std::lock_guard lock(m_mutex);
    addSearchPathLocked(resolved, front);
    // A new path may hide a file found earlier, so every cached answer is dropped. The new
    // generation number lets holders of older results see that they may be out of date.
    m_fullPathCache.clear();
    s_lookupGeneration.fetch_add(1, std::memory_order_relaxed);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> resolved;
    resolved.reserve(paths.size());
    for (const auto& path : paths)
        resolved.push_back(resolveSearchPath(path));
    std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    // Repeats are dropped and the first one counts: "a", "b", "a" gives two search paths.
    for (const auto& path : resolved)
        addSearchPathLocked(path, false);
    m_fullPathCache.clear();
    s_lookupGeneration.fetch_add(1, std::memory_order_relaxed);
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

std::vector<std::string> FileUtils::lookupRoots() const
{
    auto root = withSlash(settings::Settings::get(settings::Setting::ResourceRoot));
    std::lock_guard lock(m_mutex);
    // Works on a copy, so that callers can test the disk without the lock. The resource root comes
    // last unless it is itself a search path, which then sets its place.
    auto roots = m_searchPaths;
    if (std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
    return roots;
}

// Relaxed order is enough for comparing numbers; it does not make other data visible to the
// reading thread.
std::uint64_t FileUtils::getLookupGeneration() const { return s_lookupGeneration.load(std::memory_order_relaxed); }

void FileUtils::purgeCachedEntries()
{
    std::lock_guard lock(m_mutex);
    m_fullPathCache.clear();
    s_lookupGeneration.fetch_add(1, std::memory_order_relaxed);
}

// --- Lookup ----------------------------------------------------------------

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    // Absolute names are returned as they are, whether or not the file exists.
    if (isAbsolute(filename))
        return filename;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_fullPathCache.find(filename);
        // A hit is not checked against the disk here; fullPathForResource and getFileSize test the
        // path again.
        if (it != m_fullPathCache.end())
            return it->second;
    }
    auto name = normaliseRelative(filename);
    // Refuses names that climb out of the root, such as "../x", and names that stand for a
    // directory, such as "a/" or "a/..".
    if (!name || name->empty() || name->back() == '/')
        return {};
    for (const auto& root : lookupRoots()) {
        auto candidate = root + *name;
        if (isRegularFile(candidate)) {
            std::lock_guard lock(m_mutex);
            // Only hits are stored, under the name as the caller wrote it. A file that was missing
            // is looked for again next time, so it is found once it appears.
            m_fullPathCache.insert_or_assign(filename, candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathForResource(const std::string& filename) const
{
    std::string full = fullPathForFilename(filename);
    // Needed because absolute names come back untested and a cached file may have been removed
    // since.
    if (!full.empty() && isRegularFile(full))
        return full;
    MissingResourceLog::getInstance()->record(filename);
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    if (isAbsolute(filename))
        return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const
{
    if (dirPath.empty())
        return false;
    if (isAbsolute(dirPath))
        return isDirectory(dirPath);
    auto name = normaliseRelative(dirPath);
    if (!name)
        return false;
    for (const auto& root : lookupRoots()) {
        auto candidate = root + *name;
        // With an empty resource root, "." is cleaned to an empty candidate, which here means the
        // current directory.
        if (isDirectory(candidate.empty() ? std::string(".") : candidate))
            return true;
    }
    return false;
}

std::string FileUtils::getWritablePath() const
{
    auto path = withSlash(settings::Settings::get(settings::Setting::WritableDir));
    // Creates the directory on first need. A failure is not reported: the path is returned all the
    // same, and a later write to it will fail.
    if (!path.empty() && !isDirectory(path)) {
        std::error_code ignored;
        fs::create_directories(path, ignored);
    }
    return path;
}

// --- Reading -----------------------------------------------------------------

FileUtils::Data FileUtils::getDataFromFile(const std::string& filename) const
{
    auto bytes = readWhole(fullPathForResource(filename));
    // A missing file and an empty one give the same result; getFileSize tells them apart with -1
    // and 0.
    if (!bytes)
        return {};
    return Data(bytes->begin(), bytes->end());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    return readWhole(fullPathForResource(filename)).value_or(std::string());
}

std::int64_t FileUtils::getFileSize(const std::string& filename) const
{
    auto path = fullPathForFilename(filename);
    if (path.empty() || !isRegularFile(path))
        return -1;
    // While a record is pending, the file on disk is absent or holds older content, so the size
    // comes from memory.
    if (auto pending = pendingRecord(path))
        return static_cast<std::int64_t>(pending->size());
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

FileUtils::Data FileUtils::getDataFromZip(const std::string& archiveFilename, const std::string& entryName) const
{
    // Looks the archive up without noting a missing one in MissingResourceLog.
    auto path = fullPathForFilename(archiveFilename);
    if (path.empty())
        return {};
    return readZipEntry(path, entryName).value_or(Data());
}

// --- Property lists ------------------------------------------------------------

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    auto bytes = readWhole(fullPathForResource(filename));
    return bytes ? plist::parseMap(*bytes) : ValueMap();
}

ValueMap FileUtils::getValueMapFromData(const char* data, std::size_t size) const
{
    if (!data || size == 0)
        return {};
    return plist::parseMap(std::string_view(data, size));
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    auto bytes = readWhole(fullPathForResource(filename));
    return bytes ? plist::parseVector(*bytes) : ValueVector();
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& fullPath) const
{
    auto xml = plist::toXml(Value(map));
    // If the map cannot be turned into XML, nothing is written and the answer is false.
    // pendingRecord lets reads see the new content before the file has it.
    return xml && RecordFileWriter::getInstance()->write(fullPath, std::move(*xml));
}

bool FileUtils::writeToFile(const ValueVector& vector, const std::string& fullPath) const
{
    auto xml = plist::toXml(Value(vector));
    return xml && RecordFileWriter::getInstance()->write(fullPath, std::move(*xml));
}

// --- Writing and directories -------------------------------------------------------

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    // A record queued earlier for this path must land first, or it would overwrite the newer text.
    settleRecords(fullPath);
    return AtomicFileWriter::writeFile(fullPath, text.data(), text.size(), kPlainWrite);
}

bool FileUtils::writeDataToFile(std::span<const std::uint8_t> data, const std::string& fullPath) const
{
    settleRecords(fullPath);
    return AtomicFileWriter::writeFile(fullPath, data.data(), data.size(), kPlainWrite);
}

bool FileUtils::createDirectory(const std::string& dirPath) const
{
    if (dirPath.empty())
        return false;
    std::error_code ec;
    fs::create_directories(dirPath, ec);
    // Judged by the outcome rather than by `ec`, so a directory that already exists counts as
    // success.
    return isDirectory(dirPath);
}

bool FileUtils::removeDirectory(const std::string& dirPath) const
{
    // "dir/" names dir itself. Without the slash, a symbolic link is seen as a
    // link (and refused) rather than followed into its target.
    auto path = dirPath;
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return false; // "" or the file-system root
    settleRecords(path);
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (ec || !fs::is_directory(status))
        return false;
    fs::remove_all(path, ec);
    // remove_all may stop part of the way, so success also requires that the path is gone.
    return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool FileUtils::removeFile(const std::string& filePath) const
{
    if (filePath.empty())
        return false;
    settleRecords(filePath);
    std::error_code ec;
    auto status = fs::symlink_status(filePath, ec);
    // The status is that of the link itself, so a link whose target is missing can still be
    // removed.
    if (ec || fs::is_directory(status) || !fs::exists(status))
        return false;
    return fs::remove(filePath, ec) && !ec;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const
{
    if (oldPath.empty() || newPath.empty())
        return false;
    // A write still pending for the old name would create it again after the rename, and one for
    // the new name would replace the file just moved there.
    settleRecords(oldPath);
    settleRecords(newPath);
    std::error_code ec;
    fs::rename(oldPath, newPath, ec);
    return !ec;
}

bool FileUtils::renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const
{
    auto dir = withSlash(dirPath);
    return renameFile(dir + oldName, dir + newName);
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const
{
    if (dirPath.empty() || !isDirectory(dirPath))
        return {};
    settleRecords(dirPath);
    std::vector<std::pair<std::string, bool>> names;
    std::error_code ec;
    // An error ends the loop and the names gathered so far are returned. Type errors have their
    // own code, so an entry whose type cannot be read is listed as a file and the walk goes on.
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        names.emplace_back(it->path().filename().string(), it->is_directory(typeError));
    }
    // Sorted before the slashes are added, so "b" comes before "b-x" even if it is a directory; as
    // "b/" it would come after.
    std::sort(names.begin(), names.end());
    auto dir = withSlash(dirPath);
    std::vector<std::string> entries;
    entries.reserve(names.size());
    for (const auto& [name, directory] : names)
        entries.push_back(dir + name + (directory ? "/" : ""));
    return entries;
}

} // namespace engine
