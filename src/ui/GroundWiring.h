#pragma once

// Fills core's slots (core/GroundServices) with the player's stores of data/
// and the shared screens of ui/: the one place where the ground's floors meet
// upward. Installed at start-up before the features (startup/GameStartup),
// and by the programs that run the ground alone.
//
// Threads: main thread only.

class GroundWiring final {
public:
    static void install();

private:
    GroundWiring() = delete;
};
