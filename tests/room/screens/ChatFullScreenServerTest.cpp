// The full-screen official chat against the stand-in server with a second
// device in the room: the room's log loads, the other device's line joins
// it, blocking sends "blockSetting" with the flag set and empties the log,
// the own avatar picture post travels with its "#n" comment and counts once
// its own echo arrives, and the posted picture opens in the viewer, whose
// request and tap above the list close it over a chat that kept its socket.

#include "data/DataFlowServerFixture.h"
#include "room/ChatTestEnv.h"
#include "room/DeviceChat.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "core/SocketManager.h"
#include "room/data/ChatOfficialManager.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatImgScaleScene.h"
#include "room/screens/ChatOfficialImgPostConnectScene.h"
#include "room/screens/ChatOfficialImgPostPopup.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/View.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using settings::Setting;
using settings::Settings;

// Runs ChatFullScreenScene over real socket traffic: the fixture points the realtime settings at
// the local server, openChat pushes the scene and waits until its footer unlocks, and the tests
// compare the scene's state with the messages the server logged. OtherDevice is a second client in
// the same official room, so a line it sends has to pass through the server before the chat can
// show it. Settings, managers and sockets are shared singletons, so what SetUp changes has to be
// undone in TearDown.
constexpr std::uint32_t kOfficialId = 7;

// The device is its own listener: the constructor registers the object with its socket base, so no
// separate listener has to be kept alive beside the socket.
class OtherDevice final : public chattest::DeviceChat<ChatSocketBase>, public ChatSocketListener {
public:
    OtherDevice()
        : DeviceChat(1002, 3003)
    {
        setChatSocketListener(this);
    }
    std::vector<ChatLogData> heard;
    // Set by the first onLoadEnd and not reset; the test waits for it so that the device speaks
    // only after its own log load has ended.
    bool loaded { false };

    // Answers with the same id for whatever chat kind is asked, which puts this device in the room
    // the chat scene joins.
    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return kOfficialId; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { heard.push_back(entry); }
    void onSetAvatarData(const std::uint32_t&) override { }
    void onSetViewLog(const std::uint8_t&) override { }
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { loaded = true; }
};

class ChatFullScreenServerTest : public datatest::DataFlowServerFixture {
protected:
    // The base runs first because the following lines already use server(). A failed ASSERT here
    // skips the test body, but gtest still calls TearDown.
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        // Read before the two values are overwritten below, since TearDown writes these back.
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        chattest::installChatWorld();
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines({ { "DEF_CHAT_MAX_LENGTH", 40 },
            { "DEF_TUTORIAL_EACH_CHAT0", 16 }, { "DEF_USER_AGE_LIMIT_CHAT", 16 } }));
        UserData::getInstance()->setUserAgent("VelmoraChatFullScreenTest/1.0");
        UserData::getInstance()->setData({ { "birthday", "2000-04-01" }, { "displayed_chat_warning", true } });
        // The list entry, the selected id and the detail data have to name the same room, 7, which
        // is also the one OtherDevice reports.
        ChatOfficialManager::getInstance()->setList({ { "0",
            VariantMap { { "chat_official_id", kOfficialId }, { "name", "公式" }, { "img_post_flg", 1 },
                { "img_post_cnt", 3 } } } });
        ChatOfficialManager::getInstance()->setChatOfficialId(kOfficialId);
        ChatOfficialManager::writeFirstDetailData(kOfficialId);
        // The outfit carries u_id_list on purpose: the picture test expects hair_front "501" in
        // the post but no u_id_list.
        ASSERT_TRUE(AvatarData::writeAppearanceFoppery({ { "hair_front", "501" }, { "clothes", "601" },
            { "u_id_list", VariantMap { { "0", "1" } } } }));
    }

    void TearDown() override
    {
        // The second device goes first, while the socket manager and SocketIO it works with are
        // still up. In the picture test the pointer is null and reset does nothing.
        m_other.reset();
        ChatOfficialManager::delInstance();
        SocketManager::delInstance();
        net::SocketIO::shutdown();
        chattest::removeChatWorld();
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        DataFlowServerFixture::TearDown();
    }

    // The "in" messages of the event on the namespace, as the server received them.
    std::vector<VariantMap> received(const std::string& nameSpace, const std::string& event)
    {
        // Each call fetches the log anew, so a waitFor condition can poll it. An event not yet
        // seen gives an empty vector, which callers must rule out before back().
        std::vector<VariantMap> found;
        const VariantMap entries
            = ServerResponse::getMap(control("GET", "log?kind=socket&namespace=" + nameSpace), "entries");
        // Entries are keyed by their number as text, and counting keeps them in log order, whereas
        // text order would put "10" before "2". So back() on the result is the latest message.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
            if (ServerResponse::getString(entry, "direction", "") == "in"
                && ServerResponse::getString(entry, "event", "") == event)
                found.push_back(ServerResponse::getMap(entry, "payload"));
        }
        return found;
    }

    ChatFullScreenScene* openChat()
    {
        MyScene* scene = ChatFullScreenScene::scene(chattest::kOfficial, false, 0);
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void.
        // The result can therefore be null, and each test asserts it first.
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        auto* chat = childOf<ChatFullScreenScene>(runningScene());
        EXPECT_TRUE(chat);
        // The footer lock's removal marks the chat as ready. Testing chat first turns a missing
        // scene into a failed wait instead of a null access.
        EXPECT_TRUE(waitFor([&] { return chat && !chat->getChildByTag(ChatFullScreenScene::kFooterLockTag); }));
        return chat;
    }

    std::unique_ptr<OtherDevice> m_other;

private:
    std::string m_savedHost;
    std::string m_savedPort;
};

TEST_F(ChatFullScreenServerTest, TheOfficialRoomLoadsTalksWithAnotherDeviceAndBlocks)
{
    ChatFullScreenScene* chat = openChat();
    ASSERT_TRUE(chat);
    const std::vector<VariantMap> joins = received("chatOfficial", "joinRoom");
    ASSERT_FALSE(joins.empty());
    EXPECT_EQ(ServerResponse::getString(joins.back(), "parent_id", ""), std::to_string(kOfficialId));

    m_other = std::make_unique<OtherDevice>();
    m_other->connectSocket(screen(), chattest::kOfficial, false);
    ASSERT_TRUE(waitFor([&] { return m_other->loaded; }));
    m_other->emitFreeMsg(chattest::kOfficial, "こんにちは", false);
    // Relies on the room's log being empty beforehand: an older entry would end the wait at once
    // and back() could be that entry.
    ASSERT_TRUE(waitFor([&] { return !chat->getShownLog().empty(); }));
    EXPECT_EQ(chat->getShownLog().back().message, "こんにちは");

    chat->onSelectConfigLayer(ChatConfigLayer::BTN_FLG_BLOCK, true);
    // The log must be empty as soon as the call returns, with no frame run between; the server's
    // record and the block state are waited for.
    EXPECT_TRUE(chat->getShownLog().empty());
    ASSERT_TRUE(waitFor([&] { return !received("chatOfficial", "blockSetting").empty(); }));
    EXPECT_EQ(ServerResponse::getString(received("chatOfficial", "blockSetting").back(), "flg", ""), "1");
    ASSERT_TRUE(waitFor([&] { return chat->isBlock(chattest::kOfficial); }));
    EXPECT_TRUE(chat->getChildByTag(ChatFullScreenScene::kFooterLockTag)) << "the block notice locks the footer";
}

TEST_F(ChatFullScreenServerTest, AnAvatarPictureIsPostedCountedAndOpensInTheViewer)
{
    ChatFullScreenScene* chat = openChat();
    ASSERT_TRUE(chat);
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(ChatOfficialImgPostPopup::scene());
    step(2);
    auto* popup = childOf<ChatOfficialImgPostPopup>(runningScene());
    ASSERT_TRUE(popup);
    // The edit box handler is called directly with a null box, which enters a two-line comment
    // without a keyboard.
    popup->onMyEditBoxTextChanged(nullptr, "一行目\n二行目");
    popup->callbackYes();
    // The end popup is the sign that the post went through, so the server log and the stored count
    // are read once after it, without another wait.
    ASSERT_TRUE(waitFor([&] { return childOf<ChatOfficialImgPostEndPopup>(runningScene()) != nullptr; }));
    const std::vector<VariantMap> sent = received("chatOfficial", "sendMessage");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(ServerResponse::getString(sent.back(), "message", ""), "一行目#n二行目");
    const VariantMap posted = ServerResponse::getMap(sent.back(), "img_post_data");
    EXPECT_EQ(ServerResponse::getString(posted, "hair_front", ""), "501");
    EXPECT_EQ(posted.count("u_id_list"), 0u) << "the part uids stay home";
    EXPECT_EQ(ChatOfficialImgPostBase::readImgPostData(), 1);

    childOf<ChatOfficialImgPostEndPopup>(runningScene())->callbackClose();
    step(2);
    // Comparing pointers shows that closing the popups uncovered the same chat scene and did not
    // build a new one.
    ASSERT_EQ(childOf<ChatFullScreenScene>(runningScene()), chat);
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(chat->getShownLog().begin(), chat->getShownLog().end(),
            [](const ChatLogData& entry) { return !entry.img_post_data.empty(); });
    })) << "the chat reloaded with the post";

    // begin() and end() come from separate calls, so getShownLog has to hand out one container,
    // not copies. The iterator is used before the next step, as a log changing while frames run
    // could invalidate it.
    const auto post = std::find_if(chat->getShownLog().begin(), chat->getShownLog().end(),
        [](const ChatLogData& entry) { return !entry.img_post_data.empty(); });
    // Cleared by hand so that the true read at the end must have been set while the viewer was
    // opened, closed or left for the chat.
    ChatFullScreenScene::_autoConnect = false;
    director->pushScene(ChatImgScaleScene::scene(*post));
    step(2);
    auto* viewer = childOf<ChatImgScaleScene>(runningScene());
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(waitFor([&] { return !viewer->getItems().empty(); }));
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatOfficial)) << "the chat kept it";
    step(20);
    const engine::Size visible = director->getVisibleSize();
    engine::View* view = director->getView();
    // The point is 3 units below the top edge, above the viewer's list. Touches enter the view in
    // screen coordinates, hence the conversion.
    const engine::Vec2 above = view->convertWorldToScreen({ visible.width / 2, visible.height - 3 });
    // Began and ended share the id and the point, which makes them one tap without movement.
    view->handleTouchBegan(7, above);
    view->handleTouchEnded(7, above);
    step(30);
    EXPECT_EQ(childOf<ChatFullScreenScene>(runningScene()), chat);
    EXPECT_TRUE(ChatFullScreenScene::_autoConnect);
}

} // namespace
