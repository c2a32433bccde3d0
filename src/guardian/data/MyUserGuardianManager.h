#pragma once

// The manager of the current avatar's own guardians: the ids of UserData at
// the moment it is made.
//
// Threads: main thread only.

#include "guardian/data/UserGuardianManager.h"

class MyUserGuardianManager final : public UserGuardianManager {
public:
    // Initialised and autoreleased.
    static MyUserGuardianManager* create();

    using UserGuardianManager::init;
    bool init() override;

private:
    MyUserGuardianManager() = default;
};
