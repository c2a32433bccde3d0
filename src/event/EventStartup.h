#pragma once

// The special events at start-up: their screens; what the ground and the
// quest screens read of the running event (the registry's open event, which
// becomes the current one, and the chips); what the event screens open of
// the other features; and what the quest screens open of the events, the
// rooms, the rewards and the stories.
//
// Threads: main thread only.

class EventStartup final {
public:
    static void install();

private:
    EventStartup() = delete;
};
