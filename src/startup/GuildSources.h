#pragma once

// What the ground reads of the guild feature: the header's guild coin and
// guild point counters.
//
// Threads: main thread only.

class GuildSources final {
public:
    static void install();

private:
    GuildSources() = delete;
};
