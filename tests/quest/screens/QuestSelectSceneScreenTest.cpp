// The quest list built whole: each kind's header, background, mask and
// title area with the list under it, the guild counters by situation, what
// follows the clear rewards (the lesson's map, the lobby's lesson, the next
// stage), the raid boss panel's choices and the area-conquest event mark.

#include "quest/screens/QuestSelectTestKinds.h"

#include "letter/data/UserLetterBg.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestSelectSceneSetup.h"
#include "quest/screens/QuestTitleFrame.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/SceneTable.h"
#include "ui/SpecialEventHeaderEx.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quest_select_test;

constexpr int kStateBattle = 61;
constexpr int kStateSuccess = 63;
constexpr int kStateFailure = 64;
// SetUp registers the other three states as constants but not this one, so it stands for a player
// in none of them.
constexpr int kStateNone = 65;
constexpr int kRewardMoney = 75;

// A node of the kind among the screen's children.
template <typename T> T* childOf(engine::Node* parent)
{
    // Looks at direct children only and returns the first match, so a node nested deeper is not
    // found.
    for (engine::Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

// Searches the node and its whole subtree for a label whose text is exactly the given one: "3"
// does not match a label reading "×3".
bool holdsText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
        return true;
    for (engine::Node* child : node->getChildren()) {
        if (holdsText(child, text))
            return true;
    }
    return false;
}

// Depth first, starting with the node itself; gives null when no node in the subtree has the name.
engine::Node* findNamed(engine::Node* node, const std::string& name)
{
    if (node->getName() == name)
        return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// Replaces every screen the list can open with a stub that writes a line to opened and returns an
// empty scene. Tests then read from opened which screen was asked for, and pop the stub with
// closePushed to let the list carry on.
class QuestSelectSceneScreenTest : public QuestMapTestEnv {
protected:
    void SetUp() override
    {
        QuestMapTestEnv::SetUp();
        // The raid states and the money category get the same values the tests pass in later, so a
        // state given to the raid choice is recognised by the screen.
        setKindConstants(VariantMap { { "DEF_QUEST_DIFFICULTY_EASY", kEasy },
            { "DEF_QUEST_DIFFICULTY_VERY_HARD", kVeryHard }, { "DEF_QUEST_DIFFICULTY_MIN", kEasy },
            { "DEF_QUEST_DIFFICULTY_MAX", kVeryHard }, { "DEF_TUTORIAL_EACH_COOP_BATTLE", 4096 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE", kStateBattle },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS", kStateSuccess },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE", kStateFailure },
            { "DEF_REWARD_KIND_GAME_MONEY", kRewardMoney }, { "DEF_REWARD_KIND_EQUIPMENT", 71 },
            { "DEF_REWARD_KIND_GUARDIAN", 72 }, { "DEF_REWARD_KIND_ITEM", 73 }, { "DEF_REWARD_KIND_CHAT_STAMP", 74 } });
        // A reference to the member, not a local copy, so a derived fixture can change one opener
        // and install the whole set again.
        QuestSelectScene::Openers& openers = m_openers;
        // The returned opener captures the text by value, because it is called long after this
        // helper's argument is gone.
        const auto record = [this](const std::string& what) {
            return [this, what]() -> engine::Scene* {
                opened.push_back(what);
                return engine::Scene::create();
            };
        };
        // The number of rewards becomes part of the entry: one reward gives "reward1", an empty
        // list gives "reward0".
        openers.clearReward = [this](QuestSelectScene*, const QuestSelectScene::Rewards& rewards, std::uint8_t) {
            opened.push_back("reward" + std::to_string(rewards.size()));
            return engine::Scene::create();
        };
        // Counts each build and keeps the callback the screen hands over, so a test can make the
        // panel's choice itself. The node's name lets the test find the panel on the title frame.
        openers.raidPanel = [this](engine::Node*, const QuestSelectScene::RaidChoice& choice) {
            ++panels;
            raidChoice = choice;
            engine::Node* panel = engine::Node::create();
            panel->setName("raidPanel");
            return panel;
        };
        openers.raidResult = [this](const std::string& room) {
            opened.push_back("result " + room);
            return engine::Scene::create();
        };
        openers.raidHelpFailure = [this](const std::string& room) {
            opened.push_back("failure " + room);
            return engine::Scene::create();
        };
        openers.raidWait = record("wait");
        openers.raidJoinOver = record("join over");
        openers.raidChallenge = record("challenge");
        openers.raidNoNorap = record("no norap");
        QuestSelectScene::setOpeners(openers);
        QuestSelectScene::SpecialEventSource source;
        source.name = [] { return std::string("the festival"); };
        source.raidHelpRoomName = [] { return std::string("room-7"); };
        // Reads the member at call time, so a test changes the answer by setting joinable before
        // it opens the list.
        source.raidJoinable = [this] { return joinable; };
        // A stock of 3 puts the border between the raid cases: a cost of 3 can be paid, a cost of
        // 4 cannot.
        source.raidNorap = [] { return 3u; };
        QuestSelectScene::setSpecialEventSource(source);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            engine::Scene* lobby = engine::Scene::create();
            lobby->setName("lobby");
            return lobby;
        });
    }
    void TearDown() override
    {
        // The stubs capture this fixture, so they are uninstalled before it is destroyed; a later
        // call would otherwise reach a dead object. The tour sources are reset too, since one test
        // sets them.
        QuestSelectScene::setOpeners({});
        QuestSelectScene::setSpecialEventSource({});
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        UserTutorialData::setTourSources({});
        QuestMapTestEnv::TearDown();
    }

    // Builds a list the way a caller would, adds it to m_scene and steps once so that its entry
    // code runs. m_scene has to be the running scene, so a test that has been led to another
    // screen calls runScene again first. A failed init is reported but does not stop the test.
    QuestSelectScene* open(int kind, std::uint32_t place, int difficulty, std::uint8_t situation,
        const QuestSelectScene::Rewards& rewards = {})
    {
        QuestSelectScene* layer = QuestSelectScene::create();
        EXPECT_TRUE(layer->init(static_cast<std::uint8_t>(kind), place, static_cast<std::uint8_t>(difficulty), rewards,
            QuestSelectScene::Situation { situation }));
        m_scene->addChild(layer);
        step();
        return layer;
    }

    // Pops what the list pushed and lets its paused steps run.
    void closePushed(int frames = 60)
    {
        director()->popScene();
        step(frames);
    }

    // Tries the running scene itself and then its direct children, which covers both a scene known
    // by its name and a layer placed straight on a scene.
    bool runningHolds(const std::function<bool(engine::Node*)>& match)
    {
        engine::Scene* running = director()->getRunningScene();
        if (!running)
            return false;
        if (match(running))
            return true;
        for (engine::Node* child : running->getChildren()) {
            if (match(child))
                return true;
        }
        return false;
    }
    bool onStageMap()
    {
        return runningHolds([](engine::Node* node) { return dynamic_cast<QuestStageSelectScene*>(node) != nullptr; });
    }
    // The map at the root: the lesson's text download may have pushed its
    // retry popup over it here, without a server.
    bool stageMapAtRoot()
    {
        // The depth is checked first, so the bottom scene is only asked for when the stack has
        // one.
        engine::Scene* root = director()->getSceneStackDepth() > 0 ? director()->getSceneAt(0) : nullptr;
        if (!root)
            return false;
        for (engine::Node* child : root->getChildren())
            if (dynamic_cast<QuestStageSelectScene*>(child))
                return true;
        return false;
    }
    bool inLobby()
    {
        return runningHolds([](engine::Node* node) { return node->getName() == "lobby"; });
    }

    std::vector<std::string> opened;
    // Number of times the raid panel was built; a second build within one case means the panel was
    // refreshed.
    int panels { 0 };
    bool joinable { true };
    // The callback from the latest panel build; calling it stands for the player's choice on the
    // panel.
    QuestSelectScene::RaidChoice raidChoice;
    QuestSelectScene::Openers m_openers;
};

TEST_F(QuestSelectSceneScreenTest, EachKindBuildsItsHeaderBackgroundAndTitleAreaAndTheListFillsTheRest)
{
    // Measured from a real title frame, so the main list's expected margin follows the plate's
    // picture instead of a fixed number.
    const float plateHeight = QuestTitleFrame::create("")->getContentSize().height;
    struct Case {
        int kind;
        bool eventHeader;
        bool masked;
        float margin;
    };
    // The regular event's banner is an empty picture here (none downloaded): its tab alone.
    for (const Case& c : { Case { kMain, false, true, plateHeight + 26 }, Case { kGuild, false, true, 35 },
             Case { kPartnerBattle, false, true, 35 }, Case { kRegular, false, false, 23 },
             Case { kExtra, true, false, 75 }, Case { kMulti, true, false, 75 }, Case { kRaid, true, false, 205 } }) {
        // The same place, difficulty and situation go to each kind, so the differences checked
        // below come from the kind alone.
        QuestSelectScene* layer = open(c.kind, 111, kNormal, 1);
        engine::Node* header = layer->getHeader();
        ASSERT_NE(header, nullptr) << c.kind;
        EXPECT_EQ(dynamic_cast<SpecialEventHeaderEx*>(header) != nullptr, c.eventHeader) << c.kind;
        EXPECT_EQ(dynamic_cast<HeaderEx*>(header) != nullptr, !c.eventHeader) << c.kind;
        const engine::Size visible = director()->getVisibleSize();
        const float headerHeight = header->getContentSize().height;
        // The position is the header's middle, so half its height is added to reach the top edge;
        // the footer check below subtracts half for the same reason.
        EXPECT_FLOAT_EQ(header->getPositionY() + headerHeight * 0.5f, visible.height)
            << "the header's top is the screen's";
        auto* footer = dynamic_cast<Footer*>(layer->getChildByTag(QuestSelectScene::kFooterTag));
        ASSERT_NE(footer, nullptr) << c.kind;
        const float footerHeight = footer->getContentSize().height;
        EXPECT_FLOAT_EQ(footer->getPositionY() - footerHeight * 0.5f, 0) << "the footer's bottom is the screen's";
        EXPECT_EQ(layer->getChildByName(QuestSelectSceneSetup::kMaskName) != nullptr, c.masked) << c.kind;
        ASSERT_NE(layer->getTitleFrame(), nullptr) << c.kind;
        EXPECT_NE(childOf<engine::Menu>(layer->getTitleFrame()), nullptr) << "the info switch sits on the title";
        // The list gets the screen height less footer, header and the kind's margin, plus 5. With
        // equal bars, a raid list (205) is therefore 130 lower than a multi list (75).
        EXPECT_FLOAT_EQ(
            layer->getTableView()->getViewSize().height, visible.height - footerHeight - headerHeight + 5 - c.margin)
            << c.kind;
        EXPECT_FLOAT_EQ(layer->getTableView()->getPositionY(), footerHeight);
        // Taken off before the next kind is opened, so the lists do not pile up in the one scene.
        layer->removeFromParent();
    }
}

TEST_F(QuestSelectSceneScreenTest, TheMainListShowsItsStageOverTheAreasMapAndSavesItsDifficulty)
{
    // Stage 112 gets a single quest, on hard, so the one cell expected below also shows that place
    // and difficulty reached the query.
    addQuest(1, 112, 11, 1, kHard, 0, 0, kFlgQuest);
    QuestSelectScene* layer = open(kMain, 112, kHard, 1);
    EXPECT_EQ(layer->getArea().area_id, 11u);
    EXPECT_EQ(layer->getCellNum(), 1u);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kHard);
    auto* plate = childOf<QuestTitleFrame>(layer);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(holdsText(plate, "s112"));
    EXPECT_TRUE(holdsText(plate, "No.112"));
    // The main list already received its mask while it was built, so this call is the second
    // request and must leave the count at one.
    QuestSelectSceneSetup::addSceneMask(layer, 0);
    int masks = 0;
    for (engine::Node* child : layer->getChildren())
        masks += child->getName() == QuestSelectSceneSetup::kMaskName;
    EXPECT_EQ(masks, 1) << "a second mask is never added";
}

TEST_F(QuestSelectSceneScreenTest, GuildCountersShowOnlyForAListEnteredByItsPlace)
{
    struct Case {
        int kind;
        std::uint8_t situation;
        std::size_t items;
    };
    QuestSelectScene* plain = open(kMain, 111, kNormal, 1);
    // The main list shows no guild counter, so its item count is the baseline and each case states
    // only what is added to it.
    const std::size_t base = dynamic_cast<HeaderEx*>(plain->getHeader())->getHeaderTitle()->getItemCount();
    // A situation value has no meaning apart from its kind: 0 hides the counter for kGuildBattle
    // but shows it for kPartnerBattle, and 2 hides it for kGuild but shows it for kPartner.
    for (const Case& c : { Case { kGuild, 1, 1 }, Case { kGuild, 2, 0 }, Case { kGuildBattle, 0, 0 },
             Case { kGuildBattle, 1, 1 }, Case { kPartner, 2, 1 }, Case { kPartnerBattle, 0, 1 } }) {
        QuestSelectScene* layer = open(c.kind, 0, 0, c.situation);
        auto* header = dynamic_cast<HeaderEx*>(layer->getHeader());
        ASSERT_NE(header, nullptr);
        // The situation is an eight-bit value, which a stream would print as a character; the int
        // cast makes the failure message readable.
        EXPECT_EQ(header->getHeaderTitle()->getItemCount(), base + c.items) << c.kind << " " << int(c.situation);
        layer->removeFromParent();
    }
}

TEST_F(QuestSelectSceneScreenTest, UnlockedLetterBackgroundsAloneShowTheRewardScreen)
{
    // Written before the list opens and with no clear rewards passed, so the unlocked background
    // is the only reason left for a reward screen. The stub then logs "reward0".
    ASSERT_TRUE(UserLetterBg::writeUnlockData(VariantMap { { "0", VariantMap { { "adv_bg_id", 4 } } } }));
    QuestSelectScene* layer = open(kMain, 111, kNormal, 1);
    EXPECT_EQ(layer->getRewardSequenceState(), 1);
    step();
    EXPECT_EQ(opened, std::vector<std::string> { "reward0" });
}

// Each case opens the list with one reward, closes the reward screen and looks at whether the
// stage map has taken over. Moving on needs a reward of kind 1 or 2, a following stage, and no
// earlier clear of the stage on hard.
TEST_F(QuestSelectSceneScreenTest, AfterTheClearRewardsTheNextStageOpensOnlyOnTheStagesFirstDomination)
{
    // Stages 112 and 113 lie in the same area, so 112 has a stage to move on to while 113 ends the
    // row.
    addQuest(1, 112, 11, 1, kNormal, 1, 1, kFlgQuest);
    addQuest(2, 113, 11, 1, kNormal, 1, 1, kFlgQuest);
    struct Case {
        const char* what;
        std::uint32_t stage;
        std::uint8_t rewardKind;
        int hardClears; // -1: the stage has no hard quest
        bool moves;
    };
    for (const Case& c : { Case { "a clear", 112, 1, -1, true }, Case { "a story read", 112, 2, -1, true },
             Case { "only a complete reward", 112, 3, -1, false },
             Case { "a stage cleared before on hard", 112, 1, 1, false },
             Case { "a hard quest not yet cleared", 112, 1, 0, true }, Case { "the last stage", 113, 1, -1, false } }) {
        SCOPED_TRACE(c.what);
        // The database lasts for the whole loop, so the hard quest of the previous case is removed
        // before this one decides whether to add its own.
        ASSERT_TRUE(Database::getInstance()->execQuery("delete from quest_data where quest_id = 9"));
        if (c.hardClears >= 0)
            addQuest(9, c.stage, 11, 1, kHard, c.hardClears, 0, kFlgQuest);
        // An earlier case may have ended on the stage map, so each one starts from a scene of its
        // own.
        m_scene = runScene();
        step();
        open(kMain, c.stage, kNormal, 1, QuestSelectScene::Rewards { { c.rewardKind, RewardModel() } });
        step();
        ASSERT_FALSE(opened.empty());
        // opened is not cleared between cases, so only its last entry belongs to this one; the
        // ASSERT above keeps back() off an empty vector.
        EXPECT_EQ(opened.back(), "reward1");
        EXPECT_FALSE(onStageMap()) << "nothing moves while the reward screen is up";
        closePushed(90);
        EXPECT_EQ(onStageMap(), c.moves);
    }
}

TEST_F(QuestSelectSceneScreenTest, APendingLessonLeadsAwayInsteadOfTheNextStage)
{
    addQuest(1, 112, 11, 1, kNormal, 1, 1, kFlgQuest);
    // Marks the quest as new; together with the forcing data below, which names the same quest,
    // this makes the lesson pending.
    ASSERT_TRUE(Database::getInstance()->execQuery("update quest_data set new_flg = 1 where quest_id = 1"));
    ASSERT_TRUE(
        QuestTutorialData::writeTutorialData(VariantMap { { "forcing_data", VariantMap { { "quest_id", 1 } } } }));
    // Reward kind 3 does not lead to the next stage by itself, so reaching the map here can only
    // come from the lesson.
    open(kMain, 112, kNormal, 1, QuestSelectScene::Rewards { { 3, RewardModel() } });
    step();
    closePushed(90);
    EXPECT_TRUE(stageMapAtRoot()) << "the cooperation lesson's quest is new: back to its map";

    UserTutorialData::TourSources tours;
    tours.fopperyOpen = [] { return true; };
    UserTutorialData::setTourSources(tours);
    m_scene = runScene();
    step();
    // Now three destinations compete: reward kind 1 would open the next stage, the lesson is still
    // pending, and the tour source reports a lobby lesson. The lobby has to win.
    open(kMain, 112, kNormal, 1, QuestSelectScene::Rewards { { 1, RewardModel() } });
    step();
    closePushed(90);
    EXPECT_TRUE(inLobby()) << "a lobby lesson wins over the lesson's map and the next stage";
}

// Each case makes one choice on the panel and checks three moments: the screen opened, no rebuild
// while that screen is up, and the panel's state after it closes.
TEST_F(QuestSelectSceneScreenTest, TheRaidPanelsChoicesOpenTheirScreensAndRebuildThePanelAfterwards)
{
    struct Case {
        int state;
        std::uint8_t cost;
        bool joinable;
        const char* opens;
        bool rebuilt;
    };
    // The first three cases are decided by the state. The rest are in no state: cost 3 meets the
    // stock of 3, cost 4 exceeds it, and the last costs nothing, so only joinable being false can
    // turn it away.
    for (const Case& c : { Case { kStateSuccess, 0, true, "result room-7", true },
             Case { kStateFailure, 0, true, "failure room-7", true }, Case { kStateBattle, 0, true, "wait", true },
             Case { kStateNone, 3, true, "challenge", true }, Case { kStateNone, 4, true, "no norap", true },
             Case { kStateNone, 0, false, "join over", false } }) {
        SCOPED_TRACE(c.opens);
        // The log, the counter and the flag belong to the fixture, so they are set anew for each
        // case; joinable has to be in place before the choice is made.
        opened.clear();
        panels = 0;
        joinable = c.joinable;
        QuestSelectScene* layer = open(kRaid, 0, 0, 1);
        ASSERT_EQ(panels, 1);
        ASSERT_NE(layer->getTitleFrame()->getChildByName("raidPanel"), nullptr);
        raidChoice(static_cast<std::uint8_t>(c.state), c.cost);
        EXPECT_EQ(opened, std::vector<std::string> { c.opens });
        step(3);
        EXPECT_EQ(panels, 1) << "no rebuild while the popup is up";
        closePushed(3);
        // Every choice but "join over" builds the panel a second time on return; there the first
        // panel simply stays on the frame.
        EXPECT_EQ(panels, c.rebuilt ? 2 : 1);
        EXPECT_NE(layer->getTitleFrame()->getChildByName("raidPanel"), nullptr);
        EXPECT_NE(childOf<engine::Menu>(layer->getTitleFrame()), nullptr) << "the info switch is back on the frame";
        layer->removeFromParent();
    }
}

TEST_F(QuestSelectSceneScreenTest, OnlyAnAreaConquestQuestWithAPeriodShowsTheEventMark)
{
    const std::string table = SpecialEventQuestData::getKindQuestTableName(kArea);
    ASSERT_FALSE(table.empty());
    ASSERT_TRUE(Database::getInstance()->execQuery("create table " + table + " " + quest_test::kQuestColumns));
    // An ASSERT inside a lambda leaves only the lambda, so a failed insert does not end the test
    // here; the cell count checked below stops it instead.
    const auto add = [&table](int questId, const std::string& start, const std::string& end) {
        ASSERT_TRUE(Database::getInstance()->execQuery("insert into " + table
            + " (quest_id, name, sort_id, stage_id, quest_flg, quest_kind, clear_cnt, start_date, end_date, view_flg)"
              " values ("
            + std::to_string(questId) + ", 'q', " + std::to_string(questId) + ", 500, " + std::to_string(kFlgQuest)
            + ", " + std::to_string(kArea) + ", 1, '" + start + "', '" + end + "', 1)"));
    };
    // Both dates are empty and therefore equal, which is how a quest without a period looks to the
    // check below.
    add(1, "", "");
    add(2, "2027-01-01 00:00:00", "2027-12-31 00:00:00"); // the test's clock stands in January 2027
    QuestSelectScene* layer = open(kArea, 500, 0, 1);
    ASSERT_EQ(layer->getCellNum(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::ui::TableViewCell* cell = layer->getTableView()->cellAtIndex(static_cast<ssize_t>(i));
        ASSERT_NE(cell, nullptr);
        // The expectation is taken from the quest behind each cell, not from its position, so the
        // test does not depend on the order of the list: equal dates mean no mark, different dates
        // mean a mark.
        const bool limited = layer->getQuests()[i].start_date != layer->getQuests()[i].end_date;
        EXPECT_EQ(findNamed(cell, QuestSelectScene::kEventMarkName) != nullptr, limited) << i;
    }
}

TEST_F(QuestSelectSceneScreenTest, RewardThumbnailsAreShrunkAndCountedAndNoRewardHasNone)
{
    RewardModel money;
    money.reward_id = kRewardMoney;
    money.reward_num = 3;
    engine::Node* counted = QuestSelectScene::getQuestRewardThum(money);
    ASSERT_NE(counted, nullptr);
    EXPECT_FLOAT_EQ(counted->getScale(), 0.7f);
    // holdsText compares whole labels, so this also rules out an amount written with a
    // multiplication sign.
    EXPECT_TRUE(holdsText(counted, "3")) << "gold shows its bare amount";
    money.reward_num = 1;
    engine::Node* single = QuestSelectScene::getQuestRewardThum(money);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(holdsText(single, "1")) << "gold shows its amount, even of one";
    EXPECT_FALSE(holdsText(single, "×1"));
    EXPECT_EQ(QuestSelectScene::getQuestRewardThum(RewardModel()), nullptr) << "no reward at all";
    RewardModel unknown;
    // 99 is not among the reward categories registered in SetUp (71 to 75), so no picture can be
    // chosen for it.
    unknown.reward_id = 99;
    EXPECT_EQ(QuestSelectScene::getQuestRewardThum(unknown), nullptr) << "a category without a picture";
}

} // namespace

namespace {

using namespace quest_select_test;

// Adds what an area-conquest list needs beyond the base fixture: its quest and stage tables, a
// running event, and stubs for the event's new-stage screen and map. Both stubs log their ids, so
// a test can tell which event and area were passed.
class QuestSelectAreaConquestTest : public QuestSelectSceneScreenTest {
protected:
    void SetUp() override
    {
        // Runs first because it opens the database and fills m_openers, which the steps below
        // extend.
        QuestSelectSceneScreenTest::SetUp();
        Database* database = Database::getInstance();
        ASSERT_TRUE(database->execQuery(
            "create table " + SpecialEventQuestData::getKindQuestTableName(kArea) + " " + quest_test::kQuestColumns));
        // Two stages of area 50 form a chain: 501 names 502 as its next stage, and 502 has 0,
        // meaning none follows.
        ASSERT_TRUE(database->execQuery("create table " + SpecialEventQuestData::getKindStageTableName(kArea)
            + " (stage_id integer primary key, name text, sort_id integer, first_quest_id integer, "
              "next_stage_id integer, area_id integer, object_id integer);"
              "insert into "
            + SpecialEventQuestData::getKindStageTableName(kArea)
            + " values (501, 'e501', 1, 0, 502, 50, 0), (502, 'e502', 2, 0, 0, 50, 0);"));
        SpecialEventQuestData::setOpenEventSource([] {
            return std::optional<SpecialEventQuestData::OpenEvent>({ 9001, static_cast<std::uint8_t>(kArea) });
        });
        m_openers.specialEventNewStage = [this](std::uint32_t eventId, std::uint32_t areaId) -> engine::Scene* {
            opened.push_back("new stage " + std::to_string(eventId) + " " + std::to_string(areaId));
            return engine::Scene::create();
        };
        // The whole set is installed again with the one opener added, so the base fixture's stubs
        // stay in use.
        QuestSelectScene::setOpeners(m_openers);
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelectSpecialEvent,
            [this](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
                opened.push_back(
                    "event map " + std::to_string(arguments.worldId) + " " + std::to_string(arguments.areaId));
                return engine::Scene::create();
            });
    }
    void TearDown() override
    {
        // The event source and the map builder are cleared here because the base TearDown does not
        // touch them, and the builder captures this fixture.
        SpecialEventQuestData::setOpenEventSource(nullptr);
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelectSpecialEvent, nullptr);
        QuestSelectSceneScreenTest::TearDown();
    }
};

TEST_F(QuestSelectAreaConquestTest, AClearMovesToTheEventsNextStageAndBackOpensTheRunningEventsMap)
{
    // Stage 501 is followed by 502, so closing the reward screen must ask for the new-stage screen
    // with event 9001 and area 50.
    open(kArea, 501, 0, 1, QuestSelectScene::Rewards { { 1, RewardModel() } });
    step();
    closePushed(90);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "new stage 9001 50");

    opened.clear();
    m_scene = runScene();
    step();
    open(kArea, 502, 0, 1, QuestSelectScene::Rewards { { 1, RewardModel() } });
    step();
    closePushed(90);
    // Comparing the whole log, cleared above, shows that nothing was opened after the reward
    // screen.
    EXPECT_EQ(opened, std::vector<std::string> { "reward1" }) << "the event's last stage has no next one";

    // Opened without rewards, so no sequence is pending and the map can only be opened by the
    // return callback.
    QuestSelectScene* layer = open(kArea, 502, 0, 1);
    layer->callbackReturn();
    step(90);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "event map 9001 50") << "the map of the running event, at the list's area";
}

} // namespace
