#pragma once

// The appearance part slots, shared by the equipment and avatar code: the
// number of each slot in part maps and the order of every per-slot table.

#include <cstdint>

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
    static constexpr int kAppearancePartsCount = 18;

private:
    EquipmentOperation() = delete;
};
