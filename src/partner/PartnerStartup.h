#pragma once

// What the ground and the other features read of the partner feature: the
// header's partner coin and partner point counters, the footer's partner
// screen, the partner quest screen a battle returns to, the download a
// partner quest's waiting room needs, the partner a short partner quest
// takes along, and the partner chat's title.
//
// Threads: main thread only.

class PartnerStartup final {
public:
    static void install();

private:
    PartnerStartup() = delete;
};
