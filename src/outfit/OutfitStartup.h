#pragma once

// The outfits at start-up: their screens, and the stamp screens' way back to
// the equipment hub.
//
// Threads: main thread only.

class OutfitStartup final {
public:
    static void install();

private:
    OutfitStartup() = delete;
};
