#pragma once

// What the ground and the other features open of the guardian screens: the
// footer's guardian top (whose battle button opens the guardian battle's
// match select, whose care buttons their screens), the guardian master
// page of the item detail loader and the room's guardian detail.
//
// Threads: main thread only.

class GuardianSources final {
public:
    static void install();

private:
    GuardianSources() = delete;
};
