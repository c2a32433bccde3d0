#pragma once

// The guardian battle's two connections to the real-time host: the matching
// room and start download (namespace guardianBattleReady) and the battle
// room (guardianBattleMain). Both are built alike: the namespace's socket of
// the registry, this node as its listener, and three callbacks the owner sets.
// A device of its own (a test's second player) gives its socket through
// findSocket.
//
// Threads: main thread only.

#include "core/Socket.h"
#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"

#include "engine/Node.h"

#include <functional>
#include <string>

class GuardianBattleSocketLink : public engine::Node, public SocketListener {
public:
    using ConnectCallback = std::function<void(Socket*)>;
    using CloseCallback = std::function<void(Socket*)>;
    using ErrorCallback = std::function<void(Socket*, const std::string&)>;

    ~GuardianBattleSocketLink() override;

    // Connects the namespace's socket with the parent node for its
    // watchdogs; nothing when one is connected or connecting already.
    virtual void connectSocket(engine::Node* parent);
    // Closes the namespace's socket when there is one.
    virtual void disconnectSocket();
    virtual void emit(const std::string& event, const VariantMap& map);
    virtual void on(const std::string& event, const SocketHandler& handler);
    virtual void clearEvent();

    void onConnect(Socket* socket) override;
    void onClose(Socket* socket) override;
    void onError(Socket* socket, const std::string& text) override;

    void setConnectCallback(ConnectCallback callback) { m_connectCallback = std::move(callback); }
    void setCloseCallback(CloseCallback callback) { m_closeCallback = std::move(callback); }
    void setErrorCallback(ErrorCallback callback) { m_errorCallback = std::move(callback); }
    SocketNameSpace getNameSpace() const { return m_nameSpace; }

protected:
    explicit GuardianBattleSocketLink(SocketNameSpace nameSpace)
        : m_nameSpace(nameSpace)
    {
    }
    // The namespace's socket; with create false, null when there is none.
    virtual Socket* findSocket(bool create);
    // Takes the socket out of the registry (a device's own socket just closes).
    virtual void destroySocket();

private:
    SocketNameSpace m_nameSpace;
    bool m_connecting { false };
    ConnectCallback m_connectCallback;
    CloseCallback m_closeCallback;
    ErrorCallback m_errorCallback;
};

// The battle room's connection.
class GuardianBattleMainSocket : public GuardianBattleSocketLink {
public:
    static GuardianBattleMainSocket* create();

protected:
    GuardianBattleMainSocket()
        : GuardianBattleSocketLink(SocketNameSpace::GuardianBattleMain)
    {
    }
    const char* getDumpKind() const override { return "GuardianBattleMainSocket"; }
};

// The matching room's connection, which the start download takes over; the
// namespace's socket closes when the last holder lets it go.
class GuardianBattleSocket : public GuardianBattleSocketLink {
public:
    static GuardianBattleSocket* create();
    ~GuardianBattleSocket() override;

protected:
    GuardianBattleSocket()
        : GuardianBattleSocketLink(SocketNameSpace::GuardianBattleReady)
    {
    }
    const char* getDumpKind() const override { return "GuardianBattleSocket"; }
};
