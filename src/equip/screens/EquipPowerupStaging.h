#pragma once

// What the power-up staging plays, apart from its nodes: the sections of
// its combined motion for a normal or a great success, the pictures of the
// added-effect banners for a result, and the seven sprite names a material
// place fills.
//
// Threads: main thread only.

#include <cstdint>
#include <string>
#include <vector>

class EquipPowerupStaging final {
public:
    static constexpr std::uint8_t kGreatSuccess = 1;
    static constexpr std::size_t kMaterialPlaces = 10;
    static constexpr const char* kSpritePrefix = "Equipment/WeaponPowerUp/WeaponPowerUp_";

    // The combined motion's sections in order.
    static std::vector<std::string> comboSections(std::uint8_t successKind);
    // The banner sprites a count of effects uses, top first: three or more
    // use all three, two the last two, one the last; and the picture each
    // effect shows (limit break, skill level, awakening; "Dot.png" for any
    // other value), in the effects' order.
    static std::vector<std::string> bannerSprites(std::size_t effects);
    static std::string bannerImage(std::uint8_t effect, std::uint8_t limitOver, std::uint8_t skillUp, std::uint8_t awaking);
    // The seven sprite name parts of material place i (0..9): attribute,
    // kind, rarity icon, rarity frame, rarity mount, thumbnail, light.
    static std::vector<std::string> materialSprites(std::size_t place);

private:
    EquipPowerupStaging() = delete;
};
