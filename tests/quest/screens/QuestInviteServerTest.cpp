// The invitation road against the stand-in server: the shared text and its
// link, the target selection's choices and what it hands on, and the
// delivery as two devices see it (the host's posts reach a member of the
// chat room; only the own post's echo moves the sequence on; a chat that
// never answers is given up and not reported as reached).

#include "quest/QuestMatchingTestSupport.h"
#include "room/ChatTestEnv.h"
#include "room/DeviceChat.h"

#include "core/CryptoEx.h"
#include "core/SocketManager.h"
#include "friend/data/UserFriend.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "quest/data/QuestInviteData.h"
#include "quest/requests/QuestTeaserConnect.h"
#include "quest/screens/QuestInviteFriendSelectPopup.h"
#include "quest/screens/QuestInvitePopup.h"
#include "quest/screens/QuestInviteSelectConnectPopup.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "room/requests/ChatSocketMessageBase.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/PopupError.h"
#include "ui/PopupBase.h"

#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace questtest;
using settings::Setting;
using settings::Settings;

namespace {

VariantMap friendEntry(VariantMap status) { return VariantMap { { "status_data", std::move(status) } }; }

// A member of a chat room on another device.
class MemberChat final : public chattest::DeviceChat<ChatSocketMessageBase>, public ChatSocketListener {
public:
    MemberChat(std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t parentId)
        : DeviceChat(ownId, avatarId)
        , parent(parentId)
    {
        setChatSocketListener(this);
    }
    std::uint32_t parent;
    int joins { 0 };
    std::vector<ChatLogData> received;

    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return parent; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { received.push_back(entry); }
    void onCharSocketJoinFinished() override { ++joins; }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }
};

// Every label text below the node, depth first.
void collectTexts(engine::Node* node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        out.push_back(label->getString());
    for (engine::Node* child : node->getChildren())
        collectTexts(child, out);
}

std::vector<std::string> textsOf(engine::Node* node)
{
    std::vector<std::string> out;
    collectTexts(node, out);
    return out;
}

bool yesEnabled(QuestInviteSelectPopup* popup)
{
    auto* yes = dynamic_cast<engine::ui::Widget*>(popup->getFrame()->getYesButton());
    return yes && yes->isEnabled();
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The value of a query parameter, percent-decoded.
std::string queryValue(const std::string& url, const std::string& name)
{
    const std::size_t at = url.find(name + "=");
    if (at == std::string::npos)
        return "!";
    const std::size_t start = at + name.size() + 1;
    const std::string raw = url.substr(start, url.find('&', start) - start);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += raw[i] == '+' ? ' ' : raw[i];
        }
    }
    return out;
}

std::string decoded(const std::string& base64)
{
    std::unique_ptr<std::uint8_t[]> bytes;
    const int length = CryptoEx::base64Decode(base64, bytes);
    return length <= 0 ? "" : std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<std::size_t>(length));
}

VariantMap invitation(const std::string& key = "")
{
    return VariantMap { { "room_name", "room1" }, { "lock_key", key }, { "quest_kind", "1" }, { "rank_min", "0" },
        { "rank_max", "0" } };
}

class QuestInviteServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        m_savedHost = Settings::get(Setting::RealtimeHost);
        m_savedPort = Settings::get(Setting::RealtimePort);
        ASSERT_TRUE(Settings::set(Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(server().realtimePort())));
        engine::FileUtils::getInstance()->addSearchPath(server().publicKeyDir(), true);
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines({ { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_NAME_TITLE", "ヴェルモラ" } }));
        Database* database = Database::createInstance(kHost);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        ChatLog::delInstance();
        device::JavaLayer::getInstance()->waitForJavaThread();
        device::CallRecorder::getInstance()->clear();
        // A room of its own per test: the server keeps its chat rooms across resets.
        static std::uint32_t nextParent = 900;
        m_parent = nextParent++;
        m_screen = screen();
    }
    void TearDown() override
    {
        m_members.clear();
        engine::Director::getInstance()->popToRootScene();
        m_screen->removeAllChildren();
        m_screen = nullptr;
        step();
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        ChatLog::delInstance();
        UserGuild::delInstance();
        UserPartner::delInstance();
        UserFriend::delInstance();
        // Not reset whole: the desktop layer also holds the envelope's key.
        device::DesktopJava::getInstance()->setLineInstalled(false);
        device::DesktopJava::getInstance()->setTwitterInstalled(false);
        Settings::set(Setting::RealtimeHost, m_savedHost);
        Settings::set(Setting::RealtimePort, m_savedPort);
        QuestRoadFixture::TearDown();
    }

    // A member of the kind's room (the test's parent) on another device.
    MemberChat* member(std::uint8_t kind)
    {
        m_members.push_back(std::make_unique<MemberChat>(kGuest - 1000, kGuest, m_parent));
        MemberChat* chat = m_members.back().get();
        chat->connectSocket(screen(), kind, false);
        EXPECT_TRUE(waitFor([&] { return chat->joins > 0; }));
        return chat;
    }

    QuestInviteSelectEndPopup* endPopup() const { return childOf<QuestInviteSelectEndPopup>(screen()); }

    std::string m_savedHost;
    std::string m_savedPort;
    std::uint32_t m_parent { 0 };
    // Kept: a test may replace the root scene that holds it.
    engine::RefPtr<engine::Node> m_screen;
    std::vector<std::unique_ptr<MemberChat>> m_members;
};

TEST_F(QuestInviteServerTest, TheSharedTextCarriesTheKeyAndALinkBackIntoTheRoom)
{
    // An open room: "---" after the key, an empty lk.
    QuestInvitePopup* open = QuestInvitePopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    ASSERT_NE(open, nullptr);
    const std::string text = open->getMsg(QuestInvitePopup::kLine);
    EXPECT_NE(text.find("【草原:Lv12】で協力依頼！\n鍵:---\n"), std::string::npos) << text;
    EXPECT_NE(text.find("URLからヴェルモラの協力クエストに参加！"), std::string::npos);
    EXPECT_EQ(text.rfind("アプリのDLはこちら！\nhttp://", 0), 0u) << text;
    const std::string link = open->getInviteUrl();
    EXPECT_EQ(link.rfind("https://" + Settings::get(Setting::ApiHost) + "/scheme/room_invite.php?qk=", 0), 0u);
    EXPECT_EQ(decoded(queryValue(link, "qk")), "1");
    EXPECT_EQ(decoded(queryValue(link, "rn")), "room1");
    EXPECT_EQ(link.substr(link.size() - 4), "&lk=");
    EXPECT_NE(text.find(link), std::string::npos);

    // A locked room: the digits after the key and their Base64 as lk. Names
    // whose Base64 holds "+", "/" and "=" come back whole from the page's
    // query, which reads a bare "+" as a space.
    for (const std::string& name : { std::string("\xfb\xff\xbe"), std::string("ルーム>?"), std::string("a") }) {
        QuestInvitePopup* locked = QuestInvitePopup::addNowScene(screen(), kMain, "草原", 12, name, "12345", nullptr);
        const std::string url = locked->getInviteUrl();
        EXPECT_EQ(decoded(queryValue(url, "rn")), name) << url;
        EXPECT_EQ(decoded(queryValue(url, "lk")), "12345");
        const std::string rawName = url.substr(url.find("rn=") + 3, url.find("&lk=") - url.find("rn=") - 3);
        EXPECT_EQ(rawName.find_first_of("+/="), std::string::npos) << url;
        EXPECT_NE(locked->getMsg(QuestInvitePopup::kCopy).find("\n鍵:12345\n"), std::string::npos);
    }
    EXPECT_EQ(CryptoEx::base64Encode("\xfb\xff\xbe", 3), "+/++");
}

TEST_F(QuestInviteServerTest, EachMethodSharesTheTextAndThePopupStays)
{
    QuestInvitePopup* popup = QuestInvitePopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    ASSERT_NE(popup, nullptr);
    const std::string text = popup->getMsg(0);
    device::DesktopJava* java = device::DesktopJava::getInstance();
    auto press = [&](int method) {
        engine::Node* button = nullptr;
        Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
            if (!button && node->getTag() == method && dynamic_cast<engine::Sprite*>(node))
                button = node;
        });
        ASSERT_NE(button, nullptr) << method;
        popup->callbackInvite(button);
    };

    // LINE missing: the notice. Installed: the text goes to the app.
    press(QuestInvitePopup::kLine);
    ASSERT_NE(childOf<QuestInviteNotInstallPopup>(popup), nullptr);
    java->setLineInstalled(true);
    press(QuestInvitePopup::kLine);
    // Twitter missing: the browser, and no notice.
    press(QuestInvitePopup::kTwitter);
    java->setTwitterInstalled(true);
    press(QuestInvitePopup::kTwitter);
    // The copy takes the whole text, and says the URL was copied, each time.
    press(QuestInvitePopup::kCopy);
    press(QuestInvitePopup::kCopy);
    EXPECT_EQ(java->clipboard(), text);
    int copies = 0;
    for (engine::Node* child : popup->getChildren())
        copies += dynamic_cast<QuestInviteUrlCopyPopup*>(child) ? 1 : 0;
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(contains(textsOf(childOf<QuestInviteUrlCopyPopup>(popup)), "URLをコピーしました"));
    popup->callbackInvite(nullptr);
    device::JavaLayer::getInstance()->waitForJavaThread();
    std::vector<std::string> calls;
    for (const auto& call : device::CallRecorder::getInstance()->calls())
        for (const char* method : { ".sendLineText(", ".sendTwitterTextWeb(", ".sendTwitterText(" })
            if (call.text().find(method) != std::string::npos) {
                calls.emplace_back(method);
                break;
            }
    EXPECT_EQ(calls, (std::vector<std::string> { ".sendLineText(", ".sendTwitterTextWeb(", ".sendTwitterText(" }));
    EXPECT_EQ(popup->getParent(), screen()) << "the popup stays after every method";

    // Guild and partner quests invite through their own chat only.
    for (const auto& [kind, only] : std::vector<std::pair<std::uint8_t, bool>> { { kMain, false }, { kGuild, true },
             { kGuildBattle, true }, { kPartner, true }, { kPartnerBattle, true }, { kRegularEvent, false } })
        EXPECT_EQ(QuestInvitePopup::isChatOnlyOne(kind), only) << int(kind);
}

TEST_F(QuestInviteServerTest, TheTargetSelectionOffersTheChatsThePlayerHasAndHandsOnItsChoice)
{
    // A guild quest: the guild chat fixed and chosen, "はい" enabled at once.
    QuestInviteSelectPopup* guild = QuestInviteSelectPopup::addNowScene(screen(), kGuild, "洞窟", 20, "room9", "", nullptr);
    ASSERT_NE(guild, nullptr);
    EXPECT_TRUE(guild->getSelectedChats().at(chattest::kGuild));
    EXPECT_TRUE(contains(textsOf(guild), "ギルド"));
    EXPECT_TRUE(yesEnabled(guild));
    EXPECT_EQ(childOf<QuestInviteFriendSelectPopup>(guild), nullptr);
    guild->callbackClose(nullptr);

    // Free choice without guild, partner or friends: only the invitation chat answers.
    QuestInviteSelectPopup* popup = QuestInviteSelectPopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(yesEnabled(popup)) << "nothing ticked";
    popup->callbackCheckLobby(nullptr);
    EXPECT_TRUE(yesEnabled(popup));
    popup->callbackCheckLobby(nullptr);
    EXPECT_FALSE(yesEnabled(popup)) << "unticked again";
    // On first use both rank buttons show the server's range.
    EXPECT_EQ(popup->getLowestRank(), 1);
    EXPECT_EQ(popup->getHighestRank(), QuestInviteSelectPopup::kDefaultRankMax);
    EXPECT_FALSE(popup->getConditionFlg());
    popup->callbackClose(nullptr);

    // With a guild, a partner and friends each button answers.
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", 501 } });
    UserPartner::getInstance()->setData(VariantMap { { "partner_id", 7001 } });
    // The friend answer's shape: each avatar record under "status_data"; an
    // id at the top level of an entry is no friend's.
    UserFriend::getInstance()->setList(VariantMap { { "1", friendEntry(VariantMap { { "avatar_id", 4004 }, { "name", "ミナ" } }) },
        { "0", friendEntry(VariantMap { { "avatar_id", 3003 }, { "name", "ユウ" }, { "rank", 8 } }) }, { "2", "broken" },
        { "3", VariantMap { { "avatar_id", 5005 } } } });
    QuestInviteSelectPopup::setRankRangeSource([] { return QuestInviteSelectPopup::RankRange { 5, 50 }; });
    QuestInviteSelectPopup* full = QuestInviteSelectPopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getLowestRank(), 5);
    EXPECT_EQ(full->getHighestRank(), 50);

    // The friend picker: in list order, a cancel restores the selection.
    full->callbackCheckfriend(nullptr);
    QuestInviteFriendSelectPopup* picker = childOf<QuestInviteFriendSelectPopup>(full);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->getFriends().size(), 2u);
    EXPECT_EQ(picker->getFriends()[0].avatarId, 3003u);
    EXPECT_EQ(picker->getFriends()[0].name, "ユウ");
    EXPECT_EQ(picker->getFriends()[0].rank, 8u);
    picker->callbackSelectFriend(1);
    picker->callbackSelectFriend(0);
    EXPECT_EQ(full->getSelectedFriends(), (std::vector<std::uint32_t> { 4004, 3003 }));
    picker->callbackNo(nullptr);
    EXPECT_TRUE(full->getSelectedFriends().empty());
    step(2);
    EXPECT_FALSE(full->getSelectedChats().at(chattest::kFriend));
    full->callbackCheckfriend(nullptr);
    picker = childOf<QuestInviteFriendSelectPopup>(full);
    picker->callbackSelectFriend(0);
    picker->callbackSelectFriend(1);
    picker->callbackSelectFriend(0);
    picker->callbackYes(nullptr);
    step(2);
    EXPECT_EQ(full->getSelectedFriends(), (std::vector<std::uint32_t> { 4004 }));
    EXPECT_TRUE(full->getSelectedChats().at(chattest::kFriend));
    EXPECT_TRUE(contains(textsOf(full), "1名"));
    EXPECT_TRUE(yesEnabled(full));

    // A picker open blocks "いいえ" until just after it closed.
    full->openRankPicker(true);
    EXPECT_TRUE(full->isPickerOpen());
    full->callbackNo(nullptr);
    EXPECT_EQ(full->getParent(), screen());
    auto* drum = dynamic_cast<DrumRollMenu*>(full->getChildByName("rank_picker"));
    ASSERT_NE(drum, nullptr);
    drum->onCancel();
    EXPECT_TRUE(full->isPickerOpen());
    step(12);
    EXPECT_FALSE(full->isPickerOpen());
    full->callbackClose(nullptr);
    QuestInviteSelectPopup::setRankRangeSource(nullptr);
}

TEST_F(QuestInviteServerTest, TheConditionIsSwappedKeptAndSentOrLeftOut)
{
    // Friends only: nothing is joined, the teaser carries the ids.
    UserFriend::getInstance()->setList(VariantMap { { "0", friendEntry(VariantMap { { "avatar_id", kGuest } }) } });
    QuestInviteData::writeQuestInviteParticipationConditions(QuestInviteModel { 30, 10, true });
    QuestInviteSelectPopup* popup = QuestInviteSelectPopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLowestRank(), 30);
    popup->getSelectedFriends().push_back(kGuest);
    popup->callbackCheckfriend(nullptr);
    childOf<QuestInviteFriendSelectPopup>(popup)->callbackYes(nullptr);
    step(2);
    popup->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return endPopup() != nullptr; }));
    const VariantMap sent = postedParams(QuestTeaserFriendConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "friend_avatar_id_data", ""), "3003");
    const VariantMap params = ServerResponse::getMap(sent, "img_post_data");
    EXPECT_EQ(ServerResponse::getString(params, "rank_min", ""), "10") << "lowest above highest is swapped";
    EXPECT_EQ(ServerResponse::getString(params, "rank_max", ""), "30");
    EXPECT_EQ(ServerResponse::getString(params, "quest_kind", ""), "1");
    EXPECT_NE(ServerResponse::getString(sent, "message", "").find("#n<COLOR>Rank.10〜Rank.30</COLOR>"), std::string::npos);
    EXPECT_TRUE(received("chatInvite").empty()) << "no chat joined";
    // Only the friends' line, at 220 high.
    EXPECT_EQ(QuestInviteSelectEndPopup::makeLines({}, { kGuest }), (std::vector<std::string> { "・フレンド:1名" }));
    EXPECT_FLOAT_EQ(endPopup()->getPopupNode()->getContentSize().height, 220);
    endPopup()->callbackClose(nullptr);

    // Switch off: "0"/"0" and "指定なし", the ranks still kept.
    QuestInviteData::writeQuestInviteParticipationConditions(QuestInviteModel { 7, 9, false });
    QuestInviteSelectPopup* off = QuestInviteSelectPopup::addNowScene(screen(), kMain, "草原", 12, "room1", "", nullptr);
    off->getSelectedFriends().push_back(kGuest);
    off->callbackCheckfriend(nullptr);
    childOf<QuestInviteFriendSelectPopup>(off)->callbackYes(nullptr);
    step(2);
    off->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return endPopup() != nullptr; }));
    const VariantMap offSent = postedParams(QuestTeaserFriendConnect::kPath, 1);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(offSent, "img_post_data"), "rank_min", ""), "0");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(offSent, "img_post_data"), "rank_max", ""), "0");
    EXPECT_NE(ServerResponse::getString(offSent, "message", "").find("<COLOR>参加条件:</COLOR><COLOR>指定なし</COLOR>"),
        std::string::npos);
    const QuestInviteModel kept = QuestInviteData::readQuestInviteParticipationConditions();
    EXPECT_EQ(kept.min_rank, 7);
    EXPECT_EQ(kept.max_rank, 9);
    EXPECT_FALSE(kept.enable);
}

TEST_F(QuestInviteServerTest, TheInvitationReachesTheMembersOfEachChatInTurn)
{
    UserData::getInstance()->setInviteRoomId(m_parent);
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", m_parent } });
    // No partner: that chat is given up at once and not reported.
    MemberChat* invited = member(chattest::kInvite);
    MemberChat* guildmate = member(chattest::kGuild);
    // The names in the text are outside input: quotes, backslashes and
    // control characters must arrive as written.
    const std::string message = QuestInviteSelectPopup::makeMessage("ユウ\"\\\t", "草原\"}", 12, false, 0, 0);
    const VariantMap params = invitation("12345");
    int completions = 0;
    ASSERT_NE(QuestInviteSelectConnectPopup::addNowScene(screen(), message, kMain,
                  { { chattest::kInvite, true }, { chattest::kGuild, true }, { chattest::kPartner, true } }, {},
                  params, [&] { ++completions; }),
        nullptr);
    ASSERT_TRUE(waitFor([&] { return endPopup() != nullptr; }));
    EXPECT_EQ(ServerResponse::getString(postedParams(QuestTeaserFriendConnect::kPath), "friend_avatar_id_data", "-"), "")
        << "the teaser goes out without friends too";
    for (MemberChat* chat : { invited, guildmate }) {
        ASSERT_EQ(chat->received.size(), 1u);
        const ChatLogData& post = chat->received[0];
        EXPECT_TRUE(post.system_flg);
        EXPECT_EQ(post.avatar_id, kHost);
        EXPECT_EQ(post.message.substr(0, std::string("ユウ\"\\\t").size()), "ユウ\"\\\t");
        EXPECT_EQ(ServerResponse::getString(post.img_post_data, "lock_key", ""), "12345");
    }
    // The chats in the map's order, the unreached partner chat left out.
    EXPECT_TRUE(contains(textsOf(endPopup()), "・お誘い"));
    EXPECT_TRUE(contains(textsOf(endPopup()), "・ギルド"));
    EXPECT_FALSE(contains(textsOf(endPopup()), "・パートナー"));
    EXPECT_FLOAT_EQ(endPopup()->getPopupNode()->getContentSize().height, 236);
    EXPECT_EQ(QuestInviteSelectEndPopup::makeLines(
                  { { chattest::kGuild, true }, { chattest::kPartner, true }, { chattest::kInvite, true } }, { 1, 2 }),
        (std::vector<std::string> { "・ギルド", "・パートナー", "・お誘い", "・フレンド:2名" }));
    EXPECT_FLOAT_EQ(QuestInviteSelectEndPopup::frameHeight(3), 252);
    // The used namespaces are closed; the completion runs when the result closes.
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatInvite));
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatGuild));
    EXPECT_EQ(completions, 0);
    endPopup()->callbackClose(nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(endPopup(), nullptr);
}

TEST_F(QuestInviteServerTest, OnlyTheOwnPostsEchoMovesOnAndAChatThatNeverAnswersIsGivenUp)
{
    UserData::getInstance()->setInviteRoomId(m_parent);
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", m_parent } });
    MemberChat* guildmate = member(chattest::kGuild);
    const std::string message = "ユウさんから#nパーティーのお誘いです。";
    // The chats go in the map's order: the guild's first. The invitation
    // chat's echo of the own post is held back.
    addFault(R"({"namespace":"chatInvite","event":"onSocketReceiveMessage","fault":"delay","delay_ms":60000})");
    QuestInviteSelectConnectPopup* popup = QuestInviteSelectConnectPopup::addNowScene(screen(), message, kMain,
        { { chattest::kInvite, true }, { chattest::kGuild, true } }, {}, invitation(), nullptr);
    ASSERT_NE(popup, nullptr);
    const engine::RefPtr<QuestInviteSelectConnectPopup> keep(popup);
    auto posted = [&](const char* nameSpace) {
        for (const auto& [event, payload] : received(nameSpace))
            if (event == "sendMessage")
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return posted("chatInvite"); }));
    EXPECT_EQ(popup->getReachedChats(), (std::map<std::uint8_t, bool> { { chattest::kGuild, true } }));
    // Another member's line, even a system line of the same text, is no
    // echo; nor is an own line of another text.
    ChatLogData foreign;
    foreign.u_id = 90;
    foreign.avatar_id = kGuest;
    foreign.system_flg = true;
    foreign.message = "ユウさんから\nパーティーのお誘いです。";
    popup->onSetNewMessage(foreign, chattest::kInvite);
    ChatLogData ownOther = foreign;
    ownOther.avatar_id = kHost;
    ownOther.message = "こんにちは";
    popup->onSetNewMessage(ownOther, chattest::kInvite);
    step(2);
    EXPECT_EQ(endPopup(), nullptr) << "still waiting on the invitation chat";
    // Without its echo the chat is given up after the wait; it was the last.
    step(static_cast<int>(QuestInviteSelectConnectPopup::kChatWaitSeconds * 60) + 2);
    ASSERT_TRUE(waitFor([&] { return endPopup() != nullptr; }));
    EXPECT_EQ(popup->getReachedChats(), (std::map<std::uint8_t, bool> { { chattest::kGuild, true } }));
    EXPECT_EQ(guildmate->received.size(), 1u);
    EXPECT_FALSE(contains(textsOf(endPopup()), "・お誘い"));
    EXPECT_TRUE(contains(textsOf(endPopup()), "・ギルド"));
    // Later echoes change nothing: the end ran once.
    step(3);
    int ends = 0;
    for (engine::Node* child : screen()->getChildren())
        ends += dynamic_cast<QuestInviteSelectEndPopup*>(child) ? 1 : 0;
    EXPECT_EQ(ends, 1);
}

TEST_F(QuestInviteServerTest, AFailedTeaserLeadsToTheLobbyAndPostsNothing)
{
    UserData::getInstance()->setInviteRoomId(m_parent);
    addFault(R"({"path":"battle/set_teaser_friend.php","fault":"answer","answer":{"code":902}})");
    QuestInviteSelectConnectPopup::addNowScene(
        screen(), "text", kMain, { { chattest::kInvite, true } }, {}, invitation(), nullptr);
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    error->callbackNo(nullptr);
    EXPECT_TRUE(rootIs("LobbyScene"));
    EXPECT_TRUE(received("chatInvite").empty());
}

} // namespace
