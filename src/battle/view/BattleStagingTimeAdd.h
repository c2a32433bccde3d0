#pragma once

// The sign of seconds added to a time limit: up to three digits that come
// in, stay a moment, go, and then take the sign off its parent. The avatar
// panel makes one each time its limit grows, through the maker that install
// gives it.
//
// Threads: main thread only.

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace anim {
class AnimNode;
}

class BattleStagingTimeAdd final : public engine::Node, public anim::AnimListener {
public:
    static BattleStagingTimeAdd* create(const std::uint32_t& seconds);
    // At start-up: the avatar panel's added-time maker.
    static void install();

    // start, then repeat, then end, then off the parent.
    void onAnimSectionEnd(int id, const std::string& label) override;

    anim::AnimNode* getAnimNode() const { return m_anim; }

private:
    BattleStagingTimeAdd() = default;
    using engine::Node::init;
    bool init(std::uint32_t seconds);
    // Units, tens and hundreds; a place without a digit is hidden.
    void replaceDigits(std::uint32_t seconds);

    anim::AnimNode* m_anim { nullptr }; // a child
};
