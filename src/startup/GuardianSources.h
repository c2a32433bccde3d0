#pragma once

// What the ground and the other features open of the guardian screens: the
// footer's guardian top, whose battle button opens the guardian battle's match select.
//
// Threads: main thread only.

class GuardianSources final {
public:
    static void install();

private:
    GuardianSources() = delete;
};
