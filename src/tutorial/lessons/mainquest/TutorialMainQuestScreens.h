#pragma once

// Installs, at start-up, the main-quest lesson's screens: the story step's
// stage map at its start, the battle step's
// quest list (the pending clear rewards dropped), the step after the battle
// (the quest list showing the pending clear rewards, else the stage map
// after the quest with the last viewed area forgotten), and the lesson
// battle's result download.
//
// Threads: main thread only.

class TutorialMainQuestScreens final {
public:
    static void install();

    TutorialMainQuestScreens() = delete;
};
