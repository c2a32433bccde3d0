#pragma once

#include "core/qiv/OggDecoder.h"
#include "engine/Ref.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

// A music file decoded in 8192-byte steps while it plays.
//
// Threads: every operation is called on the main thread; the buffer-queue
// refill runs on the audio thread. m_mutex guards the decoder, the slots, the
// loop flag and the attached player. It is never held while waiting for the
// device (registerCallback), so the refill cannot deadlock against stop.
namespace qiv {

class AudioService;
class AudioPlayerSLES;

class MusicStream : public engine::Ref {
public:
    ~MusicStream() override = default;
    virtual bool prepare(const std::string& path) = 0;
    virtual void play(bool loop) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPlaying() = 0;
    virtual float getVolume() = 0;
    virtual void setVolume(float volume) = 0;
};

class OggMusicStream final : public MusicStream {
public:
    static constexpr int kBufferSize = 8192;

    explicit OggMusicStream(AudioService* service) : m_service(service) { }
    ~OggMusicStream() override;

    bool prepare(const std::string& path) override;
    void play(bool loop) override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPlaying() override;
    float getVolume() override;
    void setVolume(float volume) override;

private:
    void onCallback(AudioPlayerSLES& player);
    // Called with m_mutex held; answers the player the caller must release.
    AudioPlayerSLES* detachLocked();
    static void releasePlayer(AudioPlayerSLES* player);

    AudioService* m_service;
    std::mutex m_mutex;
    OggDecoder m_decoder;
    bool m_loop { false };
    float m_volume { 1.0f };
    AudioPlayerSLES* m_player { nullptr };
    // The queue keeps two buffers without copying them: one slot each.
    std::array<std::vector<char>, 2> m_slots;
    std::size_t m_nextSlot { 0 };
};

} // namespace qiv
