/*
 * Runs the sound manager against a real audio engine and real Ogg files, and reads the results
 * back from what the engine's service recorded. The fixture rebuilds the manager and the engine
 * for each of its tests, so frame totals, stream lookups and sound ids start fresh. Volumes travel
 * from the user setting through the manager to the engine's streams, where a setting of 5 becomes
 * a gain of 0.5. Playback runs in real time, so the tests poll with waitFor before they judge
 * lengths or levels, and the generated files are kept short.
 */
#include "core/SoundManager.h"

#include "core/qiv/AudioEngine.h"
#include "core/qiv/AudioService.h"
#include "core/qiv/MusicStream.h"
#include "support/OggFixture.h"
#include "core/qiv/SoundPool.h"
#include "data/UserSetting.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oggfixture::framesPlayed;
using oggfixture::kRate;
using oggfixture::makeOgg;
using oggfixture::peak;
using oggfixture::waitFor;
using TouchEventType = engine::ui::Widget::TouchEventType;

// The touch sounds and two music files under a search path, as the game's
// resources are; volumes reset to 5 each.
class SoundManagerTest : public ::testing::Test {
protected:
    // The files must exist and the search path must be in place before the cached entries are
    // purged and the manager is made. A fatal assertion here makes googletest skip the test body,
    // while TearDown still runs.
    void SetUp() override
    {
        // An engine an earlier test left behind holds its decoded sounds
        // under the same paths (the package's touch sounds, at another rate).
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->addSearchPath(dir.path(), true);
        // The directory names are appended straight to dir.path(), which therefore has to end in a
        // slash. A non-zero shell status ends the set-up before any file is written.
        ASSERT_EQ(std::system(("mkdir -p '" + dir.path() + "Se/General' '" + dir.path() + "Bgm'").c_str()), 0);
        // The arguments 0.3 and 0.8 are the length in seconds and the peak level. The length and
        // volume tests below compute their expected values from them, so change both together.
        for (const char* name : { "ButtonSelect", "ButtonYes", "ButtonNo", "ButtonReturn", "Flick", "Sale" })
            makeOgg(dir.path() + "Se/General", name, 0.3, 0.8);
        // Two seconds leave the music tests time to pause, switch and change volume before a track
        // could end by itself.
        makeOgg(dir.path() + "Bgm", "Town", 2.0, 0.8);
        makeOgg(dir.path() + "Bgm", "Battle", 2.0, 0.8);
        files->purgeCachedEntries();
        setVolumes(5, 5, 5);
        sound = SoundManager::getInstance();
    }
    void TearDown() override
    {
        // The setting saves its volumes when it goes; drop ours so no later test
        // launches with them as the player's preferences.
        UserSetting::getInstance()->getSetting()->readVolumeData();
        engine::AutoreleasePool::getInstance()->clear();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        // The search paths are process-wide state, so the list saved in SetUp goes back whole.
        // Otherwise later tests would look in a temporary directory that is gone.
        files->setSearchPaths(savedPaths);
        files->purgeCachedEntries();
    }
    // The setting stores a volume as one byte, so arguments must fit 0 to 255. The tests stay
    // within 0 to 10, where 10 is full level.
    static void setVolumes(int bgm, int se, int voice)
    {
        UserSettingModel* model = UserSetting::getInstance()->getSetting();
        model->setBgmVolume(static_cast<std::uint8_t>(bgm));
        model->setSeVolume(static_cast<std::uint8_t>(se));
        model->setVoiceVolume(static_cast<std::uint8_t>(voice));
    }
    // Looks the stream up afresh on each call, so no pointer is kept across a release. Callers
    // dereference the result directly, so the path must have been loaded or played first.
    static qiv::MusicStream* stream(const std::string& path)
    {
        return qiv::AudioEngine::getInstance()->findMusicStream(path);
    }
    // The reference belongs to the current engine instance and must not be kept past
    // destroyInstance().
    static const qiv::AudioService& service() { return qiv::AudioEngine::getInstance()->service(); }

    // As a member it outlives TearDown, so the files are still there while the engine shuts down.
    support::TempDir dir { "sound" };
    engine::FileUtils* files { nullptr };
    std::vector<std::string> savedPaths;
    // Borrowed: the singleton owns the object, and delInstance() in TearDown ends it.
    SoundManager* sound { nullptr };
};

// Needs neither files nor an engine, so it runs without the fixture. The values 7 and 255 lie
// outside the named ones and must give an empty path, just as None does.
TEST(TouchSeTest, EachValueNamesItsFile)
{
    const struct {
        TouchSe touchSe;
        const char* path;
    } cases[] = {
        { TouchSe::None, "" },
        { TouchSe::Select, "Se/General/ButtonSelect.ogg" },
        { TouchSe::Yes, "Se/General/ButtonYes.ogg" },
        { TouchSe::No, "Se/General/ButtonNo.ogg" },
        { TouchSe::Return, "Se/General/ButtonReturn.ogg" },
        { TouchSe::Flick, "Se/General/Flick.ogg" },
        { TouchSe::Sale, "Se/General/Sale.ogg" },
        { static_cast<TouchSe>(7), "" },
        { static_cast<TouchSe>(255), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundManager::getTouchSePath(c.touchSe), c.path) << static_cast<int>(c.touchSe);
}

TEST_F(SoundManagerTest, ButtonWrappersCallBackFirstThenSound)
{
    const struct {
        // The four factories share one signature, which lets a single loop cover them through a
        // plain function pointer.
        SoundManager::ButtonCallback (*make)(const SoundManager::ButtonCallback&);
        const char* path;
    } cases[] = {
        { &SoundManager::makeYesSoundFunction, "Se/General/ButtonYes.ogg" },
        { &SoundManager::makeNoSoundFunction, "Se/General/ButtonNo.ogg" },
        { &SoundManager::makeReturnSoundFunction, "Se/General/ButtonReturn.ogg" },
        { &SoundManager::makeFlickSoundFunction, "Se/General/Flick.ogg" },
    };
    engine::RefPtr<engine::ui::Widget> button(engine::ui::Widget::create());
    for (const auto& c : cases) {
        std::vector<engine::Ref*> senders;
        // Starts as true so that a wrapper that never calls back fails the check below instead of
        // passing it by default.
        bool soundingInCallback = true;
        auto wrapped = c.make([&](engine::Ref* sender) {
            senders.push_back(sender);
            soundingInCallback = sound->isPlayingSe(c.path);
        });
        wrapped(button.get());
        EXPECT_EQ(senders, (std::vector<engine::Ref*> { button.get() })) << c.path;
        EXPECT_FALSE(soundingInCallback) << c.path;
        EXPECT_TRUE(sound->isPlayingSe(c.path)) << c.path;
        // Silences this case's sound, so that the unit count at the end of the test covers the
        // last sound alone.
        sound->stopSe();
    }
    // Any file; an empty callback only sounds; None sounds nothing.
    SoundManager::makeSoundFunction(nullptr, std::string("Se/General/Sale.ogg"))(button.get());
    EXPECT_TRUE(sound->isPlayingSe("Se/General/Sale.ogg"));
    int calls = 0;
    SoundManager::makeSoundFunction([&](engine::Ref*) { ++calls; }, TouchSe::None)(button.get());
    EXPECT_EQ(calls, 1);
    // The one unit is the Sale sound started above; the None wrapper ran its callback but added no
    // unit. Sale lasts 0.3 seconds, so the check must follow promptly.
    EXPECT_EQ(qiv::AudioEngine::getInstance()->soundPool().unitCount(), 1u);
}

TEST_F(SoundManagerTest, TouchEventWrapperSoundsFirstOnItsTypeAndNeverWhileDisabled)
{
    engine::RefPtr<engine::ui::Widget> widget(engine::ui::Widget::create());
    const std::string path = "Se/General/ButtonSelect.ogg";
    std::vector<TouchEventType> types;
    std::vector<bool> soundingInCallback;
    auto wrapped = SoundManager::makeSoundFunctionTouchEvent(
        [&](engine::Ref* sender, TouchEventType type) {
            EXPECT_EQ(sender, widget.get());
            types.push_back(type);
            soundingInCallback.push_back(sound->isPlayingSe(path));
        },
        TouchSe::Select, TouchEventType::BEGAN);

    // MOVED is not the chosen type, so the callback runs in silence and records false. BEGAN
    // starts the sound before the callback, which then records true. This is the reverse of the
    // button wrappers' order.
    wrapped(widget.get(), TouchEventType::MOVED);
    wrapped(widget.get(), TouchEventType::BEGAN);
    EXPECT_EQ(types, (std::vector<TouchEventType> { TouchEventType::MOVED, TouchEventType::BEGAN }));
    EXPECT_EQ(soundingInCallback, (std::vector<bool> { false, true }));

    // Without this stop, the sound from the BEGAN call could still be running and spoil the last
    // check.
    sound->stopSe();
    widget->setBright(false);
    wrapped(widget.get(), TouchEventType::BEGAN);
    // The size stays at 2: for a widget that is not bright the callback is held back as well as
    // the sound.
    EXPECT_EQ(types.size(), 2u);
    EXPECT_FALSE(sound->isPlayingSe(path));
}

TEST_F(SoundManagerTest, SameMusicGoesOnAndPausedMusicRestarts)
{
    const std::string town = "Bgm/Town.ogg";
    const std::string battle = "Bgm/Battle.ogg";
    sound->playBgm(town, true);
    EXPECT_EQ(sound->getNowBgmPath(), town);
    ASSERT_TRUE(sound->isPlayingBgm());
    // Waits until over a tenth of a second has been played, so the comparisons that follow look at
    // a stream that is really running.
    ASSERT_TRUE(waitFor([&] { return framesPlayed(service()) > kRate / 10; }));

    // Same file while playing: not restarted, the loop flag kept.
    const std::uint64_t buffersBefore = service().outputMix()->records().front().buffersEnqueued;
    sound->playBgm(town, false);
    EXPECT_TRUE(sound->isPlayingBgm());
    EXPECT_GE(service().outputMix()->records().front().buffersEnqueued, buffersBefore);
    // One record before and after means that the repeated call opened no second output for the
    // same file.
    EXPECT_LT(service().outputMix()->records().size(), 2u);

    // Paused: playing it again starts it over on a fresh fill.
    sound->pauseBgm();
    EXPECT_FALSE(sound->isPlayingBgm());
    sound->playBgm(town, true);
    EXPECT_TRUE(sound->isPlayingBgm());
    EXPECT_EQ(service().outputMix()->records().size(), 1u);

    // Another file stops the first; an empty path forgets the path only.
    sound->playBgm(battle, true);
    // The stream of the first file can still be looked up here, so switching music stops it
    // without releasing it.
    EXPECT_FALSE(stream(town)->isPlaying());
    EXPECT_TRUE(stream(battle)->isPlaying());
    sound->playBgm("", true);
    EXPECT_EQ(sound->getNowBgmPath(), "");
    EXPECT_TRUE(stream(battle)->isPlaying());

    // Battle stops although the current path was emptied above, so stopping does not depend on the
    // remembered path.
    sound->stopBgm();
    EXPECT_FALSE(stream(battle)->isPlaying());
    EXPECT_FALSE(sound->isPlayingBgm());

    // Missing file: nothing current, nothing plays.
    sound->playBgm("Bgm/Missing.ogg", true);
    // The path is remembered even though the file could not be played, so a path alone does not
    // mean that music is sounding.
    EXPECT_EQ(sound->getNowBgmPath(), "Bgm/Missing.ogg");
    EXPECT_FALSE(sound->isPlayingBgm());
}

TEST_F(SoundManagerTest, MusicVolumeFollowsTheSettingWhilePlaying)
{
    const std::string town = "Bgm/Town.ogg";
    setVolumes(3, 5, 5);
    sound->setVolumeBgm(); // nothing plays: no effect, no crash
    // Loading leaves the stream at its full gain of 1.0. The setting is applied when the music is
    // played: 3 becomes 0.3.
    sound->loadBgm(town);
    EXPECT_FLOAT_EQ(stream(town)->getVolume(), 1.0f);
    sound->playBgm(town, true);
    EXPECT_FLOAT_EQ(stream(town)->getVolume(), 0.3f);

    // Saving the settings re-applies the volume through the settings' hook.
    setVolumes(8, 5, 5);
    UserSetting::getInstance()->saveSoundData();
    EXPECT_FLOAT_EQ(stream(town)->getVolume(), 0.8f);
    // An explicit argument goes to the stream in place of the stored setting: 2 gives 0.2 although
    // the setting holds 8.
    sound->setVolumeBgm(2);
    EXPECT_FLOAT_EQ(stream(town)->getVolume(), 0.2f);

    sound->pauseBgm();
    // A paused stream keeps its gain: 9 is not applied and 0.2 remains.
    sound->setVolumeBgm(9);
    EXPECT_FLOAT_EQ(stream(town)->getVolume(), 0.2f);
    sound->resumeBgm();
    EXPECT_TRUE(sound->isPlayingBgm());

    // Released by the engine (back to the title): no current stream.
    qiv::AudioEngine::getInstance()->releaseAllMusicStreams();
    EXPECT_FALSE(sound->isPlayingBgm());
    // With the streams released, both setting the volume and unloading have to cope with finding
    // no stream.
    sound->setVolumeBgm(4);
    sound->unloadBgm(town);
}

// The sink hears the effect's whole length at the SE volume; 0 still plays.
TEST_F(SoundManagerTest, EffectsAndVoicesPlayTheirLengthAtTheirVolume)
{
    const std::string path = "Se/General/ButtonYes.ogg";
    // The effect and voice volumes differ so that a mix-up of the two shows in the measured peak.
    setVolumes(5, 4, 7);
    const struct {
        bool voice;
        float level;
    } cases[] = { { false, 0.4f }, { true, 0.7f } };
    for (const auto& c : cases) {
        // The frame total runs on over both cases, so each case measures its own length as a
        // difference.
        const std::uint64_t before = framesPlayed(service());
        const std::uint32_t id = c.voice ? sound->playVoice(path) : sound->playSe(path);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(c.voice ? sound->isPlayingVoice(path) : sound->isPlayingSe(path));
        // A voice is awaited through isPlayingSe as well, since voices and effects share the same
        // pool of playing sounds.
        ASSERT_TRUE(waitFor([&] { return !sound->isPlayingSe(path); }));
        ASSERT_TRUE(waitFor([&] { return qiv::AudioEngine::getInstance()->soundPool().unitCount() == 0; }));
        EXPECT_NEAR(static_cast<double>(framesPlayed(service()) - before), 0.3 * kRate, 0.01 * kRate);
        // The expected peaks are 0.8 x 0.4 = 0.32 and 0.8 x 0.7 = 0.56. The quieter case runs
        // first, so a peak taken over everything heard so far would still be the current case's
        // own.
        EXPECT_NEAR(peak(service()), 0.8f * c.level, 0.05f);
        sound->stopSe();
    }
    setVolumes(5, 0, 5);
    EXPECT_NE(sound->playSe(path), 0u);
    // Id 0 means that nothing was started, as for an empty path or a missing file. A volume of 0
    // is different: the sound runs and gets a real id.
    EXPECT_EQ(sound->playSe(""), 0u);
    EXPECT_EQ(sound->playVoice("Se/General/Missing.ogg"), 0u);
    EXPECT_FALSE(sound->isPlayingSe(""));
}

TEST_F(SoundManagerTest, MusicPlaysItsLengthAtTheBgmVolume)
{
    makeOgg(dir.path() + "Bgm", "Jingle", 0.5, 0.8);
    // Effects and voices are at 10, so using the wrong volume would give a peak of 0.8 instead of
    // the expected 0.4.
    setVolumes(5, 10, 10);
    sound->playBgm("Bgm/Jingle.ogg", false);
    ASSERT_TRUE(sound->isPlayingBgm());
    ASSERT_TRUE(waitFor([&] { return !sound->isPlayingBgm(); }));
    EXPECT_NEAR(static_cast<double>(framesPlayed(service())), 0.5 * kRate, 0.01 * kRate);
    EXPECT_NEAR(peak(service()), 0.8f * 0.5f, 0.05f);
    // Music that ends by itself leaves its path as the current one.
    EXPECT_EQ(sound->getNowBgmPath(), "Bgm/Jingle.ogg");
}

// A second manager (the battle's avatar voices) that overrides an Se
// operation changes its voice operation too.
TEST_F(SoundManagerTest, VoiceOperationsGoThroughTheSeOnes)
{
    // Declaring an override hides the base class's other overloads of that name; the using
    // declarations bring them back. The overrides only record their argument and do not call the
    // base, so no file called Voice/a.ogg is needed.
    class CountingSoundManager final : public SoundManagerBase {
    public:
        using SoundManagerBase::loadSe;
        using SoundManagerBase::stopSe;
        void loadSe(const std::string& path) override { loaded.push_back(path); }
        void stopSe(std::uint32_t soundId) override { stopped.push_back(soundId); }
        std::vector<std::string> loaded;
        std::vector<std::uint32_t> stopped;
    };
    CountingSoundManager voices;
    EXPECT_TRUE(voices.init());
    voices.loadVoice("Voice/a.ogg");
    voices.stopVoice(12);
    EXPECT_EQ(voices.loaded, (std::vector<std::string> { "Voice/a.ogg" }));
    EXPECT_EQ(voices.stopped, (std::vector<std::uint32_t> { 12 }));

    // Playing, pausing and resuming are not overridden here, so they act on the real engine. The
    // sound plays without having been loaded by this manager first.
    const std::uint32_t id = voices.playVoice("Se/General/Flick.ogg");
    ASSERT_NE(id, 0u);
    voices.pauseVoice(id);
    EXPECT_FALSE(voices.isPlayingVoice("Se/General/Flick.ogg"));
    voices.resumeVoice(id);
    EXPECT_TRUE(voices.isPlayingVoice("Se/General/Flick.ogg"));
    // Unloading a file that is sounding also ends its playback.
    voices.unloadVoice("Se/General/Flick.ogg");
    EXPECT_FALSE(voices.isPlayingVoice("Se/General/Flick.ogg"));
}

} // namespace
