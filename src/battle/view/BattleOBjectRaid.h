#pragma once

// The small panel under the wave strip of a special event's boss raid: how
// many players are in the fight out of the maximum, and the raid time left.
// The other players learn the time from the controller, which reads it here.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class TimeAction;

namespace engine {
class Label;
}

class BattleOBjectRaid final : public engine::Node {
public:
    static BattleOBjectRaid* create(std::uint8_t players, std::int32_t seconds);
    using Node::init;
    bool init(std::uint8_t players, std::int32_t seconds);

    // Shown as given, also above the maximum.
    void setjoinPeopleCntNow(std::uint8_t players);
    std::uint8_t getJoinPeopleCntNow() const { return m_joinPeopleCntNow; }
    void setTimeLimit(std::int32_t seconds);
    std::int32_t getTimeLimit() const { return m_timeLimit; }

    engine::Label* getCountLabel() const { return m_countLabel; }
    TimeAction* getCountdown() const { return m_countdown; }

private:
    BattleOBjectRaid() = default;

    engine::Node* m_frame { nullptr };
    engine::Label* m_countLabel { nullptr };
    TimeAction* m_countdown { nullptr };
    std::uint8_t m_joinPeopleCntNow { 0 };
    std::int32_t m_timeLimit { 0 };
};
