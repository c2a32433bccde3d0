#pragma once

// What the ground and the other features read of the guild feature: the
// header's guild coin and guild point counters, the guild entry screen,
// and the guild download a guild quest's waiting room runs first.
//
// Threads: main thread only.

class GuildSources final {
public:
    static void install();

private:
    GuildSources() = delete;
};
