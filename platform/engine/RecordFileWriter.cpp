#include "engine/RecordFileWriter.h"

#include "engine/AtomicFileWriter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <unistd.h>

namespace engine {

namespace {

RecordFileWriter* s_writer = nullptr;
std::mutex s_instanceMutex;
std::atomic<RecordFileWriter::SyncFunction> s_sync { &::fsync };

// One key per file however the caller spelled its path ("a//b", "a/./b").
std::string keyOf(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

RecordFileWriter* RecordFileWriter::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_writer) {
        s_writer = new RecordFileWriter();
        // Records handed over just before an exit still reach the disk.
        static const bool drainsAtExit = std::atexit([] { RecordFileWriter::delInstance(); }) == 0;
        (void)drainsAtExit;
    }
    return s_writer;
}

void RecordFileWriter::delInstance()
{
    std::lock_guard lock(s_instanceMutex);
    delete s_writer;
    s_writer = nullptr;
}

RecordFileWriter::SyncFunction RecordFileWriter::setSyncFunction(SyncFunction sync)
{
    return s_sync.exchange(sync ? sync : &::fsync);
}

RecordFileWriter::~RecordFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool RecordFileWriter::write(const std::string& path, std::string bytes)
{
    AtomicFileWriter file(path);
    std::string temporary;
    if (!file.write(bytes.data(), bytes.size()) || !file.closeTemporary(&temporary)) {
        return false;
    }
    std::string key = keyOf(path);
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
        for (Staged& waiting : m_queue) {
            if (waiting.path == key) {
                replaced = std::exchange(waiting.temporary, std::move(temporary));
                waiting.generation = generation;
                queued = true;
                break;
            }
        }
        if (!queued) {
            m_queue.push_back({ std::move(key), std::move(temporary), generation });
            pending.writes += 1;
            m_writes.fetch_add(1);
        }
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
    if (m_writes.load() == 0) {
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    const auto found = m_paths.find(keyOf(path));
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
    m_done.wait(lock, [&] {
        const auto found = m_paths.find(key);
        return found == m_paths.end() || found->second.writes == 0;
    });
    const auto found = m_paths.find(key);
    return found == m_paths.end() || !found->second.failed;
}

void RecordFileWriter::waitUnder(const std::string& folder)
{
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
        Pending& pending = m_paths[staged.path];
        pending.writes -= 1;
        m_writes.fetch_sub(1);
        pending.failed = !committed;
        if (pending.generation == staged.generation) {
            pending.content.reset();
            pending.temporary.clear();
        }
        if (pending.writes == 0 && !pending.failed) {
            m_paths.erase(staged.path);
        }
        m_done.notify_all();
    }
}

bool RecordFileWriter::commit(const Staged& staged) const
{
    if (AtomicFileWriter::commitTemporary(staged.temporary, staged.path, s_sync.load())) {
        return true;
    }
    std::fprintf(stderr, "[files] a record was not written, the file kept as it was: %s\n", staged.path.c_str());
    return false;
}

} // namespace engine
