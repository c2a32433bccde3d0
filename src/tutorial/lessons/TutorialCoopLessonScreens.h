#pragma once

// Installs, at start-up, what the co-op battle lesson hooks into: the free
// join's battle data ("tutorial/battle/matching.php") as the battle's
// tutorial map, from which the lesson's battle download builds its room,
// and the lesson's waiting room behind the free join.
//
// Threads: main thread only.

class TutorialCoopLessonScreens final {
public:
    static void install();

    TutorialCoopLessonScreens() = delete;
};
