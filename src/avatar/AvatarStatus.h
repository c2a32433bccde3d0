#pragma once

// The name plates under a figure in the rooms, so far the least they need:
// a plate of two lines, in the own avatar's colours or another player's.
// Children by tag: 1 the first line's frame (marks are placed beside it),
// 2 the name label, 3 the second line (the guild name, or rank and total
// power).
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class AvatarStatus final {
public:
    static constexpr int kFrameTag = 1;
    static constexpr int kNameTag = 2;
    static constexpr int kSecondLineTag = 3;

    static engine::Node* makeRankTotalOwn(const std::string& name, const std::string& guildName);
    static engine::Node* makeRankTotalOther(const std::string& name, const std::string& guildName);
    static engine::Node* makeRankTotalOwn(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint);
    static engine::Node* makeRankTotalOther(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint);

private:
    AvatarStatus() = delete;
};
