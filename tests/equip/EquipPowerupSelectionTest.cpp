// The power-up's selection rules over a stored owned table: who may be the
// base, which items may be materials as the choice grows, the limit breaks,
// skill rise and gold they promise, and the notes.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipPowerupSelection.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/UserEquipmentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Equipment kinds of the fixture world: 1 weapon, 3 accessory, 9 special
// (1 experience, 2 skill, 3 limit-break material); limit breaks at most 4.
class EquipPowerupSelectionTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        std::string rows;
        const auto add = [&rows](const std::string& row) { rows += (rows.empty() ? "" : ",") + row; };
        int index = 0;
        const auto item = [&](int uid, int equipKind, int kind, int equipId, const std::string& extra) {
            add("\"" + std::to_string(index++) + "\": {\"u_id\": " + std::to_string(uid) + ", \"equip_kind\": "
                + std::to_string(equipKind) + ", \"kind\": " + std::to_string(kind) + ", \"equip_id\": "
                + std::to_string(equipId) + ", \"attr_id\": 1, \"rare_id\": 2, \"lv\": 5, \"lv_max\": 25, \"exp_table\": 1" + extra
                + "}");
        };
        // The skill as the table stores it: its record as a JSON text.
        const std::string skill = R"(, "skill_id": 7, "skill_json": "{\"skill_id\": 7, \"name\": \"slash\"}")";
        item(21, 1, 1, 100, ", \"exceed\": 2, \"skill_lv\": 3" + skill); // the base
        item(22, 1, 1, 100, "");                                            // copies of the base
        item(23, 1, 1, 100, "");
        item(24, 9, 3, 900, "");                                            // limit-break materials
        item(25, 9, 3, 901, ", \"attr_id\": 2");
        item(31, 9, 3, 902, "");
        item(26, 9, 2, 903, "");                                            // skill material
        item(27, 9, 1, 904, "");                                            // experience material
        item(28, 1, 1, 200, ", \"favorite_flg\": 1");
        item(29, 1, 1, 300, ", \"lv\": 25, \"exceed\": 4, \"skill_lv\": 10" + skill); // fully grown
        item(30, 1, 2, 301, skill);                                         // another with the skill
        item(32, 1, 1, 100, ", \"lv\": 25, \"exceed\": 1, \"skill_lv\": 3" + skill); // at its level maximum
        item(33, 1, 1, 100, ", \"exceed\": 6");                           // more breaks than the maximum
        item(11, 1, 1, 400, "");                                            // worn main weapon
        item(15, 3, 1, 500, "");                                            // worn main accessory
        for (int uid = 40; uid < 50; ++uid)
            item(uid, 1, 1, 600, "");
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json("{" + rows + "}")));
        wear({ { 1, 1, 11 }, { 3, 1, 15 } });
        m_selection.setSources(UserEquipmentManager::createWithNowAvatar(), AvatarEquipManager::createWithNowAvatar(),
            { { 3, 30 } });
    }

    std::vector<std::uint32_t> enabled(std::initializer_list<std::uint32_t> uids) const
    {
        std::vector<std::uint32_t> open;
        for (std::uint32_t uid : uids) {
            if (!m_selection.checkSelectJudge(uid).disabled)
                open.push_back(uid);
        }
        return open;
    }

    EquipPowerupSelection m_selection;
};

TEST_F(EquipPowerupSelectionTest, WithoutABaseOnlyMaterialsAndFullyGrownItemsAreShut)
{
    EXPECT_EQ(enabled({ 21, 24, 26, 27, 28, 29, 11, 15, 30 }), (std::vector<std::uint32_t> { 21, 28, 11, 15, 30 }));
    EXPECT_EQ(m_selection.checkSelectJudge(11).useState, 1) << "worn in the main slot";
    EXPECT_EQ(m_selection.checkSelectJudge(30).useState, EquipPowerupSelection::kInOutfit);
    EXPECT_TRUE(m_selection.checkSelectJudge(999).disabled) << "not owned";
    m_selection.setBase(999);
    EXPECT_EQ(m_selection.getBaseUid(), -1) << "a uid the store lacks is no base";
}

TEST_F(EquipPowerupSelectionTest, TheMaterialsABaseTakesFollowTheChoice)
{
    m_selection.setBase(21);
    const SelectJudge base = m_selection.checkSelectJudge(21);
    EXPECT_TRUE(base.isBase);
    EXPECT_TRUE(base.disabled);
    // Favourite, the worn main weapon and a limit-break material of another
    // attribute are shut; a worn main accessory is not.
    EXPECT_EQ(enabled({ 22, 24, 25, 26, 27, 28, 11, 15, 30 }), (std::vector<std::uint32_t> { 22, 24, 26, 27, 15, 30 }));

    ASSERT_TRUE(m_selection.addMaterial(24));
    ASSERT_TRUE(m_selection.addMaterial(22));
    EXPECT_EQ(m_selection.limitOverCheck(), 2) << "room for two";
    const SelectJudge chosen = m_selection.checkSelectJudge(24);
    EXPECT_FALSE(chosen.disabled) << "a chosen material stays tappable";
    EXPECT_TRUE(chosen.numbered);
    EXPECT_EQ(chosen.materialNumber, 1);
    EXPECT_TRUE(m_selection.checkSelectJudge(31).disabled) << "no room for more breaks";
    EXPECT_EQ(m_selection.checkSelectJudge(23).materialNumber, -1);
    ASSERT_TRUE(m_selection.addMaterial(23));
    EXPECT_EQ(m_selection.limitOverCheck(), 2) << "two copies and a material, room for two";
    EXPECT_FALSE(m_selection.addMaterial(23)) << "chosen once";
    EXPECT_EQ(m_selection.getPowerupUseGold(), 3 * (100 + 4 * 10));
    EXPECT_FALSE(m_selection.skillLvUpCheck());
    ASSERT_TRUE(m_selection.addMaterial(30));
    EXPECT_TRUE(m_selection.skillLvUpCheck());

    std::uint8_t breaks = 9;
    // Rarity R reaches level 30: one break of five levels is left over 25.
    EXPECT_EQ(m_selection.confirmationNotes(breaks), "・スキルレベルが上がる可能性があります\n・1回限界突破します");
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(m_selection.screenNotes(),
        (std::vector<std::string> { "・あと1回限界突破できます", "・スキルレベルが上がる可能性があります" }));

    m_selection.deleteUseMaterial(24);
    EXPECT_EQ(m_selection.getMaterials(), (std::vector<std::uint32_t> { 22, 23, 30 }));
    EXPECT_EQ(m_selection.getPowerupUseGold(), 3 * 140);
}

TEST_F(EquipPowerupSelectionTest, TenMaterialsShutTheRestUntilOneIsTakenOff)
{
    m_selection.setBase(21);
    for (std::uint32_t uid = 40; uid < 50; ++uid)
        ASSERT_TRUE(m_selection.addMaterial(uid));
    EXPECT_FALSE(m_selection.addMaterial(22));
    EXPECT_EQ(enabled({ 22, 27, 40, 49 }), (std::vector<std::uint32_t> { 40, 49 }));
    m_selection.deleteUseMaterial(45);
    EXPECT_EQ(enabled({ 22, 27, 40, 49 }), (std::vector<std::uint32_t> { 22, 27, 40, 49 }));
    EXPECT_EQ(m_selection.checkSelectJudge(46).materialNumber, 6);
}

TEST_F(EquipPowerupSelectionTest, AFullyGrownOrTopLevelBaseTakesOnlyWhatStillRaisesIt)
{
    m_selection.setBase(29);
    EXPECT_TRUE(enabled({ 29, 22, 24, 26, 27, 30 }).empty()) << "the base included";
    std::uint8_t breaks = 9;
    EXPECT_EQ(m_selection.confirmationNotes(breaks), "");
    EXPECT_EQ(breaks, 0);

    // At its level maximum with a break left: copies and items of its skill only.
    m_selection.setBase(32);
    EXPECT_EQ(enabled({ 22, 27, 30, 40 }), (std::vector<std::uint32_t> { 22, 30 }));

    // A base without a skill never promises a skill rise.
    m_selection.setBase(22);
    ASSERT_TRUE(m_selection.addMaterial(26));
    ASSERT_TRUE(m_selection.addMaterial(30));
    EXPECT_FALSE(m_selection.skillLvUpCheck());
    EXPECT_TRUE(m_selection.screenNotes().empty());
    EXPECT_TRUE(m_selection.checkSelectJudge(26).numbered) << "still tappable off";

    // The preview's level stops at the maximum the breaks give: a copy gives
    // some 300 experience, level 31 on a table of 10 a level.
    std::string table;
    for (int level = 1; level <= 40; ++level)
        table += (table.empty() ? "" : ", ") + ("\"" + std::to_string(level) + "\": " + std::to_string(10 * level));
    ASSERT_TRUE(EquipmentExpTable::writeData(json(R"({"1": {)" + table + "}}")));
    m_selection.clearMaterials();
    m_selection.setBase(32);
    ASSERT_TRUE(m_selection.addMaterial(22));
    ASSERT_GE(m_selection.preview(0).totalExp, 300u);
    ASSERT_LT(m_selection.preview(0).totalExp, 310u);
    EXPECT_EQ(m_selection.preview(0).level, 25);
    EXPECT_EQ(m_selection.preview(1).level, 30) << "25 + 5 for one break";
    m_selection.setBase(21);
    EXPECT_EQ(m_selection.preview(0).level, 25) << "reached 31, capped at 25";

    // A row with more breaks than the maximum has no room left (not 254).
    m_selection.clearMaterials();
    m_selection.setBase(33);
    ASSERT_TRUE(m_selection.addMaterial(22));
    EXPECT_EQ(m_selection.limitOverCheck(), 0);
}

} // namespace
