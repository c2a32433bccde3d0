#pragma once

#include "device/AudioOutput.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The output engine, the output mix and a pool of buffer-queue players keyed
// by format.
//
// Threads: the service and the pool are used on the main thread only. A
// player's operations may be called from either thread (the device player has
// its own lock); its attached flag is atomic because the audio thread detaches
// a player when a stream ends.
namespace qiv {

class AudioPlayerSLES final {
public:
    using Callback = std::function<void(AudioPlayerSLES& player)>;

    AudioPlayerSLES() = default;
    ~AudioPlayerSLES() { shutdown(); }
    AudioPlayerSLES(const AudioPlayerSLES&) = delete;
    AudioPlayerSLES& operator=(const AudioPlayerSLES&) = delete;

    // False, creating nothing, for a channel count other than 1 or 2. On a
    // started player it replaces the device player (a new format); on failure
    // the old one stays. Not from the player's own callback.
    bool startup(device::AudioEngine& engine, device::OutputMix& mix, std::uint32_t channels, std::uint32_t rateHz);
    void shutdown();
    bool enqueue(const void* data, std::size_t length);
    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    std::uint32_t queuedBufferCount() const;
    void registerCallback(Callback callback);
    void setVolume(float volume);

    // Held by a stream or a sound: a paused holder still owns the player.
    bool attach();
    void detach() { m_attached.store(false); }
    bool isAttached() const { return m_attached.load(); }

    std::uint32_t channels() const { return m_channels; }
    std::uint32_t sampleRate() const { return m_sampleRate; }
    const device::BufferQueuePlayer* device() const { return m_player.get(); }

private:
    std::uint32_t m_channels { 0 };
    std::uint32_t m_sampleRate { 0 };
    std::unique_ptr<device::BufferQueuePlayer> m_player;
    std::atomic<bool> m_attached { false };
};

// The millibel level for a volume from 0 to 1.
std::int16_t volumeToMillibels(float volume);

class AudioService final {
public:
    AudioService() = default;
    ~AudioService() { shutdown(); }
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    bool startup();
    void shutdown();
    bool isStarted() const { return m_mix != nullptr; }
    // A free player of the format, attached to the caller; none when seven of
    // that format are busy or the format is not supported.
    AudioPlayerSLES* getAudioPlayer(std::uint32_t channels, std::uint32_t rateHz);
    // Restarts a pooled player in another format and files it under that
    // format, for a sound that takes over a player of another sound. False,
    // the player unchanged, when that fails. Not while its callback may run.
    bool reformatPlayer(AudioPlayerSLES* player, std::uint32_t channels, std::uint32_t rateHz);

    const device::OutputMix* outputMix() const { return m_mix.get(); }

    static constexpr std::size_t kMaxPlayersPerFormat = 7;

private:
    std::unique_ptr<device::AudioEngine> m_engine;
    std::unique_ptr<device::OutputMix> m_mix;
    std::multimap<std::uint32_t, std::unique_ptr<AudioPlayerSLES>> m_players;
};

} // namespace qiv
