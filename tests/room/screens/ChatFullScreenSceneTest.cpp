// The full-screen chat, the official chat list and detail, the avatar
// picture post and the posted picture viewer with their sockets closed:
// titles and parents by kind, the connection kept only under the viewer,
// blocking, the reconnect on a lost socket, browse-only masks, the header's
// buttons, the list's columns and tutorial, the post's refusals and result,
// and the viewer's parts and rows. The stand-in server's side is in
// ChatFullScreenServerTest.

#include "room/screens/ChatScreenTestEnv.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerTime.h"
#include "equip/data/EquipmentOperation.h"
#include "room/data/ChatImgScaleData.h"
#include "room/data/ChatOfficialManager.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatImgScaleScene.h"
#include "room/screens/ChatOfficialImgPostConnectScene.h"
#include "room/screens/ChatOfficialImgPostPopup.h"
#include "room/screens/ChatOfficialPopup.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace chatscreen;
using Btn = ChatFullHeader::HeaderBtn;

// Both values reach the code through the defines written in SetUp. The rank is the highest one the
// notice spares as far as the tests go: they use kBeginnerRank + 1, that is 11, to be turned away.
constexpr int kBeginnerChat = 3;
constexpr int kBeginnerRank = 10;

// A start and end of "0" mean a chat without a period, which counts as open whatever the server
// time. The posts value is the number of picture posts allowed per day.
VariantMap official(int id, const std::string& name, const std::string& start = "0", const std::string& end = "0",
    int posts = 2)
{
    return { { "chat_official_id", id }, { "name", name }, { "title", "title " + name },
        { "detail", "detail of " + name }, { "icon_img_path", "Icon" + std::to_string(id) }, { "img_post_flg", 1 },
        { "img_post_cnt", posts }, { "start_date", start }, { "end_date", end } };
}

// Fills only the sender, the line id and the text. img_post_data stays empty, which makes the
// entry a plain text line until a test adds picture parts to it.
ChatLogData message(std::uint32_t uid, std::uint32_t avatarId, const std::string& text)
{
    ChatLogData entry;
    entry.u_id = uid;
    entry.avatar_id = avatarId;
    entry.message = text;
    return entry;
}

// Compares whole label texts, depth first and starting with the node itself, so a part of a longer
// text is not found. The node must not be null.
bool holdsText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
        return true;
    for (engine::Node* child : node->getChildren())
        if (holdsText(child, text))
            return true;
    return false;
}

class ChatFullScreenSceneTest : public ChatScreenTestEnv {
protected:
    void SetUp() override
    {
        ChatScreenTestEnv::SetUp();
        // The five kinds from 41 to 45 are all different, so a sub kind seen in the viewer tests
        // tells which define it came from.
        VariantMap define = chatDefines({ { "DEF_CHAT_MAX_LENGTH", 40 }, { "DEF_CHAT_MAX_LINE_LENGTH", 20 },
            { "DEF_CHAT_STAMP_PAGE_MAX", kStampPages }, { "DEF_CHAT_STAMP_SLOT_MAX", kStampSlots },
            { "DEF_USER_AGE_LIMIT_CHAT", 16 }, { "DEF_TUTORIAL_EACH_CHAT0", kChatTutorialFlag },
            { "DEF_CHAT_OFFICIAL_BEGINNER_CHAT", kBeginnerChat },
            { "DEF_CHAT_OFFICIAL_BEGINNER_CHAT_RANK", kBeginnerRank }, { "DEF_HAIR_KIND_FRONT", 41 },
            { "DEF_HAIR_KIND_BACK", 42 }, { "DEF_CLOTHES_KIND_CLOTHES", 43 }, { "DEF_CLOTHES_KIND_SHOES", 44 },
            { "DEF_EQUIPMENT_SKIN_COLOR", 45 } });
        DefineUtil::getInstance()->setDefineContents(define);
        // The first name holds a backslash and an n as two characters, the way a line break
        // arrives in the data. The header title leaves them out and reads "公式A".
        ChatOfficialManager::getInstance()->setList({ { "0", official(7, "公式\\nA") }, { "1", official(8, "B") } });
        // The chosen id serves as the parent of the official kind: the chat pushed with kOfficial
        // is number 7 unless a test chooses another.
        ChatOfficialManager::getInstance()->setChatOfficialId(7);
        // A static flag that outlives the scenes. A test that ended with it cleared would
        // otherwise make the next one skip its connection.
        ChatFullScreenScene::_autoConnect = true;
    }
    void TearDown() override
    {
        // The title source is static as well, so a lambda set by one test has to be taken out
        // before the next one runs.
        ChatFullScreenScene::setTitleSource({});
        ChatOfficialManager::delInstance();
        ChatScreenTestEnv::TearDown();
    }

    // The chat pushed over the running scene, entered.
    ChatFullScreenScene* push(std::uint8_t kind, bool browseOnly = false, std::uint32_t parentId = 0)
    {
        // The chat is a layer inside the MyScene returned here. That is why the scene is pushed
        // while the layer is searched for and handed to the test.
        MyScene* chat = ChatFullScreenScene::scene(kind, browseOnly, parentId);
        EXPECT_TRUE(chat);
        director()->pushScene(chat);
        // Steps are needed before anything is checked, because the pushed scene is entered by the
        // running director and not by pushScene itself.
        step(2);
        return findKind<ChatFullScreenScene>(chat);
    }
    template <typename T>
    static T* running()
    {
        // Searches the top scene only and gives null when the type isn't there, so it serves both
        // to fetch a popup and to check which one is showing.
        return findKind<T>(director()->getRunningScene());
    }
    // The number of scenes below differs with the environment, so tests compare this with a value
    // read earlier instead of a fixed number.
    static std::size_t depth() { return director()->getSceneStackDepth(); }
};

TEST_F(ChatFullScreenSceneTest, TitlesAndParentsFollowTheKind)
{
    // This source has an answer for every kind, "ペア" for all but the guild. The empty titles
    // expected for friend and lobby therefore show that it isn't used for them.
    ChatFullScreenScene::setTitleSource([](std::uint8_t kind) { return kind == kGuild ? "ギルド" : "ペア"; });
    setParents({ 70, 80, {}, 0 });
    struct Case {
        std::uint8_t kind;
        bool browseOnly;
        std::string title;
        std::uint32_t parent;
    };
    // The 99 given to create counts only when browsing: the guild row without browseOnly yields
    // the player's own guild 70, the one with it yields 99.
    for (const Case& c : { Case { kFriend, false, "", 0 }, Case { kGuild, false, "ギルド", 70 },
             Case { kGuild, true, "ギルド", 99 }, Case { kPartner, false, "ペア", 80 },
             Case { kOfficial, false, "公式A", 7 }, Case { kLobby, false, "", 0 } }) {
        ChatFullScreenScene* chat = ChatFullScreenScene::create(c.kind, c.browseOnly, 99);
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->getHeaderTitle(), c.title) << int(c.kind);
        EXPECT_EQ(chat->onGetChatParentId(c.kind), c.parent) << int(c.kind) << " browse " << c.browseOnly;
    }
}

TEST_F(ChatFullScreenSceneTest, AFriendChatWithoutAFriendJoinsNothingAndShowsAnEmptyLog)
{
    ChatFullScreenScene* chat = push(kFriend);
    ASSERT_TRUE(chat);
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatFriend)) << "connected on entering";
    EXPECT_TRUE(chat->getChildByTag(ChatFullScreenScene::kHeaderLockTag));
    // Called by hand, since no server answers here. Until it runs the chat stays in its loading
    // state with the locks over header and footer.
    chat->onLoadEnd(kFriend);
    EXPECT_TRUE(chat->getShownLog().empty());
    EXPECT_FALSE(chat->getChildByTag(ChatFullScreenScene::kHeaderLockTag));
    EXPECT_FALSE(chat->getChildByTag(ChatFullScreenScene::kFooterLockTag));
    EXPECT_TRUE(chat->getHeader()->getBtn(Btn::Friend)) << "the friend chat's title is the friend button";
    // Nothing follows the prefix because there is no friend whose name could be added.
    EXPECT_TRUE(holdsText(chat->getHeader(), "To: "));
}

TEST_F(ChatFullScreenSceneTest, TheViewerKeepsTheConnectionAndAnyOtherPopupReconnects)
{
    setParents({ 70, 0, {}, 0 });
    // Stored before the chat is opened; the shown log takes it over once loading has ended.
    ChatLog::getInstance()->addChatLog(kGuild, 0, message(1, 3003, "hello"));
    ChatFullScreenScene* chat = push(kGuild);
    chat->onLoadEnd(kGuild);
    ASSERT_EQ(chat->getShownLog().size(), 1u);

    // The viewer: the log cell clears the flag before pushing it.
    ChatFullScreenScene::_autoConnect = false;
    // A bare scene is enough in place of the viewer, because the chat goes by the flag and not by
    // the type of the scene above it.
    director()->pushScene(MyScene::create());
    step(2);
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatGuild));
    director()->popScene();
    step(2);
    // The flag covers a single trip. Coming back sets it again, so the next scene pushed without
    // clearing it closes the connection.
    EXPECT_TRUE(ChatFullScreenScene::_autoConnect);
    EXPECT_EQ(chat->getShownLog().size(), 1u) << "the log stays";
    EXPECT_FALSE(chat->getChildByTag(ChatFullScreenScene::kFooterLockTag)) << "no reload";

    director()->pushScene(MyScene::create());
    step(2);
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatGuild)) << "left the stage";
    director()->popScene();
    step(2);
    // Coming back this time means a new connection: the shown log starts empty and the footer is
    // locked until the next onLoadEnd.
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatGuild));
    EXPECT_TRUE(chat->getShownLog().empty()) << "reloading";
    EXPECT_TRUE(chat->getChildByTag(ChatFullScreenScene::kFooterLockTag));
}

TEST_F(ChatFullScreenSceneTest, BlockingEmptiesTheLogAndALostSocketReconnectsOnTheNextFrame)
{
    setParents({ 70, 0, {}, 0 });
    ChatLog::getInstance()->addChatLog(kGuild, 0, message(1, 3003, "hello"));
    ChatFullScreenScene* chat = push(kGuild);
    chat->onLoadEnd(kGuild);
    chat->onSelectConfigLayer(ChatConfigLayer::BTN_FLG_BLOCK, true);
    EXPECT_TRUE(chat->getShownLog().empty());

    // Ends loading so that the locks are off before the socket is lost. The header lock found at
    // the end can then only come from the reconnect.
    chat->onLoadEnd(kGuild);
    director()->getEventDispatcher()->dispatchCustomEvent("socketDisconnect");
    // The event handler only notes that a reconnect is wanted; the next frame carries it out. Code
    // that runs between the two still sees the old state.
    EXPECT_TRUE(chat->isReconnectPending());
    EXPECT_EQ(director()->getRunningScene(), chat->getParent()) << "no caution, no title";
    step();
    EXPECT_FALSE(chat->isReconnectPending());
    EXPECT_TRUE(chat->getShownLog().empty());
    EXPECT_TRUE(chat->getChildByTag(ChatFullScreenScene::kHeaderLockTag)) << "reconnecting";
}

TEST_F(ChatFullScreenSceneTest, ABrowseOnlyGuildChatKeepsTheFooterMaskedAndItsUnreadMark)
{
    ChatFullScreenScene* chat = push(kGuild, true, 99);
    chat->onLoadEnd(kGuild);
    EXPECT_FALSE(chat->getChildByTag(ChatFullScreenScene::kFooterLockTag));
    // A browsing chat has no edit box at all, unlike a player limited in free text, who gets a
    // plain skin. Callers of getEditBox have to allow for null.
    EXPECT_EQ(chat->getFooter()->getEditBox(), nullptr) << "no input";
    EXPECT_EQ(chat->getFooter()->getFixWordNode()->getColor(), engine::Color3B(128, 128, 128));
    // The config button is still there and only greyed, so its presence doesn't say whether it can
    // be used.
    EXPECT_EQ(chat->getHeader()->getBtn(Btn::Config)->getColor(), engine::Color3B(128, 128, 128));
}

TEST_F(ChatFullScreenSceneTest, AnEmptyTextSendsNothingButEmptiesTheBox)
{
    ChatFullScreenScene* chat = push(kOfficial);
    // The cast proves that this is a real input and not the skin given to limited players.
    auto* box = dynamic_cast<MyEditBox*>(chat->getFooter()->getEditBox());
    ASSERT_TRUE(box);
    box->setText("");
    // Stands in for the Return key, so no keyboard is needed.
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    EXPECT_EQ(box->getText(), "");
}

TEST_F(ChatFullScreenSceneTest, TheFirstVisitOfAnOfficialChatShowsItsDetailOnce)
{
    const std::size_t below = depth();
    ASSERT_TRUE(push(kOfficial));
    // The detail is pushed by the chat itself after it was entered, which makes the depth two more
    // than before: the chat and the detail.
    step();
    EXPECT_EQ(depth(), below + 2) << "the detail over the chat";
    EXPECT_TRUE(running<ChatOfficialDetailPopup>());
    // The visit is noted per chat id at the time the detail is shown, so closing the popup early
    // doesn't bring it back.
    EXPECT_EQ(ChatOfficialManager::readFirstDetailData(7), 1);
    // The first pop removes the detail and the second the chat, so the next push is a true second
    // visit.
    director()->popScene();
    step(2);
    director()->popScene();
    step(2);
    push(kOfficial);
    EXPECT_EQ(depth(), below + 1) << "shown once";
}

TEST_F(ChatFullScreenSceneTest, TheDetailTextStandsWhollyOnItsPlate)
{
    // Relies on chat 7 not having been visited yet: the detail then opens by itself.
    ASSERT_TRUE(push(kOfficial));
    step();
    auto* popup = running<ChatOfficialDetailPopup>();
    ASSERT_TRUE(popup);
    auto* frame = findKind<PopupBase>(popup);
    ASSERT_TRUE(frame);
    engine::Node* plate = nullptr;
    for (const auto& child : frame->getChildren())
        if (dynamic_cast<engine::Scale9Sprite*>(child))
            plate = child;
    ASSERT_TRUE(plate);
    auto* text = findKind<engine::Label>(plate);
    ASSERT_TRUE(text);
    // An empty label would pass the bounds below without proving anything.
    ASSERT_FALSE(text->getString().empty());
    // The box is in the coordinates of the label's parent. With the label directly on the plate,
    // its range must lie between 0 and the plate's height.
    const engine::Rect box = text->getBoundingBox();
    EXPECT_GE(box.getMinY(), 0) << "the text's foot on the plate";
    EXPECT_LE(box.getMaxY(), plate->getContentSize().height) << "its top on the plate";
}

TEST_F(ChatFullScreenSceneTest, TheHeaderButtonsFollowTheKindAndThePostButtonTheDayCount)
{
    // Marks the detail as seen, since otherwise it would open over the chat and become the running
    // scene.
    ChatOfficialManager::writeFirstDetailData(7);
    ChatFullScreenScene* chat = push(kOfficial);
    ChatFullHeader* header = chat->getHeader();
    EXPECT_TRUE(header->getBtn(Btn::Detail));
    EXPECT_TRUE(header->getBtn(Btn::ImgPost));
    EXPECT_FALSE(header->getBtn(Btn::Config));
    EXPECT_LT(header->getChatBtnArea().width, header->getContentSize().width) << "the close button stays usable";

    // Each call counts one post for today. The chat allows 2, so after the first call the post
    // popup still opens, and after the second (2 of 2) the button leads to the notice instead.
    ChatOfficialManager::getInstance()->getChatOfficialImgPostData()->writeImgPostData();
    chat->callbackHeaderBtn(Btn::ImgPost, header->getBtn(Btn::ImgPost));
    step(2);
    EXPECT_TRUE(running<ChatOfficialImgPostPopup>()) << "one of two posts left";
    director()->popScene();
    step(2);
    ChatOfficialManager::getInstance()->getChatOfficialImgPostData()->writeImgPostData();
    chat = running<ChatFullScreenScene>();
    chat->callbackHeaderBtn(Btn::ImgPost, chat->getHeader()->getBtn(Btn::ImgPost));
    step(2);
    EXPECT_TRUE(running<ChatOfficialImgPostCntMaxPopup>()) << "today's posts are used up";

    ChatFullHeader* guild = ChatFullHeader::create(kGuild, "g");
    // The guild header is the opposite of the official one: it has the config button and no
    // picture post.
    EXPECT_TRUE(guild->getBtn(Btn::Config));
    EXPECT_FALSE(guild->getBtn(Btn::ImgPost));
}

// ---- The official list ----

class ChatOfficialPopupTest : public ChatFullScreenSceneTest { };

TEST_F(ChatOfficialPopupTest, OnlyOpenChatsGetButtonsInTwoColumns)
{
    // A fixed time after both dates of 2020 keeps the result independent of the machine's clock.
    ServerTime::getInstance()->setServerTime(1800000000);
    VariantMap list;
    for (int i = 0; i < 6; ++i)
        list[std::to_string(i)] = official(10 + i, "c" + std::to_string(i));
    // Replaces the third entry with a chat whose period has ended. It must leave no hole: 13 moves
    // up into the place 12 would have had.
    list["2"] = official(12, "over", "2020-01-01 00:00:00", "2020-01-02 00:00:00");
    ChatOfficialManager::getInstance()->setList(list);
    std::uint8_t skipped = 0;
    ChatOfficialPopup* popup = ChatOfficialPopup::create(false, skipped);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getShownIds(), (std::vector<std::uint32_t> { 10, 11, 13, 14, 15 }));
    const engine::Size frame = popup->getFrame()->getContentSize();
    auto* menu = popup->getFrame()->getChildByTag(ChatOfficialPopup::kMenuTag);
    ASSERT_TRUE(menu);
    const float width = menu->getChildByTag(10)->getContentSize().width;
    // The columns stand half a button plus 6 to either side of the middle, leaving 12 between
    // them. In a frame 300 wide with buttons of 130 the centres are at 79 and 221.
    const float left = frame.width / 2 - width / 2 - 6;
    const float right = frame.width / 2 + width / 2 + 6;
    const float top = frame.height - 90;
    struct Place {
        int id;
        float x;
        float y;
    };
    // Places count the shown chats, two to a row and 62 apart. Chat 15 is the fifth shown, so it
    // starts the third row at top - 124.
    for (const Place& p : { Place { 10, left, top }, Place { 11, right, top }, Place { 13, left, top - 62 },
             Place { 14, right, top - 62 }, Place { 15, left, top - 124 } }) {
        EXPECT_FLOAT_EQ(menu->getChildByTag(p.id)->getPositionX(), p.x) << p.id;
        EXPECT_FLOAT_EQ(menu->getChildByTag(p.id)->getPositionY(), p.y) << p.id;
    }
}

TEST_F(ChatOfficialPopupTest, AnIconNameFromTheServerIsUsedOnlyAsAPlainFileName)
{
    struct Case {
        const char* name;
        const char* path;
    };
    // A name with any other character is refused as a whole and gives an empty path; it is never
    // trimmed into a usable one. ".." is refused although a dot is allowed within a name, and the
    // extension is added to what the server sent.
    for (const Case& c : { Case { "Icon7", "Parts/Chat/Icon7.png" }, Case { "icon_a-1.b", "Parts/Chat/icon_a-1.b.png" },
             Case { "", "" }, Case { "..", "" }, Case { "../../sysFiles/x", "" }, Case { "/etc/passwd", "" },
             Case { "a\\b", "" }, Case { "a b", "" }, Case { "%s%n", "" }, Case { "ア", "" } })
        EXPECT_EQ(ChatOfficialPopup::iconPath(c.name), c.path) << c.name;
}

TEST_F(ChatOfficialPopupTest, TheBeginnersChatAboveItsRankShowsTheNoticeAndKeepsTheList)
{
    ChatOfficialManager::getInstance()->setList({ { "0", official(kBeginnerChat, "初心者") } });
    ChatOfficialManager::getInstance()->setChatOfficialId(7);
    // Rank 11 against a limit of 10, just one above it.
    ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", kOwnAvatar }, { "rank", kBeginnerRank + 1 } }));
    std::uint8_t skipped = 0;
    director()->pushScene(ChatOfficialPopup::scene(false, skipped));
    step(2);
    ChatOfficialPopup* popup = running<ChatOfficialPopup>();
    ASSERT_TRUE(popup);
    const std::size_t listDepth = depth();
    // The button's tag is the chat id, so the menu child found by that id is also what tells the
    // callback which chat was meant.
    popup->callbackChat(popup->getFrame()->getChildByTag(ChatOfficialPopup::kMenuTag)->getChildByTag(kBeginnerChat));
    step(2);
    EXPECT_TRUE(running<ChatOfficialBeginnerPopup>());
    // The notice lies on top of the list, which is still there when the notice is closed.
    EXPECT_EQ(depth(), listDepth + 1);
    EXPECT_EQ(ChatOfficialManager::getInstance()->getChatOfficialId(), 7u) << "no chat chosen";
}

TEST_F(ChatOfficialPopupTest, AChatChosenInsideAnOfficialChatReplacesIt)
{
    // Both details are marked as seen, because a popup opened by either chat would upset the depth
    // checked below.
    ChatOfficialManager::writeFirstDetailData(7);
    ChatOfficialManager::writeFirstDetailData(8);
    const std::size_t below = depth();
    push(kOfficial);
    std::uint8_t skipped = 0;
    // True says that the list was opened from within an official chat, which is the case where the
    // choice has to replace that chat.
    director()->pushScene(ChatOfficialPopup::scene(true, skipped));
    step(2);
    ChatOfficialPopup* popup = running<ChatOfficialPopup>();
    popup->callbackChat(popup->getFrame()->getChildByTag(ChatOfficialPopup::kMenuTag)->getChildByTag(8));
    step(2);
    // Chat and list made two scenes over the start. Choosing chat 8 removes both and leaves one
    // new chat, so repeated switching doesn't pile up scenes.
    EXPECT_EQ(depth(), below + 1) << "one chat, not two";
    EXPECT_EQ(ChatOfficialManager::getInstance()->getChatOfficialId(), 8u);
    EXPECT_EQ(running<ChatFullScreenScene>()->getHeaderTitle(), "B");
}

TEST_F(ChatOfficialPopupTest, DuringTheTutorialTheCloseButtonWorksOnlyOnceThePointerIsOnIt)
{
    setTutorialDone(false);
    std::uint8_t skipped = 0;
    director()->pushScene(ChatOfficialPopup::scene(false, skipped));
    step(2);
    ChatOfficialPopup* popup = running<ChatOfficialPopup>();
    ASSERT_TRUE(popup);
    const std::size_t listDepth = depth();
    // Section 0 is the explanation, during which the close callback must change nothing.
    if (popup->getSection() == 0) {
        popup->callbackClose();
        step(2);
        EXPECT_EQ(depth(), listDepth) << "inert in the explanation";
        // The talk has no texts here: advance it as the touch blocker would.
        while (popup->getSection() == 0) {
            touchBegan(1, { 160, 284 });
            touchEnded(1, { 160, 284 });
            step(30);
        }
    }
    // This flag is what opens the close button: the same callback that did nothing in section 0
    // now takes the list off the stack.
    EXPECT_TRUE(popup->getCloseFlg());
    popup->callbackClose();
    step(2);
    EXPECT_EQ(depth(), listDepth - 1);
}

// ---- The avatar picture post ----

class ChatImgPostTest : public ChatFullScreenSceneTest { };

TEST_F(ChatImgPostTest, ACommentWithADoubleQuoteFailsAfterATenthWithoutConnecting)
{
    director()->pushScene(ChatOfficialImgPostConnectScene::scene(kOfficial, "say \"hi\""));
    step(2);
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatOfficial));
    EXPECT_FALSE(running<ChatOfficialImgPostEndPopup>());
    // With the two steps above this makes ten. The failure is shown after a short wait, so
    // checking right after the push finds no result yet.
    step(8);
    EXPECT_TRUE(running<ChatOfficialImgPostEndPopup>());
    EXPECT_TRUE(holdsText(director()->getRunningScene(), ChatOfficialImgPostEndPopup::kFailureText));
    // The day's count is raised by a confirmed post alone, so a failed try costs the player
    // nothing.
    EXPECT_EQ(ChatOfficialImgPostBase::readImgPostData(), 0) << "a failure is not counted";
}

TEST_F(ChatImgPostTest, OnlyTheOwnPostsEchoCountsAsSuccess)
{
    // A line break travels as "#n", so that the comment stays on one line on its way to the
    // server.
    EXPECT_EQ(ChatOfficialImgPostConnectScene::wireComment("一行目\n二行目"), "一行目#n二行目");
    director()->pushScene(ChatOfficialImgPostConnectScene::scene(kOfficial, "hi"));
    step(2);
    auto* wait = running<ChatOfficialImgPostConnectScene>();
    ASSERT_TRUE(wait);
    EXPECT_TRUE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatOfficial));
    // An answer needs two things at once, the own avatar id and picture data. The four messages
    // below go through the combinations, and only the last one has both.
    ChatLogData other = message(5, 3003, "someone else");
    wait->onSetNewMessage(other, kOfficial);
    other.img_post_data = { { "hair_front", "1" } };
    wait->onSetNewMessage(other, kOfficial);
    EXPECT_FALSE(wait->isAnswered()) << "another player's post is no answer";
    ChatLogData own = message(6, kOwnAvatar, "hi");
    wait->onSetNewMessage(own, kOfficial);
    EXPECT_FALSE(wait->isAnswered()) << "an own text line is no picture";
    // The same own message, now with a picture part, completes the pair and ends the wait.
    own.img_post_data = { { "hair_front", "1" } };
    wait->onSetNewMessage(own, kOfficial);
    EXPECT_TRUE(wait->isAnswered());
    step(2);
    EXPECT_TRUE(holdsText(director()->getRunningScene(), ChatOfficialImgPostEndPopup::kSuccessText));
    EXPECT_EQ(ChatOfficialImgPostBase::readImgPostData(), 1);
}

TEST_F(ChatImgPostTest, ClosingTheResultReturnsToTheChatInOneStep)
{
    ChatOfficialManager::writeFirstDetailData(7);
    ChatFullScreenScene* chat = push(kOfficial);
    director()->pushScene(ChatOfficialImgPostPopup::scene());
    step(2);
    running<ChatOfficialImgPostPopup>()->callbackYes();
    step(2);
    // Ends the wait without a server. The result popup follows on the next steps, just as after a
    // real failure.
    running<ChatOfficialImgPostConnectScene>()->onFailureSendMessage();
    step(2);
    running<ChatOfficialImgPostEndPopup>()->callbackClose();
    step(2);
    // The pointers are compared, so it must be the very chat that was pushed and not a new one of
    // the same kind; the post popup and the wait are gone from above it.
    EXPECT_EQ(running<ChatFullScreenScene>(), chat);
}

TEST_F(ChatImgPostTest, APlayerLimitedInFreeTextPostsWithoutComment)
{
    for (const bool limited : { false, true }) {
        // The birthday alone differs between the two rounds. The limited one gets its own frame
        // size and no edit field at that tag.
        UserData::getInstance()->setData({ { "birthday", limited ? "2020-04-01" : "2000-04-01" },
            { "displayed_chat_warning", true } });
        ChatOfficialImgPostPopup* popup = ChatOfficialImgPostPopup::create();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getFrame()->getContentSize(),
            limited ? ChatOfficialImgPostPopup::kLimitedFrameSize : ChatOfficialImgPostPopup::kFrameSize);
        EXPECT_EQ(popup->getFrame()->getChildByTag(ChatOfficialImgPostPopup::kEditTag) == nullptr, limited);
    }
    // The loop ended with the limited birthday, so this popup has no edit field. The box handlers
    // get null for that reason and must work from the text alone.
    ChatOfficialImgPostPopup* popup = ChatOfficialImgPostPopup::create();
    // Two posts allowed and none made today leave two.
    EXPECT_TRUE(holdsText(popup, "2回"));
    // 25 characters, more than the 20 set as the line length, so the return has to put in at least
    // one line break.
    popup->onMyEditBoxTextChanged(nullptr, "あいうえおかきくけこさしすせそたちつてとなにぬねの");
    popup->onMyEditBoxReturn(nullptr);
    EXPECT_NE(popup->getComment().find('\n'), std::string::npos) << "re-wrapped to the line length";
}

// ---- The posted picture viewer ----

class ChatImgScaleSceneTest : public ChatFullScreenSceneTest { };

TEST_F(ChatImgScaleSceneTest, OnePieceHairListsOneHairPieceAndSeparateHairTwo)
{
    using Parts = EquipmentOperation::AppearanceParts;
    // Equal ids for front and back mean a one-piece hair, which is listed once with sub kind 0.
    // Different ids give two entries with the sub kinds 41 and 42.
    const auto one = ChatImgScaleScene::listParts(5, 5);
    const auto two = ChatImgScaleScene::listParts(5, 6);
    EXPECT_EQ(one.size() + 1, two.size());
    EXPECT_EQ(one[0].part, Parts::HairFront);
    EXPECT_EQ(one[0].subKind, 0);
    // The eyebrow follows at once: the back hair is left out of the list, not kept as an empty
    // entry.
    EXPECT_EQ(one[1].part, Parts::Eyebrow);
    EXPECT_EQ(two[0].subKind, 41);
    EXPECT_EQ(two[1].part, Parts::HairBack);
    EXPECT_EQ(two[1].subKind, 42);
    for (const auto& part : two)
        EXPECT_NE(part.part, Parts::HairColor) << "the hair colour is no item";
    // Finds the first entry for clothes. The shoes come right after it and are told apart by their
    // sub kind, so the order of the two matters.
    const auto clothes = std::find_if(two.begin(), two.end(), [](auto& p) { return p.part == Parts::Clothes; });
    EXPECT_EQ(clothes->subKind, 43);
    EXPECT_EQ((clothes + 1)->subKind, 44);
}

TEST_F(ChatImgScaleSceneTest, FourteenItemsAtFivePerRowMakeThreeRows)
{
    const engine::Size unit(50, 60);
    // Items are laid out at nine tenths of the unit, 45 by 54 for 50 by 60. The width of 241 holds
    // five of them (225) with 16 to spare, and 14 items fill two rows and start a third.
    const ChatImgScaleScene::Rows rows = ChatImgScaleScene::rowsFor(14, 5 * 45 + 6 + 10, unit);
    EXPECT_EQ(rows.perRow, 5);
    EXPECT_EQ(rows.rows, 3u);
    EXPECT_FLOAT_EQ(rows.leftMargin, 5);
    EXPECT_FLOAT_EQ(rows.cellSize.height, 5 + 54);
    // A width of 10 is less than one item. The minimum of 1 keeps the row count from being divided
    // by zero.
    EXPECT_EQ(ChatImgScaleScene::rowsFor(3, 10, unit).perRow, 1) << "a narrow frame still lists one a row";
    EXPECT_EQ(ChatImgScaleScene::rowsFor(0, 300, unit).rows, 0u);
}

TEST_F(ChatImgScaleSceneTest, EmptySlotsAreLeftOutAndTheSkinSwatchIsAlwaysListed)
{
    // Only two pictures, 501 and 801, have an equipment record. The skin has none and must be
    // listed without it.
    ChatImgScaleData::writeData({ { "equip_data",
        VariantMap { { "0", VariantMap { { "img_id", 501 }, { "equip_kind", 1 }, { "name", "front" } } },
            { "1", VariantMap { { "img_id", 801 }, { "equip_kind", 2 }, { "name", "clothes" } } } } } });
    ChatLogData entry = message(9, 3003, "");
    // Front and back share 501, so the hair is one piece and one item. The skin value "0" is still
    // listed, while parts not named here, such as the eyebrow, are left out.
    entry.img_post_data = { { "hair_front", "501" }, { "hair_back", "501" }, { "skin", "0" }, { "clothes", "801" } };
    ChatImgScaleScene* viewer = ChatImgScaleScene::create(entry);
    ASSERT_TRUE(viewer);
    scene->addChild(viewer);
    // Called by hand in place of a finished download; the items are checked only after it.
    viewer->downloadEnd();
    ASSERT_EQ(viewer->getItems().size(), 3u) << "hair, skin swatch, clothes";
    EXPECT_EQ(viewer->getItems()[0]->getImgId(), 501u);
    // 45 is the skin colour define from SetUp, as there is no record the kind could have come
    // from.
    EXPECT_EQ(viewer->getItems()[1]->getEquipKind(), 45) << "the skin swatch";
    // Runs parallel to the items: 0 for the one-piece hair, 0 for the skin and 43 for the clothes.
    // An item dropped from one list has to be dropped from the other.
    EXPECT_EQ(viewer->getSubKinds(), (std::vector<std::uint8_t> { 0, 0, 43 }));
}

} // namespace
