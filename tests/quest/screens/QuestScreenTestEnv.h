/*
 * Swaps process-wide state for a controlled set before each test and puts it back afterwards.
 * SetUp saves two settings, points them at a temporary directory and the source package, then
 * fills the constants, creates the database and starts the scene that derived tests hang their
 * screens on. TearDown clears the scene first, drops the singletons that would carry data into the
 * next test, and restores the settings. Fixtures that extend this one call its SetUp before their
 * own steps and its TearDown after them.
 */
#pragma once

// The quest screens over the package's pictures: a writable directory and an
// avatar database with the regular-event quest table, server constants far
// from 0, a device clock of the test's own and a running scene.

#include "ui/UiTest.h"

#include "../data/QuestDataTestEnv.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include <filesystem>
#include <memory>
#include <string>

namespace quest_screen_test {

inline constexpr int kPeriod = 71;
inline constexpr int kWeek = 72;
inline constexpr int kRegular = 36;
inline constexpr int kMain = 31;
inline constexpr int kFlgQuest = 1;
inline constexpr int kFlgAdventure = 2;
inline constexpr int kAdvRegular = 5;

class QuestScreenTestEnv : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Both settings are read before the first ASSERT, because TearDown still runs when SetUp
        // fails and writes these values back.
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("quest-screen");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // The name is appended without a separator, so the path has to end in one for sysFiles to
        // land inside the directory.
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // 1800000000 seconds is 15 January 2027, 08:00 UTC; tests with dated quests choose periods
        // around it.
        m_clock.setNow(1800000000);
        ServerTime::delInstance();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EVENT_KIND_PERIOD", kPeriod },
            { "DEF_EVENT_KIND_WEEK", kWeek }, { "DEF_QUEST_KIND_REGULAR_EVENT", kRegular },
            { "DEF_QUEST_KIND_MAIN", kMain }, { "DEF_QUEST_FLG_QUEST", kFlgQuest },
            { "DEF_QUEST_FLG_ADVENTURE", kFlgAdventure }, { "DEF_ADV_KIND_REGULAR_EVENT", kAdvRegular } });
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text);"
                                        "create table regular_event_quest_data "
            + std::string(quest_test::kQuestColumns)));
        EventListData::delInstance();
        m_scene = runScene();
    }
    void TearDown() override
    {
        // SetUp installs no builder here; the reset keeps one set by a test from outliving it.
        QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::QuestSelect, nullptr);
        m_scene = nullptr;
        UiTest::TearDown();
        EventListData::delInstance();
        DefineUtil::delInstance();
        ServerTime::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // Released last, once the database is dropped and the settings no longer name this path.
        m_dir.reset();
    }

    engine::Scene* m_scene { nullptr };
    ManualDeviceClock m_clock;
    // Declared after m_clock, so it is built from an existing clock and destroyed before it.
    ScopedDeviceClock m_scope { m_clock };

private:
    std::string m_oldRoot;
    std::string m_oldWritable;
    std::unique_ptr<support::TempDir> m_dir;
};

} // namespace quest_screen_test
