#pragma once

// The voice files of the official characters: <writable directory><voice
// path prefix><voice id>/<voice id><name>, the prefix being the normal or
// the story voice directory of the path constants. Callers pass the rest of
// the file name, suffix included (for instance "_01.ogg").
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class OfficialCharaVoice final {
public:
    // The full path of a normal or a story voice; "" when the prefix or the
    // name would lead outside the writable directory (absolute, "..", "\\").
    static std::string getCharaVoicePath(std::uint8_t charaId, const std::string& voiceName);
    static std::string getCharaAdvVoicePath(std::uint8_t charaId, const std::string& voiceName);

    // Plays the voice at the voice volume; the sound id, 0 when nothing plays.
    static std::uint32_t playCharaVoice(std::uint8_t charaId, const std::string& voiceName);
    static std::uint32_t playAdvCharaVoice(std::uint8_t charaId, const std::string& voiceName);

private:
    OfficialCharaVoice() = delete;
};
