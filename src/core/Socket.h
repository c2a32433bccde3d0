#pragma once

// One real-time connection for one namespace over the engine's Socket.IO
// client: the handshake before ordinary messages, emits queued until it has
// finished, sealed outgoing and verified incoming messages, the heartbeat,
// and a watchdog in its parent node while the handshake is unfinished. How
// these work together is written in src/core/README.md.
//
// Threads: main thread only. The inherited SocketListener guards its own list.

#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/SocketPieces.h"
#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "net/SocketIO.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
    // "method_name" set to the event name. Pieces wait within the limits of
    // net/InputLimits.h; the longest waiting message goes first.
    virtual void emitReceive(net::SIOClient* client, const std::string& text);
    // The messages still waiting for pieces.
    const SocketPieceJoiner& getWaitingPieces() const { return m_pieces; }

    // The engine client's delegate: onConnect only notes that the client's
    // connection was made (the handshake drives the state), onMessage and
    // onError go to the listener, onClose closes: state 0, handlers cleared,
    // client and watchdog gone, the listener's onClose, then no listener.
    // A client that could not connect while the player's retry is on its way
    // (the watchdog answered and still held) asks the watchdog's question
    // again at once: the retry's own failure is the word, not another wait.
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

    // Only while the heartbeat is active: stops its timers and, on a
    // connection whose handshake has finished, tells its server
    // ("stopMyHeartbeat"). Never queued: it belongs to that connection.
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
    // The waits on the server this socket holds open (see net::NetWaitCounter)
    // beyond the engine client's, which ends at any receipt: the handshake's
    // last answer or a heartbeat's often comes before the answer to a
    // request sent just before it, and a request's answer before a
    // heartbeat's.
    void awaitAnswer(const std::string& event);
    void answerReceived(const std::string& event);
    void forgetWaits();
    void forgetHeartbeatWait();
    // Keeps this socket alive until the end of the frame: a listener may drop
    // it from the registry while the engine client is still calling it.
    void keepAliveThisFrame();
    // What belongs to the connection that ended: queued emits and waiting
    // pieces never reach the next one.
    void forgetConnection();
    // The function with this socket as its first argument, called only while
    // the socket lives.
    template <typename Function>
    auto whileAlive(Function function);

    SocketNameSpace m_nameSpace { SocketNameSpace::None };
    std::string m_url;
    std::shared_ptr<net::SIOClient> m_client;
    // The client reported its connection made (onConnect).
    bool m_clientConnected { false };
    std::uint8_t m_state { kStateNone };
    engine::RefPtr<CryptoEx> m_crypto;
    std::map<std::string, SocketHandler> m_handlers;
    std::vector<std::pair<std::string, VariantMap>> m_pendingEmits;
    SocketPieceJoiner m_pieces;
    engine::RefPtr<SocketConnectTimeView> m_timeoutView;
    SocketListener* m_listener { nullptr };
    std::vector<SocketListener*> m_listedBy;
    engine::Node* m_parentNode { nullptr };
    std::int32_t m_heartbeatInterval { kDefaultHeartbeatMs };
    bool m_heartbeatActive { false };
    // Open from a request of the game's until the next message of the
    // game's (one that answers none of the socket's own), or until the
    // answer to a heartbeat sent after it; from "responseInitID" until
    // "onSocketFinishedInitID"; from a heartbeat until its answer (or the
    // heartbeat's stop). All end with the connection.
    std::optional<net::NetWaitCounter::Hold> m_answerWait;
    std::optional<net::NetWaitCounter::Hold> m_handshakeWait;
    std::optional<net::NetWaitCounter::Hold> m_heartbeatWait;
    // The requests sent so far, and their count at each heartbeat still
    // unanswered.
    std::uint64_t m_requestsSent { 0 };
    std::deque<std::uint64_t> m_requestsBeforeHeartbeat;
    // Expires with this socket: what the client, the scheduler and the
    // watchdog hold reaches the socket only through it.
    std::shared_ptr<Socket> m_self { this, [](Socket*) { } };
};
