#pragma once

// The program's files in the engine's writable directory: directories,
// texts, sizes, binary blobs, image sprites, zip packs and their unpacking.
// Names are relative to the writable directory (which ends with "/"); a flag
// puts a name under its "sysFiles/" folder. The value-map operations and
// their lock _mtx forward to data/ValueMapStore.
//
// Threads: the sprite functions on the main thread, like every node; the rest
// on any thread (the resource workers unpack); nothing here is shared but the
// file system.

#include "core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace engine {
class AtomicFileBatch;
class Sprite;
}

class File final {
public:
    static constexpr const char* kSysFilesDir = "sysFiles/";
    static constexpr std::size_t kMaxEntryNameLength = 1024;
    static constexpr int kMaxUnzipDepth = 64;

    // Creates the directory (an absolute path) with mode 0777, then, when
    // that fails, every ancestor in turn (cut at each "/" or "\" after the
    // first character) and the path; an existing directory counts as success.
    static bool createDirectory(const std::string& path);
    // Whether the engine finds the path (search paths and the package).
    static bool fileExistsLocal(const std::string& path);
    static bool fileExistsCache(const std::string& name, bool inSysFiles);
    // The whole file; the empty text when it cannot be read.
    static std::string readString(const std::string& name, bool inSysFiles);
    // The size in bytes, the file opened with the fopen mode; -2 when it
    // cannot be opened (or is no regular file).
    static std::int64_t getFileSize(const std::string& name, bool inSysFiles, const std::string& mode);
    // count items of size bytes; true when all were read.
    static bool readBinary(
        const std::string& name, void* buffer, std::size_t size, std::size_t count, const std::string& mode);
    // Creates the directories of the name's "/" prefix through the Java layer
    // (ObjCMyStd::makeDirectory), then writes count items of size bytes. A
    // "w" mode replaces the file whole, flushed to disk before it takes the
    // name (engine::AtomicFileWriter): a failed or killed write leaves the
    // old content. Other modes ("ab", "r+b") write in place.
    static bool writeBinary(
        const std::string& name, const void* data, std::size_t size, std::size_t count, const std::string& mode);
    // As the "w" modes, but the file joins the batch: it takes its name,
    // flushed with the rest of the batch, at the batch's commit.
    static bool writeBinary(const std::string& name, const void* data, std::size_t size, engine::AtomicFileBatch& batch);
    // A new sprite (autoreleased) of the image file when it exists (through
    // the engine's texture cache, as every sprite of a file); else none.
    static engine::Sprite* readImageSprite(const std::string& name);
    // A new sprite (autoreleased) of an image entry of the archive: the
    // engine's zip entry reader, the bytes decoded to an image and then a
    // texture; none when the entry cannot be read or is no image.
    static engine::Sprite* readZipImageSprite(const std::string& archive, const std::string& entry);
    // Removes the empty directory.
    static bool dropDir(const std::string& name);
    // Removes the directory with its contents and clears the engine's
    // cache of resolved paths; answers whether it existed.
    static bool dropDirAll(const std::string& name);
    // Unpacks the archive into the target (both names relative to the
    // writable directory; the target is created, and gets a final "/");
    // "__MACOSX/" and ".DS_Store" entries are left out. True when every entry
    // was unpacked; then the archive is deleted when asked, and a failed pack
    // is never deleted. The fourth flag has no effect.
    // Nothing is written outside the target: an entry whose name is absolute
    // ("/x", "C:x"), holds "..", passes kMaxEntryNameLength or would pass
    // through a symbolic link is skipped, and the unpack answers false
    // (backslashes count as separators). Each entry is streamed through
    // engine::ZipReader into an engine::AtomicFileWriter, so a declared size
    // allocates nothing and an existing file keeps its content until the new
    // one is whole; an entry that cannot be read in full (damaged, a CRC or
    // size mismatch, encrypted, over engine::kZipEntryMaxSize) stops the
    // walk and leaves nothing under its name. With deleteAfter each file is
    // flushed to disk before it takes its name: the archive was its only
    // other copy.
    static bool unzip(const std::string& archive, const std::string& target, bool deleteAfter, bool unusedFlag = false);
    // Unpacks every ".zip" under the directory (an absolute path under the
    // writable directory, or a name relative to it; from the parent: cut
    // before its last "/") into a folder named after the archive beside it,
    // deletes the archive and walks the new folder too. Only the ".zip"
    // extension counts ("zipper.png" is no pack); an archive is deleted only
    // when it unpacked whole; links are never followed; at most
    // kMaxUnzipDepth folders deep, since an archive that holds itself would
    // nest until paths are too long.
    static void unzipOnDirRecursion(const std::string& directory, bool fromParent);
    // The map without its empty entries: numbers that are 0, false, "" and
    // "0", empty maps, and every double, vector, integer-keyed map and none;
    // maps that stay are filtered the same way.
    static VariantMap delZeroValue(const VariantMap& map);

    // --- The value-map store (data/ValueMapStore.h) ---
    // Stores the map under the name, replacing what was stored; true when
    // the statement or the file write succeeded.
    static bool writeValueMap(const std::string& name, const VariantMap& map, bool inSysFiles);
    // The stored map; empty when nothing is stored.
    static VariantMap readValueMap(const std::string& name, bool inSysFiles);
    // Whether a record is stored under the name (a null text: false).
    static bool fileExists(const std::string& name, bool inSysFiles);
    static bool fileExists(const char* name, bool inSysFiles);
    // Deletes the record; true when the delete statement ran (a listed name)
    // or no file is left (any other name).
    static bool dropFile(const std::string& name, bool inSysFiles);

    // Serialises the file-backed reads, writes, existence checks and drops
    // of the value-map store; rows kept in the database do not take it.
    static std::mutex _mtx;

private:
    File() = delete;
};
