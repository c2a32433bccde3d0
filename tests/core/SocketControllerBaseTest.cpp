/*
 * Drives a controller and its one namespace socket with hand-fed events, so no server is needed.
 * Callbacks are stored on the controller by name, connect() makes it the socket's listener, and a
 * received message then reaches the callback named in its "method_name". The fixture's callbacks
 * append to m_heard, which the tests read as the record of what got through. The socket belongs to
 * the SocketManager singleton and not to the fixture, so the tests look it up by namespace and
 * also check when its entry comes and goes.
 */
#include "SocketTestSupport.h"

#include "core/Socket.h"
#include "core/SocketControllerBase.h"
#include "core/SocketManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sockettest;
using NS = SocketNameSpace;

namespace {

class SocketControllerBaseTest : public SocketFixture {
protected:
    void SetUp() override
    {
        SocketFixture::SetUp();
        m_controller = TestController::create(NS::BattleDownload, "room-1");
        ASSERT_TRUE(m_controller);
        for (const char* name : { "onConnect", "probe" })
            m_controller->setCallback(name, [this, name](const VariantMap& m) { m_heard.emplace_back(name, m); });
    }
    void TearDown() override
    {
        // Dropped before the base tears down, because a controller's end still reaches into
        // SocketManager to remove its namespace's socket.
        m_controller = nullptr;
        SocketFixture::TearDown();
    }
    // The look-up registers a socket when none is there, so absence has to be tested with
    // isExistsSocket() and not with this.
    static Socket* socket() { return SocketManager::getInstance()->getSocket(NS::BattleDownload); }

    engine::RefPtr<TestController> m_controller;
    std::vector<std::pair<std::string, VariantMap>> m_heard;
};

TEST_F(SocketControllerBaseTest, RoutesMessagesByMethodName)
{
    m_controller->connect(layer());
    EXPECT_EQ(socket()->getListener(), m_controller.get());
    EXPECT_EQ(socket()->getParentNode(), layer());
    handshake(socket());
    ASSERT_EQ(m_heard.size(), 1u);
    // The handshake's callback gets an empty map, while a routed message carries its "method_name"
    // along with its own members.
    EXPECT_EQ(m_heard[0], (std::pair<std::string, VariantMap> { "onConnect", VariantMap() }));

    socket()->emitReceive(nullptr, messageText("probe", VariantMap { { "hp", 30 } }));
    ASSERT_EQ(m_heard.size(), 2u);
    EXPECT_EQ(m_heard[1].first, "probe");
    EXPECT_EQ(m_heard[1].second, (VariantMap { { "hp", 30 }, { "method_name", "probe" } }));

    // Names without a callback are ignored; a callback may change the callbacks while it runs.
    m_controller->callbackOnSocket(socket(), VariantMap { { "method_name", "nothing" } });
    m_controller->callbackOnSocket(socket(), VariantMap());
    // This callback clears the store that holds it while it is still running. Afterwards
    // "onConnect" finds nothing either, so the count stays at 2.
    m_controller->setCallback("probe", [this](const VariantMap&) { m_controller->clearCallback(); });
    m_controller->callbackOnSocket(socket(), VariantMap { { "method_name", "probe" } });
    m_controller->callbackOnSocket(socket(), VariantMap { { "method_name", "onConnect" } });
    EXPECT_EQ(m_heard.size(), 2u);
}

TEST_F(SocketControllerBaseTest, CallbacksStoredAfterConnectWaitForTheNextConnect)
{
    m_controller->connect(layer());
    m_controller->setCallback("late", [this](const VariantMap& m) { m_heard.emplace_back("late", m); });
    handshake(socket());
    socket()->emitReceive(nullptr, messageText("late", VariantMap()));
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_heard[0].first, "onConnect");
    // A connected socket is not connected again.
    m_controller->connect(layer());
    socket()->emitReceive(nullptr, messageText("late", VariantMap(), "k2"));
    EXPECT_EQ(m_heard.size(), 1u);
}

TEST_F(SocketControllerBaseTest, EmitsNothingBeforeTheHandshake)
{
    // A refused emit answers false both before connect() and between connect() and the end of the
    // handshake.
    EXPECT_FALSE(m_controller->emit("probe"));
    m_controller->connect(layer());
    EXPECT_FALSE(m_controller->emit("probe", VariantMap { { "a", 1 } }));
    handshake(socket());
    EXPECT_TRUE(m_controller->emit("probe", VariantMap { { "a", 1 } }));
}

TEST_F(SocketControllerBaseTest, DisconnectClosesOnlyAConnectedSocket)
{
    SocketManager* sockets = SocketManager::getInstance();
    m_controller->disconnect();
    // The look-up left a new, unconnected socket behind.
    EXPECT_TRUE(sockets->isExistsSocket(NS::BattleDownload));
    EXPECT_FALSE(socket()->isConnected());

    m_controller->connect(layer());
    handshake(socket());
    m_controller->disconnect();
    EXPECT_FALSE(sockets->isExistsSocket(NS::BattleDownload));
}

TEST_F(SocketControllerBaseTest, ItsEndRemovesItsNamespaceSocket)
{
    m_controller->connect(layer());
    // A second namespace shows that the controller's end takes out its own socket and no other.
    SocketManager::getInstance()->getSocket(NS::Lobby);
    m_controller = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::BattleDownload));
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(NS::Lobby));
}

// A socket held elsewhere outlives its controller: its handlers must not
// reach the controller that is gone (the address sanitizer tells).
TEST_F(SocketControllerBaseTest, ASocketThatOutlivesItsControllerCallsNothingOfIt)
{
    m_controller->connect(layer());
    handshake(socket());
    // This reference keeps the socket alive once the registry has let go of it; the checks below
    // need it.
    engine::RefPtr<Socket> kept(socket());
    m_controller = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(NS::BattleDownload));
    EXPECT_EQ(kept->getListener(), nullptr);
    const std::size_t heard = m_heard.size();
    // Both events had callbacks before the end, so any handler left on the socket would raise the
    // count.
    kept->emitReceive(nullptr, messageText("probe", VariantMap { { "hp", 1 } }, "after"));
    kept->emitReceive(nullptr, messageText("onConnect", VariantMap(), "after2"));
    EXPECT_EQ(m_heard.size(), heard);
}

} // namespace
