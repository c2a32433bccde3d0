#pragma once

// The special-event points gained, rising and fading over the battle: one
// digit image a sprite (at most five, lowest first), the sections named by
// the number of digits; after its end section it removes itself. Made per
// gain, not pooled; silent.
//
// Threads: main thread only.

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace anim {
class AnimNode;
}

class BattleStagingGetEventPoint final : public engine::Node, public anim::AnimListener {
public:
    // The five digit sprites show at most this.
    static constexpr std::uint32_t kMaxPoint = 99999;

    static BattleStagingGetEventPoint* create();

    // Nothing for 0 points (it stays hidden); more than kMaxPoint shows kMaxPoint.
    void start(std::uint32_t point);
    void replaceNumImage(std::uint32_t point);
    void onAnimSectionEnd(int id, const std::string& label) override;

    anim::AnimNode* getAnimNode() const { return m_anim; }

private:
    BattleStagingGetEventPoint() = default;
    bool init() override;
    const char* getDumpKind() const override { return "BattleStagingGetEventPoint"; }

    anim::AnimNode* m_anim { nullptr }; // a child
    std::string m_startLabel;
    std::string m_repeatLabel;
    std::string m_endLabel;
};
