#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The audio engine's facade: music streams by full path, and sound effects
// through the one sound pool, both on the one audio service.
//
// Threads: main thread only. The streams and the pool guard what their
// buffer-queue callbacks share with it.
namespace qiv {

class AudioService;
class MusicStream;
class SoundPool;

class AudioEngine final {
public:
    // Created on first use.
    static AudioEngine* getInstance();
    static bool hasInstance();
    static void destroyInstance();

    void initialize();
    void finalize();

    // Null when the file is not found or cannot be opened.
    MusicStream* getMusicStream(const std::string& path);
    // The stream registered for the file, without opening one; null when none.
    MusicStream* findMusicStream(const std::string& path) const;
    MusicStream* createMusicStream(const std::string& path);
    void releaseMusicStream(const std::string& path);
    // Paused streams too, so that none keeps its player and a paused file
    // restarts from its beginning.
    void stopAllMusicStreams();
    void pauseAllMusicStreams();
    void resumeAllMusicStreams();
    void releaseAllMusicStreams();

    void pause();
    void resume();

    void loadSound(const std::string& path);
    // The sound id, 0 when nothing plays.
    std::uint32_t playSound(const std::string& path, float volume);
    void pauseSound(std::uint32_t soundId);
    void resumeSound(std::uint32_t soundId);
    void stopSound(std::uint32_t soundId);
    void pauseAllSounds();
    void resumeAllSounds();
    void stopAllSounds();
    // Whether an effect of the file is sounding (not paused).
    bool isPlayingSound(const std::string& path) const;
    void unloadSound(const std::string& path);
    void unloadAllSounds();

    AudioService& service();
    SoundPool& soundPool();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine() = default;
    ~AudioEngine();

    std::unordered_map<std::string, MusicStream*> m_streams;
};

} // namespace qiv
