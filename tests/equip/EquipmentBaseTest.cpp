/*
 * Checks how equipment records are built from maps, written back to a map and kept by a manager.
 * EquipmentBase::create reads the plain fields and hangs the skill, ability and awakening records
 * below the item when they carry an id. asValueMap turns such a record into a map that create can
 * read again, and the manager files records by equip_id. No database is involved: the fixture
 * supplies just the defines these records look up and empties the autorelease pool after each
 * test.
 */
#include "equip/data/AbilityBase.h"
#include "equip/data/AwakeningBase.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/SkillBase.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

class EquipmentBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the weapon and the clothes get a name here; kind 9 has none, and the last check on
        // skin records depends on that.
        DefineUtil::getInstance()->setDefineContents({ { "DEF_EQUIPMENT_SKIN_COLOR", 9 }, { "DEF_RARE_N", 1 },
            { "DEF_SKIN_COLOR_USUAL", 1 }, { "DEF_SKIN_COLOR_WHITE", 2 }, { "DEF_SKIN_COLOR_BROWN", 3 },
            { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_EQUIPMENT_CLOTHES", 2 }, { "DEF_NAME_EQUIPMENT_WEAPON", "武器" },
            { "DEF_NAME_EQUIPMENT_CLOTHES", "服" } });
    }
    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
    }
};

// One awakening entry in the server's shape. An id of 0 makes an entry that counts as none.
VariantMap awakening(std::int32_t id, std::int32_t atk)
{
    return VariantMap { { "awakening_id", id }, { "name", "覚醒" + std::to_string(id) }, { "atk_add", atk } };
}

std::vector<std::uint32_t> awakeningIds(const EquipmentBase* record)
{
    std::vector<std::uint32_t> ids;
    // A record without awakenings returns null here, so the helper gives an empty list for it.
    // Otherwise the ids keep the record's own order, which the sorting test compares.
    if (record->getAwakening()) {
        for (AwakeningBase* entry : record->getAwakening()->getAwakening())
            ids.push_back(entry->getAwakeningId());
    }
    return ids;
}

TEST_F(EquipmentBaseTest, colourFallsBackToTheTableColumnOnlyWhenColourIsZero)
{
    // A color of 0 means not given, so color_id 5 is used; a color of 3 wins over it.
    EXPECT_EQ(EquipmentBase::create({ { "color", 0 }, { "color_id", 5 } })->getColorId(), 5);
    EXPECT_EQ(EquipmentBase::create({ { "color", 3 }, { "color_id", 5 } })->getColorId(), 3);
}

TEST_F(EquipmentBaseTest, subRecordsAreHeldOnlyWithAnId)
{
    // A name alone is not enough: with skill_id 0 there is no skill record. Likewise, a single
    // awakening with id 0 leaves no awakening list at all rather than an empty one.
    EquipmentBase* none = EquipmentBase::create({ { "skill_data", VariantMap { { "skill_id", 0 }, { "name", "x" } } },
        { "awakening_data", VariantMap { { "1", awakening(0, 5) } } } });
    EXPECT_EQ(none->getSkill(), nullptr);
    EXPECT_EQ(none->getAbility(), nullptr);
    EXPECT_EQ(none->getAwakening(), nullptr);

    EquipmentBase* some = EquipmentBase::create({ { "skill_data", VariantMap { { "skill_id", 4 }, { "name", "斬" } } },
        { "ability_data", VariantMap { { "ability_id", 2 }, { "name", "守" } } } });
    ASSERT_NE(some->getSkill(), nullptr);
    EXPECT_EQ(some->getSkill()->getSkillName(), "斬");
    ASSERT_NE(some->getAbility(), nullptr);
    EXPECT_EQ(some->getAbility()->getAbilityName(), "守");
}

// Map keys are texts, so "10" comes before "2", but the entries must come out as 2, then 10.
// Cutting to eight bits makes 266 - 256 = 10, which collides with the real 10. The checks on
// collisions look at the count alone and do not fix which entry survives.
TEST_F(EquipmentBaseTest, awakeningsSortByTheirNumberCutToEightBits)
{
    // Key 10 before key 2 in the text's order.
    EXPECT_EQ(awakeningIds(EquipmentBase::create(
                  { { "awakening_data", VariantMap { { "10", awakening(51, 1) }, { "2", awakening(52, 2) } } } })),
        (std::vector<std::uint32_t> { 52, 51 }));
    // 266 and 10 share their low 8 bits: one survives.
    EXPECT_EQ(awakeningIds(EquipmentBase::create(
                  { { "awakening_data", VariantMap { { "10", awakening(51, 1) }, { "266", awakening(53, 3) } } } }))
                  .size(),
        1u);
    // Hostile keys: no digits (0), a sign (-1 is 255), a huge number (255
    // too, so one of the two stays), a value that is no map (dropped).
    EXPECT_EQ(awakeningIds(EquipmentBase::create({ { "awakening_data",
                  VariantMap { { "x", awakening(54, 1) }, { "-1", awakening(55, 1) },
                      { "99999999999999999999", awakening(56, 1) }, { "3", "text" } } } }))
                  .size(),
        2u);
}

TEST_F(EquipmentBaseTest, valueMapCarriesTextsAndEmptySubMaps)
{
    EquipmentBase* record = EquipmentBase::create({ { "equip_id", 12 }, { "name", "剣" }, { "atk", -3 } });
    const VariantMap map = record->asValueMap();
    // Numbers go in as integers and come out as texts, the minus sign included, so code reading
    // this map has to convert them.
    EXPECT_TRUE(map.at("equip_id").isString());
    EXPECT_EQ(ServerResponse::getString(map, "equip_id", ""), "12");
    EXPECT_EQ(ServerResponse::getString(map, "atk", ""), "-3");
    // The three keys exist even for a record without sub-records, and reading an empty map back
    // gives no sub-record, because it holds no id.
    for (const char* key : { "skill_data", "ability_data", "awakening_data" }) {
        ASSERT_TRUE(map.at(key).isMap()) << key;
        EXPECT_TRUE(ServerResponse::getMap(map, key).empty()) << key;
    }
}

// A record read back from its own value map keeps every field, the
// awakening ids and the sub-records among them.
TEST_F(EquipmentBaseTest, valueMapReadsBackWhole)
{
    EquipmentBase* record = EquipmentBase::create({ { "equip_id", 12 }, { "awakening_id1", 61 },
        { "awakening_id2", 62 }, { "lv", 7 }, { "skill_data", VariantMap { { "skill_id", 4 } } },
        { "ability_data", VariantMap { { "ability_id", 2 } } },
        { "awakening_data", VariantMap { { "1", awakening(61, 5) }, { "2", awakening(62, 6) } } } });
    // The map holds its numbers as texts, so this passes only if create accepts both forms.
    EquipmentBase* again = EquipmentBase::create(record->asValueMap());
    EXPECT_EQ(again->getAwakeningId1(), 61u);
    EXPECT_EQ(again->getAwakeningId2(), 62u);
    EXPECT_EQ(again->getLv(), 7);
    ASSERT_NE(again->getSkill(), nullptr);
    EXPECT_EQ(again->getSkill()->getSkillId(), 4u);
    EXPECT_EQ(again->getAbility()->getAbilityId(), 2u);
    EXPECT_EQ(awakeningIds(again), (std::vector<std::uint32_t> { 61, 62 }));
    EXPECT_EQ(again->getAwakening()->getAwakening()[0]->getAtkAdd(), 5);
}

TEST_F(EquipmentBaseTest, skinRecordsAndKindNames)
{
    // The colour number becomes the image id, while the kind and the rarity come from the defines,
    // 9 and 1.
    EquipmentBase* skin = EquipmentBase::createWithSkinColor(2);
    EXPECT_EQ(skin->getEquipKind(), 9);
    EXPECT_EQ(skin->getImgId(), 2u);
    EXPECT_EQ(skin->getRareId(), 1);
    EXPECT_EQ(EquipmentBaseMin::getEquipKindName(1), "武器");
    // A kind without a name define gives an empty text.
    EXPECT_EQ(skin->getEquipKindName(), "");
}

TEST_F(EquipmentBaseTest, managerKeepsOneRecordPerIdAndThreeSkins)
{
    // The reference keeps the manager alive through the test, whatever happens to the autorelease
    // pool.
    engine::RefPtr<EquipmentBaseManager> manager(EquipmentBaseManager::create());
    manager->setData({ { "equip_id", 5 }, { "name", "a" }, { "equip_kind", 1 } });
    // The same equip_id replaces the earlier record, also in the list by kind, which still holds
    // one entry. The record with id 0 is not kept.
    manager->setData({ { "equip_id", 5 }, { "name", "b" }, { "equip_kind", 1 } });
    manager->setData({ { "equip_id", 0 }, { "name", "c" } });
    // The outer key "x" plays no part; the record is filed under the equip_id inside.
    manager->setDataMultiple({ { "x", VariantMap { { "equip_id", 3 }, { "equip_kind", 2 }, { "color", 4 } } } });
    ASSERT_NE(manager->getData(5), nullptr);
    EXPECT_EQ(manager->getData(5)->getEquipmentName(), "b");
    EXPECT_EQ(manager->getData(0), nullptr);
    EXPECT_EQ(manager->getDataWithKind(1).size(), 1u);
    EXPECT_EQ(manager->getDataWithKindColor(2, 4).size(), 1u);
    // The first call's result is dropped on purpose: the second must still give three skins and
    // not six.
    manager->getDataWithAllSkin();
    EXPECT_EQ(manager->getDataWithAllSkin().size(), 3u);
    manager->eraseData(5);
    EXPECT_EQ(manager->getData(5), nullptr);
}

} // namespace
