#pragma once

// Installs the screens of this folder in the ground's screen table at
// start-up: the present box (the lobby's button) and the missions; and
// the detail loader that touchable reward thumbnails open.
//
// Threads: main thread only.

class RewardScreens final {
public:
    static void install();

private:
    RewardScreens() = delete;
};
