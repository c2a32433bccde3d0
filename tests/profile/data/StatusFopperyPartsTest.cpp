// The outfit detail's items: the outfit's parts completed from the worn
// items, the hair listed once or twice, one clothes item as clothes and as
// shoes, the skin colour shown without a detail page, missing records left out.

#include "profile/data/StatusFopperyParts.h"

#include "data/Define.h"
#include "equip/data/UserEquipment.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// General constants as the server sends them.
const VariantMap kDefines { { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_EQUIPMENT_CLOTHES", 2 },
    { "DEF_EQUIPMENT_ACCESSORY", 3 }, { "DEF_EQUIPMENT_SKIN_COLOR", 8 }, { "DEF_HAIR_KIND_FRONT", 1 },
    { "DEF_HAIR_KIND_BACK", 2 }, { "DEF_CLOTHES_KIND_CLOTHES", 1 }, { "DEF_CLOTHES_KIND_SHOES", 2 },
    { "DEF_ACCESSORY_KIND_BODY", 1 }, { "DEF_ACCESSORY_KIND_SKIN", 2 }, { "DEF_ACCESSORY_KIND_FACE", 3 },
    { "DEF_ACCESSORY_KIND_HEAD", 4 } };

class StatusFopperyPartsTest : public testing::Test {
protected:
    void SetUp() override { DefineUtil::getInstance()->setDefineContents(kDefines); }
    void TearDown() override { DefineUtil::delInstance(); }

    // An owned record of the uid, its equipment kind and kind.
    void own(std::uint32_t uid, int equipKind, int kind = 0)
    {
        m_owned[uid] = UserEquipment::create(VariantMap { { "u_id", std::to_string(uid) },
            { "equip_kind", std::to_string(equipKind) }, { "kind", std::to_string(kind) },
            { "img_id", std::to_string(uid) } });
        ASSERT_NE(m_owned[uid], nullptr);
    }
    StatusFopperyParts::Sources sources()
    {
        StatusFopperyParts::Sources made;
        made.wornUid = [this](std::uint8_t kind) { return m_worn.count(kind) ? m_worn[kind] : 0u; };
        made.owned = [this](std::uint32_t uid) { return m_owned.count(uid) ? m_owned[uid].get() : nullptr; };
        made.skin = [this](std::uint32_t image) { return image == 2 ? m_skin.get() : nullptr; };
        return made;
    }
    static AvatarAppearanceData outfit(AvatarAppearanceData::PartUidMap parts)
    {
        AvatarAppearanceData appearance;
        appearance.part_uid_list = std::move(parts);
        appearance.skin = 2;
        return appearance;
    }
    // (part-picture kind, uid or 0 for the skin, has a detail page) per shown item.
    std::vector<std::tuple<int, std::uint32_t, bool>> shown(const AvatarAppearanceData& appearance)
    {
        std::vector<std::tuple<int, std::uint32_t, bool>> items;
        for (const auto& item : StatusFopperyParts::shownItems(appearance, sources()))
            items.emplace_back(item.partsKind, item.record->getUId(), item.detail);
        return items;
    }

    std::map<std::uint8_t, std::uint32_t> m_worn;
    std::map<std::uint32_t, engine::RefPtr<UserEquipment>> m_owned;
    engine::RefPtr<UserEquipment> m_skin { UserEquipment::createWithSkinColor(2) };
};

TEST_F(StatusFopperyPartsTest, theWornItemsFillTheOutfitsEmptyPartsAndTheAccessoryItsPair)
{
    own(50, 3, 3); // a face accessory
    m_worn = { { 1, 30 }, { 2, 40 }, { 3, 50 } };
    struct Case {
        AvatarAppearanceData::PartUidMap parts;
        AvatarAppearanceData::PartUidMap expected;
    };
    const Case cases[] = {
        { {}, { { 7, 30 }, { 8, 40 }, { 9, 40 }, { 14, 50 } } },
        { { { 7, 31 }, { 8, 0 }, { 15, 51 } }, { { 7, 31 }, { 8, 40 }, { 9, 40 }, { 15, 51 } } },
        { { { 9, 41 }, { 14, 52 } }, { { 7, 30 }, { 8, 40 }, { 9, 41 }, { 14, 52 } } },
    };
    for (const Case& item : cases)
        EXPECT_EQ(StatusFopperyParts::completePartMap(outfit(item.parts), sources()), item.expected);
    // An accessory of no known kind, or none worn, adds nothing.
    own(50, 3, 9);
    EXPECT_EQ(StatusFopperyParts::completePartMap(outfit({}), sources()).count(14), 0u);
    m_worn.clear();
    EXPECT_TRUE(StatusFopperyParts::completePartMap(outfit({}), sources()).empty());
}

TEST_F(StatusFopperyPartsTest, oneHairItemIsListedOnceAndTwoWithTheirFrontAndBack)
{
    EXPECT_EQ(StatusFopperyParts::partList({ { 0, 5 }, { 1, 5 } }).size(), 16u);
    const auto two = StatusFopperyParts::partList({ { 0, 5 }, { 1, 6 } });
    ASSERT_EQ(two.size(), 17u);
    EXPECT_EQ(two[0], (std::pair<std::uint8_t, std::uint8_t>(0, 1)));
    EXPECT_EQ(two[1], (std::pair<std::uint8_t, std::uint8_t>(1, 2)));
    for (const auto& [part, kind] : two)
        EXPECT_NE(part, 2) << "the hair colour is never listed";

    own(5, 4);
    own(6, 4);
    EXPECT_EQ(shown(outfit({ { 0, 5 }, { 1, 5 } })), (std::vector<std::tuple<int, std::uint32_t, bool>> {
        { 0, 5, true }, { 0, 0, false } }));
    EXPECT_EQ(shown(outfit({ { 0, 5 }, { 1, 6 } })), (std::vector<std::tuple<int, std::uint32_t, bool>> {
        { 1, 5, true }, { 2, 6, true }, { 0, 0, false } }));
}

TEST_F(StatusFopperyPartsTest, oneClothesItemShowsAsClothesAndShoesAndMissingRecordsAreLeftOut)
{
    own(40, 2);
    m_worn = { { 2, 40 }, { 1, 30 } }; // the weapon 30 is not owned
    EXPECT_EQ(shown(outfit({ { 4, 77 } })), (std::vector<std::tuple<int, std::uint32_t, bool>> {
        { 0, 0, false }, { 1, 40, true }, { 2, 40, true } }));
    // Without the skin's record nothing stands for it.
    m_skin = nullptr;
    EXPECT_EQ(shown(outfit({})).size(), 2u);
}

} // namespace
