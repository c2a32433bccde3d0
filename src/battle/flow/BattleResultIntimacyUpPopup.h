#pragma once

// The notice that a battle raised the intimacy of an equipment item: its
// name, its thumbnail, its intimacy level as three marks and what intimacy
// does. The owned equipment comes through a reader that the equipment
// feature installs; without one, or for an id the player does not own, the
// popup cannot be built and the result screen goes on without it.
//
// Threads: main thread only.

#include "battle/flow/BattleResultPopup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BattleResultIntimacyUpPopup final : public BattleResultPopup {
public:
    static constexpr const char* kMarkOn = "Parts/Equipment/Detail/IconProficiency.png";
    static constexpr const char* kMarkOff = "Parts/Equipment/Detail/IconProficiencyMount.png";
    static constexpr int kMarks = 3;

    struct Item {
        std::string name;
        std::uint32_t imgId = 0;
        std::uint8_t equipKind = 0;
        std::uint8_t attrId = 0;
        std::uint8_t rareId = 0;
        std::uint8_t kind = 0;
        std::uint32_t lv = 0;
        std::uint8_t intimacyLv = 0;
    };
    using ItemReader = std::function<std::optional<Item>(std::uint32_t userEquipmentId)>;
    static void setItemReader(ItemReader reader);

    static MyScene* scene(std::uint32_t userEquipmentId);
    static BattleResultIntimacyUpPopup* create(std::uint32_t userEquipmentId);
    // The mark pictures, left to right.
    static std::vector<std::string> markImages(std::uint8_t intimacyLv);

private:
    BattleResultIntimacyUpPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t userEquipmentId);
    const char* getDumpKind() const override { return "BattleResultIntimacyUpPopup"; }
};
