#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The audio output stand-in for OpenSL ES: an engine, an output mix and
// buffer-queue players of 16-bit little-endian PCM, one to one with the
// game's calls (slCreateEngine: AudioEngine::create; CreateOutputMix:
// createOutputMix; CreateAudioPlayer: createBufferQueuePlayer; the PLAY,
// ANDROIDSIMPLEBUFFERQUEUE and VOLUME interfaces: the player's members of the
// same names; Destroy: the destructors). The mix is a sink with no device:
// every 10 ms it takes from each playing player what a device would have
// played, runs its callback per buffer played out, and records frames,
// buffers, callbacks and the peak level after volume.
//
// Threads: the game calls everything from its main thread (any works). Each
// mix owns one audio thread, which plays out every kPeriod and runs player
// callbacks; a callback may enqueue, clear, change state or volume, and
// destroy any player, its own included. A mix-wide mutex guards the player
// list and the running callback, each player's mutex its queue, state,
// volume and record; lock order mix then player, none held in a callback.
namespace device {

enum class PlayState : std::uint32_t {
    Stopped = 1,
    Paused = 2,
    Playing = 3,
};

// A PCM data format as OpenSL describes it. The sink takes 16-bit
// little-endian samples, mono (front centre) or stereo (front left and right),
// 8 kHz to 192 kHz.
struct PcmFormat {
    static constexpr std::uint32_t kSpeakerFrontLeft = 0x1;
    static constexpr std::uint32_t kSpeakerFrontRight = 0x2;
    static constexpr std::uint32_t kSpeakerFrontCenter = 0x4;

    std::uint32_t numChannels { 2 };
    std::uint32_t samplesPerSec { 44100000 }; // in milliHz, as OpenSL gives it
    std::uint32_t bitsPerSample { 16 };
    std::uint32_t containerSize { 16 };
    std::uint32_t channelMask { kSpeakerFrontLeft | kSpeakerFrontRight };
    bool littleEndian { true };

    // The format the audio engine builds: channels and a rate in Hz.
    static PcmFormat pcm16(std::uint32_t channels, std::uint32_t rateHz);

    bool isSupported() const;
    std::uint32_t bytesPerFrame() const { return numChannels * (containerSize / 8); }
};

// What one player has played so far.
struct PlaybackRecord {
    std::uint32_t playerId { 0 };
    PcmFormat format;
    std::uint64_t framesPlayed { 0 };
    std::uint64_t buffersEnqueued { 0 };
    std::uint64_t buffersCompleted { 0 }; // played out to their last frame
    std::uint64_t callbacks { 0 }; // callbacks that ran
    float peak { 0.0f }; // largest sample magnitude after volume, 1 = full scale
    bool destroyed { false };

    // The played frames at the format's rate.
    std::chrono::microseconds duration() const;
};

class OutputMix;
class BufferQueuePlayer;

namespace detail {
struct Sink;
struct PlayerState;
} // namespace detail

class AudioEngine final {
public:
    static std::unique_ptr<AudioEngine> create();

    std::unique_ptr<OutputMix> createOutputMix();
    // Nothing for an unsupported format or no buffers.
    std::unique_ptr<BufferQueuePlayer> createBufferQueuePlayer(
        OutputMix& outputMix, const PcmFormat& format, std::uint32_t bufferCount = 2);

private:
    AudioEngine() = default;
};

class OutputMix final {
public:
    // Stops the audio thread; players still alive keep their state but play
    // nothing more. Never from a callback.
    ~OutputMix();
    OutputMix(const OutputMix&) = delete;
    OutputMix& operator=(const OutputMix&) = delete;

    // Every player made on this mix, in creation order, destroyed ones included.
    std::vector<PlaybackRecord> records() const;
    bool isAudioThread() const;

    static constexpr std::chrono::milliseconds kPeriod { 10 };

    // While held, no mix plays anything out: a playing player stays playing
    // and its buffers stay unread until the hold ends. For tests that look at
    // what an action started, so that a short effect cannot end on the real
    // clock before they look.
    static void holdPlayback(bool held);
    static bool isPlaybackHeld();

private:
    friend class AudioEngine;
    OutputMix();
    std::shared_ptr<detail::Sink> m_sink;
};

class BufferQueuePlayer final {
public:
    // Told, on the audio thread, that one buffer has been played out.
    using Callback = std::function<void(BufferQueuePlayer& caller)>;

    static constexpr std::int16_t kMaxVolumeLevel = 0;
    // At or below this level the player is silent (-96 dB).
    static constexpr std::int16_t kSilentVolumeLevel = -9600;

    // As registerCallback: once it returns, the old callback never runs and
    // the buffers are no longer read.
    ~BufferQueuePlayer();
    BufferQueuePlayer(const BufferQueuePlayer&) = delete;
    BufferQueuePlayer& operator=(const BufferQueuePlayer&) = delete;

    // Stopping keeps the queued buffers and starts the front one again from
    // its beginning on the next play; clear() empties the queue.
    void setPlayState(PlayState state);
    PlayState getPlayState() const;

    // Queues a buffer without copying it: the memory must stay valid until the
    // buffer has been played out or cleared. False when the queue is full or
    // the buffer holds no whole frame. A trailing partial frame is not played.
    bool enqueue(const void* data, std::size_t bytes);
    // Drops every queued buffer without calling the callback.
    void clear();
    std::uint32_t queuedBufferCount() const;
    // An empty callback removes it. Once this returns the old callback never
    // runs again and the player's buffers are no longer read, so they may be
    // freed (called from inside the callback, it takes effect on return).
    void registerCallback(Callback callback);

    // False, changing nothing, above kMaxVolumeLevel.
    bool setVolumeLevel(std::int16_t millibels);
    std::int16_t getVolumeLevel() const;

    const PcmFormat& format() const;
    PlaybackRecord record() const;

private:
    friend class AudioEngine;
    BufferQueuePlayer(std::shared_ptr<detail::Sink> sink, std::shared_ptr<detail::PlayerState> state);

    std::shared_ptr<detail::Sink> m_sink;
    std::shared_ptr<detail::PlayerState> m_state;
};

} // namespace device
