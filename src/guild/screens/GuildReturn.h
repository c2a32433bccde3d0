#pragma once

// Where the guild flows end: the guild entry, which downloads the guild state
// again and opens the home that fits it, or the lobby after a request the
// player gave up on. Each drops every pushed scene and replaces the root
// without a transition; nothing happens while the screen is not registered.
//
// Threads: main thread only.

#include <functional>

class ConnectBase;
namespace engine {
class Node;
}

class GuildReturn final {
public:
    static void toGuildEntry();
    static void toLobby();
    // The flows' requests: added to the node and removed when done; the
    // finished callable runs on success, giving up leads to the lobby.
    static void send(engine::Node* from, ConnectBase* request, std::function<void()> onFinished);

private:
    GuildReturn() = delete;
};
