#pragma once

// The place images and labels of every ranking (the weekly ranking, and the
// guild and partner battle rankings): the medals of places 1 to 10, the
// "outside" picture, and the "N位" and "ランク外" labels.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Sprite;
}

class Rank final {
public:
    // "Parts/General/Rank<First..Tenth>.png" for places 1 to 10, "RankOutside" for any other.
    static std::string getRankSpritePath(std::uint32_t place);
    // "%d位" at size 12, anchored at its right middle, in deep grey.
    static engine::Label* createRankImageRankOverLabel(std::uint32_t place);
    // "ランク外" at size 12, anchored at its centre, in deep grey.
    static engine::Label* createRankOutSideLabel();

private:
    Rank() = delete;
};

class RankingView final {
public:
    // The medal of places 1 to 10; the empty "Dot.png" for any other place.
    static engine::Sprite* getRankingImage(std::uint32_t place);

private:
    RankingView() = delete;
};
