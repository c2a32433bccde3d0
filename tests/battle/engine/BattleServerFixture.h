#pragma once

// Battle tests against the stand-in server: its real-time host in the
// settings, a running scene for the sockets' watchdogs, the own device's
// account, and the socket registry, the bus and the engine torn down after
// each test.

#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/AccountSocket.h"
#include "support/ConnectServerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace battletest {

inline constexpr std::uint32_t kOwnId = 1001;
inline constexpr std::uint32_t kOwnAvatar = 2001;

// A device's presence manager on a socket of its own.
class DeviceCheckManager final : public BattlePlayerCheckManager {
public:
    static DeviceCheckManager* create(BattleRoom* room, std::uint32_t ownId, std::uint32_t avatarId)
    {
        auto* manager = new DeviceCheckManager();
        // Set before init, because findSocket answers from m_device and would return null to an
        // init that asked for it earlier.
        manager->m_device = support::AccountSocket::create(SocketNameSpace::BattlePlayerCheck, ownId, avatarId);
        return engine::autoreleaseIfInitialised(manager, manager->init(room));
    }
    Socket* socket() const { return m_device.get(); }

protected:
    Socket* findSocket() override { return m_device.get(); }

private:
    engine::RefPtr<Socket> m_device;
};

// A device's multi-play connection on a battleMain socket of its own.
class DeviceConnect final : public BattleConnectMulti {
public:
    static DeviceConnect* create(BattleRoom* room, std::uint32_t ownId, std::uint32_t avatarId, engine::Node* parent)
    {
        auto* connection = new DeviceConnect();
        connection->m_parent = parent;
        connection->m_socket = support::AccountSocket::create(SocketNameSpace::BattleMain, ownId, avatarId);
        // Without a socket init is not run at all and the connection counts as not initialised.
        return engine::autoreleaseIfInitialised(connection, connection->m_socket && connection->init(room));
    }
    // The body runs before the members are destroyed, so m_socket is still held while it is
    // disconnected.
    ~DeviceConnect() override
    {
        if (m_socket)
            m_socket->disconnect();
    }
    // The socket's watchdogs run on the test's scene.
    void connect(engine::Node* /*parent*/) override { BattleConnectMulti::connect(m_parent); }
    Socket* socket() const { return m_socket.get(); }

protected:
    Socket* findSocket(bool /*create*/) override { return m_socket.get(); }

private:
    DeviceConnect() = default;
    engine::RefPtr<support::AccountSocket> m_socket;
    // Not owned: the node must still be alive when connect is called, which hands it on in place
    // of its argument.
    engine::Node* m_parent { nullptr };
};

class BattleServerFixture : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        using settings::Setting;
        // Saved before the assertions: a failed one leaves SetUp at once, yet TearDown still runs
        // and writes these back.
        m_savedHost = settings::Settings::get(Setting::RealtimeHost);
        m_savedPort = settings::Settings::get(Setting::RealtimePort);
        ASSERT_TRUE(settings::Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(settings::Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        UserData::getInstance()->setUserAgent("VelmoraBattleTest/1.0");
        m_scene = engine::Scene::create();
        m_layer = engine::Layer::create();
        m_scene->addChild(m_layer.get());
        engine::Director::getInstance()->runWithScene(m_scene.get());
    }

    void TearDown() override
    {
        releaseClients();
        SocketManager::delInstance();
        BattleRootEmitter::delInstance();
        // Objects held by the pool alone die here, and a connection among them still disconnects
        // its socket in its destructor, so this precedes the shutdown of SocketIO.
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        m_layer = nullptr;
        m_scene = nullptr;
        engine::Director::delInstance();
        // A second pass for whatever the end of the scene and the director left in the pool.
        engine::AutoreleasePool::getInstance()->clear();
        using settings::Setting;
        settings::Settings::set(Setting::RealtimeHost, m_savedHost);
        settings::Settings::set(Setting::RealtimePort, m_savedPort);
        ConnectServerFixture::TearDown();
    }

    // The test's clients go before the engine does.
    virtual void releaseClients() { }

    engine::RefPtr<engine::Layer> m_layer;

private:
    engine::RefPtr<engine::Scene> m_scene;
    std::string m_savedHost;
    std::string m_savedPort;
};

} // namespace battletest
