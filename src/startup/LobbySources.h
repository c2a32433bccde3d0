#pragma once

// What the lobby reads and opens of the features: the news, the login bonus
// check, whether an event is open, the own thumbnail, the banners' targets
// whose screens stand (the gacha top, the shop, the equipment power-up, the
// event list and the special event's top), and the header's ticket counter.
//
// Threads: main thread only.

class LobbySources final {
public:
    static void install();

private:
    LobbySources() = delete;
};
