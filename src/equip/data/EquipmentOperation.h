#pragma once

// The appearance part slots, shared by the equipment and avatar code: the
// number of each slot in part maps and the order of every per-slot table,
// and the conversion of an appearance map between slot numbers and names.

#include <cstdint>
#include <map>
#include <string>

class EquipmentOperation final {
public:
    enum AppearanceParts : std::uint8_t {
        HairFront = 0,
        HairBack = 1,
        HairColor = 2,
        Eyebrow = 3,
        Eye = 4,
        Mouth = 5,
        Skin = 6,
        Weapon = 7,
        Clothes = 8,
        Shoes = 9,
        BodyAcc = 10,
        BodyAccSecond = 11,
        SkinAcc = 12,
        SkinAccSecond = 13,
        FaceAcc = 14,
        FaceAccSecond = 15,
        HeadAcc = 16,
        HeadAccSecond = 17,
    };
    // The head accessory's "off" slot of appearance maps, no drawn part.
    static constexpr std::uint8_t kHeadAccOffSlot = 18;
    // The parts an avatar is drawn with (the head accessory's "off" slot is none).
    static constexpr int kAppearancePartsCount = 18;
    // Every slot of an appearance map, the "off" slot included.
    static constexpr int kAppearanceSlotCount = 19;

    // All nineteen slot names with the input's values, 0 for a slot the input
    // lacks; numbers above 18 are ignored.
    static std::map<std::string, std::uint32_t> changeEquipDataForStringKey(std::map<std::uint16_t, std::uint32_t> data);
    // The inverse: all nineteen numbers.
    static std::map<std::uint16_t, std::uint32_t> changeEquipDataForIntKey(std::map<std::string, std::uint32_t> data);

private:
    EquipmentOperation() = delete;
};
