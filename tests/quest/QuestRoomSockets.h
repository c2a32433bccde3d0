#pragma once

// The waiting rooms' sockets in a screen test against the stand-in server:
// the real-time host and port in the settings while the test runs, the
// server's key on the search path (the sockets seal their messages with it),
// and after the test the sockets, the part packs still loading (which the
// rooms fetch for their members) and the old settings.

#include "core/SocketManager.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "settings/Settings.h"
#include "support/DevServer.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "net/SocketIO.h"

#include <gtest/gtest.h>

#include <string>

namespace questtest {

class QuestRoomSockets {
public:
    void open(support::DevServer& server, const char* userAgent)
    {
        m_savedHost = settings::Settings::get(settings::Setting::RealtimeHost);
        m_savedPort = settings::Settings::get(settings::Setting::RealtimePort);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimeHost, server.realtimeHost()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimePort, std::to_string(server.realtimePort())));
        UserData::getInstance()->setUserAgent(userAgent);
        engine::FileUtils::getInstance()->addSearchPath(server.publicKeyDir(), true);
    }
    void close()
    {
        SocketManager::delInstance();
        ResourceSimple::delInstance();
        ResourceManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        settings::Settings::set(settings::Setting::RealtimeHost, m_savedHost);
        settings::Settings::set(settings::Setting::RealtimePort, m_savedPort);
    }

private:
    std::string m_savedHost;
    std::string m_savedPort;
};

} // namespace questtest
