/*
 * Checks the evolve and feeding rules of GuardianCareOperation, which are static calls on values
 * handed in. The evolve tests build a guardian record in memory and pass the player's gold
 * together with a function that looks up owned items. The feeding tests pass bare numbers. No row
 * is stored; the fixture matters here for the constants behind the evolve cost, the match factor
 * and the cap.
 */
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/UserGuardian.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using guardian_test::GuardianTestEnv;
using State = GuardianCareOperation::EvolveState;

class GuardianCareOperationTest : public GuardianTestEnv { };

// The level cap is fixed at 30 and the rank at 1, so a level of 30 is just enough to evolve and 29
// is one short.
engine::RefPtr<UserGuardian> guardian(std::int32_t lv, std::int32_t treasure, const char* materials)
{
    engine::RefPtr<UserGuardian> made(UserGuardian::create());
    made->setData(VariantMap { { "u_id", 1 }, { "guardian_id", 101 }, { "lv", lv }, { "lv_max", 30 }, { "evoliution_rank", 1 },
        { "treasure_flg", treasure }, { "evoliution_material", materials } });
    return made;
}

TEST_F(GuardianCareOperationTest, TheEvolveChecksRunLevelAwayGoldMaterials)
{
    const std::map<std::uint32_t, std::int32_t> items { { 6, 3 }, { 7, 1 } };
    // An item that isn't in the map counts as 0 owned; the count() test comes first because at()
    // would throw on a missing id.
    const auto owned = [&](std::uint32_t id) { return items.count(id) ? items.at(id) : 0; };
    struct Case {
        std::int32_t lv;
        std::int32_t treasure;
        std::uint32_t gold;
        const char* materials;
        State expected;
    };
    // Each row mends the failure of the row before, which pins the order of the checks. With 3 of
    // item 6 owned, "6:4" falls short, while "6:3,7:1" uses up exactly what is there.
    const Case cases[] = {
        { 29, 1, 0, "6:9", State::LevelShort },   // every check fails: the level wins
        { 30, 1, 0, "6:9", State::Away },
        { 30, 0, 999, "6:9", State::GoldShort },  // the cost of rank 1 is 1000
        { 30, 0, 1000, "6:4", State::MaterialShort },
        { 30, 0, 1000, "6:3,7:1", State::Ready },
        { 30, 0, 1000, "", State::Ready },
        // Nine kinds: the ninth (item 9, none owned) is not shown, nor counted.
        { 30, 0, 1000, "1:0,2:0,3:0,4:0,5:0,6:1,7:1,8:0,9:5", State::Ready },
        { 30, 0, 1000, "1:0,2:0,3:0,4:0,5:0,6:1,7:1,8:1,9:5", State::MaterialShort },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.materials) + " lv " + std::to_string(c.lv));
        // The temporary RefPtr lives to the end of this full expression, so the raw pointer from
        // get() stays valid during the call.
        EXPECT_EQ(GuardianCareOperation::getEvolveState(guardian(c.lv, c.treasure, c.materials).get(), c.gold, owned), c.expected);
    }
    EXPECT_EQ(GuardianCareOperation::getEvolveState(nullptr, 5000, owned), State::None);
    // The guardian is gone after this statement, so the list has to stand on its own. The
    // materials are given out of order to show the sorting.
    const auto shown = GuardianCareOperation::getShownMaterials(*guardian(30, 0, "9:1,2:2,1:1,3:1,4:1,5:1,6:1,7:1,8:1"));
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front().first, 1u);
    EXPECT_EQ(shown.back().first, 8u) << "ascending item id, the ninth left out";
}

TEST_F(GuardianCareOperationTest, TheFeedingPreviewMatchesAndCaps)
{
    EXPECT_TRUE(GuardianCareOperation::isFoodMatch(100, 4));
    EXPECT_TRUE(GuardianCareOperation::isFoodMatch(4, 4));
    EXPECT_FALSE(GuardianCareOperation::isFoodMatch(3, 4));
    struct Case {
        std::uint32_t emotionally;
        std::int32_t count;
        std::uint8_t rising;
        float advantage;
        bool match;
        std::uint32_t expected;
    };
    // The advantage becomes a whole percentage, and the division by 100 comes last. For the capped
    // row 200 x 255 x 150 x 1.5 / 100 is 114750, far over the limit of 100. For -2.0 the gain is 3
    // x 5 x -200 / 100 = -30, and 10 - 30 is held at 0. In the last row 40000 wraps to -25536.
    const Case cases[] = {
        { 10, 3, 5, 1.2f, false, 10 + 18 },     // 3 x 5 x 120 / 100
        { 10, 3, 5, 1.0f, true, 10 + 22 },      // 1500 x 1.5 = 2250, / 100
        { 10, 1, 1, 1.0f, false, 11 },
        { 10, 1, 1, 0.5f, false, 10 },          // 50 / 100 truncates to 0
        { 90, 200, 255, 1.5f, true, 100 },      // capped
        { 10, 0, 5, 1.2f, false, 10 },
        { 10, 3, 5, -2.0f, false, 0 },          // a broken negative factor stops at 0
        { 10, 1, 1, 400.0f, false, 0 },         // 40000 wraps to a negative 16-bit factor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.rising) + " at " + std::to_string(c.advantage));
        EXPECT_EQ(GuardianCareOperation::getEmotionallyAfterFood(c.emotionally, c.count, c.rising, c.advantage, c.match), c.expected);
    }
}

} // namespace
