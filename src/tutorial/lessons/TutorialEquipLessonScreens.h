#pragma once

// Installs, at start-up, the equipment lesson's hub behind
// SceneTable::Screen::TutorialEquipTop (the footer's equipment button while
// the power-up lesson is due).
//
// Threads: main thread only.

class TutorialEquipLessonScreens final {
public:
    static void install();

    TutorialEquipLessonScreens() = delete;
};
