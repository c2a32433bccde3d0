/*
 * Wraps a namespace's entry in the socket registry in a node that listens to it and passes
 * connect, close and error events on to the owner's callbacks. The socket is looked up through
 * findSocket for each operation instead of being kept as a pointer, so none is held between calls.
 * Without a socket, emit, on and clearEvent drop the call silently, so connectSocket normally
 * comes before them.
 */
#include "guardian_battle/net/GuardianBattleSockets.h"

#include "core/SocketManager.h"

GuardianBattleSocketLink::~GuardianBattleSocketLink()
{
    m_connectCallback = nullptr;
    m_closeCallback = nullptr;
    m_errorCallback = nullptr;
}

Socket* GuardianBattleSocketLink::findSocket(bool create)
{
    SocketManager* sockets = SocketManager::getInstance();
    if (!create && !sockets->isExistsSocket(m_nameSpace))
        return nullptr;
    return sockets->getSocket(m_nameSpace);
}

void GuardianBattleSocketLink::destroySocket() { SocketManager::getInstance()->destructSocket(m_nameSpace); }

void GuardianBattleSocketLink::connectSocket(engine::Node* parent)
{
    Socket* socket = findSocket(true);
    if (!socket || socket->isConnected() || m_connecting)
        return;
    // Set before connect, so an onConnect that arrives during that call still clears it.
    m_connecting = true;
    socket->setParentNode(parent);
    socket->connect(this);
}

void GuardianBattleSocketLink::disconnectSocket()
{
    // Cleared even when no socket is found, so a later connectSocket is not refused.
    m_connecting = false;
    Socket* socket = findSocket(false);
    if (!socket)
        return;
    // destroySocket comes last because the two calls before it still use the pointer.
    removeListenSocket(socket);
    socket->disconnect();
    destroySocket();
}

void GuardianBattleSocketLink::emit(const std::string& event, const VariantMap& map)
{
    if (Socket* socket = findSocket(false))
        socket->emit(event, map);
}

void GuardianBattleSocketLink::on(const std::string& event, const SocketHandler& handler)
{
    if (Socket* socket = findSocket(false))
        socket->on(event, handler);
}

void GuardianBattleSocketLink::clearEvent()
{
    if (Socket* socket = findSocket(false))
        socket->clearEvent();
}

void GuardianBattleSocketLink::onConnect(Socket* socket)
{
    m_connecting = false;
    if (m_connectCallback)
        m_connectCallback(socket);
}

void GuardianBattleSocketLink::onClose(Socket* socket)
{
    m_connecting = false;
    if (m_closeCallback)
        m_closeCallback(socket);
    SocketListener::onClose(socket);
}

void GuardianBattleSocketLink::onError(Socket* socket, const std::string& text)
{
    if (m_errorCallback)
        m_errorCallback(socket, text);
}

GuardianBattleMainSocket* GuardianBattleMainSocket::create()
{
    auto* socket = new GuardianBattleMainSocket();
    return engine::autoreleaseIfInitialised(socket, socket->init());
}

GuardianBattleSocket* GuardianBattleSocket::create()
{
    auto* socket = new GuardianBattleSocket();
    return engine::autoreleaseIfInitialised(socket, socket->init());
}

// A subclass part is already destroyed here, so its overrides of findSocket and destroySocket are
// not reached.
GuardianBattleSocket::~GuardianBattleSocket() { disconnectSocket(); }
