/*
 * Plays generated sine tones through the device's output mix and checks what comes back in the
 * playback records. A typical test creates a player on the fixture's mix, registers a callback,
 * enqueues PCM from sineTone and sets the player to Playing. From then on the mix's audio thread
 * consumes the buffers and calls back, so the counters shared with callbacks are atomics and the
 * test thread watches them through waitUntil. Frame counts are compared exactly, elapsed time only
 * against a lower bound, and peaks within a small tolerance. The later tests cover lifetime:
 * replacing a callback, destroying a player while its callback runs, and losing the mix first.
 */
#include "device/AudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

using namespace device;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Polls until the condition holds, up to `limit`. The audio thread is the
// machine's to schedule: a loaded machine may play slower than a device, never
// faster, so the tests bound the pace from below only, and wait for the audio
// thread as long as only a hang would take.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 60000ms)
{
    // The limit defaults to a minute, so a passing test never waits for it; a false return means a
    // hang, and callers turn it into a fatal failure with ASSERT_TRUE.
    auto end = Clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns at once, and a
    // zero limit would still test it at least once.
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// 16-bit little-endian PCM of a sine wave at `amplitude` of full scale, the
// same sample on every channel.
std::vector<std::uint8_t> sineTone(
    std::uint32_t rateHz, std::uint32_t channels, std::uint32_t frames, double amplitude, double frequency = 440.0)
{
    // Two bytes per sample: 441 mono frames make 882 bytes, 441 stereo frames 1764.
    std::vector<std::uint8_t> pcm;
    pcm.reserve(frames * channels * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Scaling by 32767 keeps an amplitude of 1.0 inside the 16-bit range on both sides. An
        // amplitude above 1.0 would not fit the cast.
        auto value = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * i / rateHz)));
        for (std::uint32_t c = 0; c < channels; ++c) {
            // The sample is split as an unsigned value so that negative ones keep their two's
            // complement bytes: -2 becomes 0xFFFE and is written as FE, then FF.
            auto bits = static_cast<std::uint16_t>(value);
            pcm.push_back(static_cast<std::uint8_t>(bits & 0xFF));
            pcm.push_back(static_cast<std::uint8_t>(bits >> 8));
        }
    }
    return pcm;
}

// Gives each test a new engine and mix, so records and player ids start afresh. The mix is made
// from the engine and declared after it, which also makes it go first on destruction. Players are
// locals of the test bodies and so normally die before both; the last test turns that order round
// on purpose.
class AudioOutputTest : public testing::Test {
protected:
    std::unique_ptr<AudioEngine> m_engine { AudioEngine::create() };
    std::unique_ptr<OutputMix> m_mix { m_engine->createOutputMix() };
};

TEST_F(AudioOutputTest, ATwoBufferToneIsPlayedAtRealTimePaceWithACallbackPerBuffer)
{
    // The second argument of pcm16 is in Hz; the format itself stores milliHz, as the format test
    // below shows.
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    ASSERT_TRUE(player);
    // 200 ms in two buffers of 100 ms.
    auto tone = sineTone(44100, 1, 8820, 0.8);
    std::atomic<int> callbacks { 0 };
    std::atomic<int> onAudioThread { 0 };
    player->registerCallback([&](BufferQueuePlayer& caller) {
        // Counts a call only if it came on the mix's audio thread and was handed this very player.
        // It is raised before callbacks, so once callbacks reads 2 this count is final too.
        onAudioThread += (m_mix->isAudioThread() && &caller == player.get()) ? 1 : 0;
        ++callbacks;
    });
    ASSERT_TRUE(player->setVolumeLevel(-600));
    // 8820 mono frames are 17640 bytes, so each half is 8820 bytes, or 4410 whole frames. Both
    // halves are queued before playback starts, so the queue cannot run dry between them.
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size() / 2));
    ASSERT_TRUE(player->enqueue(tone.data() + tone.size() / 2, tone.size() / 2));
    auto start = Clock::now();
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return callbacks == 2; }));
    // The bound sits below the nominal 200 ms to leave room for the mix working ahead in blocks. A
    // mix that consumed the buffers without pacing would finish almost at once and fail here.
    EXPECT_GE(Clock::now() - start, 150ms) << "a device would not play 200 ms that fast";
    EXPECT_EQ(onAudioThread, 2);

    auto record = player->record();
    EXPECT_EQ(record.framesPlayed, 8820u);
    EXPECT_EQ(record.duration(), 200ms);
    // The record's counters survive the buffers they count: the queue is empty by now, yet two
    // enqueued and two completed remain.
    EXPECT_EQ(record.buffersEnqueued, 2u);
    EXPECT_EQ(record.buffersCompleted, 2u);
    EXPECT_EQ(record.callbacks, 2u);
    // -6 dB: 0.8 of full scale comes out at about 0.4.
    EXPECT_NEAR(record.peak, 0.8 * std::pow(10.0, -600.0 / 2000.0), 0.01);
    EXPECT_EQ(player->queuedBufferCount(), 0u);
    // Running out of buffers does not stop a player. It stays Playing, so a buffer enqueued later
    // is played without another setPlayState.
    EXPECT_EQ(player->getPlayState(), PlayState::Playing);
}

// The hold is a static switch of OutputMix, not a state of one mix or player. The player itself is
// Playing throughout, and only the release lets its buffer be read.
TEST_F(AudioOutputTest, AHeldPlaybackLeavesAPlayingPlayerUnreadUntilReleased)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 22050));
    ASSERT_TRUE(player);
    auto tone = sineTone(22050, 1, 441, 0.5); // 20 ms
    std::atomic<int> callbacks { 0 };
    player->registerCallback([&](BufferQueuePlayer&) { ++callbacks; });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    OutputMix::holdPlayback(true);
    // The checks made during the hold are EXPECTs, not ASSERTs: a fatal failure would leave the
    // test before the release and keep playback held for the tests after it.
    EXPECT_TRUE(OutputMix::isPlaybackHeld());
    player->setPlayState(PlayState::Playing);
    std::this_thread::sleep_for(100ms); // five times the tone: a running mix would have played it out
    EXPECT_EQ(player->record().framesPlayed, 0u);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(player->queuedBufferCount(), 1u);
    OutputMix::holdPlayback(false);
    ASSERT_TRUE(waitUntil([&] { return callbacks == 1; }));
    EXPECT_EQ(player->record().framesPlayed, 441u);
}

// A music stream as the audio engine runs it: two 8192-byte slots primed, one refill per callback.
TEST_F(AudioOutputTest, AStreamRefilledFromItsCallbackPlaysEveryFrame)
{
    // At this rate 300 ms are 6615 stereo frames, or 26460 bytes, which makes three full steps of
    // 8192 bytes and a last one of 1884 bytes (471 frames).
    constexpr std::uint32_t kRate = 22050;
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(2, kRate));
    ASSERT_TRUE(player);
    // 300 ms of stereo, handed out 8192 bytes (2048 frames) at a time.
    auto music = sineTone(kRate, 2, kRate * 3 / 10, 0.5);
    constexpr std::size_t kStep = 8192;
    std::size_t offset = 0; // touched only at priming and on the audio thread
    std::atomic<bool> ended { false };
    // Enqueues the next step, or once the music is used up reports whether the queue has drained.
    // Two steps are primed, callbacks one and two enqueue the third and fourth, callback three
    // still finds one buffer queued, and callback four finds none and sets ended. This relies on
    // the finished buffer having left the queue before its callback runs.
    auto feed = [&](BufferQueuePlayer& p) {
        if (offset >= music.size()) {
            ended = p.queuedBufferCount() == 0;
            return;
        }
        auto n = std::min(kStep, music.size() - offset);
        EXPECT_TRUE(p.enqueue(music.data() + offset, n));
        offset += n;
    };
    player->registerCallback(feed);
    // Both priming calls run on the test thread before playback starts. That is why offset can be
    // a plain variable: from setPlayState on, only the callback touches it.
    feed(*player);
    feed(*player);
    auto start = Clock::now();
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return ended.load(); }));
    EXPECT_GE(Clock::now() - start, 250ms);
    auto record = player->record();
    EXPECT_EQ(record.framesPlayed, kRate * 3 / 10);
    EXPECT_EQ(record.duration(), 300ms);
    // Rounds up to count the short last step: (26460 + 8191) / 8192 gives 4.
    EXPECT_EQ(record.buffersCompleted, (music.size() + kStep - 1) / kStep);
    EXPECT_NEAR(record.peak, 0.5, 0.01);
}

// Follows one 300 ms buffer through Stopped, Playing, Paused, Stopped and Playing again. Pausing
// holds the position within the buffer, while stopping rewinds it.
TEST_F(AudioOutputTest, PausedAndStoppedPlayersPlayNothing)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto tone = sineTone(44100, 1, 44100 * 3 / 10, 0.5); // 300 ms
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    // No state has been set yet, so this also checks that a new player starts out stopped.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(player->record().framesPlayed, 0u) << "a stopped player plays nothing";

    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return player->record().framesPlayed > 0; }));
    player->setPlayState(PlayState::Paused);
    // Read straight after the pause, so setPlayState must not return while a block is still being
    // counted, or the comparison after the sleep would fail.
    auto paused = player->record().framesPlayed;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(player->record().framesPlayed, paused);
    // If the buffer ended before the pause took hold, nothing is left to rewind, and the checks
    // below would fail for want of a buffer rather than for a wrong stop.
    if (player->record().buffersCompleted != 0)
        GTEST_SKIP() << "the machine was too slow to stop in the middle of the buffer";

    // Stopping keeps the buffer and plays it again from its start.
    player->setPlayState(PlayState::Stopped);
    EXPECT_EQ(player->getPlayState(), PlayState::Stopped);
    EXPECT_EQ(player->queuedBufferCount(), 1u);
    auto beforeStop = player->record().framesPlayed;
    std::atomic<int> callbacks { 0 };
    // Registered only now, so the one callback awaited below belongs to the replay.
    player->registerCallback([&](BufferQueuePlayer&) { ++callbacks; });
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return callbacks == 1; }));
    // framesPlayed adds up over the player's life and is not reset by stopping. If the pause came
    // after 2000 frames, the full replay of 13230 brings it to 15230.
    EXPECT_EQ(player->record().framesPlayed, beforeStop + 44100 * 3 / 10);
}

// Two one-second buffers leave ample time to clear in the middle of the first. A cleared buffer
// counts neither as completed nor as a reason to call back, so a caller that refills from its
// callback gets no call to do so after clear.
TEST_F(AudioOutputTest, ClearDropsTheQueueWithoutCallbacks)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto tone = sineTone(44100, 1, 44100, 0.5); // 1 s
    std::atomic<int> callbacks { 0 };
    player->registerCallback([&](BufferQueuePlayer&) { ++callbacks; });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return player->record().framesPlayed > 0; }));
    player->clear();
    EXPECT_EQ(player->queuedBufferCount(), 0u);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(player->record().buffersCompleted, 0u);
    // Part of the first buffer was played and stays counted, but less than its 44100 frames.
    EXPECT_LT(player->record().framesPlayed, 44100u);
}

TEST_F(AudioOutputTest, TheQueueHoldsItsBufferCountOfWholeFrames)
{
    // A 16-bit stereo frame is 4 bytes, which decides the sizes accepted below.
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(2, 44100));
    std::vector<std::uint8_t> pcm(4096, 0);
    EXPECT_TRUE(player->enqueue(pcm.data(), pcm.size()));
    EXPECT_TRUE(player->enqueue(pcm.data(), pcm.size()));
    EXPECT_FALSE(player->enqueue(pcm.data(), pcm.size())) << "two buffers at most";
    EXPECT_EQ(player->queuedBufferCount(), 2u);
    player->clear();
    EXPECT_FALSE(player->enqueue(nullptr, 4096));
    EXPECT_FALSE(player->enqueue(pcm.data(), 0));
    EXPECT_FALSE(player->enqueue(pcm.data(), 3)) << "less than one stereo frame";
    // Seven bytes hold one whole frame and three spare bytes. Having at least one frame is enough;
    // the length need not be a multiple of the frame size.
    EXPECT_TRUE(player->enqueue(pcm.data(), 7));
    // The two buffers before clear and this one. Refused calls are not counted, and clear takes
    // nothing back.
    EXPECT_EQ(player->record().buffersEnqueued, 3u);
}

// Levels run from 0, which is unchanged, downwards in hundredths of a decibel. A level above 0 is
// refused and leaves the old one in place.
TEST_F(AudioOutputTest, VolumeIsInMillibelsWithSilenceAtTheFloor)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    EXPECT_EQ(player->getVolumeLevel(), 0);
    EXPECT_FALSE(player->setVolumeLevel(1));
    EXPECT_EQ(player->getVolumeLevel(), 0);
    EXPECT_TRUE(player->setVolumeLevel(-9600));
    EXPECT_EQ(player->getVolumeLevel(), -9600);

    auto tone = sineTone(44100, 1, 2205, 1.0); // 50 ms at full scale
    std::atomic<int> callbacks { 0 };
    player->registerCallback([&](BufferQueuePlayer&) { ++callbacks; });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return callbacks == 1; }));
    EXPECT_EQ(player->record().framesPlayed, 2205u) << "silence still takes its time";
    // Exactly zero, not merely small: -9600 taken as plain attenuation would still leave a gain of
    // about 0.000016 on this full-scale tone.
    EXPECT_EQ(player->record().peak, 0.0f);

    // A second player on the same mix plays the same tone at its default level and reaches full
    // scale, so the volume belongs to the player and not to the mix.
    auto loud = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    std::atomic<int> loudCallbacks { 0 };
    loud->registerCallback([&](BufferQueuePlayer&) { ++loudCallbacks; });
    ASSERT_TRUE(loud->enqueue(tone.data(), tone.size()));
    loud->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return loudCallbacks == 1; }));
    EXPECT_NEAR(loud->record().peak, 1.0, 0.01);
}

TEST_F(AudioOutputTest, OnlyTheFormatsOfTheGameMakeAPlayer)
{
    EXPECT_TRUE(PcmFormat::pcm16(1, 44100).isSupported());
    EXPECT_TRUE(PcmFormat::pcm16(2, 22050).isSupported());
    // The rate is held in milliHz: 48000 Hz becomes 48000000.
    EXPECT_EQ(PcmFormat::pcm16(2, 48000).samplesPerSec, 48000000u);
    EXPECT_EQ(PcmFormat::pcm16(1, 8000).channelMask, PcmFormat::kSpeakerFrontCenter);

    // Each format from here on starts from a sound one and breaks a single property, so a refusal
    // points to that property.
    auto eightBit = PcmFormat::pcm16(1, 44100);
    eightBit.bitsPerSample = 8;
    eightBit.containerSize = 8;
    auto bigEndian = PcmFormat::pcm16(2, 44100);
    bigEndian.littleEndian = false;
    auto wrongMask = PcmFormat::pcm16(1, 44100);
    wrongMask.channelMask = PcmFormat::kSpeakerFrontLeft;
    auto tooSlow = PcmFormat::pcm16(1, 4000);
    auto inHz = PcmFormat::pcm16(1, 44100);
    inHz.samplesPerSec = 44100; // Hz where milliHz belong
    const PcmFormat unsupported[] = { PcmFormat::pcm16(3, 44100), PcmFormat::pcm16(0, 44100), eightBit, bigEndian,
        wrongMask, tooSlow, inHz, PcmFormat::pcm16(2, 0) };
    for (const auto& format : unsupported) {
        EXPECT_FALSE(format.isSupported());
        EXPECT_FALSE(m_engine->createBufferQueuePlayer(*m_mix, format));
    }
    // A supported format is still refused when the last argument is 0.
    EXPECT_FALSE(m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100), 0));
    // Refused creations must not leave a record behind, so the mix lists nothing.
    EXPECT_TRUE(m_mix->records().empty());
}

// The callback captures locals of this test, so the destructor has to block until a running call
// has left and must let no new one begin.
TEST_F(AudioOutputTest, DestroyingAPlayerWaitsForItsRunningCallback)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto tone = sineTone(44100, 1, 441, 0.5); // 10 ms buffers
    std::atomic<int> entered { 0 };
    std::atomic<int> left { 0 };
    player->registerCallback([&](BufferQueuePlayer& p) {
        ++entered;
        // Refilling from the callback keeps the player going without end, so destruction always
        // meets a player that still has work queued.
        p.enqueue(tone.data(), tone.size());
        std::this_thread::sleep_for(30ms);
        ++left;
    });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    // More entries than exits means a call is inside at this moment, most likely in its 30 ms
    // sleep, which gives reset something to wait for.
    ASSERT_TRUE(waitUntil([&] { return entered > left; }));
    player.reset();
    EXPECT_EQ(entered, left) << "the destructor returned while the callback ran";
    auto after = entered.load();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(entered, after) << "no callback after destruction";
    // The mix keeps the record of a player that is gone and marks it destroyed.
    auto records = m_mix->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].destroyed);
}

// Once registerCallback returns, the old callback is neither running nor called again, so its
// captures may be released.
TEST_F(AudioOutputTest, ReplacingTheCallbackWaitsForTheOldOne)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto tone = sineTone(44100, 1, 441, 0.5);
    std::atomic<bool> inside { false };
    std::atomic<int> oldCalls { 0 };
    std::atomic<int> newCalls { 0 };
    player->registerCallback([&](BufferQueuePlayer& p) {
        inside = true;
        // Leaves a buffer in the queue for the new callback to be called for; without it the
        // player would go quiet after the swap.
        p.enqueue(tone.data(), tone.size());
        std::this_thread::sleep_for(20ms);
        ++oldCalls;
        inside = false;
    });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return inside.load(); }));
    player->registerCallback([&](BufferQueuePlayer& p) {
        ++newCalls;
        // Enqueues after calls one and two but not after the third, so the queue runs empty at
        // exactly three calls and the count below is stable.
        if (newCalls < 3)
            p.enqueue(tone.data(), tone.size());
    });
    EXPECT_FALSE(inside) << "registerCallback returned while the old callback ran";
    auto old = oldCalls.load();
    ASSERT_TRUE(waitUntil([&] { return newCalls >= 1; }));
    EXPECT_EQ(oldCalls, old);
    // An empty callback removes it: buffers still play, nobody is told.
    ASSERT_TRUE(waitUntil([&] { return newCalls == 3; }));
    player->registerCallback(nullptr);
    // The player is still Playing, so this buffer starts by itself. With no callback left, the
    // empty queue is the sign that it finished.
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    ASSERT_TRUE(waitUntil([&] { return player->queuedBufferCount() == 0; }));
    EXPECT_EQ(newCalls, 3);
}

// Here the destructor runs on the audio thread inside the callback. Waiting for the running
// callback, as destruction from another thread does, would wait for itself and hang.
TEST_F(AudioOutputTest, APlayerMayBeDestroyedFromItsOwnCallback)
{
    auto tone = sineTone(44100, 1, 441, 0.5);
    std::unique_ptr<BufferQueuePlayer> player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto other = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    std::atomic<bool> gone { false };
    player->registerCallback([&](BufferQueuePlayer&) {
        player.reset();
        // Runs after the player is gone and still reads the lambda's captures, so the callback
        // object has to outlive the player until this call returns.
        gone = true;
    });
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return gone.load(); }));
    // The sink goes on with the others.
    std::atomic<int> otherCalls { 0 };
    other->registerCallback([&](BufferQueuePlayer&) { ++otherCalls; });
    ASSERT_TRUE(other->enqueue(tone.data(), tone.size()));
    other->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return otherCalls == 1; }));
    auto records = m_mix->records();
    ASSERT_EQ(records.size(), 2u);
    // Records come in order of creation: the destroyed player first, the other one second.
    EXPECT_TRUE(records[0].destroyed);
    EXPECT_EQ(records[0].buffersCompleted, 1u) << "its second buffer was dropped with it";
    EXPECT_FALSE(records[1].destroyed);
}

// The audio engine's sound pool plays up to seven effects of one format at once.
TEST_F(AudioOutputTest, ManyPlayersPlayAtOnceAndTheMixRecordsThemAll)
{
    auto tone = sineTone(44100, 1, 4410, 0.3); // 100 ms
    std::vector<std::unique_ptr<BufferQueuePlayer>> players;
    std::atomic<int> done { 0 };
    for (int i = 0; i < 7; ++i) {
        auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
        ASSERT_TRUE(player);
        player->registerCallback([&](BufferQueuePlayer& p) {
            // Stops the player from the audio thread, which must not deadlock with the mix that is
            // calling.
            p.setPlayState(PlayState::Stopped);
            ++done;
        });
        ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
        players.push_back(std::move(player));
    }
    auto start = Clock::now();
    for (auto& player : players)
        player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return done == 7; }));
    EXPECT_GE(Clock::now() - start, 60ms);
    players[3].reset();
    auto records = m_mix->records();
    ASSERT_EQ(records.size(), 7u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Ids count from 1 in order of creation, so the player at index 3 has id 4 and is the one
        // destroyed above.
        EXPECT_EQ(records[i].playerId, i + 1);
        EXPECT_EQ(records[i].framesPlayed, 4410u);
        // The peak is each player's own, not that of the sum: seven tones of 0.3 in step could add
        // up to 2.1.
        EXPECT_NEAR(records[i].peak, 0.3, 0.01);
        EXPECT_EQ(records[i].destroyed, i == 3);
        EXPECT_EQ(records[i].format.numChannels, 1u);
    }
}

// Destroys the mix under a playing player. The player then plays no further, but its record,
// clear, registerCallback and destructor must all still work without the mix.
TEST_F(AudioOutputTest, PlayersOutliveTheirMixSafely)
{
    auto player = m_engine->createBufferQueuePlayer(*m_mix, PcmFormat::pcm16(1, 44100));
    auto tone = sineTone(44100, 1, 44100, 0.5);
    ASSERT_TRUE(player->enqueue(tone.data(), tone.size()));
    player->setPlayState(PlayState::Playing);
    ASSERT_TRUE(waitUntil([&] { return player->record().framesPlayed > 0; }));
    m_mix.reset();
    // Read after the mix is gone, so the count is final and must not move during the sleep.
    auto frames = player->record().framesPlayed;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(player->record().framesPlayed, frames);
    player->clear();
    player->registerCallback(nullptr);
    player.reset();
}

} // namespace
