#pragma once

// The name blocks under a figure: a player's name with the guild name (and
// its flag) above it, or three rows (rank, name, total power), in the own
// player's colours or another's; the guild and total rows in the team
// colours. Each block is sized to its rows and anchored in the middle.
// Children by tag: 1 the rank row, 2 the name, 3 the total row, 4 the
// guild name.
//
// Threads: main thread only.

#include "ui/Layout.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class AvatarStatus final {
public:
    static constexpr int kRankTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kTotalTag = 3;
    static constexpr int kGuildTag = 4;
    // What the rooms mark beside: the top row and the bottom row of the
    // rank block.
    static constexpr int kFrameTag = kRankTag;
    static constexpr int kSecondLineTag = kTotalTag;
    static constexpr const char* kGuildIcon = "Parts/General/IconGuildFlagSmall.png";

    static engine::Node* makeRankTotalOwn(const std::string& name, const std::string& guildName);
    static engine::Node* makeRankTotalOther(const std::string& name, const std::string& guildName);
    // Without a guild name: the name row alone.
    static engine::Node* makeRankTotal(const std::string& name, const std::string& guildName,
        const Layout::FontColor& colour);
    static engine::Node* makeRankTotalOwn(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint);
    static engine::Node* makeRankTotalOther(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint);
    static engine::Node* makeRankTotal(const std::string& name, const Layout::FontColor& colour, std::uint16_t rank,
        std::uint32_t totalPoint);

private:
    AvatarStatus() = delete;
};
