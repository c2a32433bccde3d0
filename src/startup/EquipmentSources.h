#pragma once

// What the battle result, the quest screens and the stamp screens read and
// open of the owned and worn equipment.
//
// Threads: main thread only.

class EquipmentSources final {
public:
    static void install();

private:
    EquipmentSources() = delete;
};
