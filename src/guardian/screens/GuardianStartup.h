#pragma once

// The guardians at start-up: their answer fields, and what the ground and
// the other features open of the guardian screens: the footer's guardian top
// (whose care buttons open their screens), the guardian pages of the item
// details and the rooms' guardian detail.
//
// Threads: main thread only.

class GuardianStartup final {
public:
    static void install();

private:
    GuardianStartup() = delete;
};
