/*
 * Holds fixed inputs and expected results for skill calculations and seeded draws. A skill case
 * joins the fighters' values, its effects and a list of random numbers with the events they must
 * lead to and the count of random numbers used. The seeds at the end stand beside the draws
 * expected from them.
 */
#pragma once

// Made by make_golden.py beside this file; rerun it rather than edit.

#include <cstdint>
#include <vector>

namespace gbgolden {

// The case names and signs show the types at work: 1 takes hp, 2 restores it and 11 takes sp.
// Range 1 reaches entry 2 alone, range 5 both entries.
struct GoldenEffect {
    std::int32_t type;
    std::int32_t param;
    std::int32_t range;
};
struct GoldenEvent {
    std::int8_t entry;
    // "hp", "sp" or "miss", to be compared as text and not by pointer. A miss has value 0 and
    // neither flag set.
    const char* kind;
    std::int32_t value;
    bool critical;
    bool stand;
};
struct GoldenSkillCase {
    // Not unique: four cases are called "random attack", so a failure message needs the index as
    // well.
    const char* name;
    std::int32_t atk, dex, casterAttr, skillAttr, targetAttr, casterTribe, targetTribe, strongType;
    std::vector<GoldenEffect> effects;
    std::vector<std::int32_t> rand;
    // Ordered effect by effect and, within one effect, by entry, as the case with range 5 shows.
    std::vector<GoldenEvent> events;
    // Counts the random numbers used, not the length of rand. A miss uses 1, a heal 3 and an
    // attack that lands 4. In the case of a miss rolled again, the missed attack uses 1, the
    // second attack 4 and the sp effect 1, which makes 6.
    std::uint32_t pops;
};

// clang-format off
inline const GoldenSkillCase kGoldenSkillCases[] = {
    { "plain attack, water on fire, critical and stand", 137, 640, 2, 2, 1, 1, 2, 2,
      { { 1, 3, 1 } },
      { 9, 157, 9, 2, 814026978, 523856784, 131445017, 2110784105, 764680270, 231218159, 326907214, 1587543423, 1979782090, 775309877, 1621161357 },
      { { 2, "hp", -2217, true, true } }, 4 },
    { "attack resisted, no match, no strong type", 201, 640, 1, 3, 1, 1, 3, 2,
      { { 1, 5, 1 } },
      { 100, 199, 500, 800, 1496638693, 1933785174, 1686154436, 1903195050, 298740969, 1912631966, 322070843, 867129345, 1178648138, 473052330, 1640715675 },
      { { 2, "hp", -1004, false, false } }, 4 },
    { "a miss takes only its decision", 137, 640, 2, 2, 1, 1, 2, 2,
      { { 1, 3, 1 } },
      { 999, 2146830400, 1278030538, 631926995, 1613707088, 1729972192, 929819894, 1136478468, 411225449, 1089917228, 588816512, 926477759, 515483488, 11037616, 709256862 },
      { { 2, "miss", 0, false, false } }, 1 },
    { "a miss is rolled again, a hit stays", 88, 640, 4, 5, 4, 1, 4, 4,
      { { 1, 2, 1 }, { 1, 4, 1 }, { 11, 30, 1 } },
      { 850, 12, 77, 150, 600, 999, 3, 565730625, 1075088305, 2094839909, 1829434617, 1496754468, 1656931890, 395898071, 871121632 },
      { { 2, "miss", 0, false, false }, { 2, "hp", -837, false, false }, { 2, "sp", -48, false, false } }, 6 },
    { "heal takes its decision and two", 120, 640, 3, 3, 1, 1, 2, 0,
      { { 2, 2, 1 } },
      { 999, 33, 94, 561153572, 90742519, 2023205613, 883896139, 961857507, 1275865569, 842685411, 138661930, 396479449, 454268193, 1950231451, 1084278208 },
      { { 2, "hp", 915, true, false } }, 3 },
    { "every guardian, three effects, the values wrap", 150, 800, 1, 1, 3, 1, 3, 3,
      { { 1, 1, 5 }, { 1, 2, 5 }, { 11, 12, 5 } },
      { 509923051, 754932909, 493307653, 1731623665, 1838793789, 600866362, 1372886080, 1757562925, 853852779, 1037337703, 1450428261, 1886238623, 1986825311, 2002554602, 1007196687 },
      { { 1, "hp", -222, false, false }, { 2, "hp", -813, true, false }, { 1, "hp", -504, false, false }, { 2, "hp", -806, false, false }, { 1, "sp", -13, false, false }, { 2, "sp", -19, false, false } }, 16 },
    { "random attack", 1644, 839, 2, 5, 3, 1, 4, 1,
      { { 1, 1, 1 } },
      { 681649967, 473946580, 1401086799, 258193767, 613129927, 1978713651, 1440286125, 1772402710, 2096339193, 1956858683, 448422484, 796243808, 491766205, 696603469, 902832197 },
      { { 2, "hp", -2308, false, false } }, 4 },
    { "random attack", 806, 861, 5, 3, 4, 1, 1, 4,
      { { 1, 5, 1 } },
      { 701762569, 921446617, 1215962407, 210962762, 39639223, 1465151687, 1410087086, 1830248062, 341846450, 56682053, 399850976, 355511590, 465362422, 1609930028, 1997490251 },
      { { 2, "hp", -4804, false, false } }, 4 },
    { "random attack", 565, 235, 1, 5, 1, 1, 4, 1,
      { { 1, 5, 1 } },
      { 1743989004, 495920194, 1732805501, 188254482, 747797585, 1784663037, 667705213, 1501194412, 572386558, 751011808, 382534266, 2050831794, 728663523, 1911840601, 1965242058 },
      { { 2, "hp", -4017, false, false } }, 4 },
    { "random attack", 1181, 224, 1, 1, 1, 1, 1, 1,
      { { 1, 6, 1 } },
      { 1205698315, 571447493, 871502115, 1768362689, 1442876007, 1258735794, 1060481977, 1230051251, 186969348, 640823992, 1301183844, 1470811072, 1590024880, 1975824855, 253615182 },
      { { 2, "miss", 0, false, false } }, 1 },
};
// The rolls below belong to this seed and to their order, so a generator has to be freshly seeded
// before it is compared with them. They lie within 1 to 1000.
inline constexpr std::uint32_t kGoldenRollSeed = 20261229;
inline constexpr std::int32_t kGoldenRolls[] = { 553, 238, 355, 717, 548, 152, 931, 71, 239, 193, 743, 495 };
// A separate seed, so the two values below do not depend on how many rolls were drawn before.
inline constexpr std::uint32_t kGoldenCheerSeed = 7;
inline constexpr std::int32_t kGoldenCheerAppearRoll = 175;
inline constexpr std::int32_t kGoldenCheerDig = 196;
// clang-format on

} // namespace gbgolden
