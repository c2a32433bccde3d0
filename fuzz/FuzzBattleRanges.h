#pragma once

// The guardian battle's ranges, checked by the targets that build or run a
// battle from outside input: every guardian's HP and SP within its
// maximums, every player's help points within 0 and theirs.

#include <string>

class GuardianBattleMainModel;

class FuzzBattleRanges final {
public:
    // A finding, naming `after`, when a guardian or a player is out of its range.
    static void check(const GuardianBattleMainModel& model, const std::string& after);

    FuzzBattleRanges() = delete;
};
