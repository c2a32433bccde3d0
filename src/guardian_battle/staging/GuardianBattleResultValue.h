#pragma once

// A number of the guardian battle's result (wins, experience, gold), shown
// digit by digit as the quest battle's result does; "onValueEnd" follows the
// last digit.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Node.h"

#include <cstdint>

class BattleResultValue;

class GuardianBattleResultValue final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kEnd = "onValueEnd";

    static GuardianBattleResultValue* create(std::uint32_t value);
    void playStart();
    BattleResultValue* getDigits() const { return m_value; }

private:
    GuardianBattleResultValue() = default;
    using Node::init;
    bool init(std::uint32_t value);
    const char* getDumpKind() const override { return "GuardianBattleResultValue"; }

    BattleResultValue* m_value { nullptr };
};
