/*
 * Chooses the rarity an item pretends to have and names the effect sections that play for it. A
 * raw rarity goes through stagedRarity first, shownRarity may then lower it, and effectSections
 * combines the shown and the real value. The rarity ids come in as a parameter, so nothing here
 * but fromDefine reads the server's constants.
 */
#include "gacha/data/GachaStagingPlan.h"

#include "data/Define.h"

#include <algorithm>

GachaRarities GachaRarities::fromDefine()
{
    const Define define = DefineUtil::getDefine();
    return { define.DEF_RARE_N, define.DEF_RARE_R, define.DEF_RARE_SR, define.DEF_RARE_UR };
}

std::uint8_t GachaStagingPlan::stagedRarity(std::uint8_t rarity, const GachaRarities& rarities)
{
    const std::array<std::uint8_t, 4> known { rarities.n, rarities.r, rarities.sr, rarities.ur };
    if (std::find(known.begin(), known.end(), rarity) != known.end())
        return rarity;
    // Below N becomes N; any other unknown id, even one lying between two known ones, becomes UR.
    return rarity < rarities.n ? rarities.n : rarities.ur;
}

std::uint8_t GachaStagingPlan::shownRarity(std::uint8_t real, const GachaRarities& rarities, engine::Random& random)
{
    // Drawn before the rarity is looked at, so even an N item uses up one number. Moving it behind
    // the test would change what a seeded generator yields for later items.
    const std::int32_t draw = random.uniformInt(0, 100);
    if (draw < kFakeFrom || real <= rarities.n)
        return real;
    // The upper bound real - 1 keeps the fake strictly lower, and the test above ensures the range
    // is not empty: with N as 1, a real 3 is shown as 1 or 2.
    return static_cast<std::uint8_t>(random.uniformInt(rarities.n, real - 1));
}

std::array<std::string, 4> GachaStagingPlan::effectSections(
    std::uint8_t shown, std::uint8_t real, const GachaRarities& rarities)
{
    auto name = [&rarities](std::uint8_t rarity) -> const char* {
        if (rarity == rarities.ur)
            return "ur";
        if (rarity == rarities.sr)
            return "sr";
        if (rarity == rarities.r)
            return "r";
        return "n";
    };
    const std::string shownName = name(shown);
    const std::string realName = name(real);
    // N and R share one choice section and have no cut-in: shown R with real UR gives
    // "choice_n_r", "", "rarity_ur" and "rarity_ur_repeat".
    const bool low = shownName == "n" || shownName == "r";
    return { low ? "choice_n_r" : "choice_" + shownName, low ? "" : "cutin_" + shownName, "rarity_" + realName,
        "rarity_" + realName + "_repeat" };
}
