#pragma once

// The tap effect: a burst where a touch begins and, while the finger drags,
// two sparks on every third move that trail behind it. Sparks are pooled
// sprites; their actions are stepped by hand each frame.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "ui/TouchSimple.h"

#include <cstdint>
#include <vector>

class TouchTrajectoryView final : public engine::Layer, public TouchSimple {
public:
    static constexpr const char* kTapAnimPath = "Tap/Tap.sam";
    static constexpr const char* kSparkImage = "Animations/Tap/Tap_39x37.png";

    ENGINE_CREATE_FUNC(TouchTrajectoryView)

    // Turn, shrink and move to the goal over 0.5 s while fading out over the
    // last 0.2 s, then hide.
    engine::FiniteTimeAction* createMoveEffectAction(const engine::Vec2& goal);

    std::size_t getSparkPoolSize() const { return m_sparks.size(); }
    std::size_t getRunningSparkCount() const { return m_running.size(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

protected:
    const char* getDumpKind() const override { return "TouchTrajectoryView"; }

private:
    TouchTrajectoryView() = default;
    bool init() override;
    engine::Sprite* takeSpark();
    void addSpark(const engine::Vec2& location, float direction);

    std::uint8_t m_moveCount { 0 };
    std::vector<engine::RefPtr<engine::Sprite>> m_sparks;
    std::vector<engine::RefPtr<engine::Action>> m_running;
};
