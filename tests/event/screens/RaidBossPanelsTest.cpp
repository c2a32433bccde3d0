// The raid boss panels and the challenge and no-Norap popups over the
// package's pictures: which button and fee the quest list's panel offers for
// the own battle, what the popups' panel counts as an own battle, a panel
// without a boss banner, the challenge's rejoin or new battle with its fee and
// balance, and the quests the no-Norap popup lists.

#include "quest/screens/QuestScreenTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/screens/RaidBossLayer.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventScreens.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/TimeAction.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test describes a raid with a small Raid value, lets setRaid turn it into the event list
// held by the SpecialEventData singleton, and builds a panel or popup from
// getNowSpecialEventRaidData. The result is read back from the node tree with childNamed and
// compared with a table of cases. The fixture has to run first, as it sets the defines, the own
// avatar id and the quest table the screens work from. It also swaps the scene openers for
// recorders, so a test can tell which battle would start from the strings in m_opened.
constexpr int kRaid = 40;
// SetUp installs these as the join states. The layer hands a state back through a std::uint8_t
// parameter, so they must stay distinct and below 256.
constexpr int kNone = 10, kBattle = 11, kWait = 12, kSuccess = 13, kFailure = 14;
// The two fees differ so that a result tells its source: 3 can only come from the rejoin define, 4
// only from the need_norap of quest 901.
constexpr int kRejoinFee = 3;
constexpr int kQuestFee = 4;
// Both UserData and the help request carry this id, which makes the request the own one; it
// returns as the organizer in "confluence 21".
constexpr int kOwnAvatar = 21;
// The test clock's now, 1800000000, is 2027-01-15 17:00 in Japan; the
// challenge time is an hour.
constexpr const char* kHalfAnHourAgo = "2027-01-15 16:30:00";
// Against the limit of 3600 seconds, half an hour ago (1800) is still inside the challenge time
// and two hours ago (7200) is past it.
constexpr const char* kTwoHoursAgo = "2027-01-15 15:00:00";

// The flag decides whether the quest is a battle or an adventure, and needNorap is its fee. The
// kind is fixed to kRaid, so all quests built here belong to the event that setRaid writes.
VariantMap quest(int id, int flag, int needNorap, const char* name)
{
    return VariantMap { { "quest_id", id }, { "quest_kind", kRaid }, { "name", name }, { "difficulty", 0 },
        { "quest_flg", flag }, { "sort_id", id }, { "start_date", "" }, { "end_date", "" }, { "view_flg", 1 },
        { "need_norap", needNorap } };
}

// The defaults give a raid at level 3 without an own battle and with 5 Norap, which is what
// setRaid({}) builds. The case tables fill the members by position, so a new member belongs at the
// end.
struct Raid {
    int level { 3 };
    // Kept apart from ownState because the battle data and the help request are separate entries;
    // the cases also need a battle that has no request.
    bool ownBattle { false };
    // The own request's state, none when negative.
    int ownState { -1 };
    // Written to both update_date and time_limit_date of the own request, so it alone decides
    // whether the challenge time has run out.
    const char* updated { kHalfAnHourAgo };
    int norap { 5 };
};

// Replaces the whole event list, so nothing of an earlier case stays. The only level range is 1 to
// 9 and leads to quest 901: level 3 finds it, level 12 finds no quest.
void setRaid(const Raid& raid)
{
    VariantMap entry { { "event_data", VariantMap { { "special_event_id", 7 }, { "quest_kind", kRaid } } },
        { "user_special_event_data", VariantMap { { "norap", raid.norap }, { "subjugation_lv", raid.level } } },
        { "select_quest_id_data",
            VariantMap { { "1", VariantMap { { "subjugation_lv_min", 1 }, { "subjugation_lv_max", 9 }, { "quest_id", 901 } } } } },
        { "user_special_event_quest_data",
            VariantMap { { "901", quest(901, quest_screen_test::kFlgQuest, kQuestFee, "巨竜の巣") },
                { "902", quest(902, quest_screen_test::kFlgAdventure, 0, "竜の話") },
                { "903", quest(903, quest_screen_test::kFlgQuest, 0, "竜の谷") } } } };
    // The raid's maximum of 5000 and the own battle's 1200 are different on purpose: the number on
    // the HP label shows which of the two the panel took.
    VariantMap battle { { "raid_data", VariantMap { { "hp_max", 5000 } } } };
    // Without an own battle the entry is still there, as an empty map.
    battle["user_data"] = raid.ownBattle ? VariantMap { { "join_num", 2 }, { "boss_hp", 1200 } } : VariantMap {};
    entry["user_special_event_battle_data"] = battle;
    // A negative state leaves help_request_data out altogether, which differs from a request whose
    // state is kNone.
    if (raid.ownState >= 0) {
        entry["help_request_data"] = VariantMap { { "0",
            VariantMap { { "room_name", "mine" }, { "avatar_id", kOwnAvatar }, { "state", raid.ownState },
                { "update_date", raid.updated }, { "time_limit_date", raid.updated } } } };
    }
    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", entry } });
}

// Visits the whole tree and keeps the first node that has both the name and the type. A node with
// the name but another type leaves found null, so the search goes on; without a match the result
// is null.
template <class Found> Found* childNamed(engine::Node* root, const std::string& name)
{
    Found* found = nullptr;
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        if (!found && node->getName() == name)
            found = dynamic_cast<Found*>(node);
    });
    return found;
}

class RaidBossPanelsTest : public quest_screen_test::QuestScreenTestEnv {
protected:
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        // Must equal the avatar_id that setRaid writes, or the request would belong to somebody
        // else.
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
            { "DEF_QUEST_FLG_QUEST", quest_screen_test::kFlgQuest },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE", kNone },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE", kBattle },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT", kWait },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS", kSuccess },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE", kFailure },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX", 4 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT", 3600 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT", 300 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP", kRejoinFee } });
        // The statement has to succeed, so the base fixture must not have made this table already.
        ASSERT_TRUE(Database::getInstance()->execQuery(
            std::string("create table special_event_raid_quest_data ") + quest_test::kQuestColumns + ";"));
        // Kept before the replacement below, so that TearDown can put the real openers back.
        m_saved = SpecialEventScreens::getOpeners();
        SpecialEventOpeners openers;
        // Records kind, quest id and difficulty as text, such as "room 40 901 0". std::to_string
        // promotes the std::uint8_t values to int, so they come out as numbers and not as
        // characters.
        openers.makeRoom = [this](std::uint8_t kind, std::uint32_t questId, std::uint8_t difficulty) -> engine::Scene* {
            m_opened.push_back("room " + std::to_string(kind) + " " + std::to_string(questId) + " "
                + std::to_string(difficulty));
            // An empty scene is enough: the caller gets a scene it can show, and no room is built.
            return engine::Scene::create();
        };
        openers.confluence = [this](std::uint32_t organizer) -> engine::Scene* {
            m_opened.push_back("confluence " + std::to_string(organizer));
            return engine::Scene::create();
        };
        SpecialEventScreens::setOpeners(std::move(openers));
    }
    void TearDown() override
    {
        // The scenes leave first and one frame runs, while the singletons they were built from
        // still exist.
        engine::Director::getInstance()->popToRootScene();
        step(1);
        // The recorders capture this fixture, so they must be replaced before it is destroyed.
        SpecialEventScreens::setOpeners(m_saved);
        SpecialEventData::delInstance();
        UserData::delInstance();
        QuestScreenTestEnv::TearDown();
    }
    // The running popup layer of the given kind.
    template <class Popup> Popup* showPopup(engine::Scene* scene)
    {
        // The function returns a value, and gtest's ASSERT macros work only in functions returning
        // void; hence an EXPECT followed by an explicit return.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        // Looks only at the scene's direct children, so the popup has to be added to the scene
        // itself.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<Popup*>(child))
                return popup;
        }
        return nullptr;
    }

    // One entry for each opener call, in call order; a test that runs several cases clears it
    // between them.
    std::vector<std::string> m_opened;
    SpecialEventOpeners m_saved;
};

TEST_F(RaidBossPanelsTest, TheQuestListPanelOffersItsButtonAndFeeByTheOwnBattle)
{
    struct Case {
        const char* name;
        Raid raid;
        const char* button;
        int state;
        int fee;
        const char* hp; // the HP label's (the yellow one with an own battle)
        // clock says whether the panel has a clock at all, clockRuns whether it counts down. A won
        // battle has none, and a raid without an own battle has one that stands still.
        bool clock;
        bool clockRuns;
    };
    // The own battle counts only when its request exists and its state is not kNone; otherwise the
    // panel falls back to 5000 HP, the state kNone and the level quest's fee.
    const Case cases[] = {
        { "no own battle: the level's quest and its need", { 3, false, -1 }, RaidBossQuestSelectLayer::kFightSimple,
            kNone, kQuestFee, "5000", true, false },
        { "an own battle whose request is NONE counts as none", { 3, true, kNone },
            RaidBossQuestSelectLayer::kFightSimple, kNone, kQuestFee, "5000", true, false },
        { "an own battle without its request counts as none", { 3, true, -1 }, RaidBossQuestSelectLayer::kFightSimple,
            kNone, kQuestFee, "5000", true, false },
        { "fighting: the check without fee", { 3, true, kBattle }, RaidBossQuestSelectLayer::kConfirm, kBattle, 0,
            "1200", true, true },
        { "waiting: fight again for the rejoin fee", { 3, true, kWait }, RaidBossQuestSelectLayer::kFightAgain, kWait,
            kRejoinFee, "1200", true, true },
        { "waiting past the challenge time still shows the own battle", { 3, true, kWait, kTwoHoursAgo },
            RaidBossQuestSelectLayer::kFightAgain, kWait, kRejoinFee, "1200", true, false },
        { "won: no clock", { 3, true, kSuccess }, RaidBossQuestSelectLayer::kConfirm, kSuccess, 0, "1200", false, false },
        { "a level no quest covers: no fee", { 12, false, -1 }, RaidBossQuestSelectLayer::kFightSimple, kNone, 0,
            "5000", true, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        setRaid(test.raid);
        engine::Node* parent = engine::Node::create();
        parent->setContentSize(engine::Size(320, 200));
        std::vector<std::pair<int, int>> chosen;
        // The callback stores what the button passes. It refers to this iteration's vector, which
        // is still alive when the item is activated below.
        RaidBossQuestSelectLayer* layer = RaidBossQuestSelectLayer::create(parent, getNowSpecialEventRaidData(),
            [&chosen](std::uint8_t state, std::uint8_t fee) { chosen.emplace_back(state, fee); });
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getContentSize().height, 200);
        auto* item = childNamed<engine::MenuItem>(parent, test.button);
        ASSERT_NE(item, nullptr);
        // The fee node is there exactly when the fee is not 0, so a free check shows no fee
        // instead of a zero.
        EXPECT_EQ(childNamed<engine::Node>(parent, RaidBossQuestSelectLayer::kFeeName) != nullptr, test.fee != 0);
        auto* hp = childNamed<engine::Label>(parent, RaidBossBaseLayer::kHpName);
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(hp->getString(), test.hp);
        auto* clock = childNamed<TimeAction>(parent, RaidBossBaseLayer::kTimeName);
        // An ASSERT on both directions: a missing clock and an unexpected one each end the test
        // before the label is read.
        ASSERT_EQ(clock != nullptr, test.clock);
        // A running clock's text depends on the time, so only a standing one is compared: 3600
        // seconds read "01:00:00". The waiting case past its time is left out as well, since that
        // clock belongs to the own battle.
        if (clock && !test.clockRuns && test.raid.ownState != kWait) {
            EXPECT_EQ(clock->getLabel()->getString(), "01:00:00") << "the standing challenge time";
        }
        item->activate();
        // One activation must call back exactly once, with the state and fee the panel was built
        // for.
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0], std::make_pair(test.state, test.fee));
    }
}

// No fixture is needed, as raidFee works on its argument alone.
TEST(RaidFeeTest, ANeedPastAByteSaturatesRatherThanWrappingToASmallFee)
{
    // Cut to eight bits, 256 would become 0 and 300 would become 44, a fee far too small.
    // UINT32_MAX would give 255 even when cut, so 256 and 300 are the cases that tell saturating
    // from wrapping.
    for (const auto& [need, fee] : std::vector<std::pair<std::uint32_t, int>> {
             { 0, 0 }, { 4, 4 }, { 255, 255 }, { 256, 255 }, { 300, 255 }, { UINT32_MAX, 255 } })
        EXPECT_EQ(raidFee(need), fee) << need;
}

// Unlike the quest list's panel, which keeps showing an own battle past its challenge time, this
// panel goes back to the raid's own numbers.
TEST_F(RaidBossPanelsTest, ThePopupPanelDropsAnOwnBattleWhoseChallengeTimeRanOut)
{
    struct Case {
        const char* name;
        Raid raid;
        const char* hp;
        const char* joined;
    };
    // With the own battle the labels show its 1200 HP and join_num 2; without it they show hp_max
    // 5000 and the define's maximum of 4 players.
    const Case cases[] = {
        { "time left", { 3, true, kWait, kHalfAnHourAgo }, "1200", "2" },
        { "time run out", { 3, true, kWait, kTwoHoursAgo }, "5000", "4" },
        { "no own request", { 3, true, -1 }, "5000", "4" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        setRaid(test.raid);
        RaidBossPopupLayer* panel = RaidBossPopupLayer::create(engine::Size(270, 100), getNowSpecialEventRaidData());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(childNamed<engine::Label>(panel, RaidBossBaseLayer::kHpName)->getString(), test.hp);
        EXPECT_EQ(childNamed<engine::Label>(panel, RaidBossBaseLayer::kJoinName)->getString(), test.joined);
        EXPECT_NE(childNamed<TimeAction>(panel, RaidBossBaseLayer::kTimeName), nullptr) << "the clock always shows";
    }
}

TEST_F(RaidBossPanelsTest, AnEventWithoutABossBannerStillDrawsItsPanel)
{
    setRaid({});
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(320, 200));
    ASSERT_NE(RaidBossQuestSelectLayer::create(parent, getNowSpecialEventRaidData(), nullptr), nullptr);
    EXPECT_EQ(childNamed<engine::Node>(parent, RaidBossBaseLayer::kBannerName), nullptr);
    engine::Node* frame = nullptr;
    // The frame is recognised by its width of 166, and the first such child is kept.
    for (engine::Node* child : parent->getChildren())
        frame = frame ? frame : (child->getContentSize().width == 166 ? child : nullptr);
    ASSERT_NE(frame, nullptr);
    // Without a banner the frame takes this fixed height.
    EXPECT_EQ(frame->getContentSize().height, RaidBossQuestSelectLayer::kNoBannerHeight);
    // A panel without callback takes the tap and calls nothing.
    childNamed<engine::MenuItem>(parent, RaidBossQuestSelectLayer::kFightSimple)->activate();
}

TEST_F(RaidBossPanelsTest, TheChallengeRejoinsWhileTheOwnBattleLastsElseMakesARoomForTheLevelsQuest)
{
    struct Case {
        const char* name;
        Raid raid;
        const char* message;
        // The balance after the fee, from the 5 Norap each case starts with: 5 - 3 = 2 for the
        // rejoin, 5 - 4 = 1 for the new battle, 5 - 0 = 5 without a quest.
        const char* after;
        // Null when nothing may open; the popup then only closes.
        const char* opened;
    };
    const Case cases[] = {
        { "rejoin", { 3, true, kWait, kHalfAnHourAgo, 5 }, "ノラップ3個を消費して\nこのクエストに再挑戦しますか？", "2",
            "confluence 21" },
        { "the own battle's time ran out: a new battle", { 3, true, kWait, kTwoHoursAgo, 5 },
            "ノラップ4個を消費して\n討伐クエストに挑みますか？", "1", "room 40 901 0" },
        { "no quest for the level: fee 0, nothing to start", { 12, false, -1, kHalfAnHourAgo, 5 },
            "ノラップ0個を消費して\n討伐クエストに挑みますか？", "5", nullptr },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_opened.clear();
        setRaid(test.raid);
        auto* popup = showPopup<RaidChallengePopup>(RaidChallengePopup::scene(getNowSpecialEventRaidData()));
        ASSERT_NE(popup, nullptr);
        bool message = false;
        // The label is found by its whole text, so the fee inside the message is checked too.
        Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node))
                message = message || label->getString() == test.message;
        });
        EXPECT_TRUE(message);
        auto* after = childNamed<engine::Label>(popup, RaidNorapView::kAfterName);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->getString(), test.after);
        // Taken with the popup already on the stack, so closing it must leave one scene less.
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        popup->callbackYes();
        step(2);
        if (test.opened) {
            ASSERT_EQ(m_opened.size(), 1u);
            // "room 40 901 0" is the kind kRaid, the quest of the level range and difficulty 0.
            EXPECT_EQ(m_opened[0], test.opened);
        } else {
            EXPECT_TRUE(m_opened.empty());
            EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth - 1) << "the popup closed";
        }
        // Brings the stack back to its root, so the next case starts from the same depth.
        engine::Director::getInstance()->popToRootScene();
        step(2);
    }
}

TEST_F(RaidBossPanelsTest, TheNoNorapPopupListsTheRaidsBattleQuests)
{
    setRaid({});
    // Quest 902 is an adventure and drops out. Quest 903 stays although its need is 0, so the flag
    // chooses the lines and not the fee.
    EXPECT_EQ(RaidNoNorapPopup::getQuestLines(), (std::vector<std::string> { "901 : 巨竜の巣", "903 : 竜の谷" }));
    auto* popup = showPopup<RaidNoNorapPopup>(RaidNoNorapPopup::scene(getNowSpecialEventRaidData()));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(childNamed<engine::Node>(popup, RaidNoNorapPopup::kListName), nullptr);
    EXPECT_NE(childNamed<engine::Label>(popup, RaidBossBaseLayer::kHpName), nullptr) << "the boss panel heads it";
}

} // namespace
