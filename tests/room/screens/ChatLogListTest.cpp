// The chat log list and its rows: where a new message scrolls, the balloon
// bounds, the looks of own, other, system, invitation and deleted messages,
// and the invitation's join button.

#include "room/screens/ChatScreenTestEnv.h"

#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatLogCell.h"
#include "room/screens/ChatLogLayer.h"
#include "ui/MyTableViewLayer.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

namespace {

using namespace chatscreen;
using Place = ChatUtil::ChatPlace;

// Feeds hand-made ChatLogData to the chat log in two ways: the scroll tests go through Source,
// which the list asks for its row count and rows, while the tests of a row's look create
// ChatLogCell directly with no table. In the scroll tests a new entry must be in Source before
// addLog names its index. Offset 0 shows the newest message and negative offsets lie further up
// the log. The last two tests fill the shared thumbnail cache and release it at the end, so no
// picture carries over.
constexpr float kWidth = 320;

// Leaves the flags, stamp ids and img_post_data at their defaults, which makes a plain text
// message; tests then set just the field they are about. An avatar id of kOwnAvatar makes it the
// player's own message, and 3003 another player's.
ChatLogData textEntry(std::uint32_t uid, std::uint32_t avatarId, const std::string& text)
{
    ChatLogData entry;
    entry.u_id = uid;
    entry.avatar_id = avatarId;
    entry.message = text;
    entry.write_date = "12:00";
    return entry;
}

class Source final : public ChatLogLayerDataSource {
public:
    // Tests append here directly. The position is the index given to addLog, so the thirteenth
    // entry is announced as 12.
    std::vector<ChatLogData> entries;
    std::uint16_t getAllCellNum() override { return static_cast<std::uint16_t>(entries.size()); }
    engine::Node* getLogCell(MyTableViewLayer* table, std::uint16_t index) override
    {
        // Builds a new cell from the current entry on each request; an index past the end gives
        // null here and avatar id 0 below.
        return index < entries.size()
            ? ChatLogCell::create(table, Place::Lobby, kWidth, entries[index], {}, {}, true)
            : nullptr;
    }
    std::uint32_t getLogDataAvatarId(std::uint16_t index) override
    {
        return index < entries.size() ? entries[index].avatar_id : 0;
    }
};

class ChatLogListTest : public ChatScreenTestEnv {
protected:
    // Fill the source before calling this, since reloadLog reads it; entries added later need
    // addLog. The scene holds the list as a child, so the returned raw pointer stays valid while
    // the list remains there.
    ChatLogLayer* makeList(float height)
    {
        ChatLogLayer* list = ChatLogLayer::create(1, { kWidth, height }, &source);
        scene->addChild(list);
        list->reloadLog();
        return list;
    }

    // The first getTableView gives the wrapping MyTableViewLayer, the second the engine's view
    // that holds the offset.
    static float offsetY(ChatLogLayer* list) { return list->getTableView()->getTableView()->getContentOffset().y; }
    static float smallest(ChatLogLayer* list) { return list->getTableView()->getTableView()->minContainerOffset().y; }

    Source source;
};

TEST_F(ChatLogListTest, AnEmptyLogSitsAtItsSmallestOffset)
{
    ChatLogLayer* list = makeList(140);
    EXPECT_FALSE(list->isFullView());
    // Compared with the view's own limit instead of a fixed number, because the limit depends on
    // the view and content heights.
    EXPECT_FLOAT_EQ(offsetY(list), smallest(list));
}

TEST_F(ChatLogListTest, OwnMessagesAlwaysScrollToTheNewestAndOthersOnlyNearTheBottom)
{
    // Twelve rows are plenty: a balloon is at least 35 high, so they need 420 or more against a
    // view of 140, and the log counts as full.
    for (std::uint32_t i = 1; i <= 12; ++i)
        source.entries.push_back(textEntry(i, 3003, "line " + std::to_string(i)));
    ChatLogLayer* list = makeList(140);
    ASSERT_TRUE(list->isFullView());
    EXPECT_FLOAT_EQ(offsetY(list), 0) << "a full log opens at the newest";
    engine::ui::TableView* view = list->getTableView()->getTableView();

    // Read back up the log: another player's message does not pull the view.
    view->setContentOffset({ 0, -200 }, false);
    source.entries.push_back(textEntry(13, 3003, "other"));
    list->addLog(12);
    step(30);
    // A row added at the bottom lengthens the content, so the offset must drop by that row's
    // height to keep the same rows in sight: a row of 50 would take it from -200 to -250.
    EXPECT_LT(offsetY(list), -200) << "the rows on screen keep their place";

    source.entries.push_back(textEntry(14, kOwnAvatar, "own"));
    list->addLog(13);
    // The view was more than 200 from the bottom here, so it is the sender's avatar id, not the
    // distance, that brings it down.
    step(30);
    EXPECT_FLOAT_EQ(offsetY(list), 0) << "the own message scrolls down";

    // The distance that counts is the one before the new row goes in. Measured afterwards, -40
    // less a row of at least 35 would be -75 or lower, beyond the limit, and the view would stay.
    // The limit itself is included: -40 scrolls, -40.5 does not.
    view->setContentOffset({ 0, -40 }, false);
    source.entries.push_back(textEntry(15, 3003, "other again"));
    list->addLog(14);
    step(30);
    EXPECT_FLOAT_EQ(offsetY(list), 0) << "within 40 points of the bottom";
    EXPECT_TRUE(ChatLogLayer::isNewMsgScroll(-40));
    EXPECT_FALSE(ChatLogLayer::isNewMsgScroll(-40.5f));
}

TEST_F(ChatLogListTest, BalloonsStayWithinTheirBounds)
{
    // Width is held between 80 and the maximum passed in, and height is raised to at least 35. So
    // 10 x 10 becomes 80 x 35, and 500 x 60 with a maximum of 200 becomes 200 x 60.
    EXPECT_EQ(ChatLogCell::clampBalloon({ 10, 10 }, 200), engine::Size(80, 35));
    EXPECT_EQ(ChatLogCell::clampBalloon({ 500, 60 }, 200), engine::Size(200, 60));
    EXPECT_EQ(ChatLogCell::clampBalloon({ 120, 40 }, 200), engine::Size(120, 40));
    engine::RefPtr<ChatLogCell> tiny = ChatLogCell::create(nullptr, Place::Lobby, kWidth, textEntry(1, 3003, "a"), {}, {}, true);
    const engine::Size balloon = tiny->getBalloon()->getContentSize();
    EXPECT_GE(balloon.width, 80);
    EXPECT_GE(balloon.height, 35);
    // The 300 letters have no space to break at, yet the balloon must still fit a row 100 wide.
    engine::RefPtr<ChatLogCell> wide = ChatLogCell::create(nullptr, Place::Lobby, 100,
        textEntry(2, 3003, std::string(300, 'w')), {}, {}, true);
    EXPECT_LE(wide->getBalloon()->getContentSize().width, 100);
}

TEST_F(ChatLogListTest, OwnMessagesSitRightAndOthersLeft)
{
    engine::RefPtr<ChatLogCell> own = ChatLogCell::create(nullptr, Place::Lobby, kWidth, textEntry(1, kOwnAvatar, "me"), {}, {}, true);
    engine::RefPtr<ChatLogCell> other = ChatLogCell::create(nullptr, Place::Lobby, kWidth, textEntry(2, 3003, "you"), {}, {}, true);
    // Positions are compared with the middle of the row, 160, so the test does not depend on exact
    // margins.
    EXPECT_GT(own->getBalloon()->getPositionX(), kWidth / 2);
    EXPECT_LT(other->getBalloon()->getPositionX(), kWidth / 2);
    EXPECT_EQ(own->getAvatarId(), kOwnAvatar);
}

TEST_F(ChatLogListTest, AStampNeedsBothIdsElseTheEntryIsText)
{
    struct Case {
        std::uint32_t stampId, imgId;
        bool stamp;
    };
    for (const Case& c : { Case { 5, 105, true }, Case { 5, 0, false }, Case { 0, 105, false } }) {
        ChatLogData entry = textEntry(1, 3003, "text");
        entry.stamp_id = c.stampId;
        entry.stamp_img_id = c.imgId;
        engine::RefPtr<ChatLogCell> cell = ChatLogCell::create(nullptr, Place::Lobby, kWidth, entry, {}, {}, true);
        // A stamp's balloon holds a label too, so finding one proves nothing about the kind. The
        // loop below looks for the entry's own text, which must be absent only for 5/105, where
        // both ids are set.
        EXPECT_EQ(findKind<engine::Label>(cell->getBalloon()) != nullptr, true);
        bool hasText = false;
        for (engine::Node* child : cell->getBalloon()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                hasText = hasText || label->getString() == "text";
        EXPECT_EQ(hasText, !c.stamp) << c.stampId << "/" << c.imgId;
    }
}

TEST_F(ChatLogListTest, InvitationsJoinByKeyOrNameAndAClosedRoomIsInert)
{
    ChatLogData invitation = textEntry(1, 0, "<COLOR>部屋</COLOR>へどうぞ");
    invitation.system_flg = true;
    // For an invitation img_post_data carries the room to join instead of a picture, with the
    // numbers as text.
    invitation.img_post_data = { { "room_name", "R1" }, { "lock_key", "" }, { "quest_kind", "1" }, { "rank_min", "0" },
        { "rank_max", "0" } };
    engine::RefPtr<ChatLogCell> open = ChatLogCell::create(nullptr, Place::Lobby, kWidth, invitation, {}, {}, true);
    engine::Node* join = open->getBalloon()->getChildByName(ChatLogCell::kJoinButtonName);
    ASSERT_TRUE(join);
    EXPECT_TRUE(findKind<TouchNode>(join)->hasTouchListener());

    // The same invitation shown in the waiting room offers no button at all, unlike the closed
    // room below, which keeps a button that cannot be pressed.
    engine::RefPtr<ChatLogCell> waiting = ChatLogCell::create(nullptr, Place::BattleWait, kWidth, invitation, {}, {}, true);
    EXPECT_EQ(waiting->getBalloon()->getChildByName(ChatLogCell::kJoinButtonName), nullptr);

    invitation.img_post_data["closed_flg"] = "1";
    engine::RefPtr<ChatLogCell> closed = ChatLogCell::create(nullptr, Place::Lobby, kWidth, invitation, {}, {}, true);
    engine::Node* grey = closed->getBalloon()->getChildByName(ChatLogCell::kJoinButtonName);
    ASSERT_TRUE(grey);
    // The grey button stays in place but has no touch listener, so a tap on it starts nothing.
    EXPECT_FALSE(findKind<TouchNode>(grey)->hasTouchListener());
    EXPECT_EQ(grey->getColor(), (engine::Color3B { 128, 128, 128 }));
    // Both rows show the same invitation and differ only by the button, so the extra height must
    // come from it.
    EXPECT_GT(open->getBalloon()->getContentSize().height, waiting->getBalloon()->getContentSize().height)
        << "the button's row";
}

TEST_F(ChatLogListTest, TheJoinSearchesByTheLockKeyWhenThereIsOne)
{
    const ChatLogCell::Join byKey = ChatLogCell::readJoin(
        { { "room_name", "R1" }, { "lock_key", "12345" }, { "quest_kind", "2" }, { "rank_min", "3" }, { "rank_max", "9" } });
    EXPECT_TRUE(byKey.byLockKey);
    EXPECT_EQ(byKey.roomNameOrKey, "12345");
    EXPECT_EQ(byKey.questKind, 2);
    EXPECT_EQ(byKey.rankMin, 3);
    EXPECT_EQ(byKey.rankMax, 9);
    // An empty lock key counts as none, and the room name is used for the search instead.
    const ChatLogCell::Join byName = ChatLogCell::readJoin({ { "room_name", "R1" }, { "lock_key", "" } });
    EXPECT_FALSE(byName.byLockKey);
    EXPECT_EQ(byName.roomNameOrKey, "R1");
    // A peer's message is outside input: junk reads as nothing to join by key.
    const ChatLogCell::Join junk = ChatLogCell::readJoin({ { "lock_key", VariantVector {} }, { "rank_min", "x" } });
    EXPECT_FALSE(junk.byLockKey);
    EXPECT_EQ(junk.rankMin, 0);
    // The room name alone is enough to build the join scene; the missing key, quest and rank
    // fields do not prevent it.
    EXPECT_TRUE(ChatLogCell::makeJoinScene({ { "room_name", "R1" } }));
}

TEST_F(ChatLogListTest, DeletedAndSystemMessagesComeFromTheOperator)
{
    ChatLogData deleted = textEntry(1, 3003, "bad");
    deleted.delete_flg = true;
    engine::RefPtr<ChatLogCell> cell = ChatLogCell::create(nullptr, Place::Lobby, kWidth, deleted, {}, {}, true);
    std::vector<std::string> texts;
    for (engine::Node* child : cell->getBalloon()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            texts.push_back(label->getString());
    // The whole list is compared, in child order, so the sender's text "bad" or any further label
    // in the balloon would fail the test too.
    EXPECT_EQ(texts, (std::vector<std::string> { "運営", "不適切な内容が含まれていた為、メッセージを削除しました" }));
}

} // namespace

// A row's bust comes from the thumbnail cache under the key clearChatThum
// drops, so an entrant whose data was refreshed is drawn afresh.
TEST_F(ChatLogListTest, ARowsBustIsBlankUntilCachedAndACacheClearDrawsItAfresh)
{
    // Nothing is cached for 3003 yet, so a fully transparent 57 x 57 sprite holds the bust's
    // place. The second argument decides the flip: true mirrors the sprite, false leaves it as it
    // is.
    auto* blank = static_cast<engine::Sprite*>(ChatUtil::makeChatThum(3003, true));
    EXPECT_EQ(blank->getContentSize().width, 57.0f);
    EXPECT_EQ(blank->getContentSize().height, 57.0f);
    EXPECT_EQ(blank->getOpacity(), 0);
    EXPECT_TRUE(blank->isFlippedX());

    // Written before the cache is filled, because the picture is filed with the look that
    // getAvatarAppear reads back from this data.
    ASSERT_TRUE(ChatUtil::writeChatAvatarData(VariantMap { { "avatar_id", 3003 }, { "avatar_name", "ミナ" },
        { "appear_data", VariantMap { { "hair_front", 5 } } } }));
    // Any loadable picture will do: the test only compares textures to tell whether a bust came
    // from the cache.
    engine::Sprite* drawn = engine::Sprite::create("Parts/Thum/ThumbnailMountStamp.png");
    ASSERT_NE(drawn, nullptr);
    AvatarThumCache* cache = AvatarThumCache::getInstance();
    cache->setThumCache(3003, 0, ChatUtil::kChatThumMount, drawn, true, ChatUtil::getAvatarAppear(3003));
    auto* hit = static_cast<engine::Sprite*>(ChatUtil::makeChatThum(3003, false));
    EXPECT_EQ(hit->getTexture(), drawn->getTexture());
    EXPECT_FALSE(hit->isFlippedX());

    ChatUtil::clearChatThum(3003);
    EXPECT_EQ(cache->getThumCache(3003, ChatUtil::kChatThumMount), nullptr);
    // The avatar data is still stored, but with the cached picture dropped the old texture must
    // not come back.
    EXPECT_NE(static_cast<engine::Sprite*>(ChatUtil::makeChatThum(3003, false))->getTexture(), drawn->getTexture());
    AvatarThumCache::delInstance();
}

// The own row's bust is the outfit the other players' chats show, not the
// base look filling what the outfit leaves empty.
TEST_F(ChatLogListTest, TheOwnBustWearsTheStoredOutfit)
{
    // Chosen to differ from the base look below: clothes 31 against 30, head_acc 0 against 9, and
    // no weapon against 4. Filling the gaps from the base would bring in head_acc 9 and weapon 4,
    // which is not the look the picture is cached with.
    const VariantMap outfit { { "hair_front", 5 }, { "hair_back", 5 }, { "clothes", 31 }, { "head_acc", 0 } };
    ASSERT_TRUE(AvatarData::writeAppearance(VariantMap { { "hair_front", 5 }, { "hair_back", 5 }, { "clothes", 30 },
        { "head_acc", 9 }, { "weapon", 4 } }));
    ASSERT_TRUE(AvatarData::writeAppearanceFoppery(outfit));
    engine::Sprite* drawn = engine::Sprite::create("Parts/Thum/ThumbnailMountStamp.png");
    ASSERT_NE(drawn, nullptr);
    // Filed with the look of the outfit alone, so getting this texture back shows that the own
    // bust is looked up by the outfit.
    AvatarThumCache::getInstance()->setThumCache(
        kOwnAvatar, 0, ChatUtil::kChatThumMount, drawn, true, AvatarAppearance::setData(outfit));
    auto* own = static_cast<engine::Sprite*>(ChatUtil::makeChatThum(kOwnAvatar, true));
    EXPECT_EQ(own->getTexture(), drawn->getTexture()) << "the bust of the outfit's look";
    EXPECT_TRUE(own->isFlippedX());
    // Drops the shared cache, so the picture filed for the own avatar cannot turn up in another
    // test.
    AvatarThumCache::delInstance();
}
