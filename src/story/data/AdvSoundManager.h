#pragma once

// The sounds of a story: music by label, effects and voices by key (the
// command's tag, else its file) so that a later command can stop them. Made
// by the first sound command, deleted by the player when the story ends.
//
// A script's file names come from outside (letters carry other players'
// scripts), so a file plays only when it is a relative path of plain
// letters, digits, "_", "-", "." and "/" with no ".." or empty piece.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class AdvSoundNode;
class SoundManagerBase;

class AdvSoundManager final {
public:
    using LayerFactory = std::function<std::unique_ptr<SoundManagerBase>()>;

    static AdvSoundManager* getInstance();
    // Stops every effect and voice; the music plays on.
    static void delInstance();
    static bool hasInstance();
    // The sound layer of the next instance (tests hear through it); an empty
    // factory restores the plain layer.
    static void setLayerFactory(LayerFactory factory);

    void operateSound(const AdvSoundNode* node);

    void playBgm(const std::string& tag, const std::string& file, bool loop);
    void stopBgm(const std::string& tag);
    void playSe(const std::string& tag, const std::string& file);
    void stopSe(const std::string& tag, const std::string& file);
    void playVoice(const std::string& tag, const std::string& file);
    void stopVoice(const std::string& tag, const std::string& file);

    // Where the file plays from; empty when it is not found or not a safe
    // relative path.
    static std::string getPlayPath(const std::string& file);
    static bool isSafeSoundPath(const std::string& file);

    const std::string& getBgmLabel() const { return m_bgmLabel; }

private:
    AdvSoundManager() = default;
    bool init();
    void playKeyed(const std::string& tag, const std::string& file, bool voice);

    std::unique_ptr<SoundManagerBase> m_layer;
    std::string m_bgmLabel;
    std::map<std::string, std::uint32_t> m_playing;
};
