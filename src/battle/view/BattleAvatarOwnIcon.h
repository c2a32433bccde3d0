#pragma once

// The blinking marker over the player's own avatar. Plain mode loops
// "start" for ever; repeating mode plays it five times, rests hidden for
// 1.25 s and starts again.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class BattleAvatarOwnIcon final : public AnimBase {
public:
    static BattleAvatarOwnIcon* create();

    // The same mode while playing changes nothing.
    void playStart(bool repeat);
    void callbackStart();
    // Counts the rest down; scheduled only while resting.
    void update(float dt) override;

    bool isPlaying() const { return !getCurrentSection().empty(); }
    bool getRepeatMode() const { return m_repeatMode; }

private:
    BattleAvatarOwnIcon() = default;
    bool init() override;

    bool m_repeatMode { false };
    std::uint8_t m_burstCount { 0 };
    float m_restDelay { 0.0f };
};
