#pragma once

// Installs the tutorial's footer and tour screens in the ground's tables and
// the lobby lessons' hooks. Called once at start-up.
//
// Threads: main thread only.

class TutorialTourScreens final {
public:
    static void install();

private:
    TutorialTourScreens() = delete;
};
