#pragma once

// What the draw staging shows of each drawn item: the rarity it is first
// shown with (in 30 of 101 cases an item above the lowest rarity is first
// shown with a lower one, and then revealed), and the sections of its effect
// combo. The draws come from the generator given (the engine's shared one on
// screen), so that a seeded generator repeats the staging.
//
// Threads: main thread only.

#include "engine/Random.h"

#include <array>
#include <cstdint>
#include <string>

struct GachaRarities {
    std::uint8_t n { 0 };
    std::uint8_t r { 0 };
    std::uint8_t sr { 0 };
    std::uint8_t ur { 0 };

    // The server's constants.
    static GachaRarities fromDefine();
};

class GachaStagingPlan final {
public:
    static constexpr std::int32_t kFakeFrom = 71; // of a draw 0 .. 100

    // A rarity the staging has no sections for is staged as the nearest
    // one it has.
    static std::uint8_t stagedRarity(std::uint8_t rarity, const GachaRarities& rarities);
    // The rarity an item of the real (staged) rarity is first shown with.
    static std::uint8_t shownRarity(std::uint8_t real, const GachaRarities& rarities, engine::Random& random);
    // Choice and cut-in of the shown rarity, reveal and closing of the real
    // one; the cut-in is empty for N and R.
    static std::array<std::string, 4> effectSections(
        std::uint8_t shown, std::uint8_t real, const GachaRarities& rarities);

private:
    GachaStagingPlan() = delete;
};
