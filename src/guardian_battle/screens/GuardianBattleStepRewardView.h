#pragma once

// The list of the week's step rewards: the period, one row per reward in
// increasing win count (stamped once the weekly wins reach it) and the
// record's caution, in a scroll view between the period and the footer. Its
// back button returns to the match select. Both come from the stored copies
// the match select's download wrote.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

namespace engine::ui {
class ScrollView;
}

class GuardianBattleStepRewardView : public engine::Layer {
public:
    static constexpr const char* kTitle = "勝利数報酬";
    static constexpr const char* kBackground = "Bg/GuardianBattle.png";
    static constexpr const char* kHeadLayout = "Layouts/Guardian/GuardianBattleStepHead.csb";
    static constexpr const char* kRowLayout = "Layouts/Guardian/GuardianBattleStepRewardListPart.csb";
    static constexpr const char* kClearStamp = "Parts/General/ClearStamp.png";
    static constexpr const char* kRowName = "stepRewardRow";

    static MyScene* scene();
    static GuardianBattleStepRewardView* create();
    bool init() override;

    engine::ui::ScrollView* getScrollView() const { return m_scroll; }

protected:
    GuardianBattleStepRewardView() = default;
    const char* getDumpKind() const override { return "GuardianBattleStepRewardView"; }

private:
    engine::ui::ScrollView* m_scroll { nullptr };
};
