#pragma once

// The popup of a step reward just earned in a guardian battle: the
// reward's name and thumbnail; "閉じる" pops it.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

class MyScene;
class PopupBase;

class GuardianBattleResultStepRewardPopup final {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleStepReward.csb";
    static constexpr const char* kTitle = "勝利数報酬";

    // The popup over a snapshot of the running screen; null when it cannot
    // be built. The caller pushes it.
    static MyScene* scene(const RewardModel& reward);
    // The popup itself.
    static PopupBase* popup(const RewardModel& reward);

private:
    GuardianBattleResultStepRewardPopup() = delete;
};
