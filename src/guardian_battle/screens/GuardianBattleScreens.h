#pragma once

// Installs where the guardian battle's screens are reached from its own
// logic: the notice of a battle that cannot go on returns to the match
// select screen, whose random match opens the matching screen, whose guardian
// list button the guardian list and whose step reward button the step reward
// list; a stored result opens the result
// screen.
//
// Threads: main thread only.

class GuardianBattleScreens final {
public:
    static void install();

private:
    GuardianBattleScreens() = delete;
};
