#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Flushed whole-file writes (AtomicFileWriter.h) whose disk syncs run on a
// thread of their own, so that the thread that saves a record never waits
// for the disk: write() puts the bytes in a temporary file beside the target
// at once (its failures, a missing or unwritable folder or a full disk, are
// answered there, the target unchanged); the writer's thread then syncs that
// file, renames it over the target and syncs the folder. A power loss finds
// the old file or the new one, as with a Flushed commit.
//
// A staged file is complete: the bytes go to "<path>.part-<pid>-<n>" and,
// once written and closed, are renamed to "<path>.staged-<pid>-<n>-<size>-
// <crc32>". A process killed before the writer's thread renamed it over the
// target leaves it behind, and the next start's recover() puts it in place
// when its size and checksum hold (a power loss may have emptied it), so a
// record the game went on from is not lost with the process.
//
// Until its rename the content is the path's pending content, which the
// readers of FileUtils answer from memory. Writes of one path are renamed in
// the order they were made, and a write that is still waiting is replaced
// by a newer one of its path, so the last write wins. A sync or rename that
// fails on the writer's thread leaves the target as it was and drops the
// pending content; wait() then answers false for the path.
//
// Threads: any member from any thread. delInstance waits for every write;
// FileUtils::delInstance calls it, and a process that exits without it
// drains the writer on exit.
class RecordFileWriter final {
public:
    // The sync of a file or folder by descriptor (fsync unless a test puts
    // its own in to see which thread syncs); 0 when done.
    using SyncFunction = int (*)(int fd);

    static RecordFileWriter* getInstance();
    static void delInstance();
    // Returns the previous function.
    static SyncFunction setSyncFunction(SyncFunction sync);

    // False when the bytes could not be staged (the target then unchanged) or
    // the path is refused as AtomicFileWriter refuses it.
    bool write(const std::string& path, std::string bytes);
    // The content of the path's latest write not yet renamed over it; null
    // when there is none, or when its temporary file is gone (renamed
    // already, or removed with its folder by someone else).
    std::shared_ptr<const std::string> pending(const std::string& path) const;
    bool hasPending() const;
    // Waits until the path's writes have taken its name; false when the last
    // of them failed on the writer's thread.
    bool wait(const std::string& path);
    // Waits for the writes of every path under the folder (a prefix ending
    // with "/"), or for all of them with an empty one.
    void waitUnder(const std::string& folder);
    // Calls done(wait's answer) once the path's writes have taken its name:
    // at once on this thread when none waits, else on the writer's thread.
    void whenWritten(const std::string& path, std::function<void(bool written)> done);
    // Whether a whenWritten call still waits: the game waits on the disk.
    bool hasWaiters() const { return m_waiters.load() > 0; }

    struct Recovery {
        int putInPlace = 0; // staged records renamed over their targets
        int removed = 0; // temporary files no running write owns
    };
    // For a start, before anything reads the folder's records: walks the
    // folder and its subfolders, puts the newest sound staged file of each
    // target left by another process in place, and removes every other
    // temporary file of the writers (these, AtomicFileWriter's and the
    // downloader's) whose process has ended.
    static Recovery recover(const std::string& folder);

private:
    RecordFileWriter() = default;
    ~RecordFileWriter();

    struct Staged {
        std::string path;
        std::string temporary;
        std::uint64_t generation = 0;
    };
    struct Pending {
        std::shared_ptr<const std::string> content;
        std::string temporary; // where the content waits
        std::uint64_t generation = 0; // of the latest write
        int writes = 0; // queued or being committed
        bool failed = false; // the last commit
        std::vector<std::function<void(bool)>> whenWritten;
    };

    void run();
    bool commit(const Staged& staged) const;

    // Writes queued or being committed, read without the lock by the
    // lookups that nearly always find none.
    std::atomic<int> m_writes { 0 };
    std::atomic<int> m_waiters { 0 }; // whenWritten calls not yet answered
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Staged> m_queue;
    std::unordered_map<std::string, Pending> m_paths;
    std::uint64_t m_generation = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace engine
