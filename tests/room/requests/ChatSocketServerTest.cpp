// The chat clients against the stand-in server: two clients in one room,
// each with its own socket and account, see each other's messages in order
// with the unread counts the chat header would show; the join, log, block,
// avatar and escaping rules as the server sees them; and a table of hostile
// server messages per event the full client reads.

#include "room/ChatTestEnv.h"

#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"
#include "quest/data/QuestChatData.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatUnreadData.h"
#include "room/data/ChatUtil.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketMessageBase.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "room/DeviceChat.h"
#include "support/AccountSocket.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace chattest;
using settings::Setting;
using settings::Settings;

namespace {

// Account and avatar of the second client. The avatar test also asks the server for this pair and
// gets the name back.
constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 3003;

using support::AccountSocket;
using chattest::DeviceChat;

// A chat owner that records what the client tells it.
class RecordingChat final : public DeviceChat<ChatSocketBase>, public ChatSocketListener {
public:
    // The object is its own listener: what the client reports ends up in the fields below, and the
    // tests poll those with waitFor.
    RecordingChat(std::uint32_t ownId = 0, std::uint32_t avatarId = 0)
        : DeviceChat(ownId, avatarId)
    {
        setChatSocketListener(this);
    }

    // Answers onGetChatParentId. A kind without an entry answers 0, which keeps a kind other than
    // the lobby from joining, so it has to be filled before the kind is opened.
    std::map<std::uint8_t, std::uint32_t> parents;
    std::string uniqueKey;
    // In order of arrival across all kinds, so a test that opens several kinds on one client
    // counts their messages together.
    std::vector<std::pair<std::uint8_t, ChatLogData>> received;
    std::vector<std::uint8_t> loadStarts;
    std::vector<std::uint8_t> loadEnds;
    int joinsFinished { 0 };
    std::vector<std::uint32_t> avatars;
    std::vector<std::uint8_t> unreadIcons;
    // The guild badge the header would draw at each unread answer.
    std::vector<std::uint32_t> guildBadges;
    // While this is 0 no badge is recorded; a test that checks badges sets it before the first
    // message.
    std::uint32_t badgeGuild { 0 };
    std::vector<std::uint8_t> blockViews;
    int reconnections { 0 };
    int failures { 0 };

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& [kind, entry] : received)
            out.push_back(entry.message);
        return out;
    }
    // Load ends are never removed, so this stays true after the first one and cannot be used to
    // wait for a second load of the same kind.
    bool loaded(std::uint8_t kind) const
    {
        return std::find(loadEnds.begin(), loadEnds.end(), kind) != loadEnds.end();
    }

    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override
    {
        const auto found = parents.find(kind);
        return found == parents.end() ? 0 : found->second;
    }
    std::string onGetChatUniqueKey(const std::uint8_t&) override { return uniqueKey; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override
    {
        received.emplace_back(kind, entry);
    }
    void onFailureSendMessage() override { ++failures; }
    void onSetAvatarData(const std::uint32_t& avatarId) override { avatars.push_back(avatarId); }
    void onSetViewLog(const std::uint8_t&) override { }
    void onSetViewBlockLog(const std::uint8_t& kind) override { blockViews.push_back(kind); }
    // The count is taken inside the callback, from the files as they are at that answer. Asked
    // later, it would show just the final state and not the steps between. The query may also
    // store the first read id.
    void onSetUnreadIcon(const std::uint8_t& myMessageFlg) override
    {
        unreadIcons.push_back(myMessageFlg);
        if (badgeGuild)
            guildBadges.push_back(ChatUnreadData::create()->getGuildNoreadDataCnt(badgeGuild));
    }
    void onReconnection() override { ++reconnections; }
    void onCharSocketJoinFinished() override { ++joinsFinished; }
    void onLoadStart(std::uint8_t kind) override { loadStarts.push_back(kind); }
    void onLoadEnd(std::uint8_t kind) override { loadEnds.push_back(kind); }
};

// The send-only client's counterpart to the recorder above. It keeps texts and finished joins but
// ignores load events, so a test has to wait on joinsFinished. The fixture does not own it, so the
// test that creates it disconnects it as well.
class RecordingSender final : public DeviceChat<ChatSocketMessageBase>, public ChatSocketListener {
public:
    RecordingSender(std::uint32_t ownId, std::uint32_t avatarId)
        : DeviceChat(ownId, avatarId)
    {
        setChatSocketListener(this);
    }
    std::uint32_t parent { 0 };
    int joinsFinished { 0 };
    std::vector<std::string> texts;

    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return parent; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { texts.push_back(entry.message); }
    void onCharSocketJoinFinished() override { ++joinsFinished; }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }
};

// Runs real chat clients against the fixture's server, in a temporary writable directory and a
// running scene. Tests create clients with client(), fill in their parents and then call open(),
// which returns once loading has ended. Results are checked on both sides: in the recorders'
// fields and files, and in the server's log through received() and its two filters.
class ChatSocketServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        // Settings outlast a test, so the old values are kept before the first change and put back
        // in TearDown.
        m_savedWritable = Settings::get(Setting::WritableDir);
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        m_dir = std::make_unique<support::TempDir>("chat");
        ASSERT_TRUE(Settings::set(Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        // Paths looked up under the previous writable directory must not be used for the new one.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The clients take host and port from the settings, so both have to be in place before any
        // of them connects.
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        installChatWorld();
        UserData::getInstance()->setUserAgent("VelmoraChatTest/1.0");
        m_scene = engine::Scene::create();
        m_layer = engine::Layer::create();
        m_scene->addChild(m_layer.get());
        engine::Director::getInstance()->runWithScene(m_scene.get());
        // A room of its own per test: the server keeps its rooms across resets.
        static std::uint32_t nextParent = 700;
        m_parent = nextParent++;
    }

    void TearDown() override
    {
        // The clients go first, while the socket manager, the layer and the scene they were
        // connected with still exist.
        m_clients.clear();
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        m_layer = nullptr;
        m_scene = nullptr;
        engine::Director::delInstance();
        // Cleared a second time for objects that were put into the pool since the first time, up
        // to the end of the director.
        engine::AutoreleasePool::getInstance()->clear();
        removeChatWorld();
        // The settings point away from the temporary directory, and the cached paths are purged,
        // before the directory itself is dropped.
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        Settings::set(Setting::WritableDir, m_savedWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
        ConnectServerFixture::TearDown();
    }

    RecordingChat& client(std::uint32_t ownId = 0, std::uint32_t avatarId = 0)
    {
        // Held by pointer, so a reference returned earlier stays valid when the vector grows for
        // the next client.
        m_clients.push_back(std::make_unique<RecordingChat>(ownId, avatarId));
        return *m_clients.back();
    }

    // Connects the kind and waits until its loading has ended.
    void open(RecordingChat& chat, std::uint8_t kind, bool browseOnly = false)
    {
        chat.connectSocket(m_layer.get(), kind, browseOnly);
        // A failed ASSERT leaves this helper only, not the calling test, and it requires a void
        // return type.
        ASSERT_TRUE(waitFor([&] { return chat.loaded(kind); })) << "kind " << int(kind);
    }

    // What the server received on the namespace, handshake and heartbeat left out.
    std::vector<std::pair<std::string, VariantMap>> received(const std::string& nameSpace)
    {
        std::vector<std::pair<std::string, VariantMap>> events;
        // The entries come as a map keyed by "0", "1" and so on. Walking them by number keeps the
        // order in which the server logged them, which the event name comparisons depend on.
        const VariantMap entries
            = ServerResponse::getMap(control("GET", "log?kind=socket&namespace=" + nameSpace), "entries");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
            const std::string event = ServerResponse::getString(entry, "event", "");
            // Lines the server sent are left out too. Heartbeats depend on timing, so lists with
            // them in could not be compared exactly.
            if (ServerResponse::getString(entry, "direction", "") != "in" || event == "connect"
                || event == "disconnect" || event == "responseInitID" || event == "finishedInitID"
                || event == "onMyHeartbeat")
                continue;
            events.emplace_back(event, ServerResponse::getMap(entry, "payload"));
        }
        return events;
    }
    std::vector<std::string> eventNames(const std::string& nameSpace)
    {
        std::vector<std::string> names;
        for (const auto& [event, payload] : received(nameSpace))
            names.push_back(event);
        return names;
    }
    // Keeps the order of the log, so index 0 is the first such event of the namespace.
    std::vector<VariantMap> payloadsOf(const std::string& nameSpace, const std::string& event)
    {
        std::vector<VariantMap> out;
        for (const auto& [name, payload] : received(nameSpace)) {
            if (name == event)
                out.push_back(payload);
        }
        return out;
    }
    // The server sends the event with this JSON payload to every session of the namespace.
    void serverSends(const std::string& nameSpace, const std::string& event, const std::string& payloadJson)
    {
        // The payload is inserted as it is, without quotes or escaping, so it has to be a complete
        // JSON value; the event name must not contain a quote.
        const VariantMap answer = control("POST", "emit",
            R"({"namespace":")" + nameSpace + R"(","event":")" + event + R"(","payload":)" + payloadJson + "}");
        ASSERT_TRUE(ServerResponse::getBool(answer, "ok", false)) << event << " " << payloadJson;
    }
    // A few frames for messages in flight.
    void settle() { support::pumpFor(std::chrono::milliseconds(300)); }

    engine::RefPtr<engine::Layer> m_layer;
    // The parent id of this test's rooms. Clients given the same parent and kind meet in one room.
    std::uint32_t m_parent { 0 };

private:
    std::vector<std::unique_ptr<RecordingChat>> m_clients;
    engine::RefPtr<engine::Scene> m_scene;
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_savedWritable;
    std::string m_savedHost;
    std::string m_savedPort;
};

TEST_F(ChatSocketServerTest, TwoClientsInOneGuildChatSeeEachOtherInOrderWithTheBadgeCounts)
{
    RecordingChat& mine = client();
    RecordingChat& other = client(kOtherOwn, kOtherAvatar);
    // Joining asks the listener for the parent, so both are set before open().
    mine.parents[kGuild] = m_parent;
    other.parents[kGuild] = m_parent;
    mine.badgeGuild = m_parent;
    open(mine, kGuild);
    open(other, kGuild);
    // Two clients that failed to join would both have room 0 and pass the equality check below.
    ASSERT_NE(mine.getRoomId(kGuild), 0u);
    EXPECT_EQ(mine.getRoomId(kGuild), other.getRoomId(kGuild));
    EXPECT_EQ(mine.getRoomName(kGuild), other.getRoomName(kGuild));
    EXPECT_FALSE(mine.isLocked(kGuild)) << "the log answer unlocks input";
    EXPECT_EQ(mine.loadStarts, (std::vector<std::uint8_t> { kGuild }));
    EXPECT_EQ(mine.joinsFinished, 1);

    // One line at a time, as people type: each unread answer sees the read
    // id the one before it stored.
    other.emitFreeMsg(kGuild, "こんにちは", false);
    // Sent all at once, the lines could be counted before the first read id is stored, and the
    // badge sequence would no longer be fixed.
    ASSERT_TRUE(waitFor([&] { return mine.guildBadges.size() == 1; }));
    other.emitFixedMsg(kGuild, 3, "よろしく");
    ASSERT_TRUE(waitFor([&] { return mine.guildBadges.size() == 2; }));
    other.emitStamp(kGuild, 12, false);
    // The two clients receive independently, so both sides are awaited before their texts are
    // compared.
    ASSERT_TRUE(waitFor([&] { return mine.unreadIcons.size() == 3 && other.received.size() == 3; }));
    // A stamp carries no text, so it shows up as an empty string and is told by its stamp_id.
    EXPECT_EQ(mine.texts(), (std::vector<std::string> { "こんにちは", "よろしく", "" }));
    EXPECT_EQ(other.texts(), mine.texts()) << "the sender hears its own lines too";
    EXPECT_EQ(mine.received[2].second.stamp_id, 12u);
    for (const auto& [kind, entry] : mine.received) {
        EXPECT_EQ(kind, kGuild);
        EXPECT_EQ(entry.avatar_id, kOtherAvatar);
        EXPECT_FALSE(entry.my_message_flg);
    }
    // The ids rise by one per line: the third is the first plus two, with no other line in
    // between.
    EXPECT_EQ(mine.received[0].second.u_id + 2, mine.received[2].second.u_id);
    // The first line is seen for the first time and starts as read; the
    // server counts the lines after it.
    EXPECT_EQ(mine.guildBadges, (std::vector<std::uint32_t> { 0, 1, 2 }));
    EXPECT_EQ(mine.unreadIcons, (std::vector<std::uint8_t> { 0, 0, 0 }));
    const ChatLog::List log = ChatLog::getInstance()->getChatLog(kGuild, mine.getRoomId(kGuild));
    EXPECT_EQ(log.size(), 3u) << "one entry per line, though both clients stored it";

    // Showing the tab marks it read; the next line counts one.
    ChatUnreadData::setParentsSource([this] { return ChatUnreadData::Parents { m_parent, 0, {}, 0 }; });
    EXPECT_TRUE(ChatUnreadData::create()->setRead(kGuild));
    EXPECT_EQ(ChatUnreadData::create()->getGuildNoreadDataCnt(m_parent), 0u);
    other.emitFreeMsg(kGuild, "またね", false);
    ASSERT_TRUE(waitFor([&] { return mine.guildBadges.size() == 4; }));
    // The server had counted two lines before; after marking read the count starts over with this
    // one.
    EXPECT_EQ(mine.guildBadges.back(), 1u);

    // The own line comes back flagged as the own one.
    mine.emitFreeMsg(kGuild, "はい", false);
    // The fifth icon is the answer to the client's own line, so own lines ask for the unread state
    // as well.
    ASSERT_TRUE(waitFor([&] { return mine.unreadIcons.size() == 5 && other.received.size() == 5; }));
    EXPECT_TRUE(mine.received.back().second.my_message_flg);
    EXPECT_EQ(mine.unreadIcons.back(), 1);
    EXPECT_FALSE(other.received.back().second.my_message_flg);

    // A client that joins later loads the whole log in order.
    ChatLog::delInstance();
    RecordingChat& late = client(1003, 4004);
    late.parents[kGuild] = m_parent;
    open(late, kGuild);
    std::vector<std::string> logged;
    for (const ChatLogData& entry : ChatLog::getInstance()->getChatLog(kGuild, late.getRoomId(kGuild)))
        logged.push_back(entry.message);
    EXPECT_EQ(logged, (std::vector<std::string> { "こんにちは", "よろしく", "", "またね", "はい" }));
}

TEST_F(ChatSocketServerTest, TheLobbyJoinsWithoutALobbyIdAndCountsGeneralLines)
{
    RecordingChat& mine = client();
    RecordingChat& other = client(kOtherOwn, kOtherAvatar);
    // No parent is set here: the lobby joins all the same and sends "0".
    open(mine, kLobby);
    open(other, kLobby);
    const auto joins = payloadsOf("chatLobby", "joinRoom");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(joins[0], "parent_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(joins[0], "room_kind", ""), std::to_string(kLobby));
    EXPECT_EQ(ServerResponse::getString(joins[0], "browse_only", ""), "0");

    // Only this test's lines count from here.
    const std::size_t before = mine.received.size();
    other.emitFreeMsg(kLobby, "一", false);
    other.emitFreeMsg(kLobby, "二", false);
    other.emitFreeMsg(kLobby, "三", false);
    ASSERT_TRUE(waitFor([&] { return mine.received.size() == before + 3; }));
    const std::vector<std::string> texts = mine.texts();
    // The cast turns the unsigned size into the signed offset that iterators take.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
        (std::vector<std::string> { "一", "二", "三" }));
    const std::uint32_t newest = mine.received.back().second.u_id;
    EXPECT_EQ(ChatUnreadData::readGeneralNewIdData(), newest);
    // Three lines came in, but the first query stores newest - 1 as read and so shows one.
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataGeneralCnt(kLobby), 1u) << "first sight";
    other.emitFreeMsg(kLobby, "四", false);
    ASSERT_TRUE(waitFor([&] { return mine.received.size() == before + 4; }));
    // The stored read id is still one below the third line, so the fourth line makes it two.
    EXPECT_EQ(ChatUnreadData::create()->getNoreadDataGeneralCnt(kLobby), 2u);
}

TEST_F(ChatSocketServerTest, JoinRulesPerKind)
{
    RecordingChat& chat = client();
    // A non-lobby kind without parent joins nothing and ends loading.
    open(chat, kFriend);
    settle();
    EXPECT_TRUE(eventNames("chatFriend").empty());
    EXPECT_TRUE(chat.isLocked(kFriend));
    // A message before any join fails on the server's side.
    chat.emitFreeMsg(kFriend, "x", false);
    ASSERT_TRUE(waitFor([&] { return chat.failures == 1; }));

    // The battle kind unlocks on its join and loads no log; its messages
    // reach the owner but are neither stored nor counted.
    chat.parents[kBattle] = m_parent;
    chat.uniqueKey = "battle_room_1";
    // The parent and unique key are set first because the join sends them; the key is checked in
    // the logged payload below.
    open(chat, kBattle);
    EXPECT_FALSE(chat.isLocked(kBattle));
    chat.emitStamp(kBattle, 5, true);
    ASSERT_TRUE(waitFor([&] { return chat.received.size() == 1; }));
    EXPECT_TRUE(chat.received[0].second.bonus);
    EXPECT_TRUE(ChatLog::getInstance()->getChatLog(kBattle, chat.getRoomId(kBattle)).empty());
    settle();
    // Neither loadLog nor getKindLogUnread is in the list, which shows that the battle kind loads
    // no history and asks for no counts.
    EXPECT_EQ(eventNames("chatBattle"), (std::vector<std::string> { "joinRoom", "sendMessage" }));
    EXPECT_EQ(ServerResponse::getString(payloadsOf("chatBattle", "joinRoom")[0], "unique_key", ""), "battle_room_1");

    // Browse only: no unread files, input stays locked, nothing counted.
    ASSERT_TRUE(FileAsync::getInstance()->dropFile(ChatUnreadData::newIdFile(), true));
    chat.parents[kPartner] = m_parent;
    open(chat, kPartner, true);
    EXPECT_TRUE(chat.isLocked(kPartner));
    EXPECT_EQ(ServerResponse::getString(payloadsOf("chatPartner", "joinRoom")[0], "browse_only", ""), "1");
    chat.emitFreeMsg(kPartner, "見るだけ", false);
    // The count includes the battle stamp from before. The lock concerns the input; a message
    // emitted directly still goes out and comes back.
    ASSERT_TRUE(waitFor([&] { return chat.received.size() == 2; }));
    settle();
    EXPECT_EQ(eventNames("chatPartner"), (std::vector<std::string> { "joinRoom", "loadLog", "sendMessage" }));
    EXPECT_FALSE(FileAsync::getInstance()->fileExists(ChatUnreadData::newIdFile(), true));
    EXPECT_TRUE(chat.unreadIcons.empty());

    // A second connect of a kind whose socket exists changes nothing.
    chat.connectSocket(m_layer.get(), kPartner, false);
    settle();
    // Still the one browse-only join from before, although this call asked for full access.
    EXPECT_EQ(payloadsOf("chatPartner", "joinRoom").size(), 1u);
}

TEST_F(ChatSocketServerTest, TheWaitingRoomChatWorksUnderItsOrganiser)
{
    // The organiser's id is stored before connecting, and the same 42 serves as the parent and
    // comes back as the room id.
    ASSERT_TRUE(QuestChatData::writeData(42));
    RecordingChat& chat = client();
    chat.parents[kBattleWait] = 42;
    open(chat, kBattleWait);
    EXPECT_EQ(chat.getRoomId(kBattleWait), 42u);
    chat.emitFreeMsg(kBattleWait, "準備OK", false);
    ASSERT_TRUE(waitFor([&] { return chat.received.size() == 1; }));
    EXPECT_EQ(ServerResponse::getString(payloadsOf("chatBattleWait", "loadLog")[0], "room_id", ""), "42");
    EXPECT_EQ(ServerResponse::getString(payloadsOf("chatBattleWait", "loadLog")[0], "get_log_date", ""), "0");
    EXPECT_EQ(ServerResponse::getString(payloadsOf("chatBattleWait", "sendMessage")[0], "room_id", ""), "42");
    // Waiting room lines move the same general new id as the lobby's.
    EXPECT_EQ(ChatUnreadData::readGeneralNewIdData(), chat.received[0].second.u_id);
}

TEST_F(ChatSocketServerTest, AnAvatarIsAskedForOnceAndCached)
{
    RecordingChat& chat = client();
    chat.parents[kGuild] = m_parent;
    open(chat, kGuild);
    chat.loadAvatarData(kGuild, kOtherOwn, kOtherAvatar, "");
    // Asked again before the first answer is in, so this call must not send a second request. The
    // pause below gives a stray one time to show up in the server's log.
    chat.loadAvatarData(kGuild, kOtherOwn, kOtherAvatar, "");
    ASSERT_TRUE(waitFor([&] { return chat.avatars.size() == 1; }));
    settle();
    const auto asked = payloadsOf("chatGuild", "loadAvatar");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(asked[0], "get_avatar_id", ""), "3003");
    EXPECT_EQ(ServerResponse::getString(asked[0], "get_own_id", ""), "1002");
    // The answer was written to the cache, where the name lookup finds it in place of the
    // placeholder.
    EXPECT_EQ(ChatUtil::getAvatarName(kOtherAvatar), "レン");
    // Answered, it may be asked again.
    chat.loadAvatarData(kGuild, kOtherOwn, kOtherAvatar, "");
    ASSERT_TRUE(waitFor([&] { return chat.avatars.size() == 2; }));
}

TEST_F(ChatSocketServerTest, BlockingLocksLeavesAndShowsTheNoticeAndUnblockingAsksToReconnect)
{
    RecordingChat& chat = client();
    chat.parents[kGuild] = m_parent;
    open(chat, kGuild);
    // Kept from before the block, to check that the entry survives it and to name the room when
    // unblocking.
    const std::uint32_t room = chat.getRoomId(kGuild);
    chat.emitBlockSetting(kGuild, room, true);
    // Checked before any frame has run, so the lock comes from the call itself and not from the
    // server's answer.
    EXPECT_TRUE(chat.isLocked(kGuild));
    ASSERT_TRUE(waitFor([&] { return chat.blockViews.size() == 1; }));
    EXPECT_TRUE(chat.isBlock(kGuild));
    // The block is also stored on the device under the parent id, the value the unread counts go
    // by.
    EXPECT_TRUE(ChatUtil::getParentIdBlockFlg(kGuild, m_parent));
    settle();
    const auto blocks = payloadsOf("chatGuild", "blockSetting");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(blocks[0], "flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(blocks[0], "room_id", ""), std::to_string(room));
    const auto leaves = payloadsOf("chatGuild", "leaveRoom");
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(leaves[0], "room_name", ""), chat.getRoomName(kGuild));
    EXPECT_EQ(chat.getRoomId(kGuild), room) << "the room entry stays";

    // Unblocking needs the room again: the block answer comes on the kind's
    // socket, and the owner reconnects from there.
    chat.joinRoom(kGuild);
    ASSERT_TRUE(waitFor([&] { return chat.joinsFinished == 2; }));
    chat.emitBlockSetting(kGuild, room, false);
    ASSERT_TRUE(waitFor([&] { return chat.reconnections == 1; }));
    EXPECT_FALSE(chat.isBlock(kGuild));
}

// The full client escapes every JSON string escape, the slash too; the
// send-only client only what keeps its text valid JSON, so a slash goes as it is.
TEST_F(ChatSocketServerTest, TextIsSentEscapedByBothClientsAndArrivesAsTyped)
{
    // One character of each kind that matters: quote, backslash, slash and line break.
    const std::string typed = "say \"hi\"\\ / ok\n";
    RecordingChat& chat = client();
    chat.parents[kBattleWait] = m_parent;
    open(chat, kBattleWait);
    chat.emitFreeMsg(kBattleWait, typed, true);
    ASSERT_TRUE(waitFor([&] { return chat.received.size() == 1; }));
    EXPECT_EQ(chat.received[0].second.message, typed);

    // The send-only client of another device joins the same room and sends a system line.
    RecordingSender sender(kOtherOwn, kOtherAvatar);
    sender.parent = m_parent;
    sender.connectSocket(m_layer.get(), kBattleWait, false);
    // The send-only client records no load events, so open() cannot be used for it and the
    // finished join is awaited.
    ASSERT_TRUE(waitFor([&] { return sender.joinsFinished == 1; }));
    EXPECT_EQ(sender.getRoomName(kBattleWait), chat.getRoomName(kBattleWait));
    // "#n" stands for a line break that is put in on the receiving side: the server's copy still
    // has it, while the received message has a real break.
    const std::string system = "「" + std::string("名前\"\\/a") + "」が#n開始";
    sender.emitSystemMsg(kBattleWait, system, VariantMap { { "room_name", "r1" } });
    ASSERT_TRUE(waitFor([&] { return chat.received.size() == 2 && sender.texts.size() == 1; }));
    EXPECT_TRUE(chat.received[1].second.system_flg);
    EXPECT_EQ(chat.received[1].second.message, "「名前\"\\/a」が\n開始");
    EXPECT_EQ(ServerResponse::getString(chat.received[1].second.img_post_data, "room_name", ""), "r1");

    const auto sent = payloadsOf("chatBattleWait", "sendMessage");
    ASSERT_EQ(sent.size(), 2u);
    // The server holds the text with its escapes, so the line break is logged as a backslash and
    // an n. The receiving client undoes them, which is why the text above equals the typed one.
    EXPECT_EQ(ServerResponse::getString(sent[0], "message", ""), "say \\\"hi\\\"\\\\ \\/ ok\\n");
    EXPECT_EQ(ServerResponse::getString(sent[0], "auto_flg", ""), "1");
    // The quote and the backslash are escaped here too, but the slash stays bare, unlike in the
    // full client's line.
    EXPECT_EQ(ServerResponse::getString(sent[1], "message", ""), "「名前\\\"\\\\/a」が#n開始");
    EXPECT_EQ(ServerResponse::getString(sent[1], "system_flg", ""), "1");
    // The key is absent and not merely 0, so the two flags do not appear together on a system
    // line.
    EXPECT_FALSE(sent[1].contains("auto_flg"));
    // The sender keeps no unread state: the only unread queries are the full
    // client's, one per line it received, the last still on its way.
    ASSERT_TRUE(waitFor([&] { return payloadsOf("chatBattleWait", "getKindLogUnread").size() >= 2; }));
    settle();
    EXPECT_EQ(payloadsOf("chatBattleWait", "getKindLogUnread").size(), 2u);
    // The sender lives on this test's stack and is its own listener, so it is disconnected before
    // it goes out of scope.
    sender.disconnectSocketBase();
}

// Every event the full client reads, with payloads a hostile or broken
// server might send. None may crash, and none may wipe what is stored.
TEST_F(ChatSocketServerTest, HostileServerMessagesChangeNothingTheyShouldNot)
{
    RecordingChat& chat = client();
    chat.parents[kGuild] = m_parent;
    chat.badgeGuild = m_parent;
    open(chat, kGuild);
    // One genuine line first, so that there are stored ids to compare. The unread answer is
    // awaited because the new ids are read from the file right after.
    chat.emitFreeMsg(kGuild, "本物", false);
    ASSERT_TRUE(waitFor([&] { return chat.unreadIcons.size() == 1; }));
    // Block entry and avatar belong to ids the payloads do not use properly, so a change to either
    // would mean the stored data had been overwritten.
    ChatUtil::writeBlockFlg(VariantMap { { std::to_string(kPartner),
        VariantMap { { "0", VariantMap { { "parent_id", 5 }, { "room_id", 6 } } } } } });
    ASSERT_TRUE(ChatUtil::writeChatAvatarData(VariantMap { { "avatar_id", 4004 }, { "avatar_name", "カイ" } }));
    const VariantMap newIds = ChatUnreadData::readNewIdData();
    // If nothing were stored, the comparison at the end would hold without proving anything.
    ASSERT_FALSE(newIds.empty());

    struct Case {
        const char* event;
        const char* payload;
    };
    // For most events the rows go from an empty object to values of the wrong type. The order
    // matters: the failure event has to stay last and unique, because its single count tells the
    // test that the rows before it were delivered. Another receive row would also change the
    // number of entries expected below.
    const std::vector<Case> cases {
        { "onSocketJoinRoom", "{}" },
        { "onSocketJoinRoom", R"({"final_read_u_id_data":"x","unread_counts":7,"room_name":[1,2]})" },
        { "onSocketGetRoomData", R"({"room_id":0})" },
        { "onSocketGetRoomData", R"({"room_id":"abc","final_read_u_id_data":null})" },
        { "onSocketLoadLog", "{}" },
        { "onSocketLoadLog", R"({"log_data":"not a log"})" },
        { "onSocketLoadLog", R"({"log_data":{"a":5,"b":null,"c":{"u_id":{"x":1}}}})" },
        { "onSocketReceiveMessage", "{}" },
        { "onSocketReceiveMessage", R"({"msg_data":"text","mission_clear_cnt":"many"})" },
        { "onSocketReceiveMessage", R"({"msg_data":{"u_id":1e300,"message":{"a":1},"system_flg":[1]}})" },
        { "onSocketBlockSetting", "{}" },
        { "onSocketBlockSetting", R"({"block":"all"})" },
        { "onSocketGetKindLogUnread", R"({"my_message_flg":-99999999999})" },
        { "onSocketGetKindLogUnread", R"({"final_read_u_id_data":1,"unread_counts":"x","my_message_flg":"1"})" },
        { "onSocketLoadAvatar", "{}" },
        { "onSocketLoadAvatar", R"({"avatar_id":"x4004","appear_data":"none"})" },
        { "onSocketLoadAvatar", R"({"avatar_id":-1,"avatar_name":5})" },
        { "onSocketError", R"({"anything":true})" },
        { "onSocketFailureSendMessage", R"({"code":[]})" },
    };
    for (const Case& c : cases)
        serverSends("chatGuild", c.event, c.payload);
    ASSERT_TRUE(waitFor([&] { return chat.failures == 1; })) << "the last case arrived";
    settle();

    // The real unread answers that followed the hostile messages may
    // rewrite the new ids, with the same ids.
    EXPECT_EQ(ChatUnreadData::readNewIdData(), newIds) << "the new ids survive";
    EXPECT_TRUE(ChatUtil::getParentIdBlockFlg(kPartner, 5)) << "the block map survives";
    EXPECT_EQ(ChatUtil::getAvatarName(4004), "カイ");
    EXPECT_TRUE(chat.isLocked(kGuild)) << "the error event locks input";
    // The empty join answers reset the room to 0: what the server said.
    EXPECT_EQ(chat.getRoomId(kGuild), 0u);
    // The three malformed messages reached the owner as empty entries.
    ASSERT_EQ(chat.received.size(), 4u);
    // Index 1 is the empty payload, whose missing id reads as 0. Index 3 had an object as its
    // message and a list as its flag, which fall back to empty text and false.
    EXPECT_EQ(chat.received[1].second.u_id, 0u);
    EXPECT_EQ(chat.received[3].second.message, "");
    EXPECT_EQ(chat.received[3].second.system_flg, false);
}

} // namespace
