#pragma once

// Installs where the equipment screens are reached from other features:
// the quest waiting room's equipment button opens the change screen over
// the room, and the change screen's saved-set button the saved-set list.
//
// Threads: main thread only.

class EquipScreens final {
public:
    static void install();

private:
    EquipScreens() = delete;
};
