#pragma once

// Fills the step table's screens that this folder builds (the skip choice,
// the rules, the four story parts). Called once at start-up.
//
// Threads: main thread only.

class TutorialScreens final {
public:
    static void install();

private:
    TutorialScreens() = delete;
};
