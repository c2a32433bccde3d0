#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "net/NetWaitCounter.h"

namespace net {

namespace detail {
class SioConnection;
}

class SIOClient;

// What a client tells its owner. All four run on the main thread (unless a
// test installed another dispatcher, see SocketIO::setCallbackDispatcher).
class SIODelegate {
public:
    virtual ~SIODelegate() = default;
    // The namespace accepted the connection (Socket.IO CONNECT acknowledged).
    virtual void onConnect(SIOClient* /*client*/) { }
    // A plain message: the server's `send`, i.e. an event named "message";
    // the text is its first argument (a string as it is, other values as JSON).
    virtual void onMessage(SIOClient* /*client*/, const std::string& /*text*/) { }
    // An open connection ended (server disconnect, transport closed, ping
    // time-out). Always the last callback of a client that had connected.
    virtual void onClose(SIOClient* /*client*/) { }
    // A failure: the connection could not be made ("connect: Connection
    // refused", a TLS or WebSocket handshake error, the server's CONNECT_ERROR
    // text such as "Invalid namespace"), or an open connection broke (a
    // transport error, "ping timeout"; onClose follows).
    virtual void onError(SIOClient* /*client*/, const std::string& /*text*/) { }
};

// One Socket.IO client: one namespace over its own Engine.IO connection
// (WebSocket only; Engine.IO 4, Socket.IO 5). A handler bound with on(name)
// gets the event as the text {"name": <name>, "args": [<arg0>, ...]}; a
// "disconnect" handler gets the reason before the delegate's onClose.
// disconnect() and destruction are final and silent: no callback of this
// client runs afterwards, not even a queued one. The delegate must outlive
// the client or disconnect it first.
//
// Each argument in "args" is as the server sent it (a string stays a JSON
// string); the game's servers send one, the piece {"key","id","max","str"},
// which the game's Socket reads as args["0"]. An event with no handler is
// dropped; an acknowledgement asked for is sent empty at once; binary events
// are dropped. A "disconnect" handler gets one of "io server disconnect",
// "transport close", "transport error" or "ping timeout" (no ping for
// pingInterval + pingTimeout); the last two come after onError. A WebSocket
// message over net::limits::kSocketFrameBytes is a transport error. The
// client never reconnects by itself: that is the game's Socket's watchdog.
//
// Threads: the members are for the main thread (safe from others too); the
// I/O runs on the one Socket.IO service thread and every callback is handed
// to the main thread. m_mutex guards the handlers and flags.
class SIOClient final : public std::enable_shared_from_this<SIOClient> {
public:
    using EventHandler = std::function<void(SIOClient* client, const std::string& data)>;

    ~SIOClient();
    SIOClient(const SIOClient&) = delete;
    SIOClient& operator=(const SIOClient&) = delete;

    // Binds (or with an empty handler, unbinds) the handler of an event.
    void on(const std::string& event, EventHandler handler);
    // Sends the event with one text argument. Emits made before the namespace
    // is connected are sent, in order, once it is; after the end they are dropped.
    void emit(const std::string& event, const std::string& text);
    // Sends the namespace's DISCONNECT and closes the connection (after what
    // was emitted before it has been written).
    void disconnect();

    // True between onConnect and the end or disconnect().
    bool isConnected() const;
    // The address as given to SocketIO::connect.
    const std::string& getAddress() const { return m_address; }
    // The namespace, "/lobby"; empty when the address did not parse.
    const std::string& getNamespace() const { return m_namespace; }
    const std::string& getUserAgent() const { return m_userAgent; }

private:
    friend class SocketIO;
    friend class detail::SioConnection;
    SIOClient(std::string address, SIODelegate* delegate, std::string userAgent);

    // Deliveries, from the dispatcher.
    void deliverConnect();
    void deliverEvent(const std::string& name, const std::string& text);
    void deliverMessage(const std::string& text);
    void deliverError(const std::string& text);
    void deliverClose(const std::string& reason);

    const std::string m_address;
    const std::string m_userAgent;
    std::string m_namespace;
    SIODelegate* const m_delegate;

    mutable std::mutex m_mutex;
    std::shared_ptr<detail::SioConnection> m_connection; // guarded by m_mutex
    std::map<std::string, EventHandler> m_handlers; // guarded by m_mutex
    bool m_connected = false;                       // guarded by m_mutex
    bool m_ended = false;                           // guarded by m_mutex: closed or disconnected
    // Open from connect until the first event or message (the servers speak
    // first), and from an emit until the next one, or the end (see
    // NetWaitCounter); guarded by m_mutex.
    std::optional<NetWaitCounter::Hold> m_connectWait;
    std::optional<NetWaitCounter::Hold> m_answerWait;
};

// The entry point and the service that runs the clients' I/O thread.
//
// Threads: connect and the setters are for the main thread; shutdown for the
// main thread too. The service thread starts with the first connect.
class SocketIO final {
public:
    // Opens a client for the address: host, optional port and namespace path,
    // without a scheme ("host:4001/lobby"; "wss://host:4001/lobby" for TLS,
    // which trusts the system's store plus the ExtraCaFile setting). The user
    // agent is sent as the User-Agent header of the WebSocket upgrade.
    // forceNew asks for a connection of the client's own; every client has one
    // anyway (namespaces are never multiplexed), so both values act the same.
    // Never null: a failure (a bad address too) reaches the delegate's onError.
    // "ws://", "http://", "wss://" and "https://" are accepted too; TLS checks
    // the host name or IP against the certificate. Default ports 80 and 443,
    // default namespace "/"; a query ("?a=b") joins the handshake's query.
    static std::shared_ptr<SIOClient> connect(
        const std::string& address, SIODelegate* delegate, const std::string& userAgent = {}, bool forceNew = true);

    // Until the namespace is connected (resolve, TCP, TLS, WebSocket and
    // Socket.IO handshakes); default 20 s.
    static void setConnectTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds getConnectTimeout();

    // Test seam: the function through which callbacks are handed over, for
    // clients connected after the call. The default (also restored by an empty
    // function) is Director::performOnMainThread. A dispatcher that runs the
    // function at once runs callbacks on the service thread: then a callback
    // already started may still finish after disconnect() returned on another
    // thread.
    using Dispatcher = std::function<void(std::function<void()>)>;
    static void setCallbackDispatcher(Dispatcher dispatcher);

    // Cuts every connection at once (no callbacks) and stops the service
    // thread; a later connect starts it again. Also runs at process exit.
    // Not from a callback a test dispatcher runs on the service thread.
    static void shutdown();

private:
    SocketIO() = delete;
};

} // namespace net
