// The battle's chat panel with its socket closed: the bonus-stamp draw and
// its icon, sending in each allowance (a text typed Offline shows in the own
// log; Disabled keeps it in the input), the pickers, the hand-off of every
// shown message to the battle and the lock. The two-device side is in
// BattleChatServerTest.

#include "room/screens/ChatScreenTestEnv.h"

#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSetting.h"
#include "battle/flow/BattleChat.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/MyEditBox.h"

#include "engine/Label.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace chatscreen;

// The tests build a panel with makeChat, call its callbacks directly as the footer or the socket
// would, and then read its log, its input box and its tagged children. Favourites and lottery
// rates go into the shared stamp manager and battle setting first, because a draw reads them from
// there. What the panel hands on ends up in the `heard` list of Battle. This function builds an
// incoming line; a stamp's picture id is its id plus 100, as for the favourites, and a line
// without a stamp has picture 0.
ChatLogData chatLine(std::uint32_t uid, const std::string& text, std::uint32_t stampId = 0, bool bonus = false)
{
    ChatLogData entry;
    entry.u_id = uid;
    entry.avatar_id = 3003;
    entry.message = text;
    entry.stamp_id = stampId;
    entry.stamp_img_id = stampId == 0 ? 0 : stampId + 100;
    entry.bonus = bonus;
    return entry;
}
using Level = BattleChat::ChatAllowLevel;

// Texts and stamps go into one list, so the order between them can be checked too. A bonus stamp
// with picture 105 from avatar 3003 reads "3003 stamp 105 bonus".
struct Battle final : BattleChatListener {
    std::vector<std::string> heard;
    void onBattleChatMessage(std::uint32_t avatarId, const std::string& message) override
    {
        heard.push_back(std::to_string(avatarId) + " " + message);
    }
    void onBattleChatStamp(std::uint32_t avatarId, std::uint32_t imgId, bool bonus) override
    {
        heard.push_back(std::to_string(avatarId) + " stamp " + std::to_string(imgId) + (bonus ? " bonus" : ""));
    }
};

// One favourite: page, slot, stamp id, kind; its picture id is id + 100.
struct Favorite {
    int page;
    int slot;
    int id;
    // In the draw cases 0 stands for a plain stamp, while 2 and 3 are among the preferred kinds.
    int kind;
};

class BattleChatTest : public ChatScreenTestEnv {
protected:
    void SetUp() override
    {
        ChatScreenTestEnv::SetUp();
        // Both tables must exist before favorites() fills them. The favourites are keyed by page
        // and slot, so a test must not use the same pair twice in a list.
        ASSERT_TRUE(database->execQuery(
            "create table user_chat_stamp (chat_stamp_id integer primary key, img_id integer, sort_id integer,"
            " kind integer);"
            "create table user_favorite_chat_stamp (page integer, slot integer, chat_stamp_id integer,"
            " img_id integer, sort_id integer, kind integer, primary key (page, slot));"));
        // A fixed seed makes each run repeat the same draws. The checks still accept any permitted
        // id, so they do not depend on what this seed gives.
        engine::Random::shared().seed(7);
    }

    void TearDown() override
    {
        // The setting is shared by the whole process; without this the rates of one test would
        // reach the next.
        BattleSetting::delInstance();
        ChatScreenTestEnv::TearDown();
    }

    // Every stamp is stored twice: as a favourite, which a draw can pick, and as an owned stamp,
    // from which the panel takes the picture of a stamp it sends.
    static void favorites(const std::vector<Favorite>& list)
    {
        VariantMap rows;
        VariantMap owned;
        for (const Favorite& f : list) {
            // The size is read before the new entry goes in, so the keys run "0", "1", "2".
            rows[std::to_string(rows.size())] = VariantMap { { "page", f.page }, { "slot", f.slot },
                { "chat_stamp_id", f.id }, { "img_id", f.id + 100 }, { "sort_id", f.id }, { "kind", f.kind } };
            owned[std::to_string(owned.size())]
                = VariantMap { { "chat_stamp_id", f.id }, { "img_id", f.id + 100 }, { "sort_id", f.id }, { "kind", f.kind } };
        }
        ASSERT_TRUE(ChatStampManager::getInstance()->updateFavoriteData(rows));
        ASSERT_TRUE(ChatStampManager::getInstance()->updateData(owned, false));
    }

    // These are the rates a draw falls back on when it is given fewer than three. A rate of 1000
    // is sure to win and 0 never wins.
    static void settingRates(int a, int b, int c)
    {
        BattleSetting::getInstance()->setData(
            { { "avatar", VariantMap { { "stamp_lottery_prob", VariantMap { { "0", a }, { "1", b }, { "2", c } } } } } });
    }

    BattleChat* makeChat()
    {
        // The host id and the room name come back later as the chat's parent id and unique key.
        engine::RefPtr<BattleRoom> room(BattleRoom::create(
            { { "room_name", "room7" }, { "host_id", 4004 }, { "quest_kind", 1 }, { "quest_id", 102 } }));
        BattleChat* chat = BattleChat::create(&battle, room.get(), scene);
        EXPECT_TRUE(chat);
        chat->setPosition(160, 0);
        // The scene keeps the panel alive from here, so the returned pointer is good until the
        // panel is removed from it.
        scene->addChild(chat);
        return chat;
    }

    // Null means that there is no icon, which is the normal state without bonus stamps; check the
    // result unless a bonus is known to be left.
    static engine::Label* bonusCount(BattleChat* chat)
    {
        engine::Node* icon = chat->getStampNode()->getChildByTag(BattleChat::kBonusIconTag);
        return icon ? dynamic_cast<engine::Label*>(icon->getChildByTag(BattleChat::kBonusCountTag)) : nullptr;
    }

    static MyEditBox* editBox(BattleChat* chat) { return dynamic_cast<MyEditBox*>(chat->getFooter()->getEditBox()); }

    // Passes the node that belongs to the button along with it. Any button other than Stamp is
    // treated as the phrase button.
    static void press(BattleChat* chat, ChatFooter::FooterBtn button)
    {
        engine::Node* node = button == ChatFooter::FooterBtn::Stamp ? chat->getFooter()->getStampNode()
                                                                    : chat->getFooter()->getFixWordNode();
        chat->callbackBtn(button, node);
    }

    // The panels get its address, so it has to outlive them. All panels of one test write to the
    // same list.
    Battle battle;
};

TEST_F(BattleChatTest, TheDrawTakesRatesInOrderFromThePreferredKindsThenThePlainOnes)
{
    struct Case {
        const char* what;
        std::vector<Favorite> stamps;
        std::vector<std::uint16_t> rates;
        std::uint8_t page;
        std::vector<std::uint32_t> possible; // every id the draw may give
        std::size_t count;
        // 0 leaves the order unchecked, for cases where chance decides it.
        std::uint32_t first { 0 }; // the first id drawn, when it is sure
    };
    settingRates(1000, 1000, 0);
    // Each winning rate draws one stamp. In case two the single rate is replaced by the settings'
    // 1000, 1000, 0, which gives two. In case four three rates win, but there are two stamps: 12
    // comes first for its kind, then 11, and the third rate finds nothing. Page 1 leaves out stamp
    // 21 of page 2, while page 0 still finds stamps of page 1.
    const Case cases[] = {
        { "one sure rate on page 1 gives exactly one of its stamps", { { 1, 1, 11, 0 }, { 1, 2, 12, 0 }, { 2, 1, 21, 0 } },
            { 1000, 0, 0 }, 1, { 11, 12 }, 1 },
        { "fewer than three rates: the battle settings' two sure ones", { { 1, 1, 11, 0 }, { 1, 2, 12, 0 } }, { 1000 }, 0,
            { 11, 12 }, 2 },
        { "no rate wins", { { 1, 1, 11, 0 } }, { 0, 0, 0 }, 0, {}, 0 },
        { "the preferred kind first, then the plain list once it is used up", { { 1, 1, 11, 0 }, { 1, 2, 12, 3 } },
            { 1000, 1000, 1000 }, 0, { 12, 11 }, 2, 12 },
        { "all preferred and fewer than the winning rates: the later rates draw from an empty plain list",
            { { 1, 1, 11, 2 } }, { 1000, 1000, 1000 }, 0, { 11 }, 1 },
        { "more rates than stamps never repeat one", { { 1, 1, 11, 0 } }, { 1000, 1000, 1000 }, 0, { 11 }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new list has to take the place of the previous case's: the cases with one stamp that
        // follow one with two expect a single draw.
        favorites(c.stamps);
        // A new panel for each case, since the drawn flag of a used one would block the draw.
        BattleChat* chat = makeChat();
        chat->lotteryBonusStamp(c.rates, c.page);
        const std::vector<std::uint32_t>& drawn = chat->getBonusStamps();
        EXPECT_EQ(drawn.size(), c.count);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), drawn[i]), c.possible.end()) << drawn[i];
        if (c.first != 0 && !drawn.empty()) {
            EXPECT_EQ(drawn[0], c.first);
        }
        // The flag is set even if no rate wins; a draw without a prize is still the battle's draw.
        EXPECT_TRUE(chat->getDrawnFlg());
        engine::Label* count = bonusCount(chat);
        EXPECT_EQ(count != nullptr, c.count != 0) << "an icon only with bonus stamps";
        if (count) {
            EXPECT_EQ(count->getString(), std::to_string(c.count));
        }
        chat->removeFromParent();
    }
}

TEST_F(BattleChatTest, OneDrawABattleUntilClearedAndNoneWithoutFavourites)
{
    BattleChat* bare = makeChat();
    bare->lotteryBonusStamp({ 1000, 1000, 1000 }, 0);
    EXPECT_TRUE(bare->getBonusStamps().empty());
    EXPECT_FALSE(bare->getDrawnFlg()) << "no favourites: nothing drawn, so a later draw may still run";

    favorites({ { 1, 1, 11, 0 }, { 1, 2, 12, 0 } });
    BattleChat* chat = makeChat();
    chat->lotteryBonusStamp({ 1000, 0, 0 }, 0);
    ASSERT_EQ(chat->getBonusStamps().size(), 1u);
    chat->lotteryBonusStamp({ 1000, 1000, 0 }, 0);
    EXPECT_EQ(chat->getBonusStamps().size(), 1u) << "the drawn flag blocks a second draw";

    // The picker is opened before the bonus is cleared, to show that clearing also reaches a
    // picker already on the screen.
    press(chat, ChatFooter::FooterBtn::Stamp);
    ASSERT_TRUE(chat->getStampLayer());
    EXPECT_EQ(chat->getStampLayer()->getBonusIds(), chat->getBonusStamps()) << "the picker marks the bonus";
    chat->clearBonusStamp();
    EXPECT_FALSE(chat->getDrawnFlg());
    EXPECT_TRUE(chat->getStampLayer()->getBonusIds().empty()) << "the open picker loses its marks";
    EXPECT_FALSE(chat->getStampNode()->getChildByTag(BattleChat::kBonusIconTag));
    chat->lotteryBonusStamp({ 1000, 1000, 0 }, 0);
    EXPECT_EQ(chat->getBonusStamps().size(), 2u) << "the next wave draws again";
}

TEST_F(BattleChatTest, SendingABonusStampUsesUpOneIdAtATime)
{
    favorites({ { 1, 1, 11, 0 }, { 1, 2, 12, 0 } });
    settingRates(1000, 1000, 0);
    BattleChat* chat = makeChat();
    // Without rates of its own the draw uses the settings, whose two sure rates take both
    // favourites.
    chat->lotteryBonusStamp(0);
    ASSERT_EQ(chat->getBonusStamps().size(), 2u);
    // The ids are copied because sending changes the list, and chance decides which of the two
    // comes first.
    const std::uint32_t first = chat->getBonusStamps()[0];
    const std::uint32_t second = chat->getBonusStamps()[1];
    chat->setAllowLevel(Level::Offline);
    int sent = 0;
    chat->setCallbackStampSend([&sent] { ++sent; });

    chat->onSendStamp(first, true);
    EXPECT_EQ(chat->getBonusStamps(), (std::vector<std::uint32_t> { second }));
    EXPECT_EQ(bonusCount(chat)->getString(), "1");
    chat->onSendStamp(first, true);
    EXPECT_EQ(chat->getBonusStamps(), (std::vector<std::uint32_t> { second })) << "its id is gone already";
    chat->onSendStamp(second, false);
    EXPECT_EQ(chat->getBonusStamps().size(), 1u) << "sent without the mark, it stays a bonus";
    // All three sends count, including the one whose bonus was already used up and the one without
    // the mark.
    EXPECT_EQ(sent, 3);
}

TEST_F(BattleChatTest, OfflineShowsTheOwnPhrasesStampsAndTextsOnlyInTheOwnLog)
{
    favorites({ { 1, 1, 11, 0 } });
    BattleChat* chat = makeChat();
    chat->setAllowLevel(Level::Offline);

    press(chat, ChatFooter::FooterBtn::FixWord);
    EXPECT_FALSE(chat->getDetailLayer()) << "no phrases Offline";
    int viewed = 0;
    chat->setCallbackStampView([&viewed] { ++viewed; });
    press(chat, ChatFooter::FooterBtn::Stamp);
    ASSERT_TRUE(chat->getStampLayer()) << "stamps open Offline";
    EXPECT_EQ(viewed, 1);
    EXPECT_TRUE(chat->getChildByTag(BattleChat::kCancelLayerTag));

    // There is no step since the first press, so the balloon is still opening when this one
    // arrives.
    press(chat, ChatFooter::FooterBtn::Stamp);
    int balloons = 0;
    for (engine::Node* child : chat->getChildren())
        balloons += dynamic_cast<BalloonDetailLayer*>(child) != nullptr;
    EXPECT_EQ(balloons, 1) << "a second press while the balloon opens adds none";
    step(10);

    // Called directly because the phrase button opens nothing Offline; a phrase that arrives here
    // is shown all the same.
    chat->onSendFixedWord(3, "よろしく");
    chat->onSendStamp(11, false);
    auto* box = editBox(chat);
    ASSERT_TRUE(box);
    box->setText("がんばろう");
    // The last argument is empty, yet the typed text appears in the log: the panel takes it from
    // the box.
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");

    const std::vector<ChatLogData>& log = chat->getShownLog();
    ASSERT_EQ(log.size(), 3u) << "the typed text is shown, not lost";
    for (std::size_t i = 0; i < log.size(); ++i) {
        // No server numbers these entries, so the panel does it itself: the three get 1, 2 and 3.
        EXPECT_EQ(log[i].u_id, i + 1) << "u_id = shown entries + 1";
        EXPECT_EQ(log[i].own_id, 1001u);
        EXPECT_EQ(log[i].avatar_id, kOwnAvatar);
        EXPECT_EQ(log[i].write_date.size(), 19u) << log[i].write_date;
    }
    EXPECT_EQ(log[1].stamp_id, 11u);
    EXPECT_EQ(log[1].stamp_img_id, 111u) << "the owned stamp's picture";
    EXPECT_EQ(box->getText(), "");
    const std::string own = std::to_string(kOwnAvatar);
    EXPECT_EQ(battle.heard, (std::vector<std::string> { own + " よろしく", own + " stamp 111", own + " がんばろう" }));
}

TEST_F(BattleChatTest, DisabledIgnoresButtonsTouchesAndInputAndStaysEmpty)
{
    favorites({ { 1, 1, 11, 0 } });
    BattleChat* chat = makeChat();
    // One line in the log and an open picker give the disabling something to act on: the log is
    // emptied, but the picker stays.
    chat->onSetNewMessage(chatLine(1, "hi"), kBattle);
    press(chat, ChatFooter::FooterBtn::Stamp);
    ASSERT_TRUE(chat->getDetailLayer());
    step(10);

    chat->setDisable();
    EXPECT_EQ(chat->getAllowLevel(), Level::Disabled);
    EXPECT_TRUE(chat->getShownLog().empty());
    chat->onCancelTouch();
    EXPECT_TRUE(chat->getDetailLayer()) << "a touch beside the picker does nothing";
    // The picker is taken away by hand, so that the press after it would show a new one if the
    // button still worked.
    chat->removeDetailLayer();
    press(chat, ChatFooter::FooterBtn::Stamp);
    EXPECT_FALSE(chat->getDetailLayer()) << "the buttons do nothing";
    auto* box = editBox(chat);
    ASSERT_TRUE(box);
    box->setText("まって");
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    EXPECT_EQ(box->getText(), "まって") << "the text stays where the player can see it was not sent";
    EXPECT_TRUE(chat->getShownLog().empty());
}

TEST_F(BattleChatTest, EveryShownMessageGoesToTheBattleAndALockCoversTheFooter)
{
    BattleChat* chat = makeChat();
    EXPECT_EQ(chat->onGetChatParentId(kBattle), 4004u) << "the host's battle chat";
    EXPECT_EQ(chat->onGetChatUniqueKey(kBattle), "room7");
    chat->onSetNewMessage(chatLine(1, "hi"), kBattle);
    chat->onSetNewMessage(chatLine(2, "", 5, true), kBattle);
    EXPECT_EQ(battle.heard, (std::vector<std::string> { "3003 hi", "3003 stamp 105 bonus" }));
    EXPECT_EQ(chat->getShownLog().size(), 2u);

    chat->onChatLock(kBattle);
    EXPECT_TRUE(chat->getChildByTag(BattleChat::kLockTag));
    EXPECT_TRUE(chat->getShownLog().empty());
    // A second lock must not pile up: the single unlock for this kind below is enough to remove
    // the cover.
    chat->onChatLock(kBattle);
    chat->onChatUnlock(kLobby);
    EXPECT_TRUE(chat->getChildByTag(BattleChat::kLockTag)) << "another kind's unlock changes nothing";
    chat->onChatUnlock(kBattle);
    EXPECT_FALSE(chat->getChildByTag(BattleChat::kLockTag));
}

} // namespace
