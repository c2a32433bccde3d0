#pragma once

// What the story player opens (the choice, the message log, the letter
// preview's end and the letter's own story openers) and the story backgrounds
// the letter background unlock shows.
//
// Threads: main thread only.

class StorySources final {
public:
    static void install();

private:
    StorySources() = delete;
};
