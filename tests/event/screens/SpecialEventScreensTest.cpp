// The special event's top, its quest screen and the difficulty choice over
// the package's pictures: where the top leads by its next scene, the open
// event and the event's kind, the period ribbon, the dragging guard, the
// quest screen's counters and party formation, and the difficulty buttons
// with their marks.

#include "quest/screens/QuestScreenTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/screens/SpecialEventDifficultySelectScene.h"
#include "event/screens/SpecialEventPeriodPopup.h"
#include "event/screens/SpecialEventQuestScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventRewardScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/QuestEntrySceneTable.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// SetUp hands these numbers to DefineUtil under the constants' names, and the screens pass them on
// to the openers. They also appear written out in expected strings, such as "quests 41 53 1" for
// kMulti with kHard, so changing one here means changing those strings too.
constexpr int kArea = 37;
constexpr int kExtra = 38;
constexpr int kRaid = 40;
constexpr int kMulti = 41;
constexpr int kEasy = 51;
constexpr int kNormal = 52;
constexpr int kHard = 53;
constexpr int kVeryHard = 54;

// The test clock's now, 1800000000, is 2027-01-15 17:00 in Japan.
constexpr const char* kPast = "2026-12-01 00:00:00";
// Lies after kPast but before the clock's now, so an event ending here has started and is over,
// while its trade period, which runs to kFuture, is still open.
constexpr const char* kEarlier = "2027-01-10 00:00:00";
constexpr const char* kFuture = "2027-02-01 00:00:00";

// Makes one quest row. The id doubles as sort_id, so quests sort in the order of their ids. The
// clear count and the complete flag are separate arguments because the difficulty marks tell a
// cleared quest from a complete one.
VariantMap quest(int id, int kind, int difficulty, int clears, int complete, int isNew)
{
    return VariantMap { { "quest_id", id }, { "quest_kind", kind }, { "name", "q" }, { "difficulty", difficulty },
        { "quest_flg", 0 }, { "sort_id", id }, { "clear_cnt", clears }, { "complete_flg", complete },
        { "new_flg", isNew }, { "start_date", "" }, { "end_date", "" }, { "view_flg", 1 } };
}

// The start is fixed at kPast and the trade end at kFuture, so the end argument alone decides
// whether the event's own period is still running. The quests are taken by value and moved into
// the entry.
VariantMap eventEntry(int id, int kind, const char* end, VariantMap quests)
{
    return VariantMap { { "event_data",
                            VariantMap { { "special_event_id", id }, { "quest_kind", kind }, { "name", "霧の砦" },
                                { "start_date", kPast }, { "end_date", end }, { "trade_end_date", kFuture } } },
        { "user_special_event_quest_data", std::move(quests) } };
}

// Gives the key under which an answer carries an event of this kind. A kind without a case of its
// own falls to the multi-difficulty key, so a new kind needs its own case here.
const char* kindKey(int kind)
{
    switch (kind) {
    case kArea:
        return "area_aggression_data";
    case kExtra:
        return "extra_data";
    case kRaid:
        return "raid_data";
    default:
        return "difficulty_multi_data";
    }
}

// Searches the direct children of the running scene and does not go deeper. Null means either that
// no scene runs or that the running one holds no such layer, which lets the tests use it both to
// fetch a screen and to prove that another one is showing.
template <class Layer> Layer* runningLayer()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    for (engine::Node* child : running->getChildren()) {
        if (auto* found = dynamic_cast<Layer*>(child))
            return found;
    }
    return nullptr;
}

// The rfind from position 0 is a starts-with test: it can match at the very beginning of the name
// or not at all. Names keep the order of the children, and the quest screen test compares that
// order as well as the names.
std::vector<std::string> counterNames(SpecialEventHeaderEx* header)
{
    std::vector<std::string> names;
    for (engine::Node* child : header->getHeaderTitle()->getBase()->getChildren()) {
        if (child->getName().rfind("TitleHeadEvent", 0) == 0)
            names.push_back(child->getName());
    }
    return names;
}

// The quest screens' set-up with the event kinds' quest tables and constants.
class SpecialEventScreensTest : public quest_screen_test::QuestScreenTestEnv {
protected:
    // The base set-up runs first, then the constants, the quest tables and the openers are put in
    // place, so a test body can show a screen straight away. The openers and the builder return
    // empty scenes and write what they were asked for into m_opened, which is how the tests read
    // where a button led.
    void SetUp() override
    {
        QuestScreenTestEnv::SetUp();
        MyTransition::_transitionEndFlg = true;
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations", "Layouts", "Sounds" });
        UserData::getInstance()->setAvatarId(21);
        DefineUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kArea }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kExtra },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid }, { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kMulti },
            { "DEF_QUEST_DIFFICULTY_EASY", kEasy }, { "DEF_QUEST_DIFFICULTY_NORMAL", kNormal },
            { "DEF_QUEST_DIFFICULTY_HARD", kHard }, { "DEF_QUEST_DIFFICULTY_VERY_HARD", kVeryHard },
            { "DEF_QUEST_DIFFICULTY_HELL", 55 }, { "DEF_QUEST_DIFFICULTY_DESTROY", 56 } });
        std::string tables = "create table special_event_quest_stage_data (stage_id integer primary key, name text, "
                             "sort_id integer, first_quest_id integer, next_stage_id integer, area_id integer, "
                             "object_id integer);"
                             "create table special_event_quest_area_data (area_id integer primary key, name text, "
                             "sort_id integer, first_stage_id integer, next_area_id integer, world_id integer, "
                             "world_position_x real, world_position_y real, domination_bonus text);";
        // The four kinds' quest tables share one column list, so they differ in name alone. The
        // statements are gathered in one string and run by a single execQuery, whose failure stops
        // the set-up.
        for (const char* table : { "special_event_area_aggression_quest_data", "special_event_extra_quest_data",
                 "special_event_raid_quest_data", "special_event_difficulty_multi_quest_data" })
            tables += std::string("create table ") + table + " " + quest_test::kQuestColumns + ";";
        ASSERT_TRUE(Database::getInstance()->execQuery(tables));

        SpecialEventOpeners openers;
        openers.eventMap = [this](std::uint32_t eventId, std::uint32_t areaId) -> engine::Scene* {
            m_opened.push_back("map " + std::to_string(eventId) + " " + std::to_string(areaId));
            return engine::Scene::create();
        };
        openers.rewardScreen = [this]() -> engine::Scene* {
            m_opened.push_back("reward");
            // The created scene is kept as well as returned, so a test can check that the running
            // scene is this very one and not merely that the opener was called.
            return m_reward = engine::Scene::create();
        };
        SpecialEventScreens::setOpeners(std::move(openers));
        // The quest selection is reached through its own table and not through the openers. Kind,
        // difficulty and situation are written in that order: "quests 38 0 1" is kExtra,
        // difficulty 0, situation 1.
        QuestEntrySceneTable::setBuilder(
            QuestEntrySceneTable::Screen::QuestSelect, [this](const QuestEntrySceneTable::Arguments& a) -> engine::Scene* {
                m_opened.push_back("quests " + std::to_string(a.questKind) + " " + std::to_string(a.difficulty) + " "
                    + std::to_string(a.situation));
                return engine::Scene::create();
            });
    }
    // The openers capture this fixture, so they are replaced with empty ones before it is
    // destroyed. The singletons filled by SetUp and the tests are dropped before the base takes
    // down what it set up.
    void TearDown() override
    {
        SpecialEventScreens::setOpeners({});
        SpecialEventData::delInstance();
        UserData::delInstance();
        QuestScreenTestEnv::TearDown();
    }

    // Puts one event into the registry. Its id is always 5, which is the 5 in the expected "map 5
    // 52". Without a quests argument the event has no quests.
    static void setEvent(int kind, const char* end, VariantMap quests = {})
    {
        SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kind), eventEntry(5, kind, end, std::move(quests)) } });
    }
    // Replaces the running scene instead of pushing, so the stack depth stays as it was and a
    // depth of 2 afterwards means that the screen itself pushed something. The steps let the new
    // scene enter before a test looks at it.
    static void show(engine::Scene* scene)
    {
        director()->replaceScene(scene);
        step(3);
    }

    // Destinations in the order they were opened, one string each. Tests that loop over cases
    // clear it at the start of each case.
    std::vector<std::string> m_opened;
    // The last scene made by the reward opener, null until it is called. The scene is not owned
    // here; the pointer serves for comparison.
    engine::Scene* m_reward { nullptr };
};

TEST_F(SpecialEventScreensTest, TheTopDrawsOnlyForAnOpenEventAndLeavesForItsRewardsOnNextScene1)
{
    struct Case {
        const char* name;
        const char* end; // null: no event at all
        std::uint8_t next;
        bool drawn;
        bool periodPopup;
        bool reward;
    };
    // A missing event outweighs the requested next scene: both such rows end in the period popup,
    // and the rewards are not opened. With an open event, next scene 2 matches neither known
    // value, so the top stays on show but draws nothing.
    const Case cases[] = {
        { "no event", nullptr, SpecialEventScene::kNextTop, false, true, false },
        { "no event, on its rewards", nullptr, SpecialEventScene::kNextReward, false, true, false },
        { "open", kFuture, SpecialEventScene::kNextTop, true, false, false },
        { "open, on its rewards", kFuture, SpecialEventScene::kNextReward, false, false, true },
        { "an unknown next scene", kFuture, 2, false, false, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_opened.clear();
        m_reward = nullptr;
        // A case with a null end sets no event, so the registry has to be emptied here, or the
        // event of an earlier case would still count as open.
        SpecialEventData::getInstance()->clear();
        if (test.end)
            setEvent(kExtra, test.end);
        show(SpecialEventScene::scene(test.next, false));
        EXPECT_EQ(runningLayer<SpecialEventPeriodPopup>() != nullptr, test.periodPopup);
        // The popup is pushed over the top, giving depth 2. Leaving for the rewards keeps the
        // depth at 1, since that scene takes the top's place.
        EXPECT_EQ(director()->getSceneStackDepth(), test.periodPopup ? 2u : 1u);
        EXPECT_EQ(m_reward != nullptr && director()->getRunningScene() == m_reward, test.reward);
        // The top may be running without content, as with the unknown next scene, so the layer's
        // presence alone proves nothing. When it is not running, because the popup or the reward
        // screen is, the case must not expect a drawing.
        if (auto* top = runningLayer<SpecialEventScene>()) {
            EXPECT_EQ(top->getContent() != nullptr, test.drawn);
        } else {
            EXPECT_FALSE(test.drawn);
        }
        // Removes the popup where one was pushed, so that the depth checked in the next case
        // starts from the root again.
        director()->popToRootScene();
        step(2);
    }
}

TEST_F(SpecialEventScreensTest, ThePeriodTextTurnsToTheTradePeriodOnceTheEventsOwnPeriodIsOver)
{
    setEvent(kExtra, kFuture);
    EXPECT_EQ(SpecialEventScene::getPeriodText(*SpecialEventData::getInstance()->getEvents().front()),
        "開催期間：\n2026年12月01日 00:00 〜 2027年02月01日 00:00");
    // The same event now ends on 2027-01-10, before the clock's now. The text changes its heading
    // and its range: the trade period starts at the event's own end and runs to the trade end.
    setEvent(kExtra, kEarlier);
    EXPECT_EQ(SpecialEventScene::getPeriodText(*SpecialEventData::getInstance()->getEvents().front()),
        "交換期間：\n2027年01月10日 00:00 〜 2027年02月01日 00:00");
}

TEST_F(SpecialEventScreensTest, TheQuestButtonLeadsByKindIsMaskedForAClosedMultiEventAndIgnoresTapsWhileDragging)
{
    // Two areas with sort ids 1 and 2. The map is expected on area 52, the one with the higher
    // sort id, hence "map 5 52".
    const VariantMap areas { { "area_data",
        VariantMap { { "51", VariantMap { { "area_id", 51 }, { "name", "外郭" }, { "sort_id", 1 } } },
            { "52", VariantMap { { "area_id", 52 }, { "name", "本丸" }, { "sort_id", 2 } } } } } };
    struct Case {
        const char* name;
        int kind;
        const char* end;
        bool dragging;
        const char* opened; // "" none; "quest screen" the event's quest screen
    };
    const Case cases[] = {
        { "area conquest: the map on the latest area", kArea, kFuture, false, "map 5 52" },
        { "point collection: the event's quests", kExtra, kFuture, false, "quest screen" },
        { "multi-difficulty", kMulti, kFuture, false, "quest screen" },
        { "multi-difficulty past its period: masked, no taps", kMulti, kEarlier, false, "" },
        { "while dragging", kExtra, kFuture, true, "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_opened.clear();
        setEvent(test.kind, test.end, test.kind == kArea ? areas : VariantMap {});
        show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
        auto* top = runningLayer<SpecialEventScene>();
        ASSERT_NE(top, nullptr);
        engine::Node* button = top->getContent()->getChildByName(SpecialEventScene::kQuestName);
        ASSERT_NE(button, nullptr);
        // A masked button has no touch node, so a tap finds nothing to answer it. The end is
        // compared as a pointer, not as text: this works because the case table stores kEarlier
        // itself, and the same date written out again as a literal could compare unequal.
        EXPECT_EQ(button->getChildByName(TouchNode::kName) == nullptr, test.kind == kMulti && test.end == kEarlier);
        // A second finger drags the page while the first taps the button.
        const engine::Vec2 dragFrom(160, 300);
        // The drag begins with finger 2 and is still held when the button is tapped. The assertion
        // makes sure that the page really counts as dragging; otherwise an ignored tap would not
        // show that the guard works.
        if (test.dragging) {
            touchBegan(2, dragFrom);
            touchMoved(2, dragFrom + engine::Vec2(0, 40));
            step();
            ASSERT_TRUE(top->isDragging());
        }
        tapOn(button);
        // Lifted only after the tap, since lifting it earlier would end the drag and with it the
        // condition under test.
        if (test.dragging)
            touchEnded(2, dragFrom + engine::Vec2(0, 40));
        const std::string opened = test.opened;
        // The event's quest screen is not reached through an opener, so it is recognised by its
        // layer while m_opened stays empty. For the other destinations the recorded string is
        // compared, and with no destination the very same top must still be running.
        if (opened == "quest screen") {
            EXPECT_NE(runningLayer<SpecialEventQuestScene>(), nullptr);
            EXPECT_TRUE(m_opened.empty());
        } else {
            EXPECT_EQ(m_opened, opened.empty() ? std::vector<std::string> {} : std::vector<std::string> { opened });
            if (opened.empty()) {
                EXPECT_EQ(runningLayer<SpecialEventScene>(), top);
            }
        }
    }
}

// Gives the first node of that name in the order of the walk, or null. The walk goes on after a
// match, so the check on found keeps a later node of the same name from replacing it.
engine::Node* namedIn(engine::Node* root, const std::string& name)
{
    engine::Node* found = nullptr;
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        if (!found && node->getName() == name)
            found = node;
    });
    return found;
}

// A node that is missing or is no label gives "(none)", so a failed expectation prints a readable
// difference instead of the test reading through a null pointer.
std::string labelIn(engine::Node* root, const std::string& name)
{
    auto* label = dynamic_cast<engine::Label*>(namedIn(root, name));
    return label ? label->getString() : std::string("(none)");
}

// Gives the path of the sprite's picture. A null node, a node that is no sprite and a sprite
// without a texture all give "(none)", so callers need no check of their own.
std::string textureOf(engine::Node* node)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string("(none)");
}

TEST(SpecialEventSceneAreaProgressTest, TheRunOfConqueredAreasFromTheFirstGivesTheLastAndTheTarget)
{
    struct Case {
        std::vector<bool> conquered;
        std::optional<std::size_t> last;
        bool complete;
        std::optional<std::size_t> target;
    };
    // Indices count from 0. With { true, false } the last conquered area is 0 and the target is 1.
    // With both conquered the last is 1, the run is complete and no target remains. An empty list
    // is not complete, although no area in it is left to conquer.
    const Case cases[] = {
        { {}, std::nullopt, false, std::nullopt },
        { { false, false }, std::nullopt, false, 0 },
        { { true, false }, 0, false, 1 },
        { { true, true }, 1, true, std::nullopt },
        // The run stops at the first area left.
        { { true, false, true }, 0, false, 1 },
    };
    for (const Case& test : cases) {
        const SpecialEventScene::AreaProgress progress = SpecialEventScene::getAreaProgress(test.conquered);
        EXPECT_EQ(progress.lastConquered, test.last);
        EXPECT_EQ(progress.complete, test.complete);
        EXPECT_EQ(progress.target, test.target);
    }
}

TEST_F(SpecialEventScreensTest, TheKindBlocksShowTheAreasConqueredThePointsToTheNextRewardAndTheChips)
{
    const auto reward = [](const char* name) {
        return VariantMap { { "reward_id", 3 }, { "reward_u_id", 1 }, { "reward_num", 1 }, { "reward_name", name } };
    };
    const auto stage = [](int id, int area) {
        return VariantMap { { "stage_id", id }, { "name", "s" }, { "sort_id", id }, { "area_id", area } };
    };
    // Adds the stage to a plain quest row. Conquest follows the chain from quest to stage to area:
    // quest 611 stands on stage 61 in area 51, and 621 on stage 62 in area 52, so each quest's
    // clear count decides its own area.
    const auto stagedQuest = [](int id, int stageId, int clears) {
        VariantMap q = quest(id, kArea, 0, clears, 0, 0);
        q["stage_id"] = stageId;
        return q;
    };
    struct Case {
        const char* name;
        int clears51;
        int clears52;
        bool areas;
        const char* shownArea;
        const char* mark; // null: no domination frame
        bool complete;
    };
    // The rewards come highest sort id first: 本丸 (52), then 外郭 (51).
    const Case cases[] = {
        { "none conquered: the first area, ongoing", 0, 0, true, "本丸", SpecialEventScene::kAreaOngoing, false },
        { "the first conquered", 0, 1, true, "本丸", SpecialEventScene::kAreaClearIcon, false },
        { "all conquered", 1, 1, true, "外郭", SpecialEventScene::kAreaClearIcon, true },
        { "no area rewards: no frame", 1, 1, false, nullptr, nullptr, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VariantMap quests { { "stage_data", VariantMap { { "61", stage(61, 51) }, { "62", stage(62, 52) } } },
            { "611", stagedQuest(611, 61, test.clears51) }, { "621", stagedQuest(621, 62, test.clears52) } };
        VariantMap entry = eventEntry(5, kArea, kFuture, std::move(quests));
        entry["user_special_event_data"] = VariantMap { { "total_point", 350 } };
        entry["reward_data"] = VariantMap { { "0", VariantMap { { "reward_id", 1 }, { "point", 500 }, { "reward_data", reward("薬") } } } };
        // The domination frame depends on these rewards. Without them the points are still shown,
        // but neither the mark nor the area's name is looked for.
        if (test.areas) {
            entry["domination_reward_data"] = VariantMap {
                { "0", VariantMap { { "area_id", 51 }, { "name", "外郭" }, { "sort_id", 1 }, { "reward_data", reward("盾") } } },
                { "1", VariantMap { { "area_id", 52 }, { "name", "本丸" }, { "sort_id", 2 }, { "reward_data", reward("剣") } } } };
        }
        SpecialEventData::getInstance()->setList(VariantMap { { "area_aggression_data", entry } });
        show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
        auto* top = runningLayer<SpecialEventScene>();
        ASSERT_NE(top, nullptr);
        engine::Node* content = top->getContent();
        EXPECT_EQ(labelIn(content, SpecialEventScene::kTotalPointName), "350");
        EXPECT_EQ(labelIn(content, SpecialEventScene::kNextPointName), "150") << "500 less the 350 held";
        engine::Node* mark = namedIn(content, SpecialEventScene::kAreaMarkName);
        if (!test.mark) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        const std::string texture = textureOf(mark);
        // The slash before the name makes the whole file name count, so a picture whose longer
        // name merely ends the same way does not pass. The folder in front of it is left open.
        EXPECT_TRUE(texture.ends_with(std::string("/") + test.mark)) << texture;
        EXPECT_EQ(labelIn(content, SpecialEventScene::kAreaName), test.shownArea);
        EXPECT_EQ(namedIn(content, SpecialEventScene::kAreaCompleteName) != nullptr, test.complete);
        // Exactly one of the two is on show: the complete ribbon once no area is left, or the
        // target while one is.
        EXPECT_EQ(namedIn(content, SpecialEventScene::kAreaTargetName) != nullptr, !test.complete);
    }
}

TEST_F(SpecialEventScreensTest, EveryRewardReceivedShowsTheCompleteRibbonAndTheChipsFrameOpensTheEventGacha)
{
    // Starts from the openers SetUp installed and adds the gacha, since setOpeners takes the whole
    // set and a fresh one would lose the map and the reward screen.
    SpecialEventOpeners openers = SpecialEventScreens::getOpeners();
    openers.gacha = [this](std::uint8_t kind) -> engine::Scene* {
        // to_string takes the byte as an integer, so kind 4 is written as the digit "4" and not as
        // a character.
        m_opened.push_back("gacha " + std::to_string(kind));
        return engine::Scene::create();
    };
    SpecialEventScreens::setOpeners(std::move(openers));
    VariantMap entry = eventEntry(5, kMulti, kFuture, {});
    entry["user_special_event_data"] = VariantMap { { "total_point", 900 }, { "chip", 3 } };
    entry["reward_data"] = VariantMap { { "0",
        VariantMap { { "reward_id", 1 }, { "point", 500 }, { "reward_data", VariantMap { { "reward_id", 3 } } } } } };
    // The received record names reward 1, the only one in reward_data, so no next reward remains:
    // the complete ribbon takes its place.
    entry["user_special_event_reward_data"] = VariantMap { { "0", VariantMap { { "reward_id", 1 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kMulti), entry } });
    show(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
    auto* top = runningLayer<SpecialEventScene>();
    ASSERT_NE(top, nullptr);
    engine::Node* content = top->getContent();
    EXPECT_NE(namedIn(content, SpecialEventScene::kPointCompleteName), nullptr);
    EXPECT_EQ(namedIn(content, SpecialEventScene::kNextRewardName), nullptr);
    EXPECT_EQ(labelIn(content, SpecialEventScene::kChipName), "3");
    engine::Node* gacha = namedIn(content, SpecialEventScene::kEventGachaName);
    ASSERT_NE(gacha, nullptr);
    tapOn(gacha);
    step(40);
    EXPECT_EQ(m_opened, std::vector<std::string> { "gacha 4" });
}

TEST(SpecialEventRewardPagingTest, PagesOfFiftyStayWithinTheList)
{
    using Screen = SpecialEventRewardScene;
    // The count rounds up: 120 entries need two full pages and one of 20, 100 fill two exactly,
    // and an empty list has no page at all.
    EXPECT_EQ(Screen::getPageCount(120), 3u);
    EXPECT_EQ(Screen::getPageCount(100), 2u);
    EXPECT_EQ(Screen::getPageCount(0), 0u);
    struct Case {
        std::uint32_t page;
        std::size_t length;
        std::size_t first;
        std::size_t count;
    };
    // Page 3 of 120 starts at index 100 and holds the remaining 20. Page 4 would start at 150,
    // past the end, so it holds 0 instead of a wrapped unsigned difference. Page 0, the page of an
    // empty list, starts at 0 and holds nothing.
    for (const Case& test : { Case { 1, 120, 0, 50 }, Case { 2, 120, 50, 50 }, Case { 3, 120, 100, 20 },
             Case { 0, 0, 0, 0 }, Case { 4, 120, 150, 0 } }) {
        EXPECT_EQ(Screen::getFirstIndex(test.page), test.first) << test.page;
        EXPECT_EQ(Screen::getEntryCount(test.page, test.length), test.count) << test.page;
    }
    struct Move {
        std::uint32_t page;
        int step;
        std::uint32_t count;
        std::uint32_t to;
    };
    // A move is held between 1 and the page count, so stepping back from 1 or on from 3 of 3 stays
    // put. With no pages the result is 0 both ways, and the unsigned page must not wrap when 1 is
    // taken from it.
    for (const Move& test : { Move { 1, -1, 3, 1 }, Move { 3, 1, 3, 3 }, Move { 2, 1, 3, 3 }, Move { 2, -1, 3, 1 },
             Move { 0, 1, 0, 0 }, Move { 0, -1, 0, 0 } })
        EXPECT_EQ(Screen::movePage(test.page, test.step, test.count), test.to) << test.page << " " << test.step;
}

// A reward's reward_id says what sort of thing it is, here 4 for equipment, 5 for a guardian and 3
// for an item, while reward_kind tells the equipment types apart. That is why the cases vary the
// second number under 4 and leave it at 0 elsewhere.
TEST(SpecialEventRewardSectionTest, RewardsGoToTheirKindsSectionAndEquipmentAndGuardiansGetDetailPages)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_REWARD_KIND_EQUIPMENT", 4 },
        { "DEF_REWARD_KIND_GUARDIAN", 5 }, { "DEF_REWARD_KIND_ITEM", 3 }, { "DEF_EQUIPMENT_WEAPON", 1 },
        { "DEF_EQUIPMENT_CLOTHES", 2 }, { "DEF_EQUIPMENT_ACCESSORY", 3 } });
    const auto reward = [](int id, int kind) {
        RewardModel r;
        r.reward_id = static_cast<std::uint8_t>(id);
        r.reward_kind = static_cast<std::uint8_t>(kind);
        return r;
    };
    using Screen = SpecialEventRewardScene;
    struct Case {
        RewardModel reward;
        std::optional<Screen::ThumTabKind> defeat;
        std::optional<Screen::ThumTabKind> gacha;
    };
    const Case cases[] = {
        { reward(4, 1), Screen::Weapon, Screen::Weapon },
        { reward(4, 2), Screen::Clothes, Screen::Clothes },
        { reward(4, 3), Screen::Accessory, Screen::Accessory },
        { reward(5, 0), Screen::Guardian, Screen::Guardian },
        { reward(3, 0), Screen::Other, Screen::Other },
        { reward(4, 9), std::nullopt, Screen::Other },
    };
    for (const Case& test : cases) {
        // The cast prints the byte as a number in a failure message; streamed as it is, it would
        // come out as a character.
        EXPECT_EQ(Screen::sectionOf(test.reward, false), test.defeat) << int(test.reward.reward_kind);
        EXPECT_EQ(Screen::sectionOf(test.reward, true), test.gacha) << int(test.reward.reward_kind);
    }
    // Each page's first member is the reward's index in the list passed in. The item at index 0
    // gets no page, so the two pages carry 1 and 2 and not 0 and 1.
    const Screen::DetailPages pages = Screen::detailPages({ reward(3, 0), reward(4, 1), reward(4, 2) });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].first, 1u);
    EXPECT_EQ(pages[1].first, 2u);
    // This test runs without the fixture, so it drops the constants it set itself; otherwise they
    // would stay for the tests that follow.
    DefineUtil::delInstance();
}

// Collects the rows now standing in the scroll view, top row first: y grows upwards, so the larger
// y sorts to the front. Without a scroll view the result is empty. Moving to another page changes
// the rows, so the list has to be fetched again after each move.
std::vector<engine::Node*> rowsOf(SpecialEventRewardScene* screen)
{
    std::vector<engine::Node*> rows;
    if (engine::Node* view = screen->getChildByTag(SpecialEventRewardScene::kScrollTag)) {
        Layout::nodeChildrenRunFunc(view, [&](engine::Node* node) {
            if (node->getName() == SpecialEventRewardScene::kRowName)
                rows.push_back(node);
        });
    }
    std::sort(rows.begin(), rows.end(), [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
    return rows;
}

// Rewards 1 to count named "r0" onwards, each asking 10 points fewer than the one before.
VariantMap pointRewards(int count)
{
    VariantMap rewards;
    // With a count of 120, i = 0 gives reward 1, "r0", at 1200 points, and i = 119 gives reward
    // 120, "r119", at 10 points. The keys run against the points, so a list that kept the order of
    // the answer would fail the tests that expect the lowest point first.
    for (int i = 0; i < count; ++i) {
        rewards[std::to_string(i)] = VariantMap { { "reward_id", i + 1 }, { "point", 10 * (count - i) },
            { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_name", "r" + std::to_string(i) } } } };
    }
    return rewards;
}

// Tells whether a label under the row has exactly this text. Equality matters here, since a search
// for a part would find "r11" in "r118".
bool showsText(engine::Node* row, const std::string& text)
{
    bool shown = false;
    Layout::nodeChildrenRunFunc(row, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            shown = shown || label->getString() == text;
    });
    return shown;
}

TEST_F(SpecialEventScreensTest, TheRewardListShowsFiftyToAPageWithItsFirstEntryOnTopAndAnEmptyListAsPageZero)
{
    VariantMap entry = eventEntry(5, kExtra, kFuture, {});
    entry["reward_data"] = pointRewards(120);
    // Marks "r119", the cheapest at 10 points, as received. It moves behind the others, which
    // leaves "r118" at 20 points on top of the first page and puts the stamped row at the bottom
    // of the last.
    entry["user_special_event_reward_data"] = VariantMap { { "0", VariantMap { { "reward_id", 120 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kExtra), entry } });
    show(SpecialEventRewardScene::scene());
    auto* screen = runningLayer<SpecialEventRewardScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTabBar(), nullptr) << "point collection has one tab";
    EXPECT_EQ(screen->getPageCount(), 3u);
    std::vector<engine::Node*> rows = rowsOf(screen);
    ASSERT_EQ(rows.size(), 50u);
    // The lowest point first; the one received (reward 120, 10 points) comes last of all.
    EXPECT_TRUE(showsText(rows.front(), "r118"));
    EXPECT_EQ(namedIn(rows.front(), SpecialEventRewardScene::kStampName), nullptr);
    screen->callbackPageEnd();
    rows = rowsOf(screen);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_NE(namedIn(rows.back(), SpecialEventRewardScene::kStampName), nullptr) << "the received one, stamped";
    screen->callbackPageNext();
    EXPECT_EQ(screen->getPage(), 3u) << "no page past the last";
    // Going to the start and then one back must stay on page 1, the lower counterpart of the check
    // at the end of the list.
    screen->callbackPageStart();
    screen->callbackPagePrev();
    EXPECT_EQ(screen->getPage(), 1u);

    // Both maps are emptied and the screen is opened anew, because a list already open keeps the
    // event it was opened on.
    entry["reward_data"] = VariantMap {};
    entry["user_special_event_reward_data"] = VariantMap {};
    SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kExtra), entry } });
    show(SpecialEventRewardScene::scene());
    screen = runningLayer<SpecialEventRewardScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPage(), 0u);
    EXPECT_EQ(screen->getPageCount(), 0u);
    EXPECT_TRUE(rowsOf(screen).empty());
}

TEST_F(SpecialEventScreensTest, ANewerEventAnswerUnderTheRewardListLeavesItsPagesReadingTheEventItOpenedOn)
{
    VariantMap entry = eventEntry(5, kExtra, kFuture, {});
    entry["reward_data"] = pointRewards(120);
    SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kExtra), entry } });
    show(SpecialEventRewardScene::scene());
    auto* screen = runningLayer<SpecialEventRewardScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getPageCount(), 3u);

    // The registry rebuilds its records from a newer answer while the list is open.
    entry["reward_data"] = VariantMap {};
    SpecialEventData::getInstance()->setList(VariantMap { { kindKey(kExtra), entry } });
    step(2);
    screen->callbackPageNext();
    // The new answer has no rewards, so a screen reading the registry again would have no second
    // page to show. Page 2 with 50 rows proves that it still reads the 120 it opened with.
    EXPECT_EQ(screen->getPage(), 2u);
    const std::vector<engine::Node*> rows = rowsOf(screen);
    ASSERT_EQ(rows.size(), 50u);
    // No reward is received here, so the order is purely by points from "r119" at 10 upwards.
    // Fifty entries fill page 1, down to "r70" at 500 points, and "r69" at 510 comes next.
    EXPECT_TRUE(showsText(rows.front(), "r69")) << "the 51st lowest reward heads the second page";
}

TEST_F(SpecialEventScreensTest, TheRaidsRewardsListTheWholeExchangeAndItsDefeatRewardsByKind)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kMulti }, { "DEF_REWARD_KIND_EQUIPMENT", 4 },
        { "DEF_REWARD_KIND_GUARDIAN", 5 }, { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_EQUIPMENT_CLOTHES", 2 },
        { "DEF_EQUIPMENT_ACCESSORY", 3 } });
    const auto reward = [](int id, int kind, const char* name) {
        return VariantMap { { "reward_id", id }, { "reward_kind", kind }, { "reward_name", name } };
    };
    VariantMap lines;
    // Sixty lines are more than the fifty that make a page, so showing them all proves that the
    // exchange is not cut into pages as the point rewards are.
    for (int i = 0; i < 60; ++i) {
        lines[std::to_string(i)] = VariantMap { { "special_event_trade_id", 100 + i }, { "sort_id", 1 },
            { "trade_kind", 1 }, { "trade_data", "1:10" }, { "reward_data", reward(3, 0, "薬") } };
    }
    VariantMap entry = eventEntry(5, kRaid, kFuture, {});
    entry["master_special_event_trade_data"] = lines;
    entry["user_special_event_data"] = VariantMap { { "point", 40 }, { "total_point", 900 }, { "subjugation_lv", 6 } };
    // The defeat rewards come from two lists. The crushing one appears under "イベント限定", while the
    // normal ones are sorted by kind: type 1 goes under "武器", and type 9 has no section and must
    // not appear.
    entry["crushing_reward_data"] = VariantMap { { "0", VariantMap { { "reward_data", reward(3, 0, "竜玉") } } } };
    entry["normal_reward_data"] = VariantMap { { "0", VariantMap { { "reward_data", reward(4, 1, "竜の剣") } } },
        { "1", VariantMap { { "reward_data", reward(4, 9, "謎の品") } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", entry } });
    show(SpecialEventRewardScene::scene());
    auto* screen = runningLayer<SpecialEventRewardScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTabBar(), nullptr);
    EXPECT_EQ(rowsOf(screen).size(), 60u) << "the whole exchange, whatever the page";
    // The trade buttons are counted over the whole scroll view. Two are expected for sixty rows,
    // so they do not come one to a row.
    int buttons = 0;
    Layout::nodeChildrenRunFunc(screen->getChildByTag(SpecialEventRewardScene::kScrollTag), [&](engine::Node* node) {
        buttons += node->getName() == SpecialEventRewardScene::kTradeButtonName ? 1 : 0;
    });
    EXPECT_EQ(buttons, 2);

    screen->callbackCrushingReward();
    EXPECT_EQ(screen->getSelectTab(), 1);
    // Gathers the text of every label the walk meets after the tab change, so that both headings
    // and reward names can be looked up, and absent ones ruled out, in a single list.
    std::vector<std::string> shown;
    Layout::nodeChildrenRunFunc(screen->getChildByTag(SpecialEventRewardScene::kScrollTag), [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            shown.push_back(label->getString());
    });
    const auto has = [&](const char* text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    EXPECT_TRUE(has("イベント限定") && has("竜玉") && has("武器") && has("竜の剣"));
    EXPECT_FALSE(has("謎の品")) << "an equipment kind of no section";
    // The heading for other things is missing because none of the normal rewards falls into that
    // section; an empty section draws no heading.
    EXPECT_FALSE(has("その他"));
    // The sections stand on one panel 300 wide.
    engine::Node* panel = nullptr;
    int sectionsOnPanel = 0;
    Layout::nodeChildrenRunFunc(screen->getChildByTag(SpecialEventRewardScene::kScrollTag), [&](engine::Node* node) {
        if (node->getName() == SpecialEventRewardScene::kRewardPanelName)
            panel = node;
    });
    ASSERT_NE(panel, nullptr) << "the defeat rewards stand on no panel";
    EXPECT_EQ(panel->getContentSize().width, 300);
    // The walk starts from the panel and not from the scroll view, so a section drawn beside the
    // panel would not be counted. The two are "イベント限定" and "武器".
    Layout::nodeChildrenRunFunc(panel, [&](engine::Node* node) {
        sectionsOnPanel += node->getName() == SpecialEventRewardScene::kSectionName ? 1 : 0;
    });
    EXPECT_EQ(sectionsOnPanel, 2);
    EXPECT_EQ(labelIn(screen->getPointFrame(), "value"), "6") << "the subjugation level";
    // Going back to the first tab has to bring the whole exchange back, not what the defeat tab
    // showed.
    screen->callbackEventPoint();
    EXPECT_EQ(screen->getSelectTab(), 0);
    EXPECT_EQ(rowsOf(screen).size(), 60u);
}

TEST_F(SpecialEventScreensTest, TheQuestScreenCountsTheKindsCurrenciesAndFormsAMultiPartyThroughTheDifficulties)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> counters;
        const char* party; // "" the difficulty choice
    };
    // The two kinds without a difficulty choice go straight to the quest selection with difficulty
    // 0. Multi-difficulty has to ask first, so its case expects the choice screen and no opened
    // destination.
    const Case cases[] = {
        { "point collection", kExtra, { "TitleHeadEventPt" }, "quests 38 0 1" },
        { "raid", kRaid, { "TitleHeadEventPt", "TitleHeadEventNorap" }, "quests 40 0 1" },
        { "multi-difficulty", kMulti, { "TitleHeadEventPt", "TitleHeadEventChip" }, "" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_opened.clear();
        setEvent(test.kind, kFuture);
        // Stops the test here when the registry finds no open event for the kind, so that a
        // mistake in the event's data is not taken for one in the screen.
        ASSERT_NE(SpecialEventData::getInstance()->getOpenEventKindData(), nullptr);
        show(SpecialEventQuestScene::scene(false));
        auto* screen = runningLayer<SpecialEventQuestScene>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(counterNames(screen->getHeader()), test.counters);
        screen->callbackPartyCreate();
        step(3);
        const std::string party = test.party;
        if (party.empty()) {
            EXPECT_NE(runningLayer<SpecialEventDifficultySelectScene>(), nullptr);
            EXPECT_TRUE(m_opened.empty());
        } else {
            EXPECT_EQ(m_opened, std::vector<std::string> { party });
        }
    }
}

TEST_F(SpecialEventScreensTest, TheDifficultyChoiceStacksANamedDifficultysButtonWithItsMarkFromTheBottom)
{
    // Easy: one quest cleared and complete, one never cleared and new; hard:
    // every quest cleared, one not complete; very hard: never cleared, not
    // new; 99 is no difficulty the constants name.
    setEvent(kMulti, kFuture,
        VariantMap { { "1", quest(1, kMulti, kEasy, 1, 1, 0) }, { "2", quest(2, kMulti, kEasy, 0, 0, 1) },
            { "3", quest(3, kMulti, kHard, 2, 0, 0) }, { "4", quest(4, kMulti, kHard, 1, 1, 0) },
            { "5", quest(5, kMulti, kVeryHard, 0, 0, 0) }, { "6", quest(6, kMulti, 99, 0, 0, 1) } });
    show(SpecialEventDifficultySelectScene::scene());
    auto* screen = runningLayer<SpecialEventDifficultySelectScene>();
    ASSERT_NE(screen, nullptr);
    const std::vector<engine::Node*>& buttons = screen->getButtons();
    // Six quests in four difficulties give three buttons: 99 is dropped, and normal has no quest
    // and so gets no button. The count is asserted first because the loop below indexes expected
    // by the button's position.
    ASSERT_EQ(buttons.size(), 3u);
    struct Expected {
        int difficulty;
        const char* mark; // null: none
    };
    // The new mark wins on easy, although one quest there is complete. Hard has both quests
    // cleared but quest 3 not complete, so it gets the clear mark and not the complete one. Very
    // hard has neither a clear nor a new quest and stays bare.
    const Expected expected[] { { kEasy, SpecialEventDifficultySelectScene::kNewName },
        { kHard, SpecialEventDifficultySelectScene::kClearName }, { kVeryHard, nullptr } };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->getTag(), expected[i].difficulty);
        if (i > 0) {
            EXPECT_GT(buttons[i]->getPositionY(), buttons[i - 1]->getPositionY());
        }
        // Each of the three marks is checked on each button, the unwanted ones too, so a button
        // showing two marks at once fails.
        for (const char* mark : { SpecialEventDifficultySelectScene::kNewName, SpecialEventDifficultySelectScene::kClearName,
                 SpecialEventDifficultySelectScene::kCompleteName }) {
            const bool wanted = expected[i].mark && std::string(expected[i].mark) == mark;
            EXPECT_EQ(buttons[i]->getChildByName(mark) != nullptr, wanted) << mark;
        }
    }
    EXPECT_FLOAT_EQ(buttons[0]->getPositionY(), SpecialEventDifficultySelectScene::kStart);
    // Three buttons fit the view: it does not scroll.
    EXPECT_FALSE(screen->getScrollView()->isTouchEnabled());
    // A finger on a button grows it to 1.2 until it is lifted.
    const engine::Size size = buttons[2]->getContentSize();
    const engine::Vec2 at = buttons[2]->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    touchBegan(1, at);
    step(2);
    EXPECT_FLOAT_EQ(buttons[2]->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(buttons[2]->getScaleY(), 1.2f);
    // The touch is cancelled rather than ended, so the button shrinks back without counting as
    // tapped, and m_opened is still empty when the real tap follows.
    touchCancelled(1, at);
    step(2);
    EXPECT_FLOAT_EQ(buttons[2]->getScaleX(), 1.0f);
    EXPECT_TRUE(m_opened.empty());
    // The second button from the bottom is hard, and its difficulty, 53, is handed to the quest
    // selection together with kind 41.
    tapOn(buttons[1]);
    EXPECT_EQ(m_opened, std::vector<std::string> { "quests 41 53 1" });
}

} // namespace
