#pragma once

// Where an owned item is in use, and what an action (storing, power-up,
// sale, placing on a card) asks the player before it takes the item from
// there: the case of the release check popup and its three lines.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include <array>
#include <cstdint>
#include <string>

struct EquipUseState {
    // The worn slot id, 0 when not worn.
    std::uint8_t wornSlot = 0;
    // The card cell the item is placed in, 0 when on no card.
    std::uint8_t cardCell = 0;
    bool inOutfit = false;
    // EquipmentSave::getEquipSaveMain: 1 in a set's main weapon or clothes
    // slot, 2 in a set otherwise, 0 in none.
    std::uint8_t equipSet = 0;
    // 1 when storing the item deletes a saved outfit set, 2 when it is in
    // one otherwise, 0 in none.
    std::uint8_t outfitSet = 0;
};

class AvatarEquipManager;

class EquipReleaseCheck final {
public:
    static constexpr std::int8_t kNone = -1;

    // Where the item is in use now: worn (by the manager), on a card, in the
    // worn outfit (its part uids), in saved sets and saved outfits.
    static EquipUseState useOf(
        std::uint32_t uid, const AvatarEquipManager* worn, const AvatarAppearanceData::PartUidMap& outfit);

    // The first use that holds, in the order worn (0 main slot, 1 another),
    // card (2), outfit (3), saved set (5 deleted by the action, else 4),
    // saved outfit set (7 deleted, else 6); kNone when the item is free.
    static std::int8_t caseFor(const EquipUseState& use, std::uint8_t mainSlot);
    // The popup's lines for a case: where, the question, what the action
    // does (shown in yellow). A case outside 0..7 gives three empty lines.
    static std::array<std::string, 3> lines(std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell);

private:
    EquipReleaseCheck() = delete;
};
