#pragma once

// The full-screen layer that turns the player's flicks into cheer inputs: a
// flick within 10 degrees of the phase's target direction (both ends
// included) is the player's answer. Flicks open 0.8 s after the phase
// starts; each touch has three tries. It never swallows a touch.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Layer.h"

#include <cstdint>

class GuardianBattleCheer;
class TouchNode;

class GuardianBattleCheerInputLayer final : public engine::Layer, public MyEmitter {
public:
    static constexpr const char* kEnableKey = "enable flick";
    static constexpr float kOpenDelay = 0.8f;
    static constexpr std::int32_t kTriesPerTouch = 3;
    static constexpr std::int32_t kWindow = 10;

    static GuardianBattleCheerInputLayer* create(GuardianBattleCheer* cheer, std::int8_t ownEntryId);

    // The flick angle of a reported direction, and whether it is within the
    // window of the target angle (both in whole degrees, 0 to 359).
    static std::int32_t flickAngle(std::int32_t direction);
    static bool inWindow(std::int32_t angle, std::int32_t target);

    std::int32_t getFlicksLeft() const { return m_flicksLeft; }
    TouchNode* getButton() const { return m_button; }

private:
    GuardianBattleCheerInputLayer() = default;
    using Layer::init;
    bool init(GuardianBattleCheer* cheer, std::int8_t ownEntryId);
    const char* getDumpKind() const override { return "GuardianBattleCheerInputLayer"; }

    void listenSetStamp(std::int32_t dig);
    void openFlicks();
    void closeFlicks();
    void onFlick(std::int16_t direction);

    GuardianBattleCheer* m_cheer { nullptr };
    std::int8_t m_ownEntryId { 0 };
    TouchNode* m_button { nullptr };
    std::int32_t m_targetAngle { 0 };
    std::int32_t m_flicksLeft { 0 };
};
