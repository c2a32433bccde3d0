#pragma once

// The guardian battle at start-up: its screens, and the match select the
// guardian top's battle button opens.
//
// Threads: main thread only.

class GuardianBattleStartup final {
public:
    static void install();

private:
    GuardianBattleStartup() = delete;
};
