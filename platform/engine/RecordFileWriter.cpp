/*
 * Saves files in two halves: the calling thread stages the bytes under a name carrying their size
 * and checksum, and one background thread takes the staged files off a queue and commits them over
 * their targets. One mutex guards the queue, the table of paths and the generation counter;
 * staging, committing and callbacks run outside it. A path's table entry is made by its first
 * write and erased once a commit succeeds with none left to do, so an idle entry means its last
 * commit failed. Recovery needs no instance: it works from the file names, which must keep the
 * form that staging gives them.
 */
#include "engine/RecordFileWriter.h"

#include "engine/AtomicFileWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <zlib.h>

namespace engine {

namespace {

RecordFileWriter* s_writer = nullptr;
std::mutex s_instanceMutex;
// Atomic because it may be swapped while the writer's thread loads it; each commit loads it
// afresh, so a swap takes effect with the next one.
std::atomic<RecordFileWriter::SyncFunction> s_sync { &::fsync };

// One key per file however the caller spelled its path ("a//b", "a/./b").
std::string keyOf(const std::string& path)
{
    // Purely lexical, the disk is not asked: a link and its target, or a relative and an absolute
    // spelling, get different keys.
    return std::filesystem::path(path).lexically_normal().string();
}

constexpr std::string_view kPartMark = ".part-";
constexpr std::string_view kStagedMark = ".staged-";

// Staging puts this value in the file name and recovery computes it again, so both sides must go
// on using the same function.
std::uint32_t checksumOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string hex8(std::uint32_t value)
{
    // Eight digits and the closing zero: 0x1f becomes "0000001f".
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The numbers of "<a>-<b>-..." up to its end; nothing when a field is no number.
std::optional<std::vector<std::uint64_t>> numbersOf(std::string_view text, std::size_t count, int lastBase = 10)
{
    // With a count of 4 and a last base of 16, "12-7-300-0000001f" gives 12, 7, 300 and 31. The
    // last field takes all the text that remains, so "12-7-5" with a count of 2 fails on "7-5" and
    // is not cut short.
    std::vector<std::uint64_t> numbers;
    while (numbers.size() < count) {
        const std::size_t dash = numbers.size() + 1 < count ? text.find('-') : text.size();
        if (dash == std::string_view::npos || dash == 0)
            return std::nullopt;
        const std::string_view field = text.substr(0, dash);
        const int base = numbers.size() + 1 == count ? lastBase : 10;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
        // Refuses a number that overflows as well as one followed by other characters, such as
        // "7x".
        if (error != std::errc() || end != field.data() + field.size())
            return std::nullopt;
        numbers.push_back(value);
        // The last field ends at the end of the text, where there is no dash to skip; without the
        // limit this would step past the end.
        text.remove_prefix(std::min(dash + 1, text.size()));
    }
    return text.empty() ? std::optional(numbers) : std::nullopt;
}

// A leftover's process still runs (this one, or another on the same folder).
bool processRuns(std::uint64_t pid)
{
    if (pid == static_cast<std::uint64_t>(::getpid()))
        return true;
    // To kill, 0 means the caller's own process group and a negative number another group; the
    // upper limit keeps the cast below from turning negative.
    if (pid == 0 || pid > 0x3fffffff)
        return false;
    // Signal 0 sends nothing and only checks that the process exists; EPERM means it does, under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// One staged file of an ended process, with the size and checksum read from its name, not from its
// content.
struct StagedLeftover {
    std::string file;
    std::string target;
    std::uint64_t order = 0; // the writer's count in its process
    std::filesystem::file_time_type written;
    std::uint64_t size = 0;
    std::uint32_t checksum = 0;
};

bool holdsWhatItsNameSays(const StagedLeftover& staged)
{
    std::ifstream in(staged.file, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), {} };
    return !in.bad() && bytes.size() == staged.size && checksumOf(bytes) == staged.checksum;
}

} // namespace

RecordFileWriter::Recovery RecordFileWriter::recover(const std::string& folder)
{
    namespace fs = std::filesystem;
    Recovery recovery;
    std::error_code error;
    // The walk only fills these two lists. Renames and removals wait until it is over, because
    // whether a running directory walk sees such changes is unspecified.
    std::map<std::string, std::vector<StagedLeftover>> staged;
    std::vector<std::string> doomed;
    // Each increment sets the error anew, so trouble with a single entry does not end the walk. A
    // folder that cannot be opened gives an empty recovery.
    for (fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && walk != end; walk.increment(error)) {
        if (!walk->is_regular_file(error))
            continue;
        const std::string file = walk->path().string();
        const std::string name = walk->path().filename().string();
        // The last mark counts, so a target whose own name contains the mark is still split in the
        // right place.
        if (const std::size_t mark = name.rfind(kStagedMark); mark != std::string::npos && mark > 0) {
            const auto numbers = numbersOf(std::string_view(name).substr(mark + kStagedMark.size()), 4, 16);
            // A file whose fields do not parse, or whose process still runs, is left alone.
            if (numbers && !processRuns((*numbers)[0])) {
                // For "save/a.json.staged-12-7-300-0000001f" the name has 31 characters and the
                // mark stands at 6, so the last 25 are cut and the target is "save/a.json".
                StagedLeftover leftover { file, file.substr(0, file.size() - (name.size() - mark)), (*numbers)[1],
                    walk->last_write_time(error), (*numbers)[2], static_cast<std::uint32_t>((*numbers)[3]) };
                staged[leftover.target].push_back(std::move(leftover));
            }
        } else if (const std::size_t part = name.rfind(kPartMark); part != std::string::npos && part > 0) {
            // A part file may have been cut off in mid-write and its name has no checksum to tell,
            // so it is only removed, never put in place.
            const auto numbers = numbersOf(std::string_view(name).substr(part + kPartMark.size()), 2);
            if (numbers && !processRuns((*numbers)[0]))
                doomed.push_back(file);
        }
    }
    for (auto& [target, leftovers] : staged) {
        // Newest first; the count decides between files with the same time, as a coarse file clock
        // can give them.
        std::sort(leftovers.begin(), leftovers.end(), [](const StagedLeftover& a, const StagedLeftover& b) {
            return a.written != b.written ? a.written > b.written : a.order > b.order;
        });
        bool placed = false;
        for (const StagedLeftover& leftover : leftovers) {
            // The first sound file that commits wins. With files from times 30, 20 and 10 and the
            // newest damaged, the one from 20 is placed and the other two are removed.
            if (!placed && holdsWhatItsNameSays(leftover)
                && AtomicFileWriter::commitTemporary(leftover.file, target, s_sync.load())) {
                placed = true;
                recovery.putInPlace += 1;
                continue;
            }
            doomed.push_back(leftover.file);
        }
    }
    for (const std::string& file : doomed) {
        if (::unlink(file.c_str()) == 0)
            recovery.removed += 1;
    }
    return recovery;
}

RecordFileWriter* RecordFileWriter::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_writer) {
        // The static below is initialised once per process, so the exit handler is registered a
        // single time even when the writer is deleted and made again.
        s_writer = new RecordFileWriter();
        // Records handed over just before an exit still reach the disk.
        static const bool drainsAtExit = std::atexit([] { RecordFileWriter::delInstance(); }) == 0;
        (void)drainsAtExit;
    }
    return s_writer;
}

void RecordFileWriter::delInstance()
{
    // Held while the destructor drains the queue: a getInstance() on another thread blocks until
    // the old writer is done, then makes a new one.
    std::lock_guard lock(s_instanceMutex);
    delete s_writer;
    s_writer = nullptr;
}

RecordFileWriter::SyncFunction RecordFileWriter::setSyncFunction(SyncFunction sync)
{
    // Null puts fsync back.
    return s_sync.exchange(sync ? sync : &::fsync);
}

RecordFileWriter::~RecordFileWriter()
{
    {
        // Set under the lock, or the thread could test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Not joinable when nothing was ever written, since the first write starts the thread.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool RecordFileWriter::write(const std::string& path, std::string bytes)
{
    AtomicFileWriter file(path);
    std::string written;
    if (!file.write(bytes.data(), bytes.size()) || !file.closeTemporary(&written)) {
        return false;
    }
    // Complete now: its new name says so, and what it must hold.
    std::string temporary = written;
    // The process id and count stay in the name, where recover() reads them: "a.json.part-12-7"
    // becomes "a.json.staged-12-7-" plus size and checksum.
    temporary.replace(written.rfind(kPartMark), kPartMark.size(), kStagedMark);
    // Must come before the bytes are moved into the shared content below.
    temporary += "-" + std::to_string(bytes.size()) + "-" + hex8(checksumOf(bytes));
    if (::rename(written.c_str(), temporary.c_str()) != 0) {
        ::unlink(written.c_str());
        return false;
    }
    std::string key = keyOf(path);
    // Shared, so a reader that got it from pending() keeps it after the entry is dropped.
    auto content = std::make_shared<const std::string>(std::move(bytes));
    std::string replaced;
    {
        std::lock_guard lock(m_mutex);
        const std::uint64_t generation = ++m_generation;
        Pending& pending = m_paths[key];
        pending.content = std::move(content);
        pending.temporary = temporary;
        pending.generation = generation;
        bool queued = false;
        // A file being committed has already left the queue and cannot be replaced. If B and C
        // arrive while A is committed, B is queued and C takes over B's place; A and C are
        // committed, B never is.
        for (Staged& waiting : m_queue) {
            if (waiting.path == key) {
                replaced = std::exchange(waiting.temporary, std::move(temporary));
                waiting.generation = generation;
                queued = true;
                break;
            }
        }
        // The counters follow queue entries, not calls: a replacing write adds nothing, because
        // only one commit will count it down.
        if (!queued) {
            m_queue.push_back({ std::move(key), std::move(temporary), generation });
            pending.writes += 1;
            m_writes.fetch_add(1);
        }
        // Checked under the lock, so two first writes cannot both start a thread.
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
    if (!replaced.empty()) {
        ::unlink(replaced.c_str());
    }
    return true;
}

std::shared_ptr<const std::string> RecordFileWriter::pending(const std::string& path) const
{
    // Spares readers the lock when nothing waits; the count is raised before write() returns, so a
    // thread sees its own write.
    if (m_writes.load() == 0) {
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    const auto found = m_paths.find(keyOf(path));
    // The commit renames without the lock and clears the entry only afterwards; in between, the
    // missing temporary file tells the reader to go to the target.
    if (found == m_paths.end() || !found->second.content || ::access(found->second.temporary.c_str(), F_OK) != 0) {
        return nullptr;
    }
    return found->second.content;
}

bool RecordFileWriter::hasPending() const
{
    return m_writes.load() > 0;
}

bool RecordFileWriter::wait(const std::string& path)
{
    const std::string key = keyOf(path);
    std::unique_lock lock(m_mutex);
    // Writes of the path made during the wait prolong it.
    m_done.wait(lock, [&] {
        const auto found = m_paths.find(key);
        return found == m_paths.end() || found->second.writes == 0;
    });
    const auto found = m_paths.find(key);
    return found == m_paths.end() || !found->second.failed;
}

void RecordFileWriter::waitUnder(const std::string& folder)
{
    // The slash survives normalising, so "save" does not match "save2/a".
    const std::string prefix = folder.empty() ? std::string() : keyOf(folder + "/");
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] {
        for (const auto& [path, pending] : m_paths) {
            if (pending.writes > 0 && path.starts_with(prefix)) {
                return false;
            }
        }
        return true;
    });
}

void RecordFileWriter::whenWritten(const std::string& path, std::function<void(bool written)> done)
{
    bool written = true;
    {
        // Looking and registering under one lock keeps the last commit from finishing in between
        // and leaving the callback unanswered.
        std::lock_guard lock(m_mutex);
        const auto found = m_paths.find(keyOf(path));
        if (found != m_paths.end() && found->second.writes > 0) {
            found->second.whenWritten.push_back(std::move(done));
            m_waiters.fetch_add(1);
            return;
        }
        written = found == m_paths.end() || !found->second.failed;
    }
    done(written);
}

void RecordFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) {
            return; // stopping, and everything written
        }
        const Staged staged = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const bool committed = commit(staged);
        lock.lock();
        // The entry still exists: its count includes this commit, and only this thread erases
        // entries.
        Pending& pending = m_paths[staged.path];
        pending.writes -= 1;
        m_writes.fetch_sub(1);
        pending.failed = !committed;
        // A newer write made during the commit owns the content by now, and it must stay readable
        // until its own turn.
        if (pending.generation == staged.generation) {
            pending.content.reset();
            pending.temporary.clear();
        }
        std::vector<std::function<void(bool)>> waiting;
        // Callbacks wait for the path's last queued write and get that commit's result, not an
        // earlier one's.
        if (pending.writes == 0) {
            waiting.swap(pending.whenWritten);
        }
        // Copied because the erase below ends the life of the entry that `pending` refers to.
        const bool written = !pending.failed;
        if (pending.writes == 0 && !pending.failed) {
            m_paths.erase(staged.path);
        }
        m_done.notify_all();
        if (!waiting.empty()) {
            // Unlocked so that a callback may hand over a new write; a slow one delays the next
            // commit.
            lock.unlock();
            for (const auto& done : waiting) {
                done(written);
            }
            m_waiters.fetch_sub(static_cast<int>(waiting.size()));
            lock.lock();
        }
    }
}

bool RecordFileWriter::commit(const Staged& staged) const
{
    // The target is the normalised key, not the caller's spelling.
    if (AtomicFileWriter::commitTemporary(staged.temporary, staged.path, s_sync.load())) {
        return true;
    }
    std::fprintf(stderr, "[files] a record was not written, the file kept as it was: %s\n", staged.path.c_str());
    return false;
}

} // namespace engine
