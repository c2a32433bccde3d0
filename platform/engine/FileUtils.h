#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Files of the engine: resource lookup through ordered search paths, the
// writable directory, reading and writing files, directories, property lists
// and one zip entry.
//
// Names that are looked up (the reading members, the existence checks,
// getDataFromZip's archive) are tried under each search path in order, then
// under the resource root (the stand-in for the application package); "."
// segments drop and ".." climbs, never above the search path, and an
// absolute name is taken as it is. Paths that are written, created, removed,
// renamed or listed are used as given and never searched.
//
// Misses: fullPathForResource and the reading members record every name
// that finds no file in the MissingResourceLog; the other lookups are probes
// and record nothing.
//
// Threads: any member from any thread (the download and catalogue workers
// use files); the search paths and the lookup cache share one mutex.
// delInstance only when no other thread uses the object.
class FileUtils final {
public:
    using Data = std::vector<std::uint8_t>;

    static FileUtils* getInstance();
    static void delInstance();

    // --- Search paths and lookup ---
    // A relative path is resolved against the resource root (the ResourceRoot
    // setting; empty: the current directory) when added and stored ending
    // with "/"; a path already listed changes nothing. Any change of the
    // list clears the lookup cache.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // The full path of the first regular file that the name finds (see above);
    // empty when none. An absolute name is returned unchanged, found or not.
    std::string fullPathForFilename(const std::string& filename) const;
    // The full path of a file being loaded (a texture, a layout, an animation,
    // a sheet, a sound): what fullPathForFilename finds, or an absolute name
    // that is a regular file; else empty, and the name is recorded as missing.
    std::string fullPathForResource(const std::string& filename) const;
    // Whether the name finds a regular file (an absolute one: whether it is one).
    bool isFileExist(const std::string& filename) const;
    // Whether the name finds a directory, through the search paths like a file
    // (an absolute one: whether it is one). A trailing "/" is allowed.
    bool isDirectoryExist(const std::string& dirPath) const;
    // A name that was found is remembered with its full path, and answered
    // even when the file has gone since, until this call or a change of the
    // search paths (so deleting a directory and looking again needs it).
    void purgeCachedEntries();
    // Changes whenever the lookups may answer otherwise (a purge, another
    // list of search paths), for callers that remember answers of their own.
    std::uint64_t getLookupGeneration() const;

    // The writable directory setting (WritableDir), ending with "/". The
    // directory is created (with its parents) when it is missing.
    std::string getWritablePath() const;

    // --- Reading (names are looked up; a name not found is recorded as missing) ---
    // The whole file; empty when it is not found or cannot be read.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // The size in bytes; -1 when not found.
    std::int64_t getFileSize(const std::string& filename) const;
    // The bytes of one entry (exact, case-sensitive name) of a zip archive;
    // empty when the archive or the entry cannot be read. See ZipReader.h.
    Data getDataFromZip(const std::string& archiveFilename, const std::string& entryName) const;

    // --- Property lists (see Plist.h for the form and its rules) ---
    // Empty when the file is not found, or is malformed, or its root is not a dict.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, std::size_t size) const;
    // Empty when not found, malformed, or its root is not an array.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // Write the plist to the path (as given), replaced whole and flushed to
    // disk like every record, the flush on the record writer's thread
    // (RecordFileWriter.h); false when the value cannot be written
    // (Plist.h) or the file cannot be staged. Until it takes its name the
    // members here read the new content from memory, and those that change
    // or list the path wait for it.
    bool writeToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeToFile(const ValueVector& vector, const std::string& fullPath) const;

    // --- Writing and directories (paths as given) ---
    // Replace the file's whole content. The data goes to a temporary file
    // beside it that is then renamed over it, so that readers see the old or
    // the new content, never a part (AtomicFileWriter.h; not flushed to disk:
    // these hold caches and markers). The directory must exist.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(std::span<const std::uint8_t> data, const std::string& fullPath) const;

    // Creates the directory and its missing parents (mode 0777 less the
    // umask). True when it is a directory afterwards, also when it was one.
    bool createDirectory(const std::string& dirPath) const;
    // Removes the directory with everything in it (symbolic links inside are
    // removed, not followed). False when it is no directory, or when not all
    // could be removed.
    bool removeDirectory(const std::string& dirPath) const;
    // Removes a file (or a symbolic link); false for a directory or nothing.
    bool removeFile(const std::string& filePath) const;
    // Renames (moves) a file or a directory, replacing a file of the new name.
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    bool renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const;
    // The entries of the directory (not "." and ".."), as full paths (the
    // directory path joined with the name), sorted by name; subdirectories end
    // with "/". Empty when it is no directory.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

private:
    FileUtils() = default;

    std::string resolveSearchPath(const std::string& path) const;
    void addSearchPathLocked(const std::string& resolved, bool front);
    // The search paths then the resource root, each once.
    std::vector<std::string> lookupRoots() const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

} // namespace engine
