/*
 * Runs short scripts of sound commands and compares the calls that reach the sound layer. A
 * factory set before each test gives AdvSoundManager a HeardSounds, which plays nothing and writes
 * each request as text into m_heard, so a whole sequence is compared as one list. The path rules
 * are checked directly on the manager's static functions, against small files laid down in the
 * writable folder. The manager is a single shared instance, so it is deleted after each test,
 * while the log it writes to still exists.
 */
#include "story/StoryTestEnv.h"

#include "story/data/AdvShotNode.h"
#include "story/data/AdvSoundManager.h"
#include "story/data/AdvSoundNode.h"

#include "core/SoundManagerBase.h"

#include "support/WritableDir.h"

#include <filesystem>
#include <fstream>
#include <memory>

using storytest::script;

namespace {

// Hears what the story's sounds ask of the sound layer.
class HeardSounds final : public SoundManagerBase {
public:
    // The log belongs to the fixture and not to the layer, so it can still be read after the
    // manager has been deleted.
    explicit HeardSounds(std::vector<std::string>* log) : m_log(log) {}
    using SoundManagerBase::stopSe;
    using SoundManagerBase::stopVoice;
    void playBgm(const std::string& path, bool loop) override { m_log->push_back("bgm " + path + (loop ? " loop" : "")); }
    void stopBgm() override { m_log->push_back("stopBgm"); }
    std::uint32_t playSe(const std::string& path) override
    {
        // Effects and voices share one counter that starts at 1, so a number in the log names
        // exactly one sound and a later "stop #1" can be matched to its start.
        m_log->push_back("se " + path + " #" + std::to_string(++m_id));
        return m_id;
    }
    std::uint32_t playVoice(const std::string& path) override
    {
        m_log->push_back("voice " + path + " #" + std::to_string(++m_id));
        return m_id;
    }
    void stopSe() override { m_log->push_back("stopSe"); }
    void stopSe(std::uint32_t id) override { m_log->push_back("stop #" + std::to_string(id)); }
    // Declaring this overload would hide the base's others of the same name; the using line above
    // keeps them visible.
    void stopVoice() override { m_log->push_back("stopVoice"); }

private:
    std::vector<std::string>* m_log;
    std::uint32_t m_id = 0;
};

class AdvSoundManagerTest : public storytest::StoryTest {
protected:
    void SetUp() override
    {
        storytest::StoryTest::SetUp();
        support::wipeWritable();
        // The files must exist because getPlayPath gives an empty path for a file it cannot find.
        // One letter of content is enough, as nothing decodes them here.
        for (const char* file : {"Se/X/a.ogg", "Se/X/b.ogg", "Se/X/abc/abc_def.ogg", "Bgm/m.ogg", "Voice/v.ogg"}) {
            const std::string path = support::writablePath() + file;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << "x";
        }
        AdvSoundManager::setLayerFactory([this]() { return std::make_unique<HeardSounds>(&m_heard); });
    }
    void TearDown() override
    {
        // Deleting the manager sends stop calls to the layer, which writes to m_heard, so this
        // happens while the fixture is whole. The factory is cleared next because its lambda holds
        // a pointer to this fixture.
        AdvSoundManager::delInstance();
        AdvSoundManager::setLayerFactory({});
        support::wipeWritable();
        storytest::StoryTest::TearDown();
    }
    // Runs one shot of sound commands.
    void play(const std::string& commands)
    {
        AdvScript* root = AdvScript::create(&m_listener, script("<shot>" + commands + "</shot>"));
        scene()->addChild(root);
        // The sound commands take effect within this call, so tests read m_heard right afterwards
        // without stepping a frame.
        root->run();
    }
    std::string at(const std::string& file) const { return support::writablePath() + file; }

    storytest::RecordingListener m_listener;
    std::vector<std::string> m_heard;
};

TEST_F(AdvSoundManagerTest, effectsUnderOneKeyStopEachOther)
{
    // Under the key "k", b.ogg stops #1 and starts as #2. Without a tag the file serves as the
    // key: the second a.ogg stops #3, while the last b.ogg stops nothing, not even #2, which plays
    // the same file under "k".
    play("<sound type=\"se\" tag=\"k\" file=\"Se/X/a.ogg\"/><sound type=\"se\" tag=\"k\" file=\"Se/X/b.ogg\"/>"
         "<sound type=\"se\" file=\"Se/X/a.ogg\"/><sound type=\"se\" file=\"Se/X/a.ogg\"/>"
         "<sound type=\"se\" file=\"Se/X/b.ogg\"/>");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"se " + at("Se/X/a.ogg") + " #1", "stop #1",
        "se " + at("Se/X/b.ogg") + " #2", "se " + at("Se/X/a.ogg") + " #3", "stop #3",
        "se " + at("Se/X/a.ogg") + " #4", "se " + at("Se/X/b.ogg") + " #5"}));
}

TEST_F(AdvSoundManagerTest, loopedEffectsPlayNothingAndAnEmptyStopStopsEveryEffect)
{
    play("<sound type=\"se\" kind=\"loop\" file=\"Se/X/a.ogg\"/><sound type=\"voice\" kind=\"loop\" file=\"Voice/v.ogg\"/>"
         "<sound type=\"se\" kind=\"stop\"/><sound type=\"se\" kind=\"stop\" tag=\"unknown\"/>");
    // Both entries come from the single stop without a tag, which silences effects and voices. The
    // loops and the stop with an unknown tag add nothing.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"stopSe", "stopVoice"}));
}

TEST_F(AdvSoundManagerTest, musicStopsOnlyForItsLabelOrWithoutOne)
{
    play("<sound type=\"bgm\" kind=\"loop\" tag=\"theme\" file=\"Bgm/m.ogg\"/><sound type=\"bgm\" kind=\"stop\" tag=\"other\"/>"
         "<sound type=\"bgm\" kind=\"stop\" tag=\"theme\"/><sound type=\"bgm\" kind=\"stop\"/>");
    // The stop for "other" is ignored. The stop without a tag is passed on although the music has
    // already been stopped, and the label outlasts both stops.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"bgm " + at("Bgm/m.ogg") + " loop", "stopBgm", "stopBgm"}));
    EXPECT_EQ(AdvSoundManager::getInstance()->getBgmLabel(), "theme");
}

TEST_F(AdvSoundManagerTest, aMissingFileIsFoundInItsGroupFolder)
{
    // The file is not at the path given, so it is looked for in the folder named after the part
    // before the underscore, here "abc".
    EXPECT_EQ(AdvSoundManager::getPlayPath("Se/X/abc_def.ogg"), at("Se/X/abc/abc_def.ogg"));
    EXPECT_EQ(AdvSoundManager::getPlayPath("Se/X/a.ogg"), at("Se/X/a.ogg"));
    EXPECT_EQ(AdvSoundManager::getPlayPath("Se/X/none.ogg"), "");
    EXPECT_EQ(AdvSoundManager::getPlayPath(""), "");
}

// Letters carry other players' scripts: a file name never leaves the
// sound folders.
TEST_F(AdvSoundManagerTest, pathsThatCouldLeaveTheSoundFoldersAreRefused)
{
    // This file really exists, so an empty path for it comes from the path check and not from a
    // missing file. It lies above the writable folder, so the test removes it itself.
    const std::string outside = support::writablePath() + "../outside.ogg";
    std::ofstream(outside) << "x";
    const char* refused[] = {"../outside.ogg", "Se/../../outside.ogg", "/etc/passwd", outside.c_str(), "Se//a.ogg",
        "Se/./X/a.ogg", "Se\\X\\a.ogg", "Se/X/a.ogg\n", "Se/X/a b.ogg", "C:Se/a.ogg", "Se/X/%2e%2e/a.ogg"};
    for (const char* file : refused) {
        EXPECT_FALSE(AdvSoundManager::isSafeSoundPath(file)) << file;
        EXPECT_EQ(AdvSoundManager::getPlayPath(file), "") << file;
    }
    play("<sound type=\"se\" file=\"../outside.ogg\"/><sound type=\"bgm\" file=\"/etc/passwd\"/>");
    EXPECT_TRUE(m_heard.empty());
    std::filesystem::remove(outside);
    // SetUp creates neither of these files: the check judges the text of the path and does not
    // look at the disk.
    EXPECT_TRUE(AdvSoundManager::isSafeSoundPath("sound/bgm/128790570.ogg"));
    EXPECT_TRUE(AdvSoundManager::isSafeSoundPath("Se/General/ButtonSelect.ogg"));
}

TEST_F(AdvSoundManagerTest, theStoryEndStopsEffectsAndVoicesButNotTheMusic)
{
    play("<sound type=\"voice\" file=\"Voice/v.ogg\"/>");
    // Dropping the voice's own start leaves just the calls made by the deletion.
    m_heard.clear();
    AdvSoundManager::delInstance();
    EXPECT_EQ(m_heard, (std::vector<std::string>{"stopSe", "stopVoice"}));
    EXPECT_FALSE(AdvSoundManager::hasInstance());
}

} // namespace
