#pragma once

// The row of one ranked pair: its place, the two members' thumbnails, the
// pair name and its PP, framed in the own pair's colours when it is the
// player's pair (PartnerMainData's partner id) and in red otherwise.
//
// Threads: main thread only.

#include "partner/data/PartnerBattleData.h"

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class PartnerBattleRankingView final {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 70;

    // The thumbnails' touches count only inside touchArea.
    static engine::Node* createView(const BasePartnerBattleData::Data& pair, const engine::Rect& touchArea);

private:
    PartnerBattleRankingView() = delete;
};
