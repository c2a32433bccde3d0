#pragma once

#include <cstdint>
#include <string>

namespace qiv {
class MusicStream;
} // namespace qiv

// Background music, sound effects and voices over the audio engine, at the
// player's three volume settings (0 to 10, applied as volume / 10).
//
// Not a reference-counted object itself: the battle's avatar voices are an
// engine object that is also a SoundManagerBase of its own.
//
// Threads: main thread only.
class SoundManagerBase {
public:
    SoundManagerBase() = default;
    virtual ~SoundManagerBase() = default;
    SoundManagerBase(const SoundManagerBase&) = delete;
    SoundManagerBase& operator=(const SoundManagerBase&) = delete;

    // No current stream.
    virtual bool init();

    virtual void loadBgm(const std::string& path);
    virtual void unloadBgm(const std::string& path);
    // The BGM volume of the user settings.
    virtual void setVolumeBgm();
    // 0 to 10; only while the current stream plays.
    virtual void setVolumeBgm(int volume);
    virtual void stopBgm();
    virtual void pauseBgm();
    virtual void resumeBgm();
    virtual bool isPlayingBgm();
    // From the beginning, at the BGM volume; an empty path changes nothing.
    // Every music stream stops first, paused ones included, so a paused file
    // restarts and no paused stream keeps a player.
    virtual void playBgm(const std::string& path, bool loop);

    virtual void loadSe(const std::string& path);
    virtual void unloadSe();
    virtual void unloadSe(const std::string& path);
    virtual void stopSe();
    virtual void stopSe(std::uint32_t soundId);
    virtual void pauseSe();
    virtual void pauseSe(std::uint32_t soundId);
    virtual void resumeSe();
    virtual void resumeSe(std::uint32_t soundId);
    // Whether an effect of that file is sounding now (a paused one is not).
    virtual bool isPlayingSe(const std::string& path);
    // The sound id at the SE volume; 0 for an empty path or when nothing plays.
    virtual std::uint32_t playSe(const std::string& path);

    // The voice operations go through the Se ones, so overriding an Se
    // operation changes the voice one too.
    virtual void loadVoice(const std::string& path);
    virtual void unloadVoice();
    virtual void unloadVoice(const std::string& path);
    virtual void stopVoice();
    virtual void stopVoice(std::uint32_t soundId);
    virtual void pauseVoice();
    virtual void pauseVoice(std::uint32_t soundId);
    virtual void resumeVoice();
    virtual void resumeVoice(std::uint32_t soundId);
    virtual bool isPlayingVoice(const std::string& path);
    // The sound id at the voice volume.
    virtual std::uint32_t playVoice(const std::string& path);

protected:
    // The current stream, looked up by its file: the engine may release it
    // (back to the title), and then there is none. Null when there is none.
    qiv::MusicStream* currentStream() const;

private:
    std::string m_streamPath;
};
