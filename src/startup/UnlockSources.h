#pragma once

// What the ground's and the features' screens read of the rank unlock
// record (UserUnlockSystem): the unlock notice's ranks, the invitation
// condition's rank range, and the feature tour choice's open states with
// the own guild's and partner's ids.
//
// Threads: main thread only.

class UnlockSources final {
public:
    static void install();

private:
    UnlockSources() = delete;
};
