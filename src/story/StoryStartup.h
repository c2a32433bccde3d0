#pragma once

// The stories at start-up: the story backgrounds the letter background
// unlock shows.
//
// Threads: main thread only.

class StoryStartup final {
public:
    static void install();

private:
    StoryStartup() = delete;
};
