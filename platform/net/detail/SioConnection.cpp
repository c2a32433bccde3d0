/*
 * Runs Engine.IO over WebSocket for Socket.IO clients on one shared io_context thread. Starting a
 * connection walks a chain of asynchronous steps: resolve, TCP connect, TLS if asked for,
 * WebSocket handshake, Engine.IO open, namespace CONNECT. From then on a read loop parses frames
 * and hands results to the client's dispatcher, while a queue writes one frame at a time. m_state
 * decides which handlers still act, and the paths that end a connection all come down to teardown.
 * Outstanding handlers hold a shared_ptr, so the object outlives them.
 */
#include "net/detail/SioConnection.h"

#include "net/InputLimits.h"
#include "net/NetWaitCounter.h"
#include "net/detail/SharedCaStores.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// How long a graceful close may take before the socket is simply closed.
constexpr auto kCloseGrace = std::chrono::seconds(2);

// Threads: start, emit and close may be called from any thread; they post to
// the service thread. Everything else runs on the service thread, which is
// the only thread of the io_context, so no member needs a lock.
class WebSocketConnection final : public SioConnection, public std::enable_shared_from_this<WebSocketConnection> {
public:
    WebSocketConnection(asio::io_context& io, ConnectionOptions options)
        : m_io(io)
        , m_options(std::move(options))
        , m_resolver(io)
        , m_connectTimer(io)
        , m_pingTimer(io)
        , m_closeTimer(io)
    {
        m_hostHeader = sio::hostHeader(m_options.address);
        m_target = sio::handshakeTarget(m_options.address);
    }

    void start() override
    {
        asio::post(m_io, [self = shared_from_this()] { self->doStart(); });
    }

    // An emit and a close are waits on the network from the call until
    // they are on the wire (see NetWaitCounter): a host stepping the game
    // faster than the clock keeps their order with the other traffic.
    void emit(std::string frame) override
    {
        // This hold lives as long as the posted handler. doEmit opens m_writeWait before the
        // handler is destroyed, so the two overlap and the wait has no gap.
        auto wait = std::make_shared<NetWaitCounter::Hold>();
        asio::post(m_io, [self = shared_from_this(), frame = std::move(frame), wait]() mutable {
            self->doEmit(std::move(frame));
        });
    }

    // Graceful and silent: nothing is delivered any more.
    void close() override
    {
        auto wait = std::make_shared<NetWaitCounter::Hold>();
        asio::post(m_io, [self = shared_from_this(), wait] { self->doClose(); });
    }

    // Service thread: cut at once, silently.
    void abort()
    {
        // Set first, so that nothing running later for this connection reaches the client. There
        // is no closing handshake, and frames still queued are dropped.
        m_silent = true;
        teardown();
    }

private:
    // Closed is final: no handler leaves it. A connection without TLS skips TlsHandshake, and one
    // that is cut goes to Closed without passing Closing.
    enum class State { Idle, Resolving, Connecting, TlsHandshake, WsHandshake, Opening, Joining, Connected, Closing, Closed };

    using PlainWs = websocket::stream<beast::tcp_stream>;
    using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // The two stream types have no common base, so callers pass a generic lambda that is compiled
    // for both. One stream must exist, which holds once doStart has got past loading the
    // certificates.
    template <class F>
    void withWs(F&& f)
    {
        if (m_tls)
            f(*m_tls);
        else
            f(*m_plain);
    }

    beast::tcp_stream& lowest()
    {
        if (m_tls)
            return beast::get_lowest_layer(*m_tls);
        return beast::get_lowest_layer(*m_plain);
    }

    // Idle counts as active, so a frame emitted before start is kept in m_pending, not dropped.
    bool active() const { return m_state != State::Closing && m_state != State::Closed; }

    // Wraps a callback for the dispatcher. The weak_ptr is locked when the callback runs, not when
    // it is handed over, so a client destroyed in between is skipped and a live one stays alive
    // during the call.
    template <class F>
    void deliver(F f)
    {
        if (m_silent)
            return;
        m_options.dispatcher([client = m_options.client, f = std::move(f)]() mutable {
            if (auto locked = client.lock())
                f(*locked);
        });
    }

    // --- opening ---

    // Whether an opening step goes on: not when the connection ended
    // meanwhile, nor when the step failed (reported under its name).
    bool proceeds(beast::error_code ec, const char* step)
    {
        // Tested before ec: after teardown a cancelled step completes with an error, which must
        // not be reported as a second failure.
        if (!active())
            return false;
        if (ec) {
            fail(std::string(step) + ": " + ec.message());
            return false;
        }
        return true;
    }

    void doStart()
    {
        // A second start does nothing, nor does a start after close, since doClose has by then
        // moved the idle connection to Closed.
        if (m_state != State::Idle)
            return;
        const auto& address = m_options.address;
        if (address.tls) {
            m_sslContext = std::make_unique<ssl::context>(ssl::context::tls_client);
            // The system's bundle is read once for all connections, not once each.
            X509_STORE* store = SharedCaStores::getWithDefaultPaths(m_options.extraCaFile);
            if (!store) {
                fail("TLS: cannot load " + (m_options.extraCaFile.empty() ? "the system's certificates" : m_options.extraCaFile));
                return;
            }
            // The context takes the reference.
            SSL_CTX_set_cert_store(m_sslContext->native_handle(), store);
            // An SSL object takes its verify mode from the context when it is created, so this
            // must come before the stream is built.
            m_sslContext->set_verify_mode(ssl::verify_peer);
            m_tls = std::make_unique<TlsWs>(m_io, *m_sslContext);
            m_tls->next_layer().set_verify_callback(ssl::host_name_verification(address.host));
            beast::error_code notAnAddress;
            asio::ip::make_address(address.host, notAnAddress);
            if (notAnAddress)
                SSL_set_tlsext_host_name(m_tls->next_layer().native_handle(), address.host.c_str());
        } else {
            m_plain = std::make_unique<PlainWs>(m_io);
        }

        m_state = State::Resolving;
        // One deadline covers the whole opening, up to the server's CONNECT reply. With a time-out
        // of 10 s, a lookup that takes 4 s leaves 6 s for all the other steps.
        m_connectTimer.expires_after(m_options.connectTimeout);
        m_connectTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
            // Cancelling the timer can't recall a handler already queued with success, so the
            // state is tested as well as ec.
            if (ec || !self->active() || self->m_state == State::Connected)
                return;
            self->fail("connect time-out");
        });
        m_resolver.async_resolve(address.host, address.port,
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->onResolve(ec, std::move(results));
            });
    }

    void onResolve(beast::error_code ec, tcp::resolver::results_type results)
    {
        if (!proceeds(ec, "resolve"))
            return;
        m_state = State::Connecting;
        lowest().async_connect(results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
            self->onTcpConnect(ec);
        });
    }

    void onTcpConnect(beast::error_code ec)
    {
        if (!proceeds(ec, "connect"))
            return;
        lowest().expires_never(); // the WebSocket stream has time-outs of its own
        if (!m_tls) {
            wsHandshake();
            return;
        }
        m_state = State::TlsHandshake;
        m_tls->next_layer().async_handshake(ssl::stream_base::client, [self = shared_from_this()](beast::error_code ec) {
            if (self->proceeds(ec, "TLS"))
                self->wsHandshake();
        });
    }

    void wsHandshake()
    {
        m_state = State::WsHandshake;
        withWs([this](auto& ws) {
            websocket::stream_base::timeout timeout;
            timeout.handshake_timeout = m_options.connectTimeout; // also bounds the closing handshake
            timeout.idle_timeout = websocket::stream_base::none(); // Engine.IO pings instead
            timeout.keep_alive_pings = false;
            ws.set_option(timeout);
            // A longer message makes the read fail, and onRead reports that as a transport error.
            ws.read_message_max(limits::kSocketFrameBytes);
            ws.set_option(websocket::stream_base::decorator([agent = m_options.userAgent](websocket::request_type& request) {
                if (!agent.empty())
                    request.set(beast::http::field::user_agent, agent);
            }));
            ws.async_handshake(m_hostHeader, m_target, [self = shared_from_this()](beast::error_code ec) {
                self->onWsHandshake(ec);
            });
        });
    }

    void onWsHandshake(beast::error_code ec)
    {
        if (!proceeds(ec, "WebSocket handshake"))
            return;
        m_state = State::Opening;
        // Applies to all messages written later. Nothing is sent yet: the client first waits for
        // the server's Engine.IO open packet.
        withWs([](auto& ws) { ws.text(true); });
        doRead();
    }

    // --- reading ---

    void doRead()
    {
        // One read is outstanding at a time; onRead starts the next one after handling the
        // message. The read completes with a whole message, so handleFrame never sees part of one.
        withWs([this](auto& ws) {
            ws.async_read(m_readBuffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->onRead(ec);
            });
        });
    }

    void onRead(beast::error_code ec)
    {
        // Once closing has begun, messages are ignored and no new read is started; async_close
        // itself reads up to the peer's close frame.
        if (!active())
            return;
        if (ec) {
            if (ec == asio::error::operation_aborted)
                return;
            // In these three cases the peer ended the stream, so a connected client gets a close
            // without an error. Other failures give an error first.
            if (ec == websocket::error::closed || ec == asio::error::eof || ec == ssl::error::stream_truncated)
                peerClosed("transport close", false);
            else
                transportError(ec.message());
            return;
        }
        bool text = false;
        withWs([&](auto& ws) { text = ws.got_text(); });
        std::string frame = beast::buffers_to_string(m_readBuffer.data());
        // Beast appends to the buffer, so without this the next message would begin with the text
        // of this one.
        m_readBuffer.consume(m_readBuffer.size());
        if (text)
            handleFrame(frame); // binary frames (attachments) are not supported
        if (active())
            doRead();
    }

    void handleFrame(const std::string& frame)
    {
        if (frame.empty())
            return;
        // The first character is the Engine.IO packet type. Of the frame 42["say","hi"], the 4
        // marks a message and 2["say","hi"] goes on to handlePacket.
        switch (frame[0]) {
        case sio::eio::kOpen: {
            // A repeated open packet is ignored; acting on it would send a second CONNECT.
            if (m_state != State::Opening)
                return;
            auto open = sio::parseOpen(std::string_view(frame).substr(1));
            if (!open) {
                fail("bad Engine.IO open packet");
                return;
            }
            // The server pings and the client watches for silence. An interval of 25000 and a
            // time-out of 20000 give a window of 45 s, counted afresh from each ping.
            m_pingWindow = std::chrono::milliseconds(open->pingInterval + open->pingTimeout);
            armPingTimer();
            m_state = State::Joining;
            send(sio::encodeConnect(m_options.address.nsp));
            return;
        }
        case sio::eio::kClose:
            peerClosed("transport close", true);
            return;
        case sio::eio::kPing:
            send(std::string(1, sio::eio::kPong) + frame.substr(1));
            armPingTimer();
            return;
        case sio::eio::kMessage:
            handlePacket(std::string_view(frame).substr(1));
            return;
        default:
            return; // pong, upgrade, noop
        }
    }

    void handlePacket(std::string_view text)
    {
        auto packet = sio::parsePacket(text);
        // A connection serves a single namespace. Packets that don't parse or belong to another
        // one are dropped without ending the connection.
        if (!packet || packet->nsp != m_options.address.nsp)
            return;
        switch (packet->type) {
        case sio::PacketType::Connect: {
            if (m_state != State::Joining)
                return;
            // Changed before the pending frames are sent. No other handler can run in between, so
            // an emit handled later queues behind them and the order holds.
            m_state = State::Connected;
            m_connectTimer.cancel();
            deliver([](SIOClient& client) { deliverConnect(client); });
            auto pending = std::move(m_pending);
            m_pending.clear();
            // doEmit has already counted these frames, so they are passed as counted and onWrite
            // takes them off again.
            for (auto& frame : pending)
                send(std::move(frame), true);
            return;
        }
        case sio::PacketType::Disconnect:
            peerClosed("io server disconnect", true);
            return;
        case sio::PacketType::Event: {
            if (m_state != State::Connected)
                return;
            if (auto event = sio::eventText(packet->payload)) {
                deliver([name = event->name, text = event->text](SIOClient& client) { deliverEvent(client, name, text); });
                // An event of this name is handed over twice: first as a general event, then with
                // only its first argument as a message.
                if (event->name == "message") {
                    deliver([text = sio::firstArgumentText(packet->payload)](SIOClient& client) {
                        deliverMessage(client, text);
                    });
                }
            }
            // The acknowledgement carries no arguments and doesn't depend on what the client does
            // with the event. In the default namespace, 217["say","hi"] is answered by the frame
            // 4317[].
            if (packet->ackId)
                send(sio::encodeAck(m_options.address.nsp, *packet->ackId));
            return;
        }
        case sio::PacketType::ConnectError: {
            if (m_state != State::Joining)
                return;
            // The namespace was refused but the transport still works, so the client gets an error
            // alone and the WebSocket is closed with a handshake.
            auto message = sio::connectErrorText(packet->payload);
            deliver([message](SIOClient& client) { deliverError(client, message); });
            gracefulClose();
            return;
        }
        default:
            return; // acknowledgements (never asked for) and binary packets
        }
    }

    void armPingTimer()
    {
        m_pingTimer.expires_after(m_pingWindow);
        // Setting a new expiry cancels the earlier wait, but a handler already queued keeps its
        // success code. The generation stops that one: it holds 1 while the member has moved on to
        // 2.
        m_pingTimer.async_wait([self = shared_from_this(), generation = ++m_pingGeneration](beast::error_code ec) {
            if (ec || generation != self->m_pingGeneration || !self->active())
                return;
            self->broken("ping timeout", "ping timeout");
        });
    }

    // --- writing ---

    void doEmit(std::string frame)
    {
        if (!active())
            return;
        // The first unwritten frame opens the wait, and written() ends it when the count is back
        // at 0. For two quick emits, 0 to 1 opens it and 1 to 2 changes nothing.
        if (m_unwritten++ == 0)
            m_writeWait.emplace();
        if (m_state == State::Connected)
            send(std::move(frame), true);
        else
            m_pending.push_back(std::move(frame));
    }

    // counted: an emit's frame, one of m_unwritten.
    void send(std::string frame, bool counted = false)
    {
        // No frame may follow the WebSocket close frame, so this one is dropped. A counted one
        // must still be taken off, or the wait would stay open.
        if (m_closeStarted || m_state == State::Closed) {
            if (counted)
                written();
            return;
        }
        m_writeQueue.push_back({ std::move(frame), counted });
        if (!m_writing)
            doWrite();
    }

    void written()
    {
        // teardown sets the count to 0, so the first test keeps a later call from wrapping the
        // unsigned value.
        if (m_unwritten > 0 && --m_unwritten == 0)
            m_writeWait.reset();
    }

    void doWrite()
    {
        // A stream allows one write at a time, which this flag ensures. async_write doesn't copy
        // the text, so the frame stays at the front of the deque until onWrite; push_back leaves
        // references to it valid.
        m_writing = true;
        withWs([this](auto& ws) {
            ws.async_write(asio::buffer(m_writeQueue.front().frame), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->onWrite(ec);
            });
        });
    }

    void onWrite(beast::error_code ec)
    {
        m_writing = false;
        if (m_state == State::Closed)
            return;
        if (ec) {
            // While closing, the client has already had its last callback, so a failed write just
            // cuts the socket.
            if (m_state == State::Closing)
                teardown();
            else
                transportError(ec.message());
            return;
        }
        const bool counted = m_writeQueue.front().counted;
        m_writeQueue.pop_front();
        if (counted)
            written();
        // The queue is emptied before the closing handshake starts, so a queued DISCONNECT goes
        // out ahead of the close frame.
        if (!m_writeQueue.empty())
            doWrite();
        else if (m_state == State::Closing)
            startWsClose();
    }

    // --- ending ---

    void doClose()
    {
        m_silent = true;
        if (!active())
            return;
        m_closeWait.emplace();
        // The DISCONNECT is queued first; gracefulClose then finds a write in progress and leaves
        // the close frame to onWrite. In Opening no CONNECT was sent, so there is no namespace to
        // leave, and in earlier states no WebSocket to close.
        if (m_state == State::Joining || m_state == State::Connected) {
            send(sio::encodeDisconnect(m_options.address.nsp));
            gracefulClose();
        } else if (m_state == State::Opening) {
            gracefulClose();
        } else {
            teardown();
        }
    }

    // A failure: before the namespace connected, an error alone; after, an
    // error followed by the close.
    void fail(const std::string& text)
    {
        if (m_state == State::Connected) {
            broken(text, "transport error");
            return;
        }
        deliver([text](SIOClient& client) { deliverError(client, text); });
        teardown();
    }

    void transportError(const std::string& text) { fail(text); }

    // The open connection broke: error, then close, and the socket is cut.
    void broken(const std::string& errorText, const std::string& reason)
    {
        deliver([errorText](SIOClient& client) { deliverError(client, errorText); });
        deliver([reason](SIOClient& client) { deliverClose(client, reason); });
        teardown();
    }

    // The server ended the connection (namespace DISCONNECT, Engine.IO close,
    // WebSocket close or end of stream).
    void peerClosed(const std::string& reason, bool transportStillOpen)
    {
        // A client that never got its connect is told of an error, not of a close.
        if (m_state == State::Connected)
            deliver([reason](SIOClient& client) { deliverClose(client, reason); });
        else
            deliver([](SIOClient& client) { deliverError(client, "connection closed by the server"); });
        if (transportStillOpen)
            gracefulClose();
        else
            teardown();
    }

    void gracefulClose()
    {
        if (!active())
            return;
        // Leaving the active states stops reading, new emits and the ping check. From here the
        // close timer sets the limit: if the peer doesn't answer within kCloseGrace, the socket is
        // cut.
        m_state = State::Closing;
        m_connectTimer.cancel();
        m_pingTimer.cancel();
        m_closeTimer.expires_after(kCloseGrace);
        m_closeTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec)
                self->teardown();
        });
        if (!m_writing)
            startWsClose();
    }

    void startWsClose()
    {
        // Both gracefulClose and onWrite lead here, but the closing handshake may be started only
        // once.
        if (m_closeStarted || m_state == State::Closed)
            return;
        m_closeStarted = true;
        withWs([this](auto& ws) {
            ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
                self->teardown();
            });
        });
    }

    void teardown()
    {
        // Several handlers can arrive here for one connection, such as the close timer and the end
        // of the closing handshake; the first does the work.
        if (m_state == State::Closed)
            return;
        // Set before cancelling, so the handlers of the cancelled operations find Closed when they
        // run.
        m_state = State::Closed;
        m_connectTimer.cancel();
        m_pingTimer.cancel();
        m_closeTimer.cancel();
        m_resolver.cancel();
        // m_writeQueue is left as it is, because a write in progress may still refer to its front
        // frame.
        m_pending.clear();
        m_unwritten = 0;
        m_writeWait.reset();
        m_closeWait.reset();
        // There is no stream if the connection was closed before start or its certificates didn't
        // load.
        if (m_plain || m_tls) {
            beast::error_code ignored;
            lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
            lowest().close();
        }
    }

    asio::io_context& m_io;
    ConnectionOptions m_options;
    std::string m_hostHeader;
    std::string m_target;
    tcp::resolver m_resolver;
    asio::steady_timer m_connectTimer;
    asio::steady_timer m_pingTimer;
    asio::steady_timer m_closeTimer;
    std::unique_ptr<ssl::context> m_sslContext; // before the stream that uses it
    std::unique_ptr<PlainWs> m_plain;
    std::unique_ptr<TlsWs> m_tls;
    beast::flat_buffer m_readBuffer;
    struct Outgoing {
        std::string frame;
        bool counted;
    };
    std::deque<Outgoing> m_writeQueue;
    // Emitted frames not yet written, and the wait they hold open; the close's wait.
    std::size_t m_unwritten = 0;
    std::optional<NetWaitCounter::Hold> m_writeWait;
    std::optional<NetWaitCounter::Hold> m_closeWait;
    std::vector<std::string> m_pending; // emits before the namespace connected
    State m_state = State::Idle;
    bool m_writing = false;
    bool m_closeStarted = false;
    bool m_silent = false;
    // The server's values replace this before the timer is first armed.
    std::chrono::milliseconds m_pingWindow { 45000 };
    unsigned m_pingGeneration = 0;
};

// The io_context and its one thread. The object is never destroyed (sockets
// of clients that outlive it must still find their io_context); shutdown()
// runs at process exit to stop the thread.
class SioService final {
public:
    static SioService& instance()
    {
        static SioService* service = [] {
            auto* created = new SioService();
            std::atexit([] { SocketIO::shutdown(); });
            return created;
        }();
        return *service;
    }

    // Lets a shutdown pass without creating the service when no connection was ever opened.
    static SioService* existing() { return s_created ? &instance() : nullptr; }

    asio::io_context& io() { return m_io; }

    void add(const std::shared_ptr<WebSocketConnection>& connection)
    {
        std::lock_guard lock(m_mutex);
        // The list holds weak references, so ended connections leave expired entries; clearing
        // them here keeps it from growing with each open.
        std::erase_if(m_connections, [](const std::weak_ptr<WebSocketConnection>& c) { return c.expired(); });
        m_connections.push_back(connection);
        if (m_thread.joinable())
            return;
        // After run() has returned, the io_context stays stopped until restart. The work guard
        // then keeps run() from returning while the connections are idle.
        m_io.restart();
        m_work.emplace(asio::make_work_guard(m_io));
        m_finished = false;
        m_thread = std::thread([this] {
            for (;;) {
                // After an exception run() may be called again without restart. A normal return
                // means that the work ran out or stop was called, and ends the loop.
                try {
                    m_io.run();
                    break;
                } catch (...) {
                    // A handler threw; keep serving the others.
                }
            }
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_finishedChanged.notify_all();
        });
    }

    void shutdown()
    {
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
            // The aborts are posted while the work guard still stands, so the thread can't run out
            // of work before them. Without the guard, run() returns once the cancelled operations
            // have completed.
            for (auto& weak : m_connections) {
                if (auto connection = weak.lock())
                    asio::post(m_io, [connection] { connection->abort(); });
            }
            m_connections.clear();
            m_work.reset();
            // Moving the thread out makes a repeated shutdown return early and lets a later add
            // start a new thread.
            thread = std::move(m_thread);
        }
        if (!thread.joinable())
            return;
        {
            std::unique_lock lock(m_mutex);
            if (!m_finishedChanged.wait_for(lock, std::chrono::seconds(3), [this] { return m_finished; }))
                m_io.stop();
        }
        // Joined without holding the mutex, because the thread needs it to set m_finished before
        // it ends.
        thread.join();
    }

private:
    SioService() { s_created = true; }

    static inline bool s_created = false;
    asio::io_context m_io;
    std::mutex m_mutex;
    std::condition_variable m_finishedChanged;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work; // guarded by m_mutex
    std::vector<std::weak_ptr<WebSocketConnection>> m_connections;                           // guarded by m_mutex
    std::thread m_thread;                                                              // guarded by m_mutex
    bool m_finished = false;                                                           // guarded by m_mutex
};

} // namespace

std::shared_ptr<SioConnection> SioConnection::open(ConnectionOptions options)
{
    auto& service = SioService::instance();
    auto connection = std::make_shared<WebSocketConnection>(service.io(), std::move(options));
    // The service keeps only a weak reference, so the caller's shared_ptr and outstanding handlers
    // keep the connection alive.
    service.add(connection);
    return connection;
}

void SioConnection::shutdownAll()
{
    if (auto* service = SioService::existing())
        service->shutdown();
}

} // namespace net::detail
