#pragma once

// Fills the step table's downloads that this folder's requests make. Called
// once at start-up.
//
// Threads: main thread only.

class TutorialDownloads final {
public:
    static void install();

private:
    TutorialDownloads() = delete;
};
