/*
 * Connects a client object to a Socket.IO connection and carries its events back to handlers and a
 * delegate. SocketIO::connect() parses the address, opens the connection, stores it in the client
 * and starts it. The deliver functions update the client's state under its mutex, then call user
 * code with the mutex released, so that code may call emit(), on() or disconnect(). Once m_ended
 * is set, later deliveries return at once. The client also holds network waits that are released
 * as answers, errors or the end arrive.
 */
#include "net/SocketIO.h"

#include "engine/Director.h"
#include "net/detail/SioConnection.h"
#include "net/detail/SioProtocol.h"
#include "settings/Settings.h"

#include <mutex>
#include <utility>

namespace net {

namespace {

// Process-wide settings, read once per connect(); a change affects later connections only.
struct GlobalConfig {
    std::mutex mutex;
    std::chrono::milliseconds connectTimeout { std::chrono::seconds(20) };
    SocketIO::Dispatcher dispatcher;
};

GlobalConfig& config()
{
    static GlobalConfig c;
    return c;
}

// Returns a copy, so a connection keeps its dispatcher even if another is set later.
SocketIO::Dispatcher currentDispatcher()
{
    auto& c = config();
    std::lock_guard lock(c.mutex);
    if (c.dispatcher)
        return c.dispatcher;
    // Taken here, on the main thread: getInstance is not for the service thread.
    return engine::Director::getInstance()->mainThreadPost();
}

} // namespace

// --- SIOClient ---

SIOClient::SIOClient(std::string address, SIODelegate* delegate, std::string userAgent)
    : m_address(std::move(address))
    , m_userAgent(std::move(userAgent))
    , m_delegate(delegate)
{
}

SIOClient::~SIOClient()
{
    disconnect();
}

// One handler per event name: a second call replaces the first, and an empty handler removes it.
void SIOClient::on(const std::string& event, EventHandler handler)
{
    std::lock_guard lock(m_mutex);
    if (handler)
        m_handlers[event] = std::move(handler);
    else
        m_handlers.erase(event);
}

void SIOClient::emit(const std::string& event, const std::string& text)
{
    std::shared_ptr<detail::SioConnection> connection;
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        connection = m_connection;
        // One wait covers any number of emits. Three emits in a row open one wait, and the first
        // event or message received releases it.
        if (!m_answerWait)
            m_answerWait.emplace();
    }
    // Called outside the lock, on a shared pointer of its own, so a disconnect() meanwhile cannot
    // destroy the connection during the call.
    if (connection)
        connection->emit(detail::sio::encodeEvent(m_namespace, event, text));
}

// Ends the client without calling the delegate or any handler. A repeated call, such as the
// destructor's, finds no connection and does nothing more.
void SIOClient::disconnect()
{
    std::shared_ptr<detail::SioConnection> connection;
    {
        std::lock_guard lock(m_mutex);
        m_connected = false;
        m_ended = true;
        m_connectWait.reset();
        m_answerWait.reset();
        connection = std::exchange(m_connection, nullptr);
    }
    if (connection)
        connection->close();
}

bool SIOClient::isConnected() const
{
    std::lock_guard lock(m_mutex);
    return m_connected;
}

void SIOClient::deliverConnect()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        // The connect wait is not released here; it lasts until the first event or message, an
        // error or the end.
        m_connected = true;
    }
    if (m_delegate)
        m_delegate->onConnect(this);
}

void SIOClient::deliverEvent(const std::string& name, const std::string& text)
{
    EventHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        // Released before the lookup, because an event without a handler is still an answer from
        // the server.
        m_connectWait.reset();
        m_answerWait.reset();
        auto it = m_handlers.find(name);
        if (it == m_handlers.end())
            return;
        // A copy, so the handler may replace or remove itself through on() while it runs.
        handler = it->second;
    }
    handler(this, text);
}

void SIOClient::deliverMessage(const std::string& text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        m_connectWait.reset();
        m_answerWait.reset();
    }
    if (m_delegate)
        m_delegate->onMessage(this, text);
}

// Before the connect, the error sets m_ended, so the delegate gets onError and a later close is
// ignored. After it, the client stays open and the answer wait is kept until deliverClose().
void SIOClient::deliverError(const std::string& text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        // Before the namespace connected an error is the end; after, a close follows.
        if (!m_connected) {
            m_ended = true;
            m_answerWait.reset();
        }
        m_connectWait.reset();
    }
    if (m_delegate)
        m_delegate->onError(this, text);
}

// Reports the end once: first to a handler registered for "disconnect", then to the delegate.
// m_connection is left in place, so a later disconnect() still closes it.
void SIOClient::deliverClose(const std::string& reason)
{
    EventHandler handler;
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        m_ended = true;
        m_connected = false;
        m_connectWait.reset();
        m_answerWait.reset();
        if (auto it = m_handlers.find("disconnect"); it != m_handlers.end())
            handler = it->second;
    }
    if (handler)
        handler(this, detail::sio::eventTextWithString("disconnect", reason));
    if (m_delegate)
        m_delegate->onClose(this);
}

// --- SocketIO ---

std::shared_ptr<SIOClient> SocketIO::connect(
    const std::string& address, SIODelegate* delegate, const std::string& userAgent, bool /*forceNew*/)
{
    auto client = std::shared_ptr<SIOClient>(new SIOClient(address, delegate, userAgent));
    {
        std::lock_guard lock(client->m_mutex);
        client->m_connectWait.emplace();
    }
    auto dispatcher = currentDispatcher();
    std::string error;
    auto parsed = detail::sio::parseAddress(address, &error);
    if (!parsed) {
        // The error is dispatched rather than reported from inside connect(), so the caller
        // normally has the client first. The weak pointer drops it if the client is gone by then.
        dispatcher([weak = std::weak_ptr<SIOClient>(client), text = "bad address \"" + address + "\": " + error] {
            if (auto locked = weak.lock())
                locked->deliverError(text);
        });
        return client;
    }
    // Must be read before parsed is moved into the options below. It is also set before the
    // connection starts, as emit() reads it without the lock.
    client->m_namespace = parsed->nsp;

    detail::ConnectionOptions options;
    options.address = std::move(*parsed);
    options.userAgent = userAgent;
    options.connectTimeout = getConnectTimeout();
    if (options.address.tls)
        options.extraCaFile = settings::Settings::get(settings::Setting::ExtraCaFile);
    options.dispatcher = std::move(dispatcher);
    options.client = client;

    auto connection = detail::SioConnection::open(std::move(options));
    {
        std::lock_guard lock(client->m_mutex);
        // Stored before start(), so a callback that emits as soon as the connection is up finds
        // it.
        client->m_connection = connection;
    }
    connection->start();
    return client;
}

void SocketIO::setConnectTimeout(std::chrono::milliseconds timeout)
{
    auto& c = config();
    std::lock_guard lock(c.mutex);
    c.connectTimeout = timeout;
}

std::chrono::milliseconds SocketIO::getConnectTimeout()
{
    auto& c = config();
    std::lock_guard lock(c.mutex);
    return c.connectTimeout;
}

// An empty dispatcher restores the default, the Director's main-thread post.
void SocketIO::setCallbackDispatcher(Dispatcher dispatcher)
{
    auto& c = config();
    std::lock_guard lock(c.mutex);
    c.dispatcher = std::move(dispatcher);
}

void SocketIO::shutdown()
{
    detail::SioConnection::shutdownAll();
}

} // namespace net
