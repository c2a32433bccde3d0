#pragma once

// The ball that a finished combo sends from the combo counter to the
// guardian energy gauge: "start", then "repeat" while it flies to the target
// for 0.25 s, then "end"; at the end it hides and leaves the scene (which
// frees it in its pool) and runs its arrival callback. Pooled and silent.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

#include <functional>

class BattleStagingEnergyBall final : public BattlePooledStagingEffect<BattleStagingEnergyBall, AnimBase> {
public:
    static constexpr float kFlightTime = 0.25f;
    using Arrived = std::function<void()>;

    // Loads once per object, hidden; later calls answer true at once.
    bool init() override;
    // The callback (may be empty) replaces an earlier one.
    void playStart(const engine::Vec2& target, Arrived arrived);
    // The ends of "start" and "end".
    void callbackMove();
    void callbackEnd();

    const engine::Vec2& getTarget() const { return m_target; }

private:
    friend class PoolObjectBase<BattleStagingEnergyBall>;
    BattleStagingEnergyBall() = default;

    engine::Vec2 m_target;
    Arrived m_arrived;
};
