/*
 * Sets up and takes down the global state the result screens read, and turns short JSON texts into
 * battle results. SetUp points the writable directory at a temporary one, opens a fresh database
 * there and fills the two define tables; TearDown undoes this, with the directory deleted last.
 * The constants are the same numbers that go into the define tables, so a test and the screen
 * under test agree on each quest kind and return scene. makeResult needs no fixture state of its
 * own, but screens built from its result look up the defines while they run.
 */
#pragma once

// Shared by the result screens' tests: the UI kit's fixture with a writable
// directory and an avatar database of its own (the quest stores live in its
// value-map table), the constants the screens compare with, and results
// made from answer texts.

#include "battle/flow/BattleResult.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "ui/KitTest.h"

#include "engine/RefPtr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace result_screen_test {

// Quest kinds and return scenes are two separate number ranges: 1 is the main quest in the one and
// the entry in the other. Kinds and scenes that no test names stand as plain numbers in SetUp.
inline constexpr std::uint8_t kMain = 1;
inline constexpr std::uint8_t kGuild = 2;
inline constexpr std::uint8_t kGuildBattle = 3;
inline constexpr std::uint8_t kPartnerBattle = 5;
inline constexpr std::uint8_t kRaid = 9;
inline constexpr std::uint8_t kDifficultyMulti = 10;
inline constexpr std::uint8_t kReturnEntry = 1;
inline constexpr std::uint8_t kReturnGuild = 4;
inline constexpr std::uint8_t kReturnLatestArea = 10;
inline constexpr std::uint8_t kReturnSpecialEvent = 11;

class ResultScreenTestEnv : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Remembered before the change, so that TearDown can put it back for tests that run later
        // in the same process.
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("battle-result");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // write into the real writable directory.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // The folder name is appended directly, so the path has to end with a separator.
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        // The same id as the database's below; the two have to stay equal.
        UserData::getInstance()->setAvatarId(21);
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        // The key is the file name, so each stored value map has one row, and the table starts
        // empty for each test.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // Within each group every value differs, so a screen that compares with the wrong define
        // cannot pass by chance.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle },
            { "DEF_QUEST_KIND_PARTNER", 4 }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_QUEST_KIND_REGULAR_EVENT", 6 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 7 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", 8 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kDifficultyMulti },
            { "DEF_QUEST_RETURN_SCENE_ENTRY", kReturnEntry }, { "DEF_QUEST_RETURN_SCENE_EVENT_LIST", 2 },
            { "DEF_QUEST_RETURN_SCENE_EVENT_QUEST", 3 }, { "DEF_QUEST_RETURN_SCENE_GUILD", kReturnGuild },
            { "DEF_QUEST_RETURN_SCENE_GUILD_QUEST", 5 }, { "DEF_QUEST_RETURN_SCENE_GUILD_BATTLE", 6 },
            { "DEF_QUEST_RETURN_SCENE_PARTNER", 7 }, { "DEF_QUEST_RETURN_SCENE_PARTNER_QUEST", 8 },
            { "DEF_QUEST_RETURN_SCENE_PARTNER_BATTLE", 9 }, { "DEF_QUEST_RETURN_SCENE_LATEST_AREA", kReturnLatestArea },
            { "DEF_QUEST_RETURN_SCENE_SPECIAL_EVENT_QUEST", kReturnSpecialEvent },
            { "DEF_QUEST_RETURN_SCENE_AREA_AGGRESSION_QUEST", 12 } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_EVALUATION_COOPERATION", 1 },
            { "DEF_BATTLE_EVALUATION_NO_INJURIES", 2 }, { "DEF_BATTLE_EVALUATION_SPEED", 3 } });
    }
    void TearDown() override
    {
        // The scenes go first, while the defines and the database they may read still exist.
        KitTest::TearDown();
        DefineUtil::delInstance();
        DefineBattleUtil::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
        // File lookups remembered during the test may point into the directory that is deleted
        // next.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
    }

    // A result of the kind from an answer's sections (a JSON object text).
    static engine::RefPtr<BattleResult> makeResult(std::uint8_t questKind, const std::string& answerText)
    {
        // Only the sections a test cares about need to be in the text: "{}" is enough where just
        // the return is chosen. A text that does not parse fails the test and is printed with the
        // failure.
        Variant parsed;
        EXPECT_TRUE(RapidJsonEx::parseJson(answerText, parsed)) << answerText;
        const VariantMap answer = parsed.getMap();
        engine::RefPtr<BattleResult> result(BattleResult::create());
        result->setQuestKind(questKind);
        const auto section = [&answer](const char* key) { return ServerResponse::getMap(answer, key); };
        result->setExpTable(section("exp_table"));
        result->setEvaluationData(section("evaluation_data"));
        result->setRankData(section("rank_data"));
        result->setPointData(section("point_data"));
        result->setTreasureData(section("treasure_data"), section("rare_treasure_data"));
        // The event's detail and rewards lie one level deeper than the other sections, so this map
        // is taken out first.
        const VariantMap special = section("result_special_event_data");
        result->setEventPtDetailData(ServerResponse::getMap(special, "event_detail"));
        result->setEventPtRewardData(ServerResponse::getMap(special, "reward_data"));
        result->setFaceMatchingRewardData(section("face_matching_bonus_data"));
        result->setIntimacyListData(section("lv_up_intimacy"));
        // 0 is the default and equals none of the defined return scenes, which run from 1 to 12.
        result->setReturnScene(static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "return_scene", 0)));
        return result;
    }

private:
    std::string m_oldWritable;
    // Held by pointer so that TearDown decides when the directory goes, after the database is
    // closed.
    std::unique_ptr<support::TempDir> m_dir;
};

} // namespace result_screen_test
