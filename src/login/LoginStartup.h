#pragma once

// The login and the lobby at start-up: their screens, and what the lobby
// reads of the features (the news, the login bonus check, whether an event is
// open, the own thumbnail) and the header's ticket counter.
//
// Threads: main thread only.

class LoginStartup final {
public:
    static void install();

private:
    LoginStartup() = delete;
};
