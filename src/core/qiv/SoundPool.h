#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Sound effects decoded whole into memory, and the effects now sounding.
//
// Threads: every operation is called on the main thread; onCallback runs on
// the audio thread when an effect has played out. m_mutex guards the units
// and the cache. Device calls that may wait for a running callback
// (registerCallback) are made with the lock released.
namespace qiv {

class AudioService;
class AudioPlayerSLES;

class SoundPool final {
public:
    struct Sound {
        std::int16_t channels { 0 };
        std::int32_t sampleRate { 0 };
        // Shared so that a sounding unit keeps its PCM alive past an unload.
        std::shared_ptr<const std::vector<char>> pcm;
    };
    struct Unit {
        AudioPlayerSLES* player { nullptr };
        std::uint32_t soundId { 0 };
        std::string fullPath;
        std::shared_ptr<const std::vector<char>> pcm;
    };

    SoundPool() = default;
    ~SoundPool() { cleanup(); }
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    void setup(AudioService* service);
    // A file that cannot be decoded is not cached, so it plays once it exists.
    void load(const std::string& path);
    // 0 when nothing plays; loop and pitch are not used.
    std::uint32_t play(const std::string& path, bool loop, float pitch, float volume);
    void pause(std::uint32_t soundId);
    void resume(std::uint32_t soundId);
    void stop(std::uint32_t soundId);
    void pauseAll();
    void resumeAll();
    void stopAll();
    void unload(const std::string& path);
    void unloadAll();
    void cleanup();
    void onCallback(AudioPlayerSLES& player);

    // Whether a unit of the file is sounding (not paused).
    bool isPlaying(const std::string& path) const;
    bool isCached(const std::string& path) const;
    std::size_t unitCount() const;

private:
    static void release(AudioPlayerSLES* player);
    static void releaseUnits(std::vector<Unit>& units);
    std::vector<Unit> takeUnitsLocked(const std::string* fullPath);

    AudioService* m_service { nullptr };
    mutable std::mutex m_mutex;
    std::uint32_t m_lastId { 0 };
    std::unordered_map<std::string, Sound> m_cache;
    std::deque<Unit> m_units;
};

} // namespace qiv
