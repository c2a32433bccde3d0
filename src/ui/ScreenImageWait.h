#pragma once

// A screen built once its images are in, behind the loading animation of the
// scene that runs now, so the frame that builds it decodes none of them.
//
// Threads: main thread only.

#include <functional>
#include <string>
#include <vector>

class ScreenImageWait final {
public:
    // Loads the images in the background, then runs the build, only while the
    // scene running at the call is still in the director's stack (a screen
    // that replaced it meanwhile keeps the player where it went).
    static void buildWhenIn(const std::vector<std::string>& paths, std::function<void()> build);

private:
    ScreenImageWait() = delete;
};
