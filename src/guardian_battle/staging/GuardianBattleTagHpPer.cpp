/*
 * Writes the number from its lowest digit up, exchanging one sprite per digit inside the
 * animation.
 */
#include "guardian_battle/staging/GuardianBattleTagHpPer.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Part names inside the animation, without their ".png".
constexpr const char* kPng = ".png";

} // namespace

GuardianBattleTagHpPer* GuardianBattleTagHpPer::create(float scale)
{
    auto* figure = new GuardianBattleTagHpPer();
    return engine::autoreleaseIfInitialised(figure, figure->init("GuardianBattle/HpPercent/HpPercent.sam", scale));
}

void GuardianBattleTagHpPer::setPer(std::int8_t percent)
{
    // Chosen from the value as passed, before it is limited: 25 is red, 26 yellow, and a negative
    // value red.
    const std::string colour = percent < 26 ? "Num/DamageNumRed/DamageNumRed" : "Num/DamageNumYellow/DamageNumYellow";
    int value = std::clamp<int>(percent, 0, 100);
    // Units, tens, hundreds.
    const std::array<std::string, 3> sprites { "HpPercent_27x27_3", "HpPercent_27x27_2", "HpPercent_27x27" };
    bool first = true;
    for (const std::string& stem : sprites) {
        const std::string sprite = stem + kPng;
        // The units are always drawn, so 0 shows one "0". For 7 the tens and hundreds go back to
        // their own image; 100 draws 0, 0 and 1.
        if (value > 0 || first)
            replaceSprite(sprite, colour + std::to_string(value % 10) + kPng, false);
        else
            resumeSprite(sprite);
        value /= 10;
        first = false;
    }
}
