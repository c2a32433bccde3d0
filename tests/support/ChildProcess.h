#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

// A helper program run by a test, with its standard output read line by line
// (a peer server that prints its port first, then a line per event).
//
// The child is always ended: the destructor kills it (SIGKILL) and reaps it,
// and it also gets SIGKILL when the thread that started it ends (a crashed
// test program leaves no server behind). Its standard input is a pipe that
// stays open while the object lives, so a child may also watch it for its end.
// Its standard error goes to the test's. For one thread at a time.
class ChildProcess final {
public:
    // argv[0] is looked up in PATH. `environment` entries ("NAME=value") are
    // added to (or replace those of) the test's own environment.
    explicit ChildProcess(std::vector<std::string> argv, std::vector<std::string> environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }

    // The next line of standard output without its newline; nothing when the
    // time-out passes first or the output ended.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Reads lines until one satisfies the predicate (answered) or the time-out passes.
    std::optional<std::string> waitForLine(const std::function<bool(const std::string&)>& predicate,
        std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Every line read so far, in order.
    const std::vector<std::string>& lines() const { return m_lines; }

    // Sends a signal (SIGSTOP, SIGCONT, SIGTERM...); false when the child is gone.
    bool signal(int signalNumber);
    // SIGKILL and reap; safe to call twice.
    void kill();
    // Whether the child has not exited yet (reaps it when it has).
    bool running();
    // Waits for the child to exit by itself; its exit status, or nothing on time-out.
    std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    bool m_reaped = false;
    int m_status = 0;
    std::string m_buffer;
    std::vector<std::string> m_lines;
};

} // namespace support
