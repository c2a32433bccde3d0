/*
 * Plays generated Ogg files through the decoder, the music stream, the sound pool and the engine
 * facade, and compares the output mix's record of frames and peaks with what went into each file.
 * Playback ends in its own time, so the tests poll with waitFor instead of counting on a fixed
 * delay. Most tests share a fixture that starts a service of their own. The facade test goes
 * through the process-wide engine instead and has to destroy it at its end.
 */
#include "core/qiv/AudioEngine.h"
#include "core/qiv/AudioService.h"
#include "core/qiv/MusicStream.h"
#include "core/qiv/OggDecoder.h"
#include "support/OggFixture.h"
#include "core/qiv/SoundPool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using oggfixture::framesPlayed;
using oggfixture::kRate;
using oggfixture::makeOgg;
using oggfixture::peak;
using oggfixture::readFile;
using oggfixture::waitFor;
using oggfixture::writeFile;

// Members are destroyed in reverse order, so the service goes before the directory that holds the
// files it was playing.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.startup()); }
    support::TempDir dir { "audio" };
    qiv::AudioService service;
};

TEST_F(AudioTest, MusicStreamPlaysItsLengthAtItsVolume)
{
    // Half a second long with a peak of 0.8; both numbers come back in the expectations below.
    const std::string path = makeOgg(dir.path(), "music", 0.5, 0.8);
    auto* stream = new qiv::OggMusicStream(&service);
    ASSERT_TRUE(stream->prepare(path));
    stream->setVolume(0.5f);
    stream->play(false);
    EXPECT_TRUE(stream->isPlaying());
    ASSERT_TRUE(waitFor([&] { return !stream->isPlaying(); }));
    // The count may be off by a hundredth of a second. A stream that stopped early or ran into a
    // second round would miss it by far more.
    EXPECT_NEAR(static_cast<double>(framesPlayed(service)), 0.5 * kRate, 0.01 * kRate);
    // The volume scales the samples: 0.8 * 0.5 gives a peak of 0.4, give or take 0.05.
    EXPECT_NEAR(peak(service), 0.8f * 0.5f, 0.05f);
    stream->release();
}

TEST_F(AudioTest, SoundEffectPlaysOnceAtItsVolume)
{
    const std::string path = makeOgg(dir.path(), "effect", 0.3, 0.8);
    qiv::SoundPool pool;
    pool.setup(&service);
    // The last argument is the volume: 0.8 * 0.25 leaves a peak of 0.2.
    const std::uint32_t id = pool.play(path, false, 1.0f, 0.25f);
    EXPECT_EQ(id, 1u);
    // Nobody stops the effect; its unit has to leave the pool by itself once the sound has run
    // out.
    ASSERT_TRUE(waitFor([&] { return pool.unitCount() == 0; }));
    EXPECT_NEAR(static_cast<double>(framesPlayed(service)), 0.3 * kRate, 0.01 * kRate);
    EXPECT_NEAR(peak(service), 0.8f * 0.25f, 0.05f);
    // Ids go on counting after a unit has gone, so an old id does not come to name a newer sound.
    EXPECT_EQ(pool.play(path, false, 1.0f, 1.0f), 2u);
    pool.cleanup();
}

// A player that fills itself from its callback, as a music stream does, and
// the service shut down under it (the process's end): the callback is waited
// out before the player goes.
TEST_F(AudioTest, ShuttingDownUnderAPlayerFillingItselfWaitsOutItsCallback)
{
    qiv::AudioPlayerSLES* player = service.getAudioPlayer(1, kRate);
    ASSERT_NE(player, nullptr);
    // The callback holds the buffer and the counter by reference, while the fixture's service
    // outlives them both. They must therefore not go out of scope before the shutdown has ended
    // the callbacks.
    const std::vector<std::int16_t> silence(256);
    const std::size_t bytes = silence.size() * sizeof(std::int16_t);
    // Atomic because the callback counts while the test's own thread reads.
    std::atomic<int> calls { 0 };
    player->registerCallback([&](qiv::AudioPlayerSLES& caller) {
        ++calls;
        caller.enqueue(silence.data(), bytes);
    });
    // The first buffer is queued by hand; from then on each callback queues the next one, so the
    // player does not run dry by itself.
    ASSERT_TRUE(player->enqueue(silence.data(), bytes));
    player->play();
    ASSERT_TRUE(waitFor([&] { return calls.load() >= 3; }));
    service.shutdown();
    // Read once the shutdown has returned and compared after a new start: a callback that was
    // still running or came late would have raised it.
    const int atShutdown = calls.load();
    ASSERT_TRUE(service.startup());
    EXPECT_EQ(calls.load(), atShutdown);
}

TEST_F(AudioTest, LoopingFillRunsAcrossTheEnd)
{
    const std::string path = makeOgg(dir.path(), "short", 0.05, 0.5);
    qiv::OggDecoder decoder;
    ASSERT_TRUE(decoder.prepare(path));
    // Bytes of one pass: mono samples of two bytes each. At a rate of 44100, for example, 0.05
    // seconds are 2205 frames and 4410 bytes.
    const int total = static_cast<int>(0.05 * kRate) * 2;
    // Room for three passes, so the looping fill has to go back to the beginning twice, while the
    // fill without looping stops after a third of the buffer.
    std::vector<char> buffer(static_cast<std::size_t>(total) * 3);
    EXPECT_EQ(decoder.decodeFill(buffer.data(), static_cast<int>(buffer.size()), true), static_cast<long>(buffer.size()));
    decoder.rewind();
    EXPECT_EQ(decoder.decodeFill(buffer.data(), static_cast<int>(buffer.size()), false), total);
    EXPECT_TRUE(decoder.isPositionEnd());
    decoder.rewind();
    EXPECT_EQ(decoder.decodeAll().size(), static_cast<std::size_t>(total));
}

TEST_F(AudioTest, HostileFilesFailClearly)
{
    const std::string good = readFile(makeOgg(dir.path(), "good", 0.2, 0.5));
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty.ogg", "" },
        { "truncated.ogg", good.substr(0, 60) },
        { "notogg.ogg", "RIFF....WAVEfmt this is not an ogg file" },
        { "random.ogg", noise },
    };
    qiv::SoundPool pool;
    pool.setup(&service);
    // Each file meets the decoder, a stream and the pool, which report failure in their own ways:
    // false from prepare, -1 from decode and 0 as the pool's id.
    for (const auto& c : cases) {
        const std::string path = writeFile(dir.path() + "/" + c.name, c.bytes);
        qiv::OggDecoder decoder;
        EXPECT_FALSE(decoder.prepare(path)) << c.name;
        EXPECT_EQ(decoder.decode(nullptr, 0), -1) << c.name;
        qiv::OggMusicStream stream(&service);
        EXPECT_FALSE(stream.prepare(path)) << c.name;
        // Playing after a failed prepare must be harmless and leave the stream stopped.
        stream.play(false);
        EXPECT_FALSE(stream.isPlaying()) << c.name;
        EXPECT_EQ(pool.play(path, false, 1.0f, 1.0f), 0u) << c.name;
    }
    qiv::OggDecoder missing;
    EXPECT_FALSE(missing.prepare(dir.path() + "/missing.ogg"));
    EXPECT_EQ(pool.play(dir.path() + "/missing.ogg", false, 1.0f, 1.0f), 0u);
}

// Caching the failure would keep the sound silent until it is unloaded.
TEST_F(AudioTest, SoundMissingAtFirstPlaysOnceItExists)
{
    qiv::SoundPool pool;
    pool.setup(&service);
    const std::string path = dir.path() + "/late.ogg";
    EXPECT_EQ(pool.play(path, false, 1.0f, 1.0f), 0u);
    // Encoded under another name and then copied, so the awaited path stays empty until after the
    // first try.
    writeFile(path, readFile(makeOgg(dir.path(), "source", 0.1, 0.5)));
    EXPECT_FALSE(pool.isCached(path));
    EXPECT_NE(pool.play(path, false, 1.0f, 1.0f), 0u);
    EXPECT_TRUE(pool.isCached(path));
    pool.cleanup();
}

TEST_F(AudioTest, PausedPlayerIsNotHandedOutAgain)
{
    qiv::AudioPlayerSLES* first = service.getAudioPlayer(1, kRate);
    ASSERT_NE(first, nullptr);
    // A paused player still belongs to whoever took it. Only detach gives it back, and then the
    // same pointer is handed out again.
    first->pause();
    qiv::AudioPlayerSLES* second = service.getAudioPlayer(1, kRate);
    EXPECT_NE(second, first);
    first->detach();
    EXPECT_EQ(service.getAudioPlayer(1, kRate), first);
    // One and two channels are served; three get no player.
    EXPECT_EQ(service.getAudioPlayer(3, kRate), nullptr);
}

TEST_F(AudioTest, EighthEffectTakesTheOldestPlayer)
{
    // Five seconds are long enough that no effect ends by itself while the eight are started and
    // counted.
    const std::string path = makeOgg(dir.path(), "long", 5.0, 0.5);
    qiv::SoundPool pool;
    pool.setup(&service);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(pool.play(path, false, 1.0f, 1.0f));
    EXPECT_EQ(ids, (std::vector<std::uint32_t> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    // Eight ids but seven units: with the seven mono players busy, the eighth effect took the
    // player of id 1, and that unit went with it.
    EXPECT_EQ(pool.unitCount(), 7u);
    EXPECT_EQ(service.outputMix()->records().size(), 7u);
    pool.stop(1); // taken over: no unit left
    EXPECT_EQ(pool.unitCount(), 7u);
    pool.stopAll();
    EXPECT_EQ(pool.unitCount(), 0u);
}

// A taken-over player of another format plays the new effect at its own rate.
TEST_F(AudioTest, EffectTakingAPlayerOfAnotherFormatPlaysAtItsOwnRate)
{
    const std::string slow = makeOgg(dir.path(), "slow", 5.0, 0.5, 11025);
    const std::string fast = makeOgg(dir.path(), "fast", 5.0, 0.5, 44100, 2);
    qiv::SoundPool pool;
    pool.setup(&service);
    ASSERT_EQ(pool.play(slow, false, 1.0f, 1.0f), 1u);
    // The slow effect and seven fast ones make eight players, since the limit of seven counts for
    // each format by itself.
    for (int i = 0; i < 7; ++i)
        ASSERT_NE(pool.play(fast, false, 1.0f, 1.0f), 0u);
    EXPECT_EQ(service.outputMix()->records().size(), 8u);
    // No fast player is free, so the oldest of all is taken, which is the slow one. The fast
    // effects keep running and the unit count stays at eight.
    ASSERT_EQ(pool.play(fast, false, 1.0f, 1.0f), 9u);
    EXPECT_FALSE(pool.isPlaying(slow));
    EXPECT_EQ(pool.unitCount(), 8u);

    // The format of a player is fixed when it is made, so taking it over destroys the first
    // record's player and adds a ninth record.
    const auto records = service.outputMix()->records();
    ASSERT_EQ(records.size(), 9u);
    EXPECT_TRUE(records.front().destroyed);
    // OpenSL ES gives sample rates in millihertz, so 44100 Hz reads as 44100000.
    EXPECT_EQ(records.back().format.samplesPerSec, 44100u * 1000u);
    EXPECT_EQ(records.back().format.numChannels, 2u);
    ASSERT_TRUE(waitFor([&] { return service.outputMix()->records().back().framesPlayed > 0; }));

    // The player now counts with its new format.
    pool.stopAll();
    // Seven players made as fast ones and the converted one give eight for this format; the ninth
    // request comes back empty.
    std::vector<qiv::AudioPlayerSLES*> players;
    for (int i = 0; i < 9; ++i)
        players.push_back(service.getAudioPlayer(2, 44100));
    EXPECT_NE(players[7], nullptr);
    EXPECT_EQ(players[8], nullptr);
    pool.cleanup();
}

// The level is 2000 * log10(volume), so 0.5 gives about -602. By that formula 0.005 would be about
// -4602, yet it is expected at the floor of -9600, just like 0: very small volumes count as
// silence.
TEST(AudioVolumeTest, MillibelsFollowTheVolume)
{
    const struct {
        float volume;
        int millibels;
    } cases[] = { { 0.0f, -9600 }, { 0.005f, -9600 }, { 0.5f, -602 }, { 1.0f, 0 } };
    for (const auto& c : cases)
        EXPECT_NEAR(qiv::volumeToMillibels(c.volume), c.millibels, 1) << c.volume;
}

TEST(AudioEngineFacadeTest, PlaysAndRejectsThroughTheFacade)
{
    support::TempDir dir("facade");
    qiv::AudioEngine* audio = qiv::AudioEngine::getInstance();
    EXPECT_TRUE(qiv::AudioEngine::hasInstance());
    const std::string path = makeOgg(dir.path(), "tune", 0.2, 0.5);
    // The bytes are a good Ogg file, so it is the name's ending that gets it refused.
    EXPECT_EQ(audio->playSound(writeFile(dir.path() + "/a.wav", readFile(path)), 1.0f), 0u);
    EXPECT_EQ(audio->getMusicStream(dir.path() + "/missing.ogg"), nullptr);
    qiv::MusicStream* stream = audio->getMusicStream(path);
    ASSERT_NE(stream, nullptr);
    // A second request for the same path returns the stream that already exists.
    EXPECT_EQ(audio->getMusicStream(path), stream);
    // Looping, so that the tune of 0.2 seconds cannot run out between the checks and be taken for
    // a pause.
    stream->play(true);
    audio->pause();
    EXPECT_FALSE(stream->isPlaying());
    audio->resume();
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_NE(audio->playSound(path, 1.0f), 0u);
    audio->stopAllMusicStreams();
    EXPECT_FALSE(stream->isPlaying());
    audio->releaseAllMusicStreams();
    audio->unloadAllSounds();
    // The instance is process-wide; left alive, it would reach into later tests.
    qiv::AudioEngine::destroyInstance();
    EXPECT_FALSE(qiv::AudioEngine::hasInstance());
}

} // namespace
