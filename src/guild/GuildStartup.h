#pragma once

// What the ground and the other features read of the guild feature: the
// header's guild coin and guild point counters, the guild entry screen,
// the guild download a guild quest's waiting room runs first, and the
// rooms' guild invitations.
//
// Threads: main thread only.

class GuildStartup final {
public:
    static void install();

private:
    GuildStartup() = delete;
};
