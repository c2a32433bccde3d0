#pragma once

// The equipment card's screens in the screen table (the hub's card button
// opens the card through it) and where they lead out to.
//
// Threads: main thread only.

#include "outfit/screens/StampTopScene.h"

class StampScreens final {
public:
    static void install(StampTopScene::Openers openers);

private:
    StampScreens() = delete;
};
