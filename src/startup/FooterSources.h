#pragma once

// What the common footer reads of the features and what it asks of them:
// the records behind its badges and locks, the room invitation and its
// balloon, the saving of pending outfit changes before it leaves, and the
// menu its menu button opens over the screen.
//
// Threads: main thread only.

class FooterSources final {
public:
    static void install();

private:
    FooterSources() = delete;
};
