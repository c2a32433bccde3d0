#pragma once

// The seam through which the UI kit plays touch sounds: the sound manager's
// sound effects by default; a hook, when installed (tests install one), hears
// them instead.
//
// Threads: main thread only.

#include "core/SoundManager.h"

#include <functional>
#include <string>

class TouchSePlayer final {
public:
    // The sound manager's file of the touch sound ("" for None).
    static std::string getTouchSePath(TouchSe se);
    // An empty path plays nothing.
    static void playSe(const std::string& path);
    static void setOnPlaySe(std::function<void(const std::string& path)> hook);

private:
    TouchSePlayer() = delete;
};
