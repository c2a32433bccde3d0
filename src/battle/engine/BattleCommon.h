#pragma once

// Shared battle rules read by the engine and its presentation: attribute and
// enemy-type compatibility, the approach step, the battle-speed factor and the
// fixed chat phrases of a line change. Attributes and types are the server's
// constants (record Define), compared by key.
//
// Compatibility codes: 1 resisted, 2 neutral, 3 weak point.
//
// Threads: main thread only.

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

class BattleCommon final {
public:
    BattleCommon() = delete;

    // Attacker's attribute against the defender's.
    static std::uint8_t getAttrCompatibility(const std::uint8_t& attacker, const std::uint8_t& defender);
    // 3 for equal attributes (two without attribute included), else 2.
    static std::uint8_t getHealAttrCompatibility(const std::uint8_t& healer, const std::uint8_t& target);
    // 2 when either type is 0; else 3 when equal, 2 when not.
    static std::uint8_t getTypeCompatibility(const std::uint8_t& a, const std::uint8_t& b);
    // The code shown by the damage numbers: 1 and 3 stay, anything else is 2.
    static std::uint8_t getCompatibility(const std::uint8_t& code);

    // One approach step: (to - from) x (a / b); the zero vector when the
    // points coincide.
    static engine::Vec2 getMove(const engine::Vec2& from, const engine::Vec2& to, float a, float b);

    // 1.0 unless the flag is 1, then the setting's double speed.
    static float getBattleSpeed(const std::uint8_t& flag);
    static std::uint8_t getBattleSpeedNextFlg(const std::uint8_t& flag);
    static std::string getBattleSpeedArrowImgPath(const std::uint8_t& flag);

    static const char* const FixedWordCommentChangeRequest;
    static const char* const FixedWordCommentChangeAgree;
    static const char* const FixedWordCommentChangeDisagree;
};
