/*
 * Passes the messages of one namespace's socket to callbacks stored by name and sends messages
 * through the same socket. A socket given with setSocket takes precedence over the registry's on
 * every path. connect() registers one handler per stored name, and each of them only leads to
 * callbackOnSocket, which looks the callback up when the message arrives. Replacing a callback
 * under a registered name therefore takes effect without a new connect.
 */
#include "core/SocketControllerBase.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketManager.h"

SocketControllerBase::~SocketControllerBase()
{
    // Unlike disconnect() this does not ask isConnected first, so a connection whose handshake has
    // not begun is ended too.
    if (m_ownSocket)
        m_ownSocket->disconnect();
    else
        SocketManager::getInstance()->destructSocket(m_nameSpace);
}

void SocketControllerBase::setSocket(Socket* socket)
{
    m_ownSocket = engine::RefPtr<Socket>(socket);
}

Socket* SocketControllerBase::getControllerSocket()
{
    return m_ownSocket ? m_ownSocket.get() : SocketManager::getInstance()->getSocket(m_nameSpace);
}

bool SocketControllerBase::init(SocketNameSpace nameSpace)
{
    if (!Node::init())
        return false;
    m_nameSpace = nameSpace;
    return true;
}

void SocketControllerBase::onConnect(Socket* /*socket*/)
{
    const auto found = m_callbacks.find("onConnect");
    if (found != m_callbacks.end() && found->second) {
        // The copy keeps the running function alive if it replaces or clears its own entry.
        const Callback callback = found->second;
        callback(VariantMap());
    }
}

void SocketControllerBase::connect(engine::Node* parentNode)
{
    Socket* socket = getControllerSocket();
    if (!socket || socket->isConnected())
        return;
    socket->setParentNode(parentNode);
    // Comes before the handlers are registered: on() without a client would connect by itself.
    socket->connect(this);
    // The socket may outlive this controller (another reference holds it):
    // its handlers reach the controller only while it lives.
    for (const auto& [name, callback] : m_callbacks) {
        socket->on(name, [controller = std::weak_ptr<SocketControllerBase>(m_self)](Socket* from, const VariantMap& message) {
            if (const std::shared_ptr<SocketControllerBase> alive = controller.lock())
                alive->callbackOnSocket(from, message);
        });
    }
}

void SocketControllerBase::disconnect()
{
    if (m_ownSocket) {
        if (m_ownSocket->isConnected())
            m_ownSocket->disconnect();
        // The given socket is kept, so a later connect() uses it again; the registry's is removed
        // instead.
        return;
    }
    SocketManager* sockets = SocketManager::getInstance();
    Socket* socket = sockets->getSocket(m_nameSpace);
    if (socket && socket->isConnected())
        sockets->destructSocket(m_nameSpace);
}

void SocketControllerBase::setCallback(const std::string& name, const Callback& callback)
{
    m_callbacks[name] = callback;
}

void SocketControllerBase::clearCallback()
{
    // Handlers already on the socket stay; their messages then find no callback.
    m_callbacks.clear();
}

bool SocketControllerBase::emit(const std::string& event)
{
    return emit(event, VariantMap());
}

bool SocketControllerBase::emit(const std::string& event, const VariantMap& map)
{
    Socket* socket = getControllerSocket();
    if (!socket || !socket->isConnectEnd())
        return false;
    VariantMap message = map;
    if (!message.contains("room_name"))
        message.emplace("room_name", m_roomName);
    socket->emit(event, message);
    return true;
}

void SocketControllerBase::callbackOnSocket(Socket* /*socket*/, const VariantMap& message)
{
    // A copy: a callback may change the map while it runs.
    const std::map<std::string, Callback> callbacks = m_callbacks;
    const auto found = callbacks.find(ServerResponse::getString(message, "method_name", ""));
    if (found != callbacks.end() && found->second)
        found->second(message);
}
