#pragma once

// The audio engine's facade. Built so far: the singleton and the pause and
// resume of every music stream and every sound, which the application's
// background and foreground steps call. No stream or sound can be started
// yet, so they have nothing to act on.
//
// Threads: main thread only.

namespace qiv {

class AudioEngine final {
public:
    // Created on first use.
    static AudioEngine* getInstance();
    static bool hasInstance();
    static void destroyInstance();

    void pauseAllMusicStreams() { }
    void resumeAllMusicStreams() { }
    void pauseAllSounds() { }
    void resumeAllSounds() { }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine() = default;
};

} // namespace qiv
