#pragma once

// What the ground and the quest screens read of the running special event
// (the registry's open event, which becomes the current one, and the chips),
// and what the event screens open of the other features.
//
// Threads: main thread only.

class EventSources final {
public:
    static void install();

private:
    EventSources() = delete;
};
