#pragma once

// What the ground and the other features open of the guardian screens: the
// footer's guardian top.
//
// Threads: main thread only.

class GuardianSources final {
public:
    static void install();

private:
    GuardianSources() = delete;
};
