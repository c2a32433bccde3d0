#pragma once

// The server clock's refresher. Built so far: its listener for the custom
// event "getServerTime", which hears the event and sends nothing.
//
// Threads: main thread only.

class ServerTimeConnect final {
public:
    static constexpr const char* kEventName = "getServerTime";
    static constexpr int kListenerPriority = 1;

    // Registers the listener on the director's event dispatcher; called once
    // at launch, and the listener stays for the life of the dispatcher.
    static void addEventListener();

private:
    ServerTimeConnect() = delete;
};
