// The chat view against the stand-in server with a second device in the
// lobby chat: the view connects its tabs one after another and shows the
// lobby's log once all have loaded, a line of the other device joins the
// shown log and the room's balloons, and the player's own line reaches the
// other device. The chat tutorial downloads its texts, talks, opens the
// official list and reports its end to the server.

#include "data/DataFlowServerFixture.h"
#include "room/ChatTestEnv.h"
#include "room/DeviceChat.h"

#include "core/ServerResponse.h"
#include "core/SocketManager.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"
#include "room/screens/ChatView.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "room/screens/RoomCommon.h"
#include "room/screens/ChatHeader.h"
#include "ui/MyEditBox.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/View.h"
#include "net/SocketIO.h"
#include "render/Frame.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

namespace {

using settings::Setting;
using settings::Settings;

// Plays both ends of a lobby conversation: a ChatView on the test's screen and OtherDevice, a
// second client on the same server. The fixture first points the realtime settings at the server,
// then each test creates a view with automatic connection off. Two tests start the connection with
// setReconnection() and step frames until isLoaded(); the tutorial test starts from a press on the
// header's cover instead. Results are read from the view, from the listeners' recorded lines, from
// the rendered frame and from the server's own logs.
class OtherDevice final : public chattest::DeviceChat<ChatSocketBase>, public ChatSocketListener {
public:
    // The second number is the avatar id under which this device's lines reach the view's
    // balloons, as in "3003 やあ".
    OtherDevice()
        : DeviceChat(1002, 3003)
    {
        // The object is socket and listener in one, so what its own socket receives ends up in the
        // fields below.
        setChatSocketListener(this);
    }
    // Message texts in order of arrival; the chat kind is dropped because this device joins a
    // single chat.
    std::vector<std::string> heard;
    // Set by the end of any load, which is unambiguous as long as the device connects one kind.
    bool loaded { false };

    // No parent for any kind, which is enough for the lobby.
    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return 0; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { heard.push_back(entry.message); }
    void onSetAvatarData(const std::uint32_t&) override { }
    void onSetViewLog(const std::uint8_t&) override { }
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { loaded = true; }
};

// Records each balloon line as "avatar text", so one comparison checks both the speaker and the
// words.
struct Balloons final : ChatBalloonListener {
    std::vector<std::string> heard;
    void onChatMessage(std::uint32_t avatarId, const std::string& text) override
    {
        heard.push_back(std::to_string(avatarId) + " " + text);
    }
    void onChatStamp(std::uint32_t, std::uint32_t, bool) override { }
};

class ChatViewServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // The package's paths replaced the server's key folder: the socket
        // handshake signs with it.
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        // The settings are static and outlive the test, so the old values are read before they are
        // overwritten and put back in TearDown().
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        chattest::installChatWorld();
        // The tutorial's value 16 comes back in the tutorial test: it is the flag posted with the
        // text download, the id reported at the end and the flag in the scripted answer.
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines({ { "DEF_CHAT_MAX_LENGTH", 40 },
            { "DEF_CHAT_LOBBY_MAX_LENGTH", 30 }, { "DEF_TUTORIAL_EACH_CHAT0", 16 }, { "DEF_USER_AGE_LIMIT_CHAT", 16 } }));
        UserData::getInstance()->setUserAgent("VelmoraChatViewTest/1.0");
        // Born in 2000, the player is well over the chat's age limit of 16, and the caution counts
        // as already shown.
        UserData::getInstance()->setData({ { "birthday", "2000-04-01" }, { "displayed_chat_warning", true } });
    }

    void TearDown() override
    {
        // The second device goes first, while the socket manager and the socket library it may
        // still need are up.
        m_other.reset();
        SocketManager::delInstance();
        net::SocketIO::shutdown();
        chattest::removeChatWorld();
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        DataFlowServerFixture::TearDown();
    }

    // Names of the events the server received in a namespace, oldest index first. The log's
    // entries form a map with the keys "0", "1" and so on, so they are fetched by number; entries
    // of another direction are skipped, and an empty log gives an empty list.
    std::vector<std::string> inEvents(const std::string& nameSpace)
    {
        std::vector<std::string> events;
        const VariantMap entries
            = ServerResponse::getMap(control("GET", "log?kind=socket&namespace=" + nameSpace), "entries");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VariantMap entry = ServerResponse::getMap(entries, std::to_string(i));
            if (ServerResponse::getString(entry, "direction", "") == "in")
                events.push_back(ServerResponse::getString(entry, "event", ""));
        }
        return events;
    }
    static bool has(const std::vector<std::string>& events, const std::string& event)
    {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Created by the test that needs a partner and null in the others; TearDown() resets it either
    // way.
    std::unique_ptr<OtherDevice> m_other;

private:
    std::string m_savedHost;
    std::string m_savedPort;
};

TEST_F(ChatViewServerTest, TheViewLoadsItsTabsAndTalksWithAnotherDeviceInTheLobby)
{
    ChatView* view = ChatView::create(ChatUtil::ChatPlace::Lobby, screen(), engine::Vec2::ZERO, ChatView::kLogBgHeight);
    ASSERT_TRUE(view);
    // Turned off before the view joins the screen, so entering starts nothing and
    // setReconnection() below is the one start of the connection.
    view->setAutoConnect(false);
    Balloons balloons;
    view->setChatBalloonListener(&balloons);
    screen()->addChild(view);
    view->setReconnection();
    ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));
    for (const char* nameSpace : { "chatLobby", "chatInvite", "chatGuild", "chatPartner", "chatFriend" })
        EXPECT_TRUE(has(inEvents(nameSpace), "finishedInitID")) << nameSpace << ": every tab's namespace is opened";
    EXPECT_TRUE(has(inEvents("chatLobby"), "joinRoom"));
    EXPECT_TRUE(has(inEvents("chatLobby"), "loadLog"));
    EXPECT_FALSE(has(inEvents("chatGuild"), "joinRoom")) << "no guild: nothing to join";
    EXPECT_EQ(view->getChatKind(), chattest::kLobby);

    // The partner joins after the view has loaded, so its line arrives as a new message and not as
    // part of the loaded history.
    m_other = std::make_unique<OtherDevice>();
    m_other->connectSocket(screen(), chattest::kLobby, false);
    ASSERT_TRUE(waitFor([&] { return m_other->loaded; }));
    // The lobby may already hold lines, so the test counts from here and expects exactly one more.
    const std::size_t before = view->getShownLog().size();
    m_other->emitFreeMsg(chattest::kLobby, "やあ", false);
    ASSERT_TRUE(waitFor([&] { return view->getShownLog().size() == before + 1; }));
    EXPECT_EQ(view->getShownLog().back().message, "やあ");
    EXPECT_EQ(balloons.heard.back(), "3003 やあ");

    auto* box = dynamic_cast<MyEditBox*>(view->getFooter()->getEditBox());
    ASSERT_TRUE(box);
    box->setText("こんにちは");
    // The Return event is passed in by hand, as the edit box would report it, with no keyboard
    // involved.
    view->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    EXPECT_EQ(box->getText(), "") << "the input empties";
    // The device may have heard other lines before, so the last one is compared; the emptiness
    // test comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(waitFor([&] { return !m_other->heard.empty() && m_other->heard.back() == "こんにちは"; }));
    EXPECT_TRUE(has(inEvents("chatLobby"), "sendMessage"));
    // The view holds a pointer to the local balloon listener, so it leaves the screen before that
    // listener goes out of scope.
    view->removeFromParent();
}


// Each tab's caption, chosen or not, is drawn whole on the running screen:
// no node drawn after it but its own tab's (a shade that greys a tab the
// player cannot use) leaves a pixel inside the caption's box, neither the log
// panel under the strip nor the strip's line; after another tab is chosen too.
TEST_F(ChatViewServerTest, EveryTabCaptionIsDrawnWholeAboveTheLogPanelAndTheTabLine)
{
    ChatView* view = ChatView::create(ChatUtil::ChatPlace::Lobby, screen(), engine::Vec2::ZERO, ChatView::kLogBgHeight);
    ASSERT_TRUE(view);
    view->setAutoConnect(false);
    view->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2, 52.5f);
    screen()->addChild(view);
    view->setReconnection();
    ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));
    ChatHeader* header = view->getHeader();
    ASSERT_TRUE(header);

    // What is known of one caption during a single render: its pixel box, and the nodes that
    // changed a pixel inside it after it was drawn.
    struct Watch {
        const engine::Node* tab { nullptr };
        const engine::Label* caption { nullptr };
        // Half-open pixel ranges: x1 and y1 lie just outside the box.
        int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
        // Stays false until the caption has been painted; nodes drawn earlier lie beneath it and
        // are ignored.
        bool drawn { false };
        // The box's pixels just before the current outside node paints. One slot is enough because
        // a node's two observer calls are expected to follow each other with no other node's call
        // in between.
        std::vector<std::uint32_t> before;
        std::vector<std::string> coveredBy;
    };
    // True for the tab itself and for anything below it, found by climbing the parents up to the
    // root.
    const auto inTab = [](const engine::Node* node, const engine::Node* tab) {
        for (; node; node = node->getParent())
            if (node == tab)
                return true;
        return false;
    };
    // Copies the box row by row, one number per pixel with red in the highest byte: red 1, green
    // 2, blue 3, alpha 4 gives 0x01020304. Two copies are equal exactly when no pixel differs.
    const auto boxPixels = [](const render::Frame& frame, const Watch& w) {
        std::vector<std::uint32_t> pixels;
        for (int y = w.y0; y < w.y1; ++y)
            for (int x = w.x0; x < w.x1; ++x) {
                const engine::Color4B c = frame.at(x, y);
                pixels.push_back(std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a);
            }
        return pixels;
    };
    for (const std::uint8_t chosen : { chattest::kLobby, chattest::kInvite }) {
        SCOPED_TRACE(int(chosen));
        header->callbackSelect(header->getTab(chosen));
        step(2);
        // If the switch did not take, the round would just measure the previous tab's picture
        // again.
        ASSERT_EQ(header->getChatKind(), chosen);
        // Built anew for each chosen tab, so boxes, snapshots and culprits of the previous round
        // cannot leak into this one.
        std::vector<Watch> watches;
        for (const std::uint8_t kind : ChatHeader::getTag(ChatUtil::ChatPlace::Lobby)) {
            engine::Node* tab = header->getTab(kind);
            ASSERT_TRUE(tab) << int(kind);
            auto* caption = childOf<engine::Label>(tab);
            ASSERT_TRUE(caption && !caption->getString().empty()) << int(kind);
            Watch watch;
            watch.tab = tab;
            watch.caption = caption;
            watches.push_back(std::move(watch));
        }
        // Called twice per node, with drawn false before it paints and true after, so the
        // difference between the two frames is that node's own work.
        const render::SceneRenderer::NodeDrawObserver observer
            = [&](const engine::Node& node, const engine::AffineTransform& toFrame, const render::Frame& frame,
                  bool drawn) {
                  for (Watch& w : watches) {
                      if (&node == w.caption) {
                          // The box is taken once the caption's own pixels are in the frame;
                          // before that there is nothing to protect.
                          if (!drawn)
                              continue;
                          const engine::Rect box
                              = toFrame.apply(engine::Rect(engine::Vec2::ZERO, w.caption->getContentSize()));
                          // Rounded outward so that partly covered edge pixels count: 10.4 to 50.2
                          // becomes columns 10 to 50, with x1 at 51. The box is then clipped to
                          // the frame, which keeps the later pixel reads in range.
                          w.x0 = std::max(0, int(std::floor(box.getMinX())));
                          w.y0 = std::max(0, int(std::floor(box.getMinY())));
                          w.x1 = std::min(frame.width(), int(std::ceil(box.getMaxX())));
                          w.y1 = std::min(frame.height(), int(std::ceil(box.getMaxY())));
                          w.drawn = true;
                      } else if (w.drawn && !inTab(&node, w.tab)) {
                          // Nodes of the caption's own tab are exempt. Any other node is compared
                          // with the snapshot taken right before it, so a change is blamed on the
                          // node that made it and not on an earlier one.
                          if (!drawn)
                              w.before = boxPixels(frame, w);
                          else if (boxPixels(frame, w) != w.before)
                              w.coveredBy.push_back(std::string(typeid(node).name()) + " tag "
                                  + std::to_string(node.getTag()) + " z " + std::to_string(node.getLocalZOrder()));
                      }
                  }
              };
        const render::Frame picture
            = render::SceneRenderer::renderScene(runningScene(), *engine::Director::getInstance()->getView(), &observer);
        ASSERT_FALSE(picture.empty());
        for (const Watch& w : watches) {
            EXPECT_TRUE(w.drawn) << w.caption->getString();
            // A caption wholly outside the frame ends up with an empty or reversed range, for
            // example 330 to 320 in a frame 320 wide. It has no pixels to compare and would pass
            // the cover check unnoticed, so the range is checked by itself.
            EXPECT_LT(w.x0, w.x1) << w.caption->getString();
            EXPECT_LT(w.y0, w.y1) << w.caption->getString();
            std::string by;
            // Gathers type, tag and z order of the covering nodes, so a failure names what to look
            // for.
            for (const std::string& node : w.coveredBy)
                by += " " + node + ";";
            EXPECT_TRUE(w.coveredBy.empty()) << w.caption->getString() << " is covered by" << by;
        }
    }
    view->removeFromParent();
}

} // namespace

TEST_F(ChatViewServerTest, TheChatTutorialTalksFromTheServersTextsAndReportsItsEnd)
{
    loadCodes();
    // Text 1 has two lines and text 3 has four. The taps below follow these counts: two for the
    // first talk, four for the last.
    scriptAnswer("tutorial/text/tutorial_text_download.php",
        R"({"code": 1, "tutorial_text": {"1": {"1": "ようこそ", "2": "ここが公式"},
            "3": {"1": "タブ", "2": "定型文", "3": "スタンプ", "4": "入力"}}})");
    scriptAnswer("tutorial/tutorial_each_update_common.php",
        R"({"code": 1, "user_avatar_tutorial": {"tutorial_each_flg": 16}})");
    ChatView* view = ChatView::create(ChatUtil::ChatPlace::Lobby, screen(), engine::Vec2::ZERO, ChatView::kLogBgHeight);
    ASSERT_TRUE(view);
    view->setAutoConnect(false);
    screen()->addChild(view);
    step(2);
    // The cover is present while the tutorial is due, and pressing it is what starts the tutorial.
    engine::Node* cover = view->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag);
    ASSERT_TRUE(cover) << "the tutorial is due";
    press(cover);
    ASSERT_TRUE(view->getNowTutorialFlg());
    // Waits for a talk or for a section change, so a tutorial that skips its first talk ends the
    // wait early and the next check can print the section reached.
    ASSERT_TRUE(waitFor([&] { return view->getTutorialSection() != 0 || view->getTutorialTalk() != nullptr; }));
    ASSERT_TRUE(view->getTutorialTalk()) << "section " << int(view->getTutorialSection());
    EXPECT_EQ(ServerResponse::getString(postedParams("tutorial/text/tutorial_text_download.php"), "tutorial_flg", ""),
        "16");
    BubbleNodeLayer* overlay = view->getTutorialOverlay();
    ASSERT_TRUE(overlay);
    // Each press moves the talk on by one line: the first brings up line two with its arrow, the
    // second ends the talk and leads to section 1.
    press(overlay->getTouchLayer());
    step(3);
    EXPECT_TRUE(view->getTutorialArrow()->isVisible()) << "the second line points at the official button";
    press(overlay->getTouchLayer());
    step(3);
    ASSERT_EQ(view->getTutorialSection(), 1);
    EXPECT_TRUE(view->getTutorialFinger()->isVisible());

    // The floated official button opens the list; once it has closed, the
    // talk over the tabs and inputs.
    engine::Scene* lobby = runningScene();
    press(view->getFooter()->getOfficialNode());
    step(2);
    ASSERT_NE(runningScene(), lobby) << "the official list is pushed";
    // The list is closed without a choice, which leads to the second talk in section 2.
    engine::Director::getInstance()->popScene();
    step(3);
    ASSERT_EQ(view->getTutorialSection(), 2);
    for (int line = 0; line < 4; ++line) {
        // The layer is fetched again for every line, and it must exist for the whole talk or a tap
        // would have nothing to advance.
        ASSERT_TRUE(overlay->getTouchLayer()) << "line " << line;
        press(overlay->getTouchLayer());
        step(3);
    }
    // The caution, then the report.
    ASSERT_TRUE(waitFor([&] { return runningScene() != lobby; }));
    // Closing the caution lets the tutorial continue to its report; the flag checked next drops
    // once that has ended.
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(waitFor([&] { return !view->getNowTutorialFlg(); }));
    EXPECT_EQ(ServerResponse::getIVal(postedParams("tutorial/tutorial_each_update_common.php"), "each_id", 0), 16);
    // From here on the overlay pointer kept above must not be used.
    EXPECT_EQ(view->getTutorialOverlay(), nullptr) << "the overlay goes with the tutorial";
}
