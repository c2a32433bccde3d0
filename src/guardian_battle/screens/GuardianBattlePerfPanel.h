#pragma once

// The weekly record panel of the match select and matching screens: the
// period, the weekly wins and the main guardian's grade badge and level
// range.
//
// Threads: main thread only.

namespace engine {
class Node;
}

class UserGuardianBattlePerf;

class GuardianBattlePerfPanel final {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattlePerf.csb";
    static constexpr const char* kName = "GuardianBattlePerf";

    // The panel filled from the record, anchored at its middle; null when
    // the layout cannot be loaded.
    static engine::Node* create(const UserGuardianBattlePerf& perf);
    // The main guardian's grade into the panel; nothing without one.
    static void drawMainGrade(engine::Node* panel);

private:
    GuardianBattlePerfPanel() = delete;
};
