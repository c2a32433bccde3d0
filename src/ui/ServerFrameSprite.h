#pragma once

// Pictures of downloaded sprite sheets: the frame as a sprite when its sheet
// is on the device, and a placeholder that takes a rendered copy of the
// frame once its pack has arrived.
//
// Threads: main thread only.

#include <string>

namespace engine {
class Sprite;
}

class ServerFrameSprite final {
public:
    // The frame of the downloaded sheet (its ".plist" name without the
    // suffix); null when the sheet or the frame is not there.
    static engine::Sprite* create(const std::string& sheet, const std::string& frame);
    // The placeholder shows a rendered copy of the frame; unchanged when the
    // frame is not there.
    static void replaceTexture(engine::Sprite* placeholder, const std::string& sheet, const std::string& frame);

private:
    ServerFrameSprite() = delete;
};
