/*
 * Builds lists of names from constants and small sums, keeping no state and touching no node, so
 * the functions can be called in any order.
 */
#include "equip/screens/EquipPowerupStaging.h"

std::vector<std::string> EquipPowerupStaging::comboSections(std::uint8_t successKind)
{
    std::vector<std::string> sections { "start", "sound_materialshine", "sound_materiallight" };
    // Names run from sound_lightconvergence1 to sound_lightconvergence7. With the three before,
    // the circle and three for the outcome, the list has 14 entries for either kind.
    for (int i = 1; i <= 7; ++i)
        sections.push_back("sound_lightconvergence" + std::to_string(i));
    sections.emplace_back("sound_lightcircle");
    if (successKind == kGreatSuccess)
        sections.insert(sections.end(), { "great_success", "sound_whiteout", "great_success_repeat" });
    else
        sections.insert(sections.end(), { "success", "sound_thumshine", "success_repeat" });
    return sections;
}

std::vector<std::string> EquipPowerupStaging::bannerSprites(std::size_t effects)
{
    const std::vector<std::string> all { "Equipment/LimitBreak/LimitBreak_420x70_3.png",
        "Equipment/LimitBreak/LimitBreak_420x70_2.png", "Equipment/LimitBreak/LimitBreak_420x70.png" };
    // Capped at three so that the start below cannot fall before the list's beginning: 5 effects
    // use 3 sprites, 0 give an empty list.
    const std::size_t used = effects >= all.size() ? all.size() : effects;
    return std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(used), all.end());
}

std::string EquipPowerupStaging::bannerImage(
    std::uint8_t effect, std::uint8_t limitOver, std::uint8_t skillUp, std::uint8_t awaking)
{
    if (effect == limitOver)
        return "Equipment/LimitBreak/LimitBreak_420x70_2.png";
    if (effect == skillUp)
        return "Equipment/LimitBreak/LimitBreak_420x70.png";
    if (effect == awaking)
        return "Equipment/LimitBreak/LimitBreak_420x70_3.png";
    return "Dot.png";
}

std::vector<std::string> EquipPowerupStaging::materialSprites(std::size_t place)
{
    // Place 0 gives n = 4 and the numbers 3 and 4, place 9 gives 21 and 22, so no two places share
    // a pair.
    const std::size_t n = 4 + 2 * place;
    const std::string light = place == 0 ? "200x200" : "200x200_" + std::to_string(place + 1);
    return { "72x68_" + std::to_string(n - 1), "72x68_" + std::to_string(n), "107x65_" + std::to_string(place + 2),
        "125x124_" + std::to_string(n - 1), "125x124_" + std::to_string(n), "104x104_" + std::to_string(place + 2), light };
}
