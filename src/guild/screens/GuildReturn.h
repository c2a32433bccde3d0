#pragma once

// Where the guild flows end: the guild entry, which downloads the guild state
// again and opens the home that fits it, or the lobby after a request the
// player gave up on. Each drops every pushed scene and replaces the root
// without a transition; nothing happens while the screen is not registered.
//
// Threads: main thread only.

class GuildReturn final {
public:
    static void toGuildEntry();
    static void toLobby();

private:
    GuildReturn() = delete;
};
