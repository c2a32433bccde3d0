#pragma once

// The gacha at start-up: its screens.
//
// Threads: main thread only.

class GachaStartup final {
public:
    static void install();

private:
    GachaStartup() = delete;
};
