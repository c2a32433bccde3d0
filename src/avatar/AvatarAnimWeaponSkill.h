#pragma once

// The base of the weapon-skill rigs: a weapon rig that loads its weapon's
// skill motion file in place of the usual one and recolours its effect
// layers for the element of the avatar's attack. The leaves register the
// changers their effects need; `changeEffect` runs them in that order and
// may be called again for another element.

#include "avatar/AvatarAnimWeapon.h"

#include <functional>
#include <string>
#include <vector>

class AvatarAnimWeaponSkill : public virtual AvatarAnimWeapon {
public:
    using EffectChanger = std::function<void(const unsigned char&)>;

    ~AvatarAnimWeaponSkill() override = default;

    void changeEffect(std::uint8_t element) override;

    // Each swaps one layer's placeholders for the element's images
    // ("Vfx/<layer>/<element>/<n>.png").
    void changeEffectCommonUpper(const std::uint8_t& element);
    void changeEffectCommonLower(const std::uint8_t& element);
    void changeEffectTopping(const std::uint8_t& element);
    void changeEffectGround(const std::uint8_t& element);
    void changeEffectBall(const std::uint8_t& element);
    // The five given placeholders take "Vfx/Common/<element>/1.png" to "5.png".
    void changeEffectCommon(std::uint8_t element, const std::vector<std::string>& suffixes);

protected:
    AvatarAnimWeaponSkill() = default;
    using AvatarAnimWeapon::init;
    // The weapon rig's set-up, with no changer registered.
    bool init(AnimKind kind, float scale) override;
    void addEffectChanger(void (AvatarAnimWeaponSkill::*changer)(const std::uint8_t&));

private:
    // Bound to this rig only, so the list can die with it.
    std::vector<EffectChanger> m_effectChangers;
};
