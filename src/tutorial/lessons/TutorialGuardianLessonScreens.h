#pragma once

// Installs the guardian battle lesson's hub where the footer's guardian
// button and the lobby's lesson offer open it, and the lesson battle's
// download behind the lesson's screens.
//
// Threads: main thread only.

class TutorialGuardianLessonScreens final {
public:
    static void install();

    TutorialGuardianLessonScreens() = delete;
};
