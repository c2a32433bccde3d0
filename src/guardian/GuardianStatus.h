#pragma once

// The name block of a guardian: its level row above its name, the name in
// the own player's colours or another's, the level in white on black. The
// block is sized to its rows and anchored in the middle. Children by tag:
// 1 the level row, 2 the name.
//
// Threads: main thread only.

#include "ui/Layout.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class GuardianStatus final {
public:
    static constexpr int kLevelTag = 1;
    static constexpr int kNameTag = 2;

    static engine::Node* makeRankTotalOwn(const std::string& name, std::uint16_t level);
    static engine::Node* makeRankTotalOther(const std::string& name, std::uint16_t level);
    static engine::Node* makeRankTotal(const std::string& name, const Layout::FontColor& colour, std::uint16_t level);

private:
    GuardianStatus() = delete;
};
