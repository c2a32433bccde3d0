#pragma once

// Shared by the chat panels' server tests: the stand-in server's real-time
// host as the sockets' address (its key folder signing the handshake), the
// chat world of ChatTestEnv.h with a young-enough player who read the chat
// caution, and a second device's chat client that records what it hears.

#include "data/DataFlowServerFixture.h"
#include "room/ChatTestEnv.h"
#include "room/DeviceChat.h"

#include "core/SocketManager.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"

#include "engine/FileUtils.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chattest {

// A second device's full chat client of one parent and unique key.
class ListeningChat final : public DeviceChat<ChatSocketBase>, public ChatSocketListener {
public:
    ListeningChat(std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t parentId, std::string uniqueKey = "")
        : DeviceChat(ownId, avatarId)
        , m_parentId(parentId)
        , m_uniqueKey(std::move(uniqueKey))
    {
        setChatSocketListener(this);
    }
    std::vector<ChatLogData> heard;
    bool loaded { false };

    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return m_parentId; }
    std::string onGetChatUniqueKey(const std::uint8_t&) override { return m_uniqueKey; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { heard.push_back(entry); }
    void onSetAvatarData(const std::uint32_t&) override { }
    void onSetViewLog(const std::uint8_t&) override { }
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { loaded = true; }

private:
    std::uint32_t m_parentId;
    std::string m_uniqueKey;
};

class ChatServerTestEnv : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        m_savedHost = settings::Settings::get(settings::Setting::RealtimeHost);
        m_savedPort = settings::Settings::get(settings::Setting::RealtimePort);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimePort, std::to_string(server().realtimePort())));
        installChatWorld();
        UserData::getInstance()->setUserAgent("VelmoraChatServerTest/1.0");
        UserData::getInstance()->setData({ { "birthday", "2000-04-01" }, { "displayed_chat_warning", true } });
    }

    void TearDown() override
    {
        SocketManager::delInstance();
        net::SocketIO::shutdown();
        removeChatWorld();
        settings::Settings::set(settings::Setting::RealtimeHost, m_savedHost);
        settings::Settings::set(settings::Setting::RealtimePort, m_savedPort);
        DataFlowServerFixture::TearDown();
    }

private:
    std::string m_savedHost;
    std::string m_savedPort;
};

} // namespace chattest
