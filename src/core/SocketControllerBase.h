#pragma once

// The ready-made owner of one namespace: it connects the namespace's socket
// with itself as the listener, registers one handler per callback name and
// calls the feature's callback named by each message's "method_name". Every
// message it sends carries the room name ("room_name") unless the map has
// one. Unlike Socket::emit it queues nothing: before the handshake has
// finished a message is dropped.
//
// Its destruction removes its namespace's socket from the registry, or
// closes the socket it was given with setSocket.
//
// Threads: main thread only.

#include "core/Socket.h"
#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class SocketControllerBase : public virtual engine::Node, public SocketListener {
public:
    using Callback = std::function<void(const VariantMap& message)>;

    ~SocketControllerBase() override;

    // Calls the callback stored under "onConnect" with an empty map.
    void onConnect(Socket* socket) override;

    // Unless the namespace's socket is connected: the node becomes the host of
    // its watchdog, it connects with this controller as listener, and every
    // callback stored so far (in name order) gets its handler. Callbacks
    // stored later wait for the next connect.
    virtual void connect(engine::Node* parentNode);
    // Removes the namespace's socket from the registry when it is connected.
    // The look-up itself registers a socket when there is none.
    virtual void disconnect();
    // Replaces an earlier callback of that name.
    virtual void setCallback(const std::string& name, const Callback& callback);
    virtual void clearCallback();
    // False, and nothing sent, until the handshake has finished.
    virtual bool emit(const std::string& event);
    virtual bool emit(const std::string& event, const VariantMap& map);
    // Initialises the node and stores the namespace.
    virtual bool init(SocketNameSpace nameSpace);
    using Node::init;

    // The handler of every registered event: the callback named by the
    // message's "method_name", when one is stored.
    void callbackOnSocket(Socket* socket, const VariantMap& message);

    // A socket of its own in place of the registry's: another device's in a
    // test of several clients in one room. Set before connecting.
    void setSocket(Socket* socket);

    SocketNameSpace getNameSpace() const { return m_nameSpace; }
    const std::string& getRoomName() const { return m_roomName; }

protected:
    SocketControllerBase() = default;
    // Set by the derived class; sent as "room_name".
    void setRoomName(const std::string& roomName) { m_roomName = roomName; }

private:
    Socket* getControllerSocket();

    engine::RefPtr<Socket> m_ownSocket;
    SocketNameSpace m_nameSpace { SocketNameSpace::None };
    std::string m_roomName;
    std::map<std::string, Callback> m_callbacks;
    // Expires with the controller; the socket's handlers hold it weakly.
    std::shared_ptr<SocketControllerBase> m_self { this, [](SocketControllerBase*) { } };
};
