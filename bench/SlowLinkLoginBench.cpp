// The login's requests on a slow link: 28 POSTs one after another, as the
// login sends them, to the stand-in server's API host over HTTPS, through a
// link in this process that holds every byte 150 ms ± 50 each way (in order)
// and a new connection's first bytes one round trip more, for TCP's
// handshake: about 300 ms a round trip, as on a mobile network.
//
// BM_LoginPosts sends them through net::HttpClient. The floor is one round
// trip a request on a warm connection (28 × 0.3 s); the goal is at most 3 ×
// the floor (counter x_floor). BM_LoginPostsFreshConnections, the reference
// in the same run, sends the same POSTs through libcurl each on a new
// connection with a full handshake, as the client did before it kept them.
//
// Build in Release and run:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_SlowLinkLoginBench
//   build/rel/bench/bench_SlowLinkLoginBench

#include "engine/Director.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"
#include "support/DevServer.h"
#include "support/MainLoopPump.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPosts = 28;
constexpr auto kOneWay = 150ms;
constexpr auto kJitter = 50ms;
constexpr double kRoundTripSeconds = 0.3;

// A TCP relay from a port of 127.0.0.1 to another that delays each way.
class DelayLink final {
public:
    explicit DelayLink(int upstreamPort)
        : m_upstreamPort(upstreamPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        m_accepter = std::thread([this] { acceptLoop(); });
    }

    ~DelayLink()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            for (int fd : m_sockets)
                ::shutdown(fd, SHUT_RDWR);
        }
        ::shutdown(m_listener, SHUT_RDWR);
        m_accepter.join();
        for (auto& thread : m_threads)
            thread.join();
        for (int fd : m_sockets)
            ::close(fd);
        ::close(m_listener);
    }

    int port() const { return m_port; }
    int connections() const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_sockets.size() / 2);
    }

private:
    // One direction: a reader that stamps each chunk with its time to leave,
    // and a writer that sends it then.
    struct Pipe {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::pair<Clock::time_point, std::string>> chunks;
        bool ended = false;
    };

    static int connectTo(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            std::abort();
        return fd;
    }

    void acceptLoop()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            const int server = connectTo(m_upstreamPort);
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                ::close(client);
                ::close(server);
                return;
            }
            for (int fd : { client, server }) {
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                m_sockets.push_back(fd);
            }
            // The handshake's round trip: nothing of a new connection leaves before it.
            const auto opened = Clock::now() + 2 * kOneWay;
            relay(client, server, opened);
            relay(server, client, opened);
        }
    }

    // Under m_mutex.
    void relay(int from, int to, Clock::time_point notBefore)
    {
        auto pipe = std::make_shared<Pipe>();
        m_threads.emplace_back([this, from, pipe, notBefore] {
            std::vector<char> buffer(64 * 1024);
            Clock::time_point last;
            for (;;) {
                const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
                std::lock_guard lock(pipe->mutex);
                if (n <= 0) {
                    pipe->ended = true;
                    pipe->changed.notify_one();
                    return;
                }
                // In order, as the link keeps its queue first in, first out.
                last = std::max(last, std::max(Clock::now(), notBefore) + delay());
                pipe->chunks.emplace_back(last, std::string(buffer.data(), static_cast<std::size_t>(n)));
                pipe->changed.notify_one();
            }
        });
        m_threads.emplace_back([to, pipe] {
            std::unique_lock lock(pipe->mutex);
            for (;;) {
                pipe->changed.wait(lock, [&] { return pipe->ended || !pipe->chunks.empty(); });
                if (pipe->chunks.empty()) {
                    ::shutdown(to, SHUT_WR);
                    return;
                }
                auto [when, bytes] = std::move(pipe->chunks.front());
                pipe->chunks.pop_front();
                lock.unlock();
                std::this_thread::sleep_until(when);
                for (std::size_t sent = 0; sent < bytes.size();) {
                    const ssize_t n = ::send(to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += static_cast<std::size_t>(n);
                }
                lock.lock();
            }
        });
    }

    Clock::duration delay()
    {
        std::lock_guard lock(m_randomMutex);
        std::uniform_int_distribution<long> jitter(-kJitter.count(), kJitter.count());
        return kOneWay + std::chrono::milliseconds(jitter(m_random));
    }

    const int m_upstreamPort;
    int m_listener = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    bool m_stopping = false;         // guarded by m_mutex
    std::vector<int> m_sockets;      // guarded by m_mutex
    std::vector<std::thread> m_threads; // guarded by m_mutex until the accepter is joined
    std::mutex m_randomMutex;
    std::mt19937 m_random { 150 };   // guarded by m_randomMutex
    std::thread m_accepter;
};

int portOf(const std::string& hostAndPort) { return std::stoi(hostAndPort.substr(hostAndPort.rfind(':') + 1)); }

support::DevServer& server()
{
    static support::DevServer instance({}, std::chrono::seconds(120));
    return instance;
}

// The login's first request; what it answers does not matter here, only that it does.
std::string loginUrl(const DelayLink& link)
{
    return "https://127.0.0.1:" + std::to_string(link.port()) + "/app/time/server_time.php";
}

void report(benchmark::State& state, double seconds, int connections)
{
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["floor_seconds"] = kPosts * kRoundTripSeconds;
    state.counters["x_floor"] = seconds / (kPosts * kRoundTripSeconds);
    state.counters["connections"] = connections;
}

void BM_LoginPosts(benchmark::State& state)
{
    settings::Settings::set(settings::Setting::ExtraCaFile, server().caFile());
    for (auto _ : state) {
        DelayLink link(portOf(server().apiHost()));
        const auto start = Clock::now();
        int answered = 0;
        bool waiting = false;
        while (answered < kPosts) {
            if (!waiting) {
                net::HttpRequest request;
                request.url = loginUrl(link);
                request.method = net::HttpMethod::Post;
                request.headers = { "Content-Type: application/json; charset=utf-8" };
                request.body = "{}";
                request.onComplete = [&](const net::HttpResponse& response) {
                    if (response.statusCode == 0)
                        state.SkipWithError(("no answer: " + response.error).c_str());
                    ++answered;
                    waiting = false;
                };
                waiting = true;
                net::HttpClient::getInstance()->send(std::move(request));
            }
            // Frames a millisecond apart: the client's own cost, not a frame's wait.
            support::stepFrame(0);
            std::this_thread::sleep_for(1ms);
        }
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), link.connections());
        // The next iteration starts cold, as a login after a start does.
        net::HttpClient::destroyInstance();
    }
}
BENCHMARK(BM_LoginPosts)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_LoginPostsFreshConnections(benchmark::State& state)
{
    for (auto _ : state) {
        DelayLink link(portOf(server().apiHost()));
        const std::string url = loginUrl(link);
        const auto start = Clock::now();
        for (int i = 0; i < kPosts; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_CAINFO, server().caFile().c_str());
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "{}");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
            const CURLcode code = curl_easy_perform(easy);
            curl_easy_cleanup(easy);
            if (code != CURLE_OK)
                state.SkipWithError(curl_easy_strerror(code));
        }
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), link.connections());
    }
}
BENCHMARK(BM_LoginPostsFreshConnections)->UseManualTime()->Iterations(1)->Repetitions(2)->Unit(benchmark::kSecond);

} // namespace
