#pragma once

// The dark strip across the battle saying that the game waits for the other
// players: shown 1 s after playStart, its dots cycling every 0.5 s, hidden
// by playStop or when every avatar has appeared ("SubjectAppearEndAll").
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

class BattleStagingPlayerWait final : public engine::LayerColor {
public:
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kDotTime = 0.5f;
    static constexpr float kHeight = 52;

    static BattleStagingPlayerWait* create();

    void playStart();
    void playStop();
    // The message with as many dots as the count.
    std::string makeMessage() const;
    void update(float dt) override;
    void callbackAppearEndAll();

    engine::Label* getLabel() const { return m_label; }

private:
    BattleStagingPlayerWait() = default;
    bool init() override;
    const char* getDumpKind() const override { return "BattleStagingPlayerWait"; }

    float m_elapsed { 0 };
    std::uint8_t m_dotCount { 3 };
    engine::Label* m_label { nullptr }; // a child
};
