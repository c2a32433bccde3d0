#pragma once

// Fills the step table's screens that this folder builds (the skip choice,
// the rules, the four story parts), and the login's way into the tutorial
// and out of it at the title. Called once at start-up.
//
// Threads: main thread only.

class TutorialScreens final {
public:
    static void install();

private:
    TutorialScreens() = delete;
};
