/*
 * Builds UserGuardian records from keyed maps and checks what their getters derive from them,
 * along with the static tables and parsers of BaseGuardian, UserGuardianManager and
 * GuardianOperation. Most tests go through guardianFrom, which creates a record and fills it with
 * setData before anything is read. A key left out of the map is part of the input, since several
 * cases check the default it gives. The reward and sale numbers depend on the shared define table,
 * which one test replaces with a changed copy.
 */
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using guardian_test::GuardianTestEnv;

// Adds nothing to the environment. TEST_F takes the suite name from the fixture class, so these
// tests need a class of their own.
class UserGuardianTest : public GuardianTestEnv { };

// An id of 0 makes a slot that is present in the map but reads back as a null skill, which differs
// from leaving the slot out.
VariantMap skill(std::int32_t id) { return VariantMap { { "skill_id", id }, { "name", "技" }, { "skill_icon", 3 }, { "motion_type", 2 } }; }

// Image and level cap follow from the arguments: stage(11, 2, "101:3") has image 111 and cap 60.
// Stage maps spell their keys "evolution_...", while a record's own rank key is "evoliution_rank";
// a test map must use the spelling of its level.
VariantMap stage(std::int32_t guardianId, std::int32_t rank, const char* material)
{
    return VariantMap { { "guardian_id", guardianId }, { "img_id", guardianId + 100 }, { "evolution_rank", rank },
        { "evolution_material", material }, { "lv_max", 30 * rank } };
}

// The returned RefPtr keeps the record alive. Hold it in a variable when a getter's reference is
// used in later statements, as the skill test does with getSkill.
engine::RefPtr<UserGuardian> guardianFrom(const VariantMap& map)
{
    engine::RefPtr<UserGuardian> guardian(UserGuardian::create());
    guardian->setData(map);
    return guardian;
}

TEST_F(UserGuardianTest, readsMasterAndOwnedFieldsUnderTheirKeys)
{
    const VariantMap map { { "u_id", 55 }, { "own_id", 7 }, { "avatar_id", 3001 }, { "guardian_id", 12 },
        { "img_id", 120 }, { "personality_id", 5 }, { "name", "ペルモ" }, { "attr_id", 4 }, { "rare_id", 3 },
        { "tribe_id", 2 }, { "lv", 41 }, { "hp", 70000 }, { "atk", 300 }, { "sp", 40 }, { "skill_learn", 0x141 },
        { "lv_max", 50 }, { "evoliution_rank", 2 }, { "evoliution_group", 9 }, { "evoliution_material", "101:3" },
        { "detail", "説明" }, { "default_lock", 2 }, { "motivation", 81 }, { "emotionally", 400 }, { "main_flg", 1 },
        { "favorite_flg", 1 }, { "treasure_flg", 0 }, { "scout_flg", 1 }, { "exp", 900 }, { "start_exp", 800 },
        { "next_exp", 300 }, { "aiType", 3 }, { "grade", 2 }, { "motivation_id", 1 }, { "present_flg", 5 },
        { "purchase_flg", 2 } };
    const engine::RefPtr<UserGuardian> guardian = guardianFrom(map);
    EXPECT_EQ(guardian->getUId(), 55u);
    EXPECT_EQ(guardian->getImgId(), 120u);
    EXPECT_EQ(guardian->getGuardianName(), "ペルモ");
    // 70000 - 65536 leaves 4464.
    EXPECT_EQ(guardian->getHp(), 70000 & 0xFFFF); // narrowed to its 16 bits
    // 0x141 is 321; dropping all but the low byte leaves 0x41, the letter A.
    EXPECT_EQ(guardian->getSkillLearn(), std::string(1, 'A')); // the low 8 bits as one character
    EXPECT_EQ(guardian->getEvolutionRank(), 2);
    EXPECT_EQ(guardian->getEvolutionMaterialString(), "101:3");
    // Flags read as booleans accept values other than 1: 2 here and 5 for present_flg.
    // purchase_flg keeps its number, because the recycle points depend on which value it has.
    EXPECT_TRUE(guardian->getDefaultLock());
    EXPECT_TRUE(guardian->getPresentFlg());
    EXPECT_EQ(guardian->getPurchaseFlg(), 2);
    // The level began at 800 and needs 300, so it ends at 1100; with 900 held, 200 remain.
    EXPECT_EQ(guardian->getNextLvExp(), 200u);
    EXPECT_EQ(guardian->getParsonalityName(), "慎重");
    // The map has no key for this value or for the creation date, so both show their defaults.
    EXPECT_EQ(guardian->getViewGuarduanId(), 0u);
    EXPECT_TRUE(guardian->getCreateDate().empty());
}

TEST_F(UserGuardianTest, skillSlotsAbsentNullOrHeld)
{
    const engine::RefPtr<UserGuardian> guardian
        = guardianFrom(VariantMap { { "skill_id_1", skill(31) }, { "skill_id_3", skill(0) }, { "skill_id_5", skill(77) } });
    const BaseGuardian::SkillMap& skills = guardian->getSkill();
    // Slot 3 counts towards the size although its skill is null; slots 2 and 4 were not given and
    // have no entry.
    ASSERT_EQ(skills.size(), 3u);
    EXPECT_EQ(skills.at(1)->getSkillId(), 31u);
    EXPECT_EQ(skills.at(1)->getIconType(), 3);
    EXPECT_EQ(skills.count(2), 0u);
    // Callers must check both ways: at() throws for an absent slot, while a present one may still
    // hold null.
    EXPECT_EQ(skills.at(3), nullptr);
    // The treasure skill is the one from slot 5.
    ASSERT_NE(guardian->getTreasureSkill(), nullptr);
    EXPECT_EQ(guardian->getTreasureSkill()->getSkillId(), 77u);

    // A copy takes the master fields and the chain, never the skills.
    const engine::RefPtr<BaseGuardian> copy(BaseGuardian::create(guardian.get()));
    EXPECT_TRUE(copy->getSkill().empty());
    EXPECT_EQ(copy->getTreasureSkill(), nullptr);
}

TEST_F(UserGuardianTest, evolutionChainLaterRankReplacesAndNextStageDefaultsOnTheLast)
{
    // Entries "1" and "2" share rank 2. Stages are kept by rank, so guardian 99 replaces 11 and
    // four entries leave three stages.
    const VariantMap chain { { "0", stage(10, 1, "") }, { "1", stage(11, 2, "101:3") }, { "2", stage(99, 2, "101:4") },
        { "3", stage(12, 3, "") } };
    engine::RefPtr<UserGuardian> guardian = guardianFrom(VariantMap { { "evoliution_rank", 1 }, { "evolution_group_data", chain } });
    ASSERT_EQ(guardian->getEvolutionGroupProtoData().size(), 3u);
    // The next stage is looked up by rank: 1 + 1 = 2, which now holds guardian 99.
    EXPECT_EQ(guardian->getEvolveNextProtoData().guardianId, 99u);
    EXPECT_EQ(guardian->getEvolveNextProtoData().evolutionMaterial, "101:4");

    // No stage has rank 4, so the result is an empty stage with id 0, not the last one again.
    guardian = guardianFrom(VariantMap { { "evoliution_rank", 3 }, { "evolution_group_data", chain } });
    EXPECT_EQ(guardian->getEvolveNextProtoData().guardianId, 0u);
    EXPECT_TRUE(guardian->getEvolveNextProtoData().evolutionMaterial.empty());
}

TEST_F(UserGuardianTest, evolutionMaterialTextHostileCases)
{
    using Materials = std::map<std::uint32_t, std::int32_t>;
    // Text is split at commas, then at the colon. A repeated id keeps its last count, an entry
    // without a colon is dropped, and empty entries are skipped. A side that is not a number reads
    // as 0, and a third part is ignored, so "5:2:9" gives 5 with count 2. The overlong id stops at
    // the largest 64-bit value, whose low 32 bits are 4294967295.
    const struct {
        const char* text;
        Materials expected;
    } cases[] = {
        { "101:3,101:5", { { 101, 5 } } },
        { "", {} },
        { "101", {} },
        { "101:3,,202:1,", { { 101, 3 }, { 202, 1 } } },
        { "x:3,7:y", { { 0, 3 }, { 7, 0 } } },
        { "5:2:9", { { 5, 2 } } },
        { "99999999999999999999:1", { { static_cast<std::uint32_t>(std::strtoll("99999999999999999999", nullptr, 10)), 1 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseGuardian::parseEvolutionMaterial(c.text), c.expected) << c.text;
}

TEST_F(UserGuardianTest, motivationToConditionId)
{
    // Bands are 20 wide and include their upper end: 20 still gives 5 while 21 gives 4. Anything
    // above 80 gives 1, so values past 100 need no check of their own.
    const std::pair<std::uint32_t, std::uint8_t> cases[]
        = { { 0, 5 }, { 20, 5 }, { 21, 4 }, { 40, 4 }, { 60, 3 }, { 80, 2 }, { 81, 1 }, { 100, 1 }, { 255, 1 } };
    for (const auto& [motivation, id] : cases)
        EXPECT_EQ(UserGuardianManager::motivationToId(motivation), id) << motivation;
}

TEST_F(UserGuardianTest, farewellRewards)
{
    // floor(40 / 10) * 2 + 1 = 9; attribute shine (4th of the five) at
    // step 3 (rarity 4 - 1) is item 6 + 3 * 3 + 2 = 17.
    EXPECT_EQ(guardianFrom(VariantMap { { "attr_id", 4 }, { "rare_id", 4 }, { "lv", 40 } })->getSaleItem(),
        (std::map<std::uint32_t, std::uint32_t> { { 17, 9 } }));
    // Rarity 1 clamps to step 1; an unknown attribute names item 0.
    EXPECT_EQ(guardianFrom(VariantMap { { "attr_id", 1 }, { "rare_id", 1 }, { "lv", 9 } })->getSaleItem(),
        (std::map<std::uint32_t, std::uint32_t> { { 6, 1 } }));
    // Reads just the item id. An entry must exist even for an unknown attribute, or begin() could
    // not be dereferenced.
    EXPECT_EQ(guardianFrom(VariantMap { { "attr_id", 9 }, { "rare_id", 9 }, { "lv", 0 } })->getSaleItem().begin()->first, 0u);

    // In the paying rows the tens come from rarity - 1 and the units from purchase_flg: purchase 2
    // at rarity 4 gives 30 + 2 = 32. Rarity 1 and the unknown purchase value 7 give 0 in total,
    // not a partial sum.
    const struct {
        std::int32_t purchase, rare;
        std::uint32_t points;
    } cases[] = { { 0, 2, 10 }, { 0, 4, 30 }, { 1, 3, 21 }, { 2, 2, 12 }, { 2, 4, 32 }, { 0, 1, 0 }, { 7, 2, 0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(guardianFrom(VariantMap { { "purchase_flg", c.purchase }, { "rare_id", c.rare } })->getSaleRecyclePt(), c.points)
            << c.purchase << "/" << c.rare;
    }
}

TEST_F(UserGuardianTest, zeroSaleIntervalGivesNoCountInsteadOfAWrappedOne)
{
    VariantMap define = guardian_test::guardianDefines();
    // Dividing level 40 by this interval has no finite result to turn into a count. The expected
    // count is a plain 0, without the usual + 1, while the item id is still worked out: attribute
    // 1 at step 1 is item 6.
    define["DEF_GUARDIAN_SALE_ITEM_INTERVAL"] = 0.0;
    DefineUtil::getInstance()->setDefineContents(define);
    EXPECT_EQ(guardianFrom(VariantMap { { "attr_id", 1 }, { "rare_id", 2 }, { "lv", 40 } })->getSaleItem(),
        (std::map<std::uint32_t, std::uint32_t> { { 6, 0 } }));
}

TEST_F(UserGuardianTest, locksPlatesGoldAndLevelColour)
{
    // With both flags set, the plate depends on the type asked for: -3 for Treasure and Evolve,
    // but 1 for Normal.
    const engine::RefPtr<UserGuardian> mainAway = guardianFrom(VariantMap { { "main_flg", 1 }, { "treasure_flg", 1 } });
    EXPECT_EQ(mainAway->makeThumKeftTitleTag(UserGuardian::Treasure), -3);
    EXPECT_EQ(mainAway->makeThumKeftTitleTag(UserGuardian::Evolve), -3);
    EXPECT_EQ(mainAway->makeThumKeftTitleTag(UserGuardian::Normal), 1);
    const engine::RefPtr<UserGuardian> scout = guardianFrom(VariantMap { { "scout_flg", 1 } });
    for (std::uint8_t type : { 0, 1, 4 })
        EXPECT_EQ(scout->makeThumKeftTitleTag(type), -4);

    // A favourite is locked in general, yet neither the treasure nor the main lock follows from
    // it.
    const engine::RefPtr<UserGuardian> favourite = guardianFrom(VariantMap { { "favorite_flg", 1 } });
    EXPECT_TRUE(favourite->getLockFlg());
    EXPECT_FALSE(favourite->getTreasureLockFlg());
    EXPECT_FALSE(favourite->getMainLockFlg());
    EXPECT_TRUE(scout->getTreasureLockFlg());
    EXPECT_FALSE(scout->getMainLockFlg());
    // This record has both main_flg and treasure_flg, so these two checks don't tell which flag
    // causes the lock.
    EXPECT_TRUE(mainAway->getEvolveLockFlg());
    EXPECT_TRUE(mainAway->getFoodLockFlg());

    EXPECT_EQ(guardianFrom(VariantMap { { "evoliution_rank", 3 } })->getEvolveGold(), 2000u);
    // A record without its rank costs the first rank's gold, not a wrapped sum.
    EXPECT_EQ(guardianFrom(VariantMap {})->getEvolveGold(), guardianFrom(VariantMap { { "evoliution_rank", 1 } })->getEvolveGold());

    const VariantMap chain { { "a", stage(1, 1, "") }, { "b", stage(2, 2, "") }, { "c", stage(3, 3, "") } };
    // Colours are compared as ints because the components are small integer types that would print
    // as characters on a failure. Alpha is left out of the comparison.
    const auto colour = [&](std::int32_t rank, std::int32_t lv, bool withChain) {
        VariantMap map { { "lv", lv }, { "lv_max", 30 }, { "evoliution_rank", rank } };
        if (withChain)
            map["evolution_group_data"] = chain;
        const engine::Color4B c = guardianFrom(map)->getLevelFontColor();
        return std::array<int, 3> { c.r, c.g, c.b };
    };
    // At the cap, rank 2 of 3 is yellow, the last rank is light blue and rank 1 of 3 stays white.
    // Without a chain, rank 1 gets the last rank's colour. One level below the cap is white even
    // at rank 2.
    EXPECT_EQ(colour(2, 30, true), (std::array<int, 3> { 255, 255, 0 }));
    EXPECT_EQ(colour(3, 30, true), (std::array<int, 3> { 0, 242, 255 }));
    EXPECT_EQ(colour(1, 30, true), (std::array<int, 3> { 255, 255, 255 }));
    EXPECT_EQ(colour(1, 30, false), (std::array<int, 3> { 0, 242, 255 }));
    EXPECT_EQ(colour(2, 29, true), (std::array<int, 3> { 255, 255, 255 }));
}

TEST_F(UserGuardianTest, operationsTables)
{
    // Id 0 shares the icon of 5, the id motivationToId gives for the lowest band.
    EXPECT_EQ(GuardianOperation::getConditionIconFileName(0), "Parts/General/ConditionIconVeryBad.png");
    EXPECT_EQ(GuardianOperation::getConditionIconFileName(5), "Parts/General/ConditionIconVeryBad.png");
    EXPECT_EQ(GuardianOperation::getConditionIconFileName(3), "Parts/General/ConditionIconNormal.png");
    EXPECT_EQ(GuardianOperation::getConditionIconFileName(-1), "");
    EXPECT_EQ(GuardianOperation::getGradeString(3), "A");
    // The literal is split because a hex escape takes in every hex digit after it; joined, the
    // "20" would become part of \x9C.
    EXPECT_EQ(GuardianOperation::getGradeRangeString(1), "Lv1\xE3\x80\x9C" "20");
    EXPECT_EQ(GuardianOperation::getGradeRangeString(2), "Lv21\xE3\x80\x9C" "40");
    EXPECT_EQ(GuardianOperation::getGradeRangeString(4), "Lv61\xE3\x80\x9C");
    EXPECT_EQ(GuardianOperation::getGradeImagePath(4), "Parts/Guardian/Battle/GradeS.png");
    EXPECT_EQ(GuardianOperation::getGradeImagePath(9), "");
    EXPECT_EQ(GuardianOperation::getParsonalityName(1), "勇敢");
    EXPECT_EQ(GuardianOperation::getParsonalityName(6), "");
    // "10:1.5,5:1.2,bad,1:1.05", tried in order.
    EXPECT_FLOAT_EQ(GuardianOperation::getFoodAdvantage(12), 1.5f);
    // Thresholds include their own value, and the first match wins: 12 passes 10, 5 and 1 but
    // takes 1.5. The "bad" entry is skipped without ending the search, so 1 still finds 1.05; 0
    // passes none and stays at 1.0.
    EXPECT_FLOAT_EQ(GuardianOperation::getFoodAdvantage(5), 1.2f);
    EXPECT_FLOAT_EQ(GuardianOperation::getFoodAdvantage(1), 1.05f);
    EXPECT_FLOAT_EQ(GuardianOperation::getFoodAdvantage(0), 1.0f);
}

TEST_F(UserGuardianTest, cutinNames)
{
    const engine::RefPtr<UserGuardian> guardian = guardianFrom(VariantMap { { "img_id", 305 }, { "tribe_id", 2 } });
    // The frame name uses just the image id; the path puts the tribe folder before it.
    EXPECT_EQ(guardian->getCutinFrameName(), "guardian_305_cutin.png");
    EXPECT_EQ(guardian->getCutinBasePath(), "img/guardian/2/305/305_cutin");
}

} // namespace
