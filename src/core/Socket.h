#pragma once

// One real-time connection for one namespace over the engine's Socket.IO
// client. It runs the four-message handshake before ordinary messages leave
// ("onSocketInitID" -> "responseInitID", "onSocketFinishedInitID" ->
// "finishedInitID"), queues what is emitted earlier, seals every outgoing
// message in the envelope with the account fields, joins incoming messages
// sent in numbered pieces, opens their envelope and hands them to the handler
// of their event name, keeps the heartbeat whose interval the server sets,
// and puts a watchdog (SocketConnectTimeView) into its parent node while the
// handshake is unfinished.
//
// Choices made here:
// - Queued emits leave once: the queue is emptied when the handshake sends it,
//   so a later handshake of the same socket does not send them again.
// - A message whose envelope does not verify is dropped (its pieces too); no
//   handler runs for a sender that is not verified.
// - The watchdog's retry lets go of the view that has just left the screen
//   before it connects again, so a second stalled handshake gets a watchdog
//   (and its popup) of its own.
// - Without the server's public key the socket still exists, but it sends
//   nothing and accepts nothing.
// - An "onSetMyHeartbeat" interval that is not above 0 is ignored.
// - on(list) registers every entry, however long the list is.
// - A new engine client gets the handlers already registered bound too, so
//   the handler map and the client never disagree.
// - The socket and the listeners that list it know each other until either
//   goes: a replaced listener, or one whose onClose keeps the socket listed,
//   never holds a socket that is gone, nor the socket a listener that is.
//
// Threads: main thread only (engine callbacks, heartbeats and handlers all
// run there). The inherited SocketListener guards its own list.

#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "net/SocketIO.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CryptoEx;
class Socket;
class SocketConnectTimeView;

using SocketHandler = std::function<void(Socket* socket, const VariantMap& message)>;

// One entry of a handler list.
struct SocEventData {
    std::string event;
    SocketHandler handler;
};

class Socket : public engine::Node, public net::SIODelegate, public SocketListener {
public:
    // The handshake state.
    static constexpr std::uint8_t kStateNone = 0;
    static constexpr std::uint8_t kStateInitID = 1;
    static constexpr std::uint8_t kStateFinished = 2;
    // Until the server sets it.
    static constexpr std::int32_t kDefaultHeartbeatMs = 3000;

    // Initialised and autoreleased; with a listener it connects at once.
    static Socket* create(SocketListener* listener, SocketNameSpace nameSpace);
    // The namespace's path ("lobby", "battleWait", ...); empty for 0 and for
    // values above 17.
    static std::string getNameSpaceName(SocketNameSpace nameSpace);

    // No listener, namespace 0.
    bool init() override;
    // Fresh state and interval; with a listener, connect(listener).
    virtual bool init(SocketListener* listener, SocketNameSpace nameSpace);
    // Stores the listener; a listener that is not null lists this socket.
    virtual void setListener(SocketListener* listener);
    // Nothing for namespace 0; else names this node after the namespace path,
    // builds the address (real-time host, port, path) and opens the connection.
    virtual void connect(SocketListener* listener);
    // Opens the connection unless the handshake has finished.
    void connect();
    // Closes an open connection; false when there was no client. The
    // handshake state is left as it was.
    virtual bool disconnect();

    // Registers the handler (an empty one changes nothing) and binds the event
    // on the client; without a client it connects first, from state 0.
    virtual void on(const std::string& event, const SocketHandler& handler);
    virtual void on(const std::vector<SocEventData>& events);
    // Drops every handler and stops the heartbeat; only the two handshake
    // handlers stay.
    virtual void clearEvent();

    // Sends once the handshake has finished; queues it before.
    virtual void emit(const std::string& event, const VariantMap& map);
    virtual void emit(const std::string& event);
    // Adds the account fields that are missing ("own_id", "avatar_id",
    // "user_agent"), seals the map and sends it at once; needs a client.
    virtual void emitBase(const std::string& event, const VariantMap& map);
    virtual void emitBase(const std::string& event);

    // The receive path of every bound event: the text {"name", "args"} whose
    // first argument is one piece {"key", "id", "max", "str"}. Complete
    // messages are joined, opened and handed to the handler with
    // "method_name" set to the event name.
    virtual void emitReceive(net::SIOClient* client, const std::string& text);

    // The engine client's delegate: onConnect does nothing (the handshake
    // drives the state), onMessage and onError go to the listener, onClose
    // closes: state 0, handlers cleared, client and watchdog gone, the
    // listener's onClose, then no listener.
    void onConnect(net::SIOClient* client) override;
    void onMessage(net::SIOClient* client, const std::string& text) override;
    void onClose(net::SIOClient* client) override;
    void onError(net::SIOClient* client, const std::string& text) override;
    using SocketListener::onClose;
    using SocketListener::onConnect;
    using SocketListener::onError;
    using SocketListener::onMessage;

    virtual SocketNameSpace getConnectNameSpace() const { return m_nameSpace; }
    virtual SocketListener* getListener() const { return m_listener; }
    virtual engine::Node* getParentNode() const { return m_parentNode; }
    // The node that hosts the watchdog; not owned: the screen that sets it
    // outlives the socket's connecting (its controller removes the socket).
    virtual void setParentNode(engine::Node* parentNode) { m_parentNode = parentNode; }

    // A client exists and the server has begun the handshake (or it finished).
    bool isConnected() const;
    // A client exists and the handshake has finished.
    bool isConnectEnd() const;
    // The address built by connect(listener).
    const std::string& getUrl() const { return m_url; }

    // Only while the heartbeat is active: stops its timers and tells the
    // server ("stopMyHeartbeat").
    void stopMyHeartbeat();
    // Stops the timers and asks the server for a new interval ("onResetMyHeartbeat").
    void resetTimeMyHeartbeat(float milliseconds);

    // With a parent node and no watchdog held: adds one to the parent.
    void addTimeoutView();
    // Takes the watchdog out of its parent and lets go of it.
    void removeTimeoutView();

protected:
    Socket() = default;
    ~Socket() override;
    const char* getDumpKind() const override { return "Socket"; }

private:
    friend class SocketListener;
    // Kept by SocketListener: the listeners whose lists hold this socket. A
    // listener that takes the socket off its list stops being its listener.
    void listedBy(SocketListener* listener);
    void unlistBy(SocketListener* listener);

    using Pieces = std::map<std::uint8_t, std::string>;

    void registerHandshakeHandlers();
    void bindOnClient(const std::string& event);
    void onSocketInitID();
    void onSocketFinishedInitID();
    void onSetMyHeartbeat(const VariantMap& message);
    void onServerHeartbeat();
    void sendMyHeartbeat();
    void disconnectMyHeartbeat();
    void cancelHeartbeatTimers();
    void retryConnect();
    // Keeps this socket alive until the end of the frame: a listener may drop
    // it from the registry while the engine client is still calling it.
    void keepAliveThisFrame();

    SocketNameSpace m_nameSpace { SocketNameSpace::None };
    std::string m_url;
    std::shared_ptr<net::SIOClient> m_client;
    std::uint8_t m_state { kStateNone };
    engine::RefPtr<CryptoEx> m_crypto;
    std::map<std::string, SocketHandler> m_handlers;
    std::vector<std::pair<std::string, VariantMap>> m_pendingEmits;
    // Event name -> piece key -> piece id -> text.
    std::map<std::string, std::map<std::string, Pieces>> m_pieces;
    engine::RefPtr<SocketConnectTimeView> m_timeoutView;
    SocketListener* m_listener { nullptr };
    std::vector<SocketListener*> m_listedBy;
    engine::Node* m_parentNode { nullptr };
    std::int32_t m_heartbeatInterval { kDefaultHeartbeatMs };
    bool m_heartbeatActive { false };
};
