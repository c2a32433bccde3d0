/*
 * Checks the quest lookups by writing small hand-made tables and comparing exact results. The
 * fixture fills quest, stage, area and world data through one QuestData before a test, and the
 * instance lookups query that same object, while the list state, party sizes, last choices, map
 * images and event areas go through static functions. Expected values follow from the rows in
 * SetUp unless a test writes its own. The image test has to purge the FileUtils cache after
 * creating files, and the event test has to create its area table before writing rows and clear
 * the event source at the end.
 */
#include "QuestDataTestEnv.h"

#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"
#include "support/TestImages.h"

#include "engine/FileUtils.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quest_test;

namespace {

// Builds a quest in memory, without any table. Both dates default to 0, which stands for no
// period, so made(1) is a permanent quest that was cleared once, has flag 0 and is not completed.
// One date is enough for a period: made(0, 0, 0, 0, 300) has an end but no start and still counts
// as timed.
QuestModel made(std::uint32_t clears, std::uint8_t flag = 0, std::uint8_t complete = 0, std::int32_t start = 0,
    std::int32_t end = 0)
{
    QuestModel quest;
    quest.clear_cnt = clears;
    quest.quest_flg = flag;
    quest.complete_flg = complete;
    quest.start_date = start;
    quest.end_date = end;
    return quest;
}

// Holds the data that the expected numbers in the tests rest on. Changing a clear count, a sort_id
// or a difficulty in SetUp moves the results of several tests at once.
class QuestLookupTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        // Stage 1 (area 10): an easy quest cleared, a hard one not, a story quest cleared.
        // Stage 2 (area 10): a normal quest cleared. Area 20 has no stages.
        quests->writeQuestData(VariantMap {
            { "a", VariantMap { { "quest_id", 1 }, { "stage_id", 1 }, { "area_id", 10 }, { "world_id", 1 },
                       { "difficulty", kEasy }, { "clear_cnt", 2 }, { "sort_id", 1 } } },
            { "b", VariantMap { { "quest_id", 2 }, { "stage_id", 1 }, { "area_id", 10 }, { "world_id", 1 },
                       { "difficulty", kHard }, { "clear_cnt", 0 }, { "sort_id", 2 }, { "rare_enemy", 1 } } },
            { "c", VariantMap { { "quest_id", 3 }, { "stage_id", 1 }, { "area_id", 10 }, { "world_id", 1 },
                       { "difficulty", kEasy }, { "quest_flg", kAdventure }, { "clear_cnt", 1 }, { "sort_id", 3 } } },
            { "d", VariantMap { { "quest_id", 4 }, { "stage_id", 2 }, { "area_id", 10 }, { "world_id", 1 },
                       { "difficulty", kNormal }, { "clear_cnt", 1 }, { "sort_id", 4 } } },
        });
        // No stage names area 20, which makes it the empty-area case. Its sort_id of 5 also beats
        // the 1 of area 10, so it is the newest area overall, while area 10 is the newest of world
        // 1.
        quests->writeStageData(VariantMap { { "1", VariantMap { { "stage_id", 1 }, { "area_id", 10 }, { "sort_id", 1 } } },
            { "2", VariantMap { { "stage_id", 2 }, { "area_id", 10 }, { "sort_id", 2 } } } });
        quests->writeAreaData(VariantMap { { "10", VariantMap { { "area_id", 10 }, { "world_id", 1 }, { "sort_id", 1 } } },
            { "20", VariantMap { { "area_id", 20 }, { "world_id", 2 }, { "sort_id", 5 } } } });
        quests->writeWorldData(VariantMap { { "1", VariantMap { { "world_id", 1 }, { "sort_id", 1 } } },
            { "2", VariantMap { { "world_id", 2 }, { "sort_id", 2 } } } });
    }

    // Created while the fixture object is constructed, so before SetUp runs; its first write comes
    // after the base SetUp. RefPtr holds the reference until the fixture is destroyed.
    engine::RefPtr<QuestData> quests { QuestData::create() };
};

} // namespace

// The state is 0 when a quest without a period was never cleared, 1 when such quests are all
// cleared but one of flag 0 is not completed, and 2 when nothing is left to do.
TEST_F(QuestLookupTest, ClearStateOfAList)
{
    struct Case {
        std::vector<QuestModel> quests;
        int expected;
    };
    // The first two lists give 2 because no quest in them counts: one is empty, the other has
    // timed quests alone. Cases three and four swap the order to show that the uncleared quest
    // decides wherever it stands. The last two differ in the complete flag of the flag 0 quest,
    // which lifts the result from 1 to 2; the quest of flag 5 is not completed in either and holds
    // nothing back.
    const Case cases[] = {
        { {}, 2 },
        { { made(0, 0, 0, 100, 200), made(0, 0, 0, 0, 300) }, 2 },  // every quest has a period
        { { made(0), made(1, 0, 0) }, 0 },                          // a never-cleared permanent quest decides at once
        { { made(1, 0, 0), made(0) }, 0 },
        { { made(1, 0, 0), made(1, 5, 0) }, 1 },
        { { made(1, 0, 1), made(1, 5, 0) }, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseQuestData::getQuestCompFlg(c.quests), c.expected);
}

// Reads the same four quests at stage, area and world level, with and without a difficulty, to
// show how one uncleared quest carries upwards.
TEST_F(QuestLookupTest, DifficultyListsAndDominations)
{
    const auto hard = quests->getQuestListRefineStageDifficulty(1, kHard, false);
    // Stops the test on a wrong size, since the next lines index the list. Quest 1 is easy and
    // drops out, which leaves quests 3 and 2.
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_EQ(hard[0].quest_id, 3u) << "story quests belong to every difficulty; sort_id desc";
    EXPECT_EQ(hard[1].quest_id, 2u);
    // Quest 2 is hard and has no clears, so it holds the whole stage at 0. Restricted to easy, the
    // stage consists of quests 1 and 3, both cleared.
    EXPECT_EQ(quests->getStageDominationFlg(1), 0);
    EXPECT_EQ(quests->getStageDominationFlg(1, kEasy), 1) << "cleared, but a quest of flag 0 is not completed";
    // Stage 2 has no easy quest and does not pull the area below the 1 that stage 1 reaches. For
    // hard, the uncleared quest 2 brings the area to 0.
    EXPECT_EQ(quests->getAreaDominationFlg(10, kEasy), 1);
    EXPECT_EQ(quests->getAreaDominationFlg(10, kHard), 0);
    EXPECT_EQ(quests->getAreaDominationFlg(10), 0);
    EXPECT_EQ(quests->getAreaDominationFlg(20), 0) << "an area without stages is not dominated";
    // With a difficulty given, the area without stages reads 1, unlike the call without one. World
    // 2, whose sole area is 20, reads 1 as well, so the two forms are not interchangeable for
    // empty areas.
    EXPECT_EQ(quests->getAreaDominationFlg(20, kHard), 1);
    EXPECT_EQ(quests->getWorldDominationFlg(1), 0);
    EXPECT_EQ(quests->getWorldDominationFlg(2), 1);
    // The mark comes from quest 2, the row with rare_enemy set, and does not depend on that quest
    // being cleared. Stage 2 has no such row.
    EXPECT_EQ(quests->getRareBossFlg(1), 1);
    EXPECT_EQ(quests->getRareBossFlg(2), 0);

    // Returns one entry per difficulty. Normal is 1 through the cleared quest 4, hard is 0 because
    // of quest 2, and easy stays 0 even though the easy domination of the same area is 1.
    const auto cleared = quests->getIsAreaCleared(10);
    EXPECT_EQ(cleared.at(kNormal), 1);
    EXPECT_EQ(cleared.at(kHard), 0);
    EXPECT_EQ(cleared.at(kEasy), 0) << "only normal and hard can read as cleared";
    // Quests 1 and 3 are both easy but give one entry, and the result runs easy, normal, hard
    // although the rows were written in another order.
    EXPECT_EQ(quests->getDifficultyList(), (std::vector<std::uint8_t> { kEasy, kNormal, kHard }));
}

// Writes its own quests on stages 7 to 10, so the four from SetUp play no part in the expected
// lists.
TEST_F(QuestLookupTest, TimeFiltersKeepTheQuestsOfNow)
{
    // Now is 2027-01-15 17:00 in Japan time.
    const VariantMap running { { "start_date", "2027-01-01 00:00:00" }, { "end_date", "2027-02-01 00:00:00" } };
    // Ended almost a year before the current time of the test, whereas the running period spans
    // it.
    const VariantMap over { { "start_date", "2026-01-01 00:00:00" }, { "end_date", "2026-02-01 00:00:00" } };
    // The id doubles as sort_id, so an expected order can be read straight from the ids. Because
    // insert keeps keys that are already there, extra can add columns such as view_flg but cannot
    // override the basic ones.
    const auto quest = [](int id, int stage, int difficulty, int clears, VariantMap extra) {
        VariantMap map { { "quest_id", id }, { "stage_id", stage }, { "sort_id", id }, { "world_id", 3 },
            { "difficulty", difficulty }, { "clear_cnt", clears } };
        map.insert(extra.begin(), extra.end());
        return map;
    };
    // A copy of the running period plus a story id, so quest 5 passes the time filters and can
    // also be found by adv_id 77.
    VariantMap adventure = running;
    adventure["adv_id"] = 77;
    // Quests 3 and 7 drop out because their period is over and quest 4 because view_flg is 0.
    // Stage 7 mixes a permanent, a running and a finished quest; stage 9 holds a permanent one and
    // stage 10 a finished one.
    quests->writeQuestData(VariantMap { { "1", quest(1, 7, kEasy, 0, {}) }, { "2", quest(2, 7, kHard, 1, running) },
        { "3", quest(3, 7, kHard, 0, over) }, { "4", quest(4, 8, kEasy, 1, { { "view_flg", 0 } }) },
        { "5", quest(5, 8, kEasy, 1, adventure) }, { "6", quest(6, 9, kEasy, 1, {}) },
        { "7", quest(7, 10, kEasy, 1, over) } });

    // Reduces a result to its ids, so that one comparison covers both which quests were returned
    // and their order.
    const auto ids = [](const std::vector<QuestModel>& list) {
        std::vector<std::uint32_t> out;
        for (const QuestModel& quest : list)
            out.push_back(quest.quest_id);
        return out;
    };
    // Difficulty 0 applies no difficulty filter, and true asks for descending order. Of the seven
    // quests 3, 4 and 7 are out, which leaves 6, 5, 2, 1.
    EXPECT_EQ(ids(quests->getQuestViewLimitData(0, true)), (std::vector<std::uint32_t> { 6, 5, 2, 1 }))
        << "listed, in their period or without one, highest sort first";
    EXPECT_EQ(ids(quests->getQuestViewLimitData(kHard, false)), (std::vector<std::uint32_t> { 2 }));
    // The same easy quests with false come in ascending order.
    EXPECT_EQ(ids(quests->getQuestViewLimitData(kEasy, false)), (std::vector<std::uint32_t> { 1, 5, 6 }));
    EXPECT_EQ(ids(quests->getQuestListRefineStageTime(7)), (std::vector<std::uint32_t> { 2, 1 }));
    // Quest 7 is the sole quest of stage 10 and its period has ended, so the list is empty.
    EXPECT_TRUE(quests->getQuestListRefineStageTime(10).empty());

    // Only a running period raises the stage's timed mark.
    EXPECT_EQ(quests->getQuestListRefineStageTimeFlg(7), 1);
    EXPECT_EQ(quests->getQuestListRefineStageTimeFlg(9), 0) << "no period";
    EXPECT_EQ(quests->getQuestListRefineStageTimeFlg(10), 0) << "a period that is over";

    // A story id that no quest has gives a model with quest_id 0 instead of an error, so callers
    // have to test the id.
    EXPECT_EQ(quests->getQuestDataAdvIdSearch(77).quest_id, 5u);
    EXPECT_EQ(quests->getQuestDataAdvIdSearch(78).quest_id, 0u);
    // Quests are matched by their own world_id here; SetUp wrote no world 3. Easy is 0 since quest
    // 1 was never cleared, and normal is 1 although no quest of that difficulty exists in this
    // world.
    const auto cleared = quests->getIsWorldCleared(3);
    EXPECT_EQ(cleared, (std::map<std::uint8_t, std::uint8_t> { { kEasy, 0 }, { kNormal, 1 }, { kHard, 0 } }));
}

// Covers the answers at the edges: the last stage, an unknown id, a missing world and a party size
// without a quest.
TEST_F(QuestLookupTest, NeighboursNewestAndPartySizes)
{
    // Stage 2 follows stage 1 by sort_id. The last stage and an unknown stage both answer 0, so
    // the result does not tell the two apart.
    EXPECT_EQ(quests->getNextStageCheck(1), 2u);
    EXPECT_EQ(quests->getNextStageCheck(2), 0u);
    EXPECT_EQ(quests->getNextStageCheck(99), 0u);
    EXPECT_TRUE(quests->getWorldDataCheck(2));
    EXPECT_FALSE(quests->getWorldDataCheck(3));
    // World 0 stands for all worlds, and area 20 wins with sort_id 5 against 1. Limited to world
    // 1, area 10 is the one candidate.
    EXPECT_EQ(quests->getLatestAreaData(0).area_id, 20u);
    EXPECT_EQ(quests->getLatestAreaData(1).area_id, 10u);
    EXPECT_EQ(quests->getLatestAreaDataAll().area_id, 20u);

    QuestModel three;
    three.battle_user_num = 3;
    // A main quest uses its own battle_user_num of 3 and falls back to 4 without a quest. The
    // guild size of 6 and the NPC size of 0 ignore the 3.
    EXPECT_EQ(BaseQuestData::getPartyNum(kMain, &three), 3);
    EXPECT_EQ(BaseQuestData::getPartyNum(kMain, nullptr), 4);
    EXPECT_EQ(BaseQuestData::getPartyNum(kGuild, &three), 6);
    EXPECT_EQ(BaseQuestData::getPartyNum(kNpc, &three), 0);
}

// The stored choices go through static functions and belong to the avatar that UserData currently
// names.
TEST_F(QuestLookupTest, LastChoicesOfTheCurrentAvatar)
{
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kNormal);
    QuestData::lastSelectDifficulty(kHard);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kHard);
    // Storing 0 makes the getter fall back to normal, the same answer as before any choice was
    // stored.
    QuestData::lastSelectDifficulty(0);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kNormal);
    UserData::getInstance()->setAvatarId(22);
    EXPECT_EQ(QuestData::getLastSelectDifficulty(), kNormal) << "another avatar's choice is not ours";
    // The area checks below run under avatar 21 again.
    UserData::getInstance()->setAvatarId(21);

    // Nothing is stored yet, so the newest area overall is returned. A stored pair counts when its
    // world matches the area's row: area 10 lies in world 1, so (1, 10) is accepted.
    EXPECT_EQ(QuestData::getLastAreaViewData().area_id, 20u);
    QuestData::writeLastAreaView(1, 10);
    EXPECT_EQ(QuestData::getLastAreaViewData().area_id, 10u);
    // The stored area now belongs to another world: the newest is used.
    QuestData::writeLastAreaView(2, 10);
    EXPECT_EQ(QuestData::getLastAreaViewData().area_id, 20u);
}

namespace {

// Creates missing parent directories first, because ofstream does not. Binary mode keeps image
// bytes free of newline translation, and the temporary stream closes at the end of the statement,
// so the file is complete when the function returns.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A downloaded sheet of one frame: name.plist and name.png below the writable directory.
void writeSheet(const std::string& writable, const std::string& name, const std::string& frame, int width, int height)
{
    // Sizes are written as text in braces: 60 and 40 give {60,40}. The one frame fills the sheet,
    // so the same text serves for frame, source and texture size.
    const std::string size = "{" + std::to_string(width) + "," + std::to_string(height) + "}";
    // Keeps what follows the last slash: img/map/7/7_1 becomes 7_1.png. For a name without a slash
    // rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
    const std::string texture = name.substr(name.rfind('/') + 1) + ".png";
    writeFile(writable + name + ".plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>" + frame
            + "</key><dict><key>frame</key><string>{{0,0}," + size + "}</string><key>offset</key><string>{0,0}</string>"
            + "<key>rotated</key><false/><key>sourceSize</key><string>" + size + "</string></dict></dict>"
            + "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>"
            + texture + "</string><key>size</key><string>" + size + "</string></dict></dict></plist>");
    const std::vector<std::uint8_t> png = support::makePng(width, height, 200, 100, 50, 255);
    // Built from iterators, so zero bytes inside the image do not cut the string short.
    writeFile(writable + name + ".png", std::string(png.begin(), png.end()));
}

} // namespace

// Tiles are placed from the sizes of their neighbours, which is why the three sheets differ in
// width and height.
TEST_F(QuestLookupTest, WorldMapTilesAndBanners)
{
    writeSheet(writable(), "img/map/7/7_1", "map_7_1.png", 60, 40);
    writeSheet(writable(), "img/map/7/7_2", "map_7_2.png", 50, 40);
    writeSheet(writable(), "img/map/7/7_3", "map_7_3.png", 60, 30);
    // File lookups are cached, so the cache is emptied once the sheets exist.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    engine::Node* map = BaseQuestData::getWorldImg(7);
    ASSERT_TRUE(map);
    // Tile 4 is missing: its place stays empty, the map keeps the size of the other three.
    EXPECT_EQ(map->getChildrenCount(), 3u);
    // The width is 60 + 50 of the upper row, the height 40 + 30 of the left column.
    EXPECT_EQ(map->getContentSize(), engine::Size(110, 70));
    std::vector<engine::Vec2> places;
    for (const auto& tile : map->getChildren())
        places.push_back(tile->getPosition());
    // Rows run from the top down while y grows upwards: tile 1 starts at y 70, tile 2 lies 60 to
    // its right, and tile 3 starts at 70 - 40 = 30.
    EXPECT_EQ(places, (std::vector<engine::Vec2> { { 0, 70 }, { 60, 70 }, { 0, 30 } }));
    // A world without any sheet still gives a node, with no children; a missing banner gives a
    // null pointer instead.
    EXPECT_EQ(BaseQuestData::getWorldImg(8)->getChildrenCount(), 0u);

    EXPECT_EQ(BaseQuestData::getWorldBannerImg(3), nullptr);
    const std::vector<std::uint8_t> png = support::makePng(20, 10, 1, 2, 3, 255);
    writeText(writable() + "img/world/banner/3/world_banner_3.png", std::string(png.begin(), png.end()));
    // The lookup above has already failed for this banner, so its cached result must go before the
    // new file can be found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_NE(BaseQuestData::getWorldBannerImg(3), nullptr) << "the file beside the sheet";
}

// The result depends on three things in turn: an installed event source, an event kind that has
// areas, and the area last viewed in that event.
TEST_F(QuestLookupTest, TheAreaOfTheRunningAreaEvent)
{
    EXPECT_EQ(SpecialEventQuestData::getLastAreaViewData().area_id, 0u) << "no event feature installed";
    engine::RefPtr<BaseQuestData> event(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    // The table must exist before writeAreaData fills it.
    ASSERT_TRUE(database->execQuery(
        "create table special_event_quest_area_data (area_id integer primary key, name text, sort_id integer, "
        "first_stage_id integer, next_area_id integer, world_id integer, world_position_x real, "
        "world_position_y real, domination_bonus text)"));
    event->writeAreaData(VariantMap { { "a", VariantMap { { "area_id", 71 }, { "world_id", 2 }, { "sort_id", 1 } } },
        { "b", VariantMap { { "area_id", 72 }, { "world_id", 2 }, { "sort_id", 2 } } } });
    SpecialEventQuestData::setOpenEventSource([] { return SpecialEventQuestData::OpenEvent { 5, kAggression }; });
    // Nothing has been viewed in event 5 yet, so the area with the highest sort_id is used: 72
    // with 2 against 71 with 1.
    EXPECT_EQ(SpecialEventQuestData::getLastAreaViewData().area_id, 72u);
    SpecialEventQuestData::writeLastAreaView(5, 71);
    EXPECT_EQ(SpecialEventQuestData::getLastAreaViewData().area_id, 71u);
    // The row was written with world_id 2, but the returned area carries 0, so the world cannot be
    // taken from this result.
    EXPECT_EQ(SpecialEventQuestData::getLastAreaViewData().world_id, 0u);
    // Area 71 is still stored for event 5; the kind alone now turns the answer into an empty area.
    SpecialEventQuestData::setOpenEventSource([] { return SpecialEventQuestData::OpenEvent { 5, kMain }; });
    EXPECT_EQ(SpecialEventQuestData::getLastAreaViewData().area_id, 0u) << "not an area event";
    // The source is static and outlives the test, so it is removed to keep later tests in the same
    // process without an event.
    SpecialEventQuestData::setOpenEventSource(nullptr);
}
