#pragma once

// Installs where the outfit screen is reached from: the screen table's
// outfit entry (the equipment hub's outfit button) and the screen a skipped
// lobby outfit lesson opens.
//
// Threads: main thread only.

class OutfitScreens final {
public:
    static void install();

private:
    OutfitScreens() = delete;
};
