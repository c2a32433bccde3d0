#pragma once

// The rooms and the chat at start-up: the chat's answer fields, its log kept
// per screen and the official popup of its full screen.
//
// Threads: main thread only.

class RoomStartup final {
public:
    static void install();

private:
    RoomStartup() = delete;
};
