#pragma once

// The touch sounds of buttons, and the seam through which touch nodes play
// them. The sound manager is not in the program yet: until it is, a touch
// sound is played through the hook below, which plays nothing by default.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>

enum class TouchSe : std::uint8_t { None = 0, Select = 1, Yes = 2, No = 3, Return = 4, Flick = 5, Sale = 6 };

class TouchSePlayer final {
public:
    // "" for None and for any value outside the table.
    static std::string getTouchSePath(TouchSe se);
    // Plays a sound file as a sound effect; an empty path plays nothing.
    static void playSe(const std::string& path);
    static void setOnPlaySe(std::function<void(const std::string& path)> hook);

private:
    TouchSePlayer() = delete;
};
