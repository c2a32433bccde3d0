#pragma once

// One draw order (GachaConnectData: what the tapped price button asks for)
// and its result (GachaRunResult: what the answer drew), which the staging
// and the result screens show.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

struct GachaConnectData {
    std::uint32_t gachaId { 0 };
    bool multiFlg { false };
    std::string checkStr;
    // The single-draw ticket's item id when a ticket pays it, else 0.
    std::uint32_t ticketId { 0 };
    // The list's scroll offset, for the way back to the top screen.
    float scrollOffset { 0 };
    // An event gacha's special event, else 0.
    std::int32_t specialEventId { 0 };
};

class GachaRunResult final : public engine::Ref {
public:
    GachaRunResult() = default;
    GachaRunResult(const GachaRunResult&) = default;
    GachaRunResult& operator=(const GachaRunResult&) = default;
    ~GachaRunResult() override = default;

    std::uint32_t gachaId { 0 };
    std::uint8_t priceKind { 0 };
    std::uint8_t multiFlg { 0 };
    // The draw emptied the event box, and the server reset it.
    bool eventBoxFlg { false };
    std::vector<RewardModel> hitItems;
    std::vector<RewardModel> presentItems;
    std::string presentTitle;
    std::string presentMessage;
    float scrollOffset { 0 };
};
