#pragma once

// Every tutorial screen, download and lesson this folder fills in at start-up,
// and the begin flag the download wait reads.
//
// Threads: main thread only.

class TutorialStartup final {
public:
    static void install();

private:
    TutorialStartup() = delete;
};
