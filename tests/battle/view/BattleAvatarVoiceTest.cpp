// The battle voices: which lines each kind of player speaks, the files of a
// voice set, the takes, and the files that are not there.

#include "battle/view/BattleAvatarVoice.h"

#include "core/qiv/AudioEngine.h"
#include "data/DefinePath.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A player that hears what it would load and play.
template <typename Player>
class Recording final : public Player {
public:
    // Follows the engine's two-step creation: construct, init, then hand the object to the
    // autorelease pool. The RefPtr takes its own hold, so the player outlives the next clearing of
    // the pool.
    static engine::RefPtr<Recording> make(std::uint32_t voiceId)
    {
        auto* player = new Recording();
        engine::RefPtr<Recording> kept(engine::autoreleaseIfInitialised(player, player->init(voiceId)));
        return kept;
    }
    void loadVoice(const std::string& path) override { loaded.push_back(path); }
    // Notes the path instead of starting a sound, and answers 1 for every call, so the tests judge
    // only which file was chosen.
    std::uint32_t playVoice(const std::string& path) override
    {
        played.push_back(path);
        return 1;
    }
    std::vector<std::string> loaded;
    std::vector<std::string> played;

private:
    Recording() = default;
};

// Each line operation, in the order of the line values.
const std::vector<std::function<void(BattleAvatarVoice&)>> kLines = {
    [](BattleAvatarVoice& v) { v.playQuestStart(); }, [](BattleAvatarVoice& v) { v.playUsualAction(); },
    [](BattleAvatarVoice& v) { v.playAttackSkill(); }, [](BattleAvatarVoice& v) { v.playSupportSkill(); },
    [](BattleAvatarVoice& v) { v.playVanguard(); }, [](BattleAvatarVoice& v) { v.playRearguard(); },
    [](BattleAvatarVoice& v) { v.playDamage(); }, [](BattleAvatarVoice& v) { v.playSummon(); },
    [](BattleAvatarVoice& v) { v.playThankYou(); }, [](BattleAvatarVoice& v) { v.playChangeRequest(); },
    [](BattleAvatarVoice& v) { v.playBurstWarning(); }, [](BattleAvatarVoice& v) { v.playWave(); },
    [](BattleAvatarVoice& v) { v.playGameClear(); }, [](BattleAvatarVoice& v) { v.playGameOver(); },
};

// Gives each test an empty writable directory of its own and a known voice path. Files appear
// there only when a test calls writeSet().
class BattleAvatarVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put the setting back for the tests that follow.
        m_previous = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("voice");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        setVoicePath("Sound/Voice/Battle/");
        // A fixed seed repeats the same draws of takes in every run, so the counts in the test of
        // 400 plays do not vary.
        engine::Random::shared().seed(7);
    }
    void TearDown() override
    {
        // The pool is emptied first, so that players it still holds are released while the audio
        // engine and the path constants exist.
        engine::AutoreleasePool::getInstance()->clear();
        qiv::AudioEngine::destroyInstance();
        DefinePathUtil::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previous);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The directory goes last, once the setting points elsewhere and the cached file lookups
        // are dropped.
        m_dir.reset();
    }
    static void setVoicePath(const std::string& path)
    {
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE", path } });
    }
    // The tests append "Sound/..." directly, so this path must end in a slash.
    std::string writable() const { return m_dir->path(); }
    // Both takes of all fourteen lines of set 12.
    void writeSet()
    {
        const std::string dir = writable() + "Sound/Voice/Battle/12/";
        std::filesystem::create_directories(dir);
        for (int line = 1; line <= 14; ++line) {
            for (int take = 1; take <= 2; ++take)
                std::ofstream(dir + "12_" + std::to_string(line) + "_" + std::to_string(take) + ".ogg") << "ogg";
        }
        // Lookups made before the files existed may be cached as missing. Without the purge a test
        // that plays first and writes the set afterwards could stay silent.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // The line numbers a player spoke when every operation was called.
    template <typename Player>
    std::set<int> spokenLines()
    {
        engine::RefPtr<Recording<Player>> player = Recording<Player>::make(12);
        for (const auto& line : kLines)
            line(*player);
        std::set<int> lines;
        const std::string prefix = writable() + "Sound/Voice/Battle/12/12_";
        for (const std::string& path : player->played) {
            EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
            // stoi stops at the first character that is no digit: "7_1.ogg" gives 7. Both takes of
            // a line therefore fall together in the set.
            lines.insert(std::stoi(path.substr(prefix.size())));
        }
        return lines;
    }
    template <typename Player>
    std::size_t preloaded()
    {
        // Counts files, not lines, so a kind with five lines gives 10.
        engine::RefPtr<Recording<Player>> player = Recording<Player>::make(12);
        player->preload();
        return player->loaded.size();
    }

private:
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previous;
};

TEST_F(BattleAvatarVoiceTest, EachKindSpeaksItsRangeOfLinesAndPreloadsBothTakes)
{
    writeSet();
    // All fourteen operations are called on each kind; those outside its lines play nothing.
    EXPECT_EQ(spokenLines<BattleAvatarVoice>(), (std::set<int> { 2, 3, 4, 7, 8 }));
    EXPECT_EQ(spokenLines<BattleAvatarVoicePair>(), (std::set<int> { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ(spokenLines<BattleAvatarVoiceMy>().size(), 14u);
    EXPECT_EQ(preloaded<BattleAvatarVoice>(), 10u);
    EXPECT_EQ(preloaded<BattleAvatarVoicePair>(), 20u);
    EXPECT_EQ(preloaded<BattleAvatarVoiceMy>(), 28u);
}

TEST_F(BattleAvatarVoiceTest, ASetsFilesLieInItsFolderAndBothTakesPlayAboutEvenly)
{
    writeSet();
    engine::RefPtr<Recording<BattleAvatarVoice>> player = Recording<BattleAvatarVoice>::make(12);
    // getVoicePath answers a path relative to the writable directory, while the paths loaded and
    // played carry that directory in front.
    EXPECT_EQ(player->getVoicePath(BattleAvatarVoice::Damage, 1), "Sound/Voice/Battle/12/12_7_1.ogg");
    EXPECT_EQ(player->getVoicePath(BattleAvatarVoice::Damage, 2), "Sound/Voice/Battle/12/12_7_2.ogg");
    EXPECT_EQ(player->getVoicePath(BattleAvatarVoice::GameOver, 1), ""); // not a line of this kind
    player->preload();
    EXPECT_EQ(player->loaded.front(), writable() + "Sound/Voice/Battle/12/12_2_1.ogg"); // what play finds

    int first = 0;
    for (int i = 0; i < 400; ++i)
        player->playDamage();
    for (const std::string& path : player->played)
        first += path == writable() + "Sound/Voice/Battle/12/12_7_1.ogg" ? 1 : 0;
    EXPECT_EQ(player->played.size(), 400u);
    // An even choice gives about 200 of 400 with a standard deviation of 10, so these bounds lie
    // five deviations away on either side.
    EXPECT_GT(first, 150);
    EXPECT_LT(first, 250);

    player->played.clear();
    player->playStatus("13_1");
    EXPECT_EQ(player->played, std::vector<std::string> { writable() + "Sound/Voice/Battle/12/12_13_1.ogg" });
}

TEST_F(BattleAvatarVoiceTest, MissingFilesAndUnsafeNamesAreSilent)
{
    engine::RefPtr<Recording<BattleAvatarVoiceMy>> player = Recording<BattleAvatarVoiceMy>::make(12);
    for (const auto& line : kLines)
        line(*player);
    EXPECT_TRUE(player->played.empty()); // no file of the set is there

    writeSet();
    player->playStatus("../12_7_1");
    player->playStatus("/etc/passwd");
    EXPECT_TRUE(player->played.empty());

    // A path constant that leaves the writable directory gives a silent set.
    for (const char* hostile : { "../", "/tmp/", "Sound/../../" }) {
        // The constant is changed before the player is made. The third path goes one folder down
        // and two up, so it ends above the writable directory although it starts inside it.
        setVoicePath(hostile);
        engine::RefPtr<Recording<BattleAvatarVoiceMy>> outside = Recording<BattleAvatarVoiceMy>::make(12);
        outside->preload();
        for (const auto& line : kLines)
            line(*outside);
        EXPECT_TRUE(outside->loaded.empty()) << hostile;
        EXPECT_TRUE(outside->played.empty()) << hostile;
    }
}

TEST_F(BattleAvatarVoiceTest, TheKindChoosesTheClass)
{
    // The first argument is the kind: 1 gives the class with all fourteen lines, 2 the pair's, and
    // 3 neither of the pair's nor an error.
    engine::RefPtr<BattleAvatarVoice> own = BattleAvatarVoice::create(1, 12);
    engine::RefPtr<BattleAvatarVoice> pair = BattleAvatarVoice::create(2, 12);
    engine::RefPtr<BattleAvatarVoice> other = BattleAvatarVoice::create(3, 12);
    ASSERT_TRUE(own && pair && other);
    EXPECT_NE(dynamic_cast<BattleAvatarVoiceMy*>(own.get()), nullptr);
    EXPECT_NE(dynamic_cast<BattleAvatarVoicePair*>(pair.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BattleAvatarVoiceMy*>(pair.get()), nullptr);
    EXPECT_EQ(dynamic_cast<BattleAvatarVoicePair*>(other.get()), nullptr);
    // Fourteen paths, one for each line, where preload() asks for 28 files because it takes both
    // takes.
    EXPECT_EQ(own->getVoicePaths().size(), 14u);
}

} // namespace
