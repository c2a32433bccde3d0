/*
 * Keeps a list of callbacks, each redrawing one effect layer for an element, and runs them when
 * the element changes. The init empties the list before the weapon set-up, so a derived class must
 * register its changers after calling it. A changer pairs a run of numbered placeholders with the
 * image folder of its layer and element.
 */
#include "avatar/AvatarAnimWeaponSkill.h"

namespace {

std::string elementFolder(const char* layer, std::uint8_t element)
{
    // Layer "Ground" with element 3 gives "Vfx/Ground/3/"; to_string prints the byte as a number,
    // not as a character.
    return std::string("Vfx/") + layer + "/" + std::to_string(element) + "/";
}

} // namespace

bool AvatarAnimWeaponSkill::init(AnimKind kind, float scale)
{
    m_effectChangers.clear();
    return AvatarAnimWeapon::init(kind, scale);
}

void AvatarAnimWeaponSkill::addEffectChanger(void (AvatarAnimWeaponSkill::*changer)(const std::uint8_t&))
{
    // Nothing filters duplicates: a changer registered twice runs twice.
    m_effectChangers.push_back([this, changer](const unsigned char& element) { (this->*changer)(element); });
}

void AvatarAnimWeaponSkill::changeEffect(std::uint8_t element)
{
    for (const EffectChanger& changer : m_effectChangers)
        changer(element);
}

void AvatarAnimWeaponSkill::changeEffectCommon(std::uint8_t element, const std::vector<std::string>& suffixes)
{
    replaceSprite(numberedImages(suffixes, elementFolder("Common", element)), true);
}

// The upper placeholders are those of the weapon rig's slashes.
void AvatarAnimWeaponSkill::changeEffectCommonUpper(const std::uint8_t& element)
{
    changeEffectCommon(element, effectSuffixes("_700x500", 1, 5));
}

void AvatarAnimWeaponSkill::changeEffectCommonLower(const std::uint8_t& element)
{
    // Placeholders 6 to 10 take images 1 to 5 of the same "Common" folder as the upper layer.
    changeEffectCommon(element, effectSuffixes("_700x500", 6, 5));
}

void AvatarAnimWeaponSkill::changeEffectTopping(const std::uint8_t& element)
{
    replaceSprite(numberedImages(effectSuffixes("_400x400", 1, 4), elementFolder("Topping", element)), true);
}

void AvatarAnimWeaponSkill::changeEffectGround(const std::uint8_t& element)
{
    replaceSprite(numberedImages(effectSuffixes("_500x400", 1, 6), elementFolder("Ground", element)), true);
}

void AvatarAnimWeaponSkill::changeEffectBall(const std::uint8_t& element)
{
    replaceSprite(numberedImages(effectSuffixes("_400x300", 1, 5), elementFolder("Ball", element)), true);
}
