/*
 * Replaces files by writing a temporary file beside the target and renaming it into place. A
 * single writer goes from constructor to write() to commit(), and an open descriptor is its only
 * sign of health: a failure discards, which closes it and turns later calls into failures. A batch
 * instead takes the closed temporary files from short-lived writers and renames them together,
 * sharing the flushes. Whoever holds a temporary name must rename or unlink it.
 */
#include "engine/AtomicFileWriter.h"

#include "engine/CrashPoint.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parentDirectory(const std::string& path)
{
    // Examples: "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a file system that cannot sync a
// directory still has the complete file under its name.
void syncParentDirectory(const std::string& path, int (*sync)(int fd) = ::fsync)
{
    const std::string directory = parentDirectory(path);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        sync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFileWriter::writeFile(const std::string& path, const void* data, std::size_t size, Durability durability)
{
    AtomicFileWriter writer(path);
    return writer.write(data, size) && writer.commit(durability);
}

std::string AtomicFileWriter::temporaryPathFor(const std::string& target)
{
    // The process id separates processes and the atomic counter separates writers within one, so
    // two writers of one target get different names.
    static std::atomic<unsigned> counter { 0 };
    return target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

AtomicFileWriter::AtomicFileWriter(std::string path)
    : m_path(std::move(path))
{
    // Returning here leaves m_fd at -1, so write() and commit() report the refusal.
    if (m_path.empty() || m_path.back() == '/' || isDirectory(m_path)) {
        return;
    }
    m_temporary = temporaryPathFor(m_path);
    // O_EXCL makes the open fail if the name already exists, so an existing file is never
    // truncated or shared.
    m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // Forgetting the name keeps discard() from unlinking a file this writer did not create.
        m_temporary.clear();
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // One call may take fewer bytes than asked, so the loop advances by what was taken: 10 bytes
    // with 4 written leaves 6 for the next pass. A size of 0 writes nothing and succeeds on an
    // open writer.
    while (isOpen() && size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            discard();
            break;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return isOpen();
}

bool AtomicFileWriter::commit(Durability durability)
{
    if (!isOpen()) {
        return false;
    }
    const bool flushed = durability == Durability::Cached || ::fsync(m_fd) == 0;
    // The descriptor is closed even after a failed flush, and m_fd becomes -1 first so that
    // discard() cannot close it a second time.
    const bool closed = ::close(std::exchange(m_fd, -1)) == 0;
    // The rename is reached only when flush and close both succeeded; otherwise the target would
    // take on incomplete data.
    if (!flushed || !closed || ::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to unlink.
    m_temporary.clear();
    if (durability == Durability::Flushed) {
        syncParentDirectory(m_path);
    }
    return true;
}

void AtomicFileWriter::discard()
{
    if (m_fd >= 0) {
        ::close(std::exchange(m_fd, -1));
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool AtomicFileWriter::closeTemporary(std::string* temporary)
{
    if (!isOpen()) {
        return false;
    }
    if (::close(std::exchange(m_fd, -1)) != 0) {
        discard();
        return false;
    }
    *temporary = std::exchange(m_temporary, std::string());
    return true;
}

bool AtomicFileWriter::commitTemporary(const std::string& temporary, const std::string& path, int (*sync)(int fd))
{
    // Reopening read-only is enough, since a sync covers the file's data and not just writes made
    // through this descriptor.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool flushed = fd >= 0 && sync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    crashPoint("record-renaming");
    if (!flushed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncParentDirectory(path, sync);
    return true;
}

bool AtomicFileBatch::add(const std::string& path, const void* data, std::size_t size)
{
    AtomicFileWriter writer(path);
    std::string temporary;
    if (!writer.write(data, size) || !writer.closeTemporary(&temporary)) {
        return false;
    }
    // The closed writer has given up both descriptor and name, so its destructor leaves the staged
    // file alone.
    m_files.push_back({ path, std::move(temporary) });
    return true;
}

std::vector<bool> AtomicFileBatch::commit()
{
    // A set, so that a folder holding many of the files is synced once.
    std::set<std::string> directories;
    for (const Staged& file : m_files) {
        directories.insert(parentDirectory(file.path));
    }
    // One sync of each file system the batch wrote to: every temporary
    // file's data is on the disk before any of them takes its name.
    std::set<dev_t> synced;
    for (const std::string& directory : directories) {
        struct stat st { };
        // The insert fails for a device already seen, so two folders on one file system cost one
        // syncfs.
        if (::stat(directory.c_str(), &st) != 0 || !synced.insert(st.st_dev).second) {
            continue;
        }
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
    std::vector<bool> renamed;
    renamed.reserve(m_files.size());
    for (const Staged& file : m_files) {
        // A failed rename does not stop the others; its slot in the result stays aligned with the
        // order of adding.
        const bool ok = ::rename(file.temporary.c_str(), file.path.c_str()) == 0;
        if (!ok) {
            ::unlink(file.temporary.c_str());
        }
        renamed.push_back(ok);
    }
    m_files.clear();
    for (const std::string& directory : directories) {
        // The added slash makes parentDirectory return the folder itself: "a/b" becomes "a/b/",
        // whose parent is "a/b".
        syncParentDirectory(directory + "/");
    }
    return renamed;
}

AtomicFileBatch& AtomicFileBatch::operator=(AtomicFileBatch&& other) noexcept
{
    if (this != &other) {
        // Files still staged here would lose their only record when the list is replaced, so they
        // are unlinked first.
        discard();
        m_files = std::move(other.m_files);
        other.m_files.clear();
    }
    return *this;
}

void AtomicFileBatch::absorb(AtomicFileBatch&& other)
{
    if (m_files.empty()) {
        m_files.swap(other.m_files);
        return;
    }
    m_files.insert(m_files.end(), std::make_move_iterator(other.m_files.begin()),
        std::make_move_iterator(other.m_files.end()));
    other.m_files.clear();
}

void AtomicFileBatch::discard()
{
    for (const Staged& file : m_files) {
        ::unlink(file.temporary.c_str());
    }
    m_files.clear();
}

} // namespace engine
