#pragma once

// Shared by the socket tests: a listener that records what it hears, the
// engine event texts the Socket.IO client hands to a socket, and a main loop
// stepped by game time.

#include "core/SocketControllerBase.h"
#include "core/SocketListener.h"
#include "core/SocketNameSpace.h"
#include "core/Variant.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "support/LoopbackTcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Socket;

namespace sockettest {

struct RecordingListener final : SocketListener {
    void onConnect(Socket* socket) override;
    void onMessage(Socket* socket, const std::string& text) override;
    void onClose(Socket* socket) override;
    void onError(Socket* socket, const std::string& text) override;
    void onReconnect(Socket* socket) override;

    int connects { 0 };
    int closes { 0 };
    int reconnects { 0 };
    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

// The least namespace controller: a room name of its own.
class TestController final : public SocketControllerBase {
public:
    static TestController* create(SocketNameSpace nameSpace, const std::string& roomName);

private:
    TestController() = default;
};

// One piece {"key", "id", "max", "str"} as JSON text.
std::string pieceJson(const std::string& key, std::int64_t id, std::int64_t max, const std::string& str);
// The engine client's event text {"name", "args": [firstArgument]}.
std::string eventText(const std::string& name, const std::string& firstArgument);
// The server's sealed envelope of the JSON text, as JSON text, signed with the
// test key pair (CryptoTestKeys) or its other pair.
std::string sealedJson(const std::string& json, bool otherKey = false);
// A whole sealed message of the payload in one piece of max 1.
std::string messageText(const std::string& name, const VariantMap& payload, const std::string& key = "k");

// Steps the main loop by dt until the game time has advanced by `seconds` or
// the predicate holds (checked after each frame); answers whether it held.
// Sleeps a millisecond between frames when `sleep` is set, so that network
// threads can progress.
bool pumpGameTime(float seconds, const std::function<bool()>& until = {}, float dt = 1.0f / 60, bool sleep = false);

// A running scene with a layer (the parent node of watchdogs), the test key
// pair on the search paths, and the real-time host pointed at a peer that
// accepts nothing: clients exist but never connect, so a test feeds the
// socket's receive path itself. Tears down the registry, the hooks, the
// Socket.IO service and the director.
class SocketFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The registry's socket of the namespace, connected with the listener.
    static Socket* connectedSocket(SocketListener* listener, SocketNameSpace nameSpace = SocketNameSpace::Lobby);
    // The server's two handshake messages, in order.
    static void handshake(Socket* socket);
    // Pops the scene pushed over the running one and answers.
    static void answer(const std::function<void()>& onAnswer);

    engine::Layer* layer() const { return m_layer.get(); }
    engine::Scene* scene() const { return m_scene.get(); }

private:
    support::TcpListener m_silentPeer;
    std::vector<std::string> m_savedPaths;
    std::string m_savedHost;
    std::string m_savedPort;
    engine::RefPtr<engine::Scene> m_scene;
    engine::RefPtr<engine::Layer> m_layer;
};

} // namespace sockettest
