#pragma once

// The equipment at start-up: its answer fields and screens, and what the
// battle result, the quest screens and the item details read and open of
// the owned and worn equipment.
//
// Threads: main thread only.

class EquipStartup final {
public:
    static void install();

private:
    EquipStartup() = delete;
};
