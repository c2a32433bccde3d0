/*
 * Runs a program over two pipes, cuts its output into lines and reaps it once. The constructor
 * does its allocating before fork, since the child may not allocate until exec. Output gathers in
 * m_buffer, from which readLine takes lines; waitForLine repeats readLine under one deadline. Both
 * running and kill collect the exit status and set m_reaped, after which the pid is not signalled
 * again and wait can still read m_status.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

// An inherited entry is dropped when an extra one has the same name: with "LANG=C" given, an
// inherited "LANG=en" goes and "LANG=C" is appended.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> result;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced)
            result.push_back(std::move(entry));
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

// The pointers lead into the strings' own buffers, so the vector passed in must stay alive and
// unchanged until exec. The closing null ends the array for exec.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> environment)
{
    if (argv.empty())
        throw std::invalid_argument("ChildProcess: no program");
    auto env = mergedEnvironment(environment);
    auto argPointers = pointers(argv);
    auto envPointers = pointers(env);

    int in[2];
    int out[2];
    // Close-on-exec keeps these descriptors out of other programs started meanwhile; the copies
    // dup2 makes in the child lose the flag and survive exec.
    if (::pipe2(in, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("ChildProcess: pipe: ") + std::strerror(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error(std::string("ChildProcess: pipe: ") + std::strerror(errno));
    }
    long maxFd = ::sysconf(_SC_OPEN_MAX);
    if (maxFd < 0 || maxFd > 65536)
        maxFd = 65536;
    // Taken before fork so the child can tell whether its parent died before prctl took effect, in
    // which case no death signal would come.
    pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid < 0) {
        // close may overwrite errno, so the cause of the failure is kept first.
        int error = errno;
        for (int fd : { in[0], in[1], out[0], out[1] })
            ::close(fd);
        throw std::runtime_error(std::string("ChildProcess: fork: ") + std::strerror(error));
    }
    if (m_pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        // No socket or file of the test may stay open in the child.
        if (::close_range(3, ~0U, 0) != 0) {
            // Fallback for a kernel that lacks close_range.
            for (int fd = 3; fd < maxFd; ++fd)
                ::close(fd);
        }
        ::execvpe(argPointers[0], argPointers.data(), envPointers.data());
        // Reached only when exec failed. The child leaves by _exit, which runs none of the test's
        // exit handlers and flushes none of its copied buffers.
        const char message[] = "ChildProcess: exec failed\n";
        ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
        (void)ignored;
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // With the child's ends closed here, read can report the end of output once no process holds
    // the write end.
    m_stdin = in[1];
    m_stdout = out[0];
}

ChildProcess::~ChildProcess()
{
    kill();
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_stdout >= 0)
        ::close(m_stdout);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    // A fixed deadline, so that interrupted polls and partial lines do not extend the time-out.
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // The buffer comes before the clock: a line already read is returned even with a time-out
        // of zero.
        if (auto newline = m_buffer.find('\n'); newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_lines.push_back(line);
            return line;
        }
        if (m_stdout < 0)
            return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd fd { m_stdout, POLLIN, 0 };
        int ready = ::poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[4096];
        ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(m_stdout);
            m_stdout = -1;
            // Output that ends without a newline still counts as a line: "abc" becomes "abc\n",
            // the next pass returns "abc", and the call after that finds m_stdout closed and
            // returns nothing.
            if (!m_buffer.empty()) {
                m_buffer.push_back('\n');
                continue;
            }
            return std::nullopt;
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<std::string> ChildProcess::waitForLine(
    const std::function<bool(const std::string&)>& predicate, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        // Lines the predicate turns down are consumed, though they stay in m_lines.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        auto line = readLine(left);
        if (!line)
            return std::nullopt;
        if (predicate(*line))
            return line;
    }
}

bool ChildProcess::signal(int signalNumber)
{
    // running reaps a child that has ended; without it, kill would report success for one that had
    // exited but was not yet reaped.
    if (m_pid <= 0 || !running())
        return false;
    return ::kill(m_pid, signalNumber) == 0;
}

void ChildProcess::kill()
{
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (m_pid <= 0 || m_reaped)
        return;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
    }
    m_reaped = true;
}

bool ChildProcess::running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    pid_t done = ::waitpid(m_pid, &m_status, WNOHANG);
    if (done == m_pid) {
        m_reaped = true;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    // The child is checked before the clock, so one that has already exited gives its status even
    // with a time-out of zero.
    while (running()) {
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_pid <= 0)
        return std::nullopt;
    // An ending by signal is told apart the way shells do it: SIGKILL (9) gives 128 + 9 = 137.
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
}

} // namespace support
