#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes a whole file so that its name only ever holds a complete file: the
// bytes go to a temporary file beside the target ("<path>.part-<pid>-<n>",
// created afresh, never through a link) that commit() renames over it. A
// writer that fails or is dropped before commit() removes its temporary file
// and leaves the target as it was; a process killed meanwhile leaves the
// target as it was too, and its temporary file behind.
//
// Durability: a Flushed commit syncs the data to disk before the rename and
// the directory after it, so that a power loss finds the old file or the new
// one, never an empty or partial one (for data that is expensive to get
// again: downloaded packs, the player's records). A Cached commit renames at
// once; a crash of the system may lose such a write (caches, markers).
// A flush costs milliseconds a file on flash, so only data that cannot be had
// again cheaply is flushed:
// - Flushed: File::writeBinary's "w" modes (downloaded packs, the marker that
//   a pack was unpacked, which must never reach the disk before the files it
//   vouches for, the letter inbox's unread count); FileUtils::writeToFile
//   (the value-map records, the user defaults, the room invitation); the
//   files File::unzip unpacks when it deletes the archive (their only other
//   copy); the resource download's non-pack files, once a batch
//   (AtomicFileBatch) before the catalogue records them, since an entry it
//   holds is never fetched again.
// - Cached: files unpacked from a kept archive; writeStringToFile and
//   writeDataToFile (the last resource update's time, the generated list of
//   loading animations): cheap to make again.
// File::writeBinary in an appending or updating mode ("ab", "r+b") writes in
// place. The downloader (net::Downloader) renames its temporary file the
// same way, without a flush.
//
// Threads: one writer per thread; writers of the same target on different
// threads never share a temporary file, and the last commit wins.
class AtomicFileWriter final {
public:
    enum class Durability { Cached, Flushed };

    // The whole file in one call; false when it could not be written (the
    // target is then unchanged). An empty path, one ending with "/" or
    // naming a directory is refused.
    static bool writeFile(const std::string& path, const void* data, std::size_t size, Durability durability);

    // A fresh temporary name beside the target, "<path>.part-<pid>-<n>" (the
    // downloader's partial files are named so too, so one sweep finds both).
    static std::string temporaryPathFor(const std::string& target);

    // Opens the temporary file; isOpen() tells whether that worked.
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Appends to the temporary file; false (and the writer failed) when the
    // bytes could not all be written.
    bool write(const void* data, std::size_t size);
    // Closes the temporary file and renames it over the target; false when
    // any step failed, the target then unchanged.
    bool commit(Durability durability);

private:
    friend class AtomicFileBatch;
    friend class RecordFileWriter;
    // Closes the temporary file and hands it over unrenamed; false when
    // the writer failed (nothing is then left beside the target).
    bool closeTemporary(std::string* temporary);
    // A Flushed commit of a temporary file handed over: its data synced,
    // renamed over the target, the folder synced, each sync through the
    // function given. False (the temporary file removed) when the sync or
    // the rename failed.
    static bool commitTemporary(const std::string& temporary, const std::string& path, int (*sync)(int fd));
    void discard();

    std::string m_path;
    std::string m_temporary;
    int m_fd { -1 };
};

// Whole files that take their names together, with one flush for all: each
// file added goes to a temporary file beside its target, unflushed; commit()
// syncs the file system of each of them once, renames every one over its
// target, and flushes their folders once each. So a batch costs two flushes
// instead of two per file, and as with a Flushed write a power loss finds
// each name holding its old file or its complete new one; until commit()
// the names hold their old files. Dropping the batch uncommitted removes the
// temporary files.
//
// Threads: one thread at a time per batch; a batch may be handed to another
// thread whole (moved).
class AtomicFileBatch final {
public:
    AtomicFileBatch() = default;
    ~AtomicFileBatch() { discard(); }
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;
    AtomicFileBatch(AtomicFileBatch&& other) noexcept
        : m_files(std::move(other.m_files))
    {
        other.m_files.clear();
    }
    AtomicFileBatch& operator=(AtomicFileBatch&& other) noexcept;
    // Takes over the other batch's files, after this one's; the other is empty afterwards.
    void absorb(AtomicFileBatch&& other);

    // Writes the file's bytes beside the target; false (nothing left behind)
    // when it could not, or the path is refused as AtomicFileWriter refuses it.
    bool add(const std::string& path, const void* data, std::size_t size);
    // Flushes and renames everything added since the last commit; one entry
    // per file in the order added, false where the rename failed (that
    // target then unchanged). The batch is empty afterwards.
    std::vector<bool> commit();
    // Removes the temporary files of everything added since the last commit.
    void discard();
    std::size_t size() const { return m_files.size(); }

private:
    struct Staged {
        std::string path;
        std::string temporary;
    };
    std::vector<Staged> m_files;
};

} // namespace engine
