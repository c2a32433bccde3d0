#pragma once

// The party's combo counter: shows the running count as it grows (the
// ready picture for 1, then one or two digits, and the animation's own
// pictures from the battle setting "combo_max" on) and closes at the combo's
// end or the wave's end.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class BattleStagingCombo final : public AnimBase {
public:
    static BattleStagingCombo* create();

    // Nothing for 0; stays on the last frame of "repeat".
    void playStart(std::uint16_t count);
    // Only while shown.
    void playEnd();
    void callbackComboEnd();
    void replaceReady();
    void replaceNumImage(std::uint8_t count);

    std::uint8_t getComboCount() const { return m_comboCount; }

private:
    BattleStagingCombo() = default;
    bool init() override;

    std::uint8_t m_comboCount { 0 };
};
