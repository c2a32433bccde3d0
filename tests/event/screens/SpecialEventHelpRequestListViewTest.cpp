// The help-request card: the ribbon by relation (the own request always
// "you"), the state's caption, button and countdown, and a card without a
// callback has no button; a tap passes the state and the fee read then.

#include "ui/PackageScreenTest.h"

#include "event/screens/SpecialEventHelpRequestListView.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// Builds single help-request cards from hand-made requests, without server or list, and looks up
// their parts by name. The fixture supplies what a card depends on besides the request: the own
// avatar id, the relation bits, the join states and the fee. Ribbon and button pictures are
// checked through the static functions that choose them, the rest on the finished card.
constexpr int kNone = 10, kBattle = 11, kWait = 12, kSuccess = 13, kFailure = 14;

// Gives each request the same name and 30 of 100 HP, so the tests vary only owner, relation and
// state. The returned RefPtr keeps the object alive; a temporary one lasts until the end of the
// full expression, which covers the create call it is passed to.
engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> request(int avatarId, int kind, int state)
{
    return engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase>(UserSpecialEventRaidHelpRequestDataBase::create(
        VariantMap { { "avatar_id", avatarId }, { "help_request_kind", kind }, { "state", state },
            { "name", "竜騎士" }, { "hp_now", 30 }, { "hp_max", 100 } }));
}

class SpecialEventHelpRequestListViewTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // Requests with avatar 21 are the own ones; the tests use 30 for somebody else.
        UserData::getInstance()->setAvatarId(21);
        // The relations are single bits, so one request can have several: 1 | 8 is 9, friend and
        // other at once.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_HELP_REQUEST_KIND_FRIEND", 1 },
            { "DEF_QUEST_HELP_REQUEST_KIND_PARTNER", 2 }, { "DEF_QUEST_HELP_REQUEST_KIND_GUILD", 4 },
            { "DEF_QUEST_HELP_REQUEST_KIND_OTHER", 8 }, { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE", kNone },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE", kBattle },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT", kWait },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS", kSuccess },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE", kFailure },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP", 3 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX", 4 } });
    }
    void TearDown() override
    {
        DefineUtil::delInstance();
        UserData::delInstance();
        PackageScreenTest::TearDown();
    }
};

TEST_F(SpecialEventHelpRequestListViewTest, TheRibbonFollowsTheRelationAndTheOwnRequestIsAlwaysYou)
{
    // The own request wins over all four bits together. Partner goes before friend and guild
    // before other, but other goes before friend: 1 | 8 gives no ribbon, while 1 alone gives the
    // friend's.
    const struct {
        int avatarId;
        int kind;
        const char* ribbon;
    } cases[] = {
        { 21, 1 | 2 | 4 | 8, "Parts/Quest/RibbonSmallYou.png" },
        { 30, 1 | 8, nullptr },
        { 30, 2 | 1, "Parts/Quest/RibbonSmallPartner.png" },
        { 30, 4 | 8, "Parts/Quest/RibbonSmallGuild.png" },
        { 30, 1, "Parts/Quest/RibbonSmallFriend.png" },
        { 30, 0, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.avatarId) + " kind " + std::to_string(test.kind));
        const char* ribbon = SpecialEventHelpRequestListView::ribbonImage(*request(test.avatarId, test.kind, kNone));
        // Null means no ribbon and is turned into empty text first, because a std::string must not
        // be built from a null pointer.
        EXPECT_EQ(ribbon ? std::string(ribbon) : "", test.ribbon ? std::string(test.ribbon) : "");
    }
}

TEST_F(SpecialEventHelpRequestListViewTest, TheStateChoosesCaptionButtonAndCountdown)
{
    // A finished battle, won or lost, has a caption but no countdown. The unknown state 99 is
    // treated like kNone: no caption, the help button and a countdown.
    const struct {
        int state;
        bool caption;
        const char* button;
        bool countdown;
    } cases[] = {
        { kNone, false, "Parts/Quest/ButtonEventRaidHelpBlueSmall.png", true },
        { kBattle, true, "Parts/Quest/ButtonConfirm.png", true },
        { kWait, true, "Parts/Quest/ButtonEventRaidBattleAgain.png", true },
        { kSuccess, true, "Parts/Quest/ButtonConfirm.png", false },
        { kFailure, true, "Parts/Quest/ButtonConfirm.png", false },
        { 99, false, "Parts/Quest/ButtonEventRaidHelpBlueSmall.png", true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.state);
        engine::Node* card = SpecialEventHelpRequestListView::create(
            request(30, 1, test.state).get(), engine::Size(290, 100), [](std::uint8_t, std::uint8_t) {});
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getChildByName(SpecialEventHelpRequestListView::kCaptionName) != nullptr, test.caption);
        EXPECT_EQ(card->getChildByName(SpecialEventHelpRequestListView::kCountdownName) != nullptr, test.countdown);
        // Compares the text of the paths; two const char pointers may differ although the text is
        // the same.
        EXPECT_STREQ(SpecialEventHelpRequestListView::buttonImage(static_cast<std::uint8_t>(test.state)), test.button);
        EXPECT_NE(card->getChildByName(SpecialEventHelpRequestListView::kButtonName), nullptr);
    }
}

TEST_F(SpecialEventHelpRequestListViewTest, ATapPassesTheStateAndTheFeeAndNoCallbackMeansNoButton)
{
    engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> wait = request(30, 1, kWait);
    // The request is the same as for the card below, so only the missing callback can explain the
    // missing button.
    EXPECT_EQ(SpecialEventHelpRequestListView::create(wait.get(), engine::Size(270, 100), nullptr)
                  ->getChildByName(SpecialEventHelpRequestListView::kButtonName),
        nullptr);
    // Stays empty until the callback runs, which tells no tap from a tap with zeros.
    std::optional<std::pair<int, int>> tapped;
    engine::Node* card = SpecialEventHelpRequestListView::create(wait.get(), engine::Size(290, 100),
        [&](std::uint8_t state, std::uint8_t fee) { tapped = std::make_pair(int { state }, int { fee }); });
    // The name belongs to the menu; the item that can be pressed is its first child.
    auto* menu = dynamic_cast<engine::Menu*>(card->getChildByName(SpecialEventHelpRequestListView::kButtonName));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->getChildren().empty());
    auto* button = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    ASSERT_NE(button, nullptr);
    button->activate();
    ASSERT_TRUE(tapped);
    // The fee of 3 is the rejoin define, as the request itself carries none.
    EXPECT_EQ(*tapped, std::make_pair(kWait, 3));
    // Without a request there is no card at all, only null.
    EXPECT_EQ(SpecialEventHelpRequestListView::create(nullptr, engine::Size(290, 100), nullptr), nullptr);
}

// The boss's HP reads HP now in yellow over HP max; the info column is 148
// wide beside a button and as wide as the name plate without one.
TEST_F(SpecialEventHelpRequestListViewTest, TheHpNowStandsOutInYellowAndTheColumnFollowsTheButton)
{
    for (const bool withButton : { true, false }) {
        SCOPED_TRACE(withButton);
        // A callback left empty counts as none, just like passing nullptr.
        SpecialEventHelpRequestListView::Callback callback;
        if (withButton)
            callback = [](std::uint8_t, std::uint8_t) {};
        engine::Node* card
            = SpecialEventHelpRequestListView::create(request(30, 1, kNone).get(), engine::Size(290, 100), callback);
        ASSERT_NE(card, nullptr);
        auto* hp = dynamic_cast<engine::Label*>(card->getChildByName(SpecialEventHelpRequestListView::kHpName));
        ASSERT_NE(hp, nullptr);
        ASSERT_EQ(hp->getString(), "30/100");
        // "30/100" has six letters: 0 and 1 are the HP now in yellow, and from the slash at 2 on
        // they are white.
        for (int i = 0; i < 6; ++i) {
            engine::LabelLetter* letter = hp->getLetter(i);
            ASSERT_NE(letter, nullptr) << i;
            EXPECT_EQ(letter->getColor(), i < 2 ? NamedColor::YELLOW : engine::Color3B::WHITE) << i;
        }
        // The rule is a line one unit high that spans the info column, so its width gives the
        // column's width.
        engine::Node* rule = card->getChildByName(SpecialEventHelpRequestListView::kColumnRuleName);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->getContentSize().height, 1);
        // Beside a button the width is fixed; without one the name plate sets it, so the test only
        // asks for more than 148.
        if (withButton)
            EXPECT_EQ(rule->getContentSize().width, 148);
        else
            EXPECT_GT(rule->getContentSize().width, 148);
    }
}

} // namespace
