/*
 * Builds a small main-quest world for one test at a time and runs a scene over it. SetUp saves two
 * settings and points them at a temporary directory and the package, then loads definitions and
 * tables, and installs openers that write what they were asked to open into m_opened. The quest
 * table starts empty, so a test first adds rows with addQuest, then drives the scene with tap and
 * reads m_opened. Settings, singletons and openers are shared by the whole process, so TearDown
 * has to undo each of them before the next test.
 */
#pragma once

// The stage map and the chapter list over the package's pictures: the main
// quest's tables in the avatar's database, server constants far from 0, a
// writable directory, a running scene and the quest map's openers recorded.
//
// Worlds 1 (areas 11, 12, 13) and 2 (areas 21 and 22, the newest); world 3 (area
// 31) is a world of one area that no other world leads to.

#include "ui/UiTest.h"

#include "../data/QuestDataTestEnv.h"

#include "quest/screens/QuestStageSelectScene.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/MyTransition.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quest_map_test {

// SetUp hands these ids to the code through the DEF_ definitions, with 51 as the lowest difficulty
// and 55 as the highest. Code that assumed its own numbers instead of reading the definitions
// would find no matching rows.
inline constexpr int kMain = 31;
inline constexpr int kEasy = 51;
inline constexpr int kNormal = 52;
inline constexpr int kHard = 53;
inline constexpr int kVeryHard = 54;
inline constexpr int kMax = 55; // an id above very hard: no dot, the yellow balloon

// The main quest's tables as the server's table SQL makes them.
inline std::string mainQuestTablesSql()
{
    // The leading std::string makes the following + operators join text, since two plain literals
    // cannot be added. The column list is shared with the quest data tests and must hold the
    // columns that addQuest names.
    return std::string("create table quest_data ") + quest_test::kQuestColumns + ";"
        + "create table quest_stage_data (stage_id integer primary key, name text, sort_id integer, "
          "first_quest_id integer, next_stage_id integer, area_id integer, object_id integer);"
        + "create table quest_area_data (area_id integer primary key, name text, sort_id integer, "
          "first_stage_id integer, next_area_id integer, world_id integer, world_position_x real, "
          "world_position_y real, domination_bonus text);"
        + "create table quest_world_data (world_id integer primary key, name text, sort_id integer, "
          "first_area_id integer, next_world_id integer, world_max integer, map_id integer, banner_id integer);";
}

class QuestMapTestEnv : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // An iris transition that an earlier test left half-way would keep
        // the quest list from starting its reward sequence.
        MyTransition::_transitionEndFlg = true;
        // Both old values are read before the first assertion. GoogleTest runs TearDown even when
        // SetUp stops early, so the values written back there are the real ones.
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("quest-map");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // The name is appended without a separator, so path() has to end in one for the folder to
        // land inside the temporary directory.
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations", "Sounds" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_clock.setNow(1800000000);
        ServerTime::delInstance();
        // The same avatar id, 21, opens the database below; the two must stay equal. Area 21
        // merely shares the number.
        UserData::getInstance()->setAvatarId(21);
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_DIFFICULTY_EASY", kEasy }, { "DEF_QUEST_DIFFICULTY_NORMAL", kNormal },
            { "DEF_QUEST_DIFFICULTY_HARD", kHard }, { "DEF_QUEST_DIFFICULTY_VERY_HARD", kVeryHard },
            { "DEF_QUEST_DIFFICULTY_MIN", kEasy }, { "DEF_QUEST_DIFFICULTY_MAX", kMax },
            { "DEF_QUEST_FLG_ADVENTURE", 44 }, { "DEF_TUTORIAL_EACH_COOP_BATTLE", 4096 },
            { "DEF_REWARD_KIND_GAME_MONEY", 2 } });
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        // Areas link across worlds: 11, 12, 13, then 21 in world 2, then 22, whose next id 0 ends
        // the chain. World 3 has sort_id 0 and no row points to it. Stages carry 0 as their next
        // id, so only sort_id orders them within an area: 111, 112, 113 in area 11.
        ASSERT_TRUE(database->execQuery(std::string("create table simple_table (file_name text primary key, data text);")
            + mainQuestTablesSql() + "insert into quest_world_data values (1, 'one', 1, 11, 2, 3, 1, 1), (2, 'two', 2, 21, 0, 3, 2, 2), "
              "(3, 'three', 0, 31, 0, 3, 3, 3);"
            + "insert into quest_area_data values (11, 'a11', 1, 111, 12, 1, 100, 200, ''), "
              "(12, 'a12', 2, 121, 13, 1, 300, 400, ''), (13, 'a13', 3, 131, 21, 1, 500, 600, ''), "
              "(21, 'a21', 4, 211, 22, 2, 700, 800, ''), (22, 'a22', 5, 221, 0, 2, 900, 1000, ''), (31, 'a31', 0, 311, 0, 3, 0, 0, '');"
            + "insert into quest_stage_data values (111, 's111', 1, 0, 0, 11, 0), (112, 's112', 2, 0, 0, 11, 0), "
              "(113, 's113', 3, 0, 0, 11, 0), (121, 's121', 1, 0, 0, 12, 0), (131, 's131', 1, 0, 0, 13, 0), "
              "(211, 's211', 1, 0, 0, 21, 0), (212, 's212', 2, 0, 0, 21, 0), (221, 's221', 1, 0, 0, 22, 0), (311, 's311', 1, 0, 0, 31, 0);"));
        // The openers are held statically and capture this fixture, so they must not outlive it.
        // Each call leaves a line such as "entry 2" in m_opened, in call order.
        QuestStageSelectScene::setOpeners(QuestStageSelectScene::Openers {
            [this](engine::Node*, std::uint8_t kind) { m_opened.push_back("entry " + std::to_string(kind)); },
            [this] { return m_invitePending; },
            [this]() -> engine::Scene* {
                m_opened.push_back("invite");
                return nullptr;
            },
            [this](std::uint8_t type, const RewardModel& reward) -> engine::Scene* {
                m_opened.push_back("reward " + std::to_string(type) + " " + std::to_string(reward.reward_num));
                // Without a factory in m_rewardScene the request is still recorded, but no scene
                // is returned.
                return m_rewardScene ? m_rewardScene() : nullptr;
            },
            [this]() -> engine::Scene* {
                m_opened.push_back("main quest end");
                return nullptr;
            },
            nullptr });
        // Runs last, so that the definitions, tables and openers are in place before a scene can
        // use them.
        m_scene = runScene();
    }
    void TearDown() override
    {
        // Goes first, because the lambdas point into this fixture and the teardown that follows
        // could still reach them.
        QuestStageSelectScene::setOpeners({});
        m_scene = nullptr;
        UiTest::TearDown();
        DefineUtil::delInstance();
        UserData::delInstance();
        ServerTime::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The directory is let go only after the database is closed and the writable setting names
        // its old path again.
        m_dir.reset();
    }

    static void tap(const engine::Vec2& world)
    {
        touchBegan(1, world);
        touchEnded(1, world);
        step();
    }

    // A quest of the stage: cleared or not, completed or not, with quest_flg.
    static void addQuest(int questId, int stageId, int areaId, int worldId, int difficulty, int clears, int complete,
        int flag, int rare = 0)
    {
        // The quest id doubles as sort_id, so quests sort in id order. The stage, area and world
        // ids are written as given and must agree with the tables, for example 121, 12 and 1.
        const std::string row = "insert into quest_data (quest_id, difficulty, name, clear_cnt, complete_flg, sort_id, "
                                "stage_id, area_id, world_id, quest_flg, quest_kind, start_date, end_date, view_flg, "
                                "rare_enemy) values ("
            + std::to_string(questId) + ", " + std::to_string(difficulty) + ", 'q', " + std::to_string(clears) + ", "
            + std::to_string(complete) + ", " + std::to_string(questId) + ", " + std::to_string(stageId) + ", "
            + std::to_string(areaId) + ", " + std::to_string(worldId) + ", " + std::to_string(flag) + ", "
            + std::to_string(kMain) + ", '', '', 1, "
            + std::to_string(rare) + ");";
        // A failed assertion leaves only this helper; the calling test carries on with the row
        // absent.
        ASSERT_TRUE(Database::getInstance()->execQuery(row));
    }

    engine::Scene* m_scene { nullptr };
    std::vector<std::string> m_opened;
    bool m_invitePending { false };
    std::function<engine::Scene*()> m_rewardScene;
    ManualDeviceClock m_clock;
    // Takes m_clock by its initializer, so it must stay declared after it; members are destroyed
    // in reverse order, which ends the scope before the clock goes.
    ScopedDeviceClock m_scope { m_clock };

private:
    std::string m_oldRoot;
    std::string m_oldWritable;
    std::unique_ptr<support::TempDir> m_dir;
};

} // namespace quest_map_test
