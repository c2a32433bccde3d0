#pragma once

// What the common footer reads of the features and what it asks of them:
// the records behind its badges and locks, the room invitation and its
// balloon, and the saving of pending outfit changes before it leaves.
//
// Threads: main thread only.

class FooterSources final {
public:
    static void install();

private:
    FooterSources() = delete;
};
