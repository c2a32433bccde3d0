#pragma once

// Internal to platform/net: one Engine.IO connection over WebSocket carrying
// one namespace, and the service thread that runs every connection's I/O.
// The WebSocket code stays in SioConnection.cpp, the one translation unit
// that includes Boost.Beast.

#include "net/SocketIO.h"
#include "net/detail/SioProtocol.h"

#include <chrono>
#include <memory>
#include <string>

namespace net::detail {

struct ConnectionOptions {
    sio::Address address;
    std::string userAgent;
    std::chrono::milliseconds connectTimeout { 0 };
    std::string extraCaFile;
    SocketIO::Dispatcher dispatcher;
    // Results reach the client through the dispatcher, only while it lives.
    std::weak_ptr<SIOClient> client;
};

// Threads: open, start, emit and close may be called from any thread; the
// work runs on the service thread, which starts with the first connection.
class SioConnection {
public:
    // Made and handed to the service thread; nothing happens before start.
    static std::shared_ptr<SioConnection> open(ConnectionOptions options);
    // Cuts every connection at once, without callbacks, and joins the service
    // thread; a later open starts it again.
    static void shutdownAll();

    virtual ~SioConnection() = default;
    virtual void start() = 0;
    // One whole Engine.IO text frame; frames before the namespace connected
    // wait and leave in order once it has.
    virtual void emit(std::string frame) = 0;
    // Graceful and silent: nothing is delivered any more.
    virtual void close() = 0;

protected:
    // The client's deliveries, for the implementation.
    static void deliverConnect(SIOClient& client) { client.deliverConnect(); }
    static void deliverEvent(SIOClient& client, const std::string& name, const std::string& text)
    {
        client.deliverEvent(name, text);
    }
    static void deliverMessage(SIOClient& client, const std::string& text) { client.deliverMessage(text); }
    static void deliverError(SIOClient& client, const std::string& text) { client.deliverError(text); }
    static void deliverClose(SIOClient& client, const std::string& reason) { client.deliverClose(reason); }
};

} // namespace net::detail
