#pragma once

// What the chat reads of the player's guild, partner and friends: the
// parents of its rooms and badges, the guild chat's title, and where the
// chosen chat friend is kept.
//
// Threads: main thread only.

class ChatSources final {
public:
    static void install();

private:
    ChatSources() = delete;
};
