#pragma once

// The guardian battle's ranges, checked by the targets that build or run a
// battle from outside input: every guardian's HP and SP within its
// maximums and its stand stock within 0 and its maximum, every player's
// help points within 0 and theirs, a help maximum a signed byte holds and
// support costs of 0 or more (the settings held as their readers keep them).

#include <string>

class GuardianBattleMainModel;

class FuzzBattleRanges final {
public:
    // A finding, naming `after`, when a guardian or a player is out of its range.
    static void check(const GuardianBattleMainModel& model, const std::string& after);

    FuzzBattleRanges() = delete;
};
