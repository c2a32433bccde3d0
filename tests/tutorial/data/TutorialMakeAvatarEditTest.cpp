// The avatar maker's edits without the screen: the preview read from the
// model, each category's pick and what it writes, the lists of the hair
// tabs, the worn marks, the random face, and the undo history's depth.

#include "support/FixtureCodes.h"

#include "data/Define.h"
#include "equip/data/EquipmentOperation.h"
#include "tutorial/data/TutorialMakeAvatarEdit.h"

#include "engine/AutoreleasePool.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Edit = TutorialMakeAvatarEdit;
using Model = TutorialAvatarMakeModel;
using Part = EquipmentOperation::AppearanceParts;

// The image id is the equip id plus 10000, so a check can tell which of the two it reads: the
// model keeps 101, the preview shows 10101.
VariantMap record(int equipId, int equipKind, int color = 0)
{
    return VariantMap { { "equip_id", equipId }, { "img_id", equipId + 10000 }, { "equip_kind", equipKind },
        { "color", color } };
}

// Male: hairs 101 and 102 of colour 1, 103 of colour 2; two of each face
// part; a clothes. Weapon 1001 for the vanguard.
engine::RefPtr<Model> loaded()
{
    // The part kinds are read from the define data, so the general fixture has to be loaded before
    // this runs; SetUp keeps that order.
    const Define d = DefineUtil::getDefine();
    engine::RefPtr<Model> model(Model::create());
    VariantMap male { { "h1", record(101, d.DEF_EQUIPMENT_HAIR, 1) }, { "h2", record(102, d.DEF_EQUIPMENT_HAIR, 1) },
        { "h3", record(103, d.DEF_EQUIPMENT_HAIR, 2) }, { "b1", record(201, d.DEF_EQUIPMENT_EYEBROW) },
        { "b2", record(202, d.DEF_EQUIPMENT_EYEBROW) }, { "e1", record(301, d.DEF_EQUIPMENT_EYE) },
        { "e2", record(302, d.DEF_EQUIPMENT_EYE) }, { "m1", record(401, d.DEF_EQUIPMENT_MOUTH) },
        { "m2", record(402, d.DEF_EQUIPMENT_MOUTH) }, { "c1", record(501, d.DEF_EQUIPMENT_CLOTHES) } };
    model->setSelectEquipmentManager({ { "male", male } });
    model->setWeaponEquipMap({ { std::to_string(d.DEF_SPECIALTY_VANGUARD), VariantMap { { "0", record(1001, 1) } } } });
    // The starting look is given in equip ids, except the skin, which is a plain number and
    // reaches the preview unchanged. Clothes are left out on purpose of the map's own keys: the
    // preview takes them from the male record 501.
    model->setInitAppearMap({ { "male",
        VariantMap { { "hair_front", 101 }, { "hair_back", 101 }, { "eyebrow", 201 }, { "eye", 301 }, { "mouth", 401 },
            { "skin", 1 } } } });
    model->setSpeciality(d.DEF_SPECIALTY_VANGUARD);
    return model;
}

// Returns a reference to a record of the list. A temporary list passed here lives until the end of
// the full expression, long enough for an enclosing pick() call; to use the record in a later
// statement, keep the list in a variable.
const EquipmentBase& find(const EquipmentBaseManager::List& list, std::uint32_t equipId)
{
    for (const auto& item : list)
        if (item->getEquipId() == equipId)
            return *item;
    // ADD_FAILURE records the failure and carries on, since the ASSERT macros can't be used in a
    // function that returns a value.
    ADD_FAILURE() << "no record " << equipId;
    return *list.front();
}

class TutorialMakeAvatarEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        // A fixed seed makes the face drawn by randomFace() the same in each run.
        engine::Random::shared().seed(11);
        model = loaded();
        // begin() gets a bare pointer; the fixture's own RefPtr holds the model for the length of
        // the test.
        edit.begin(model.get());
    }
    void TearDown() override
    {
        // Drops the fixture's reference, then the pool's objects, the define data and the seed, so
        // that the next test starts from none of them.
        model = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
    }
    std::uint32_t part(Part kind) const { return model->getEquipIdData()[kind]; }

    engine::RefPtr<Model> model;
    Edit edit;
};

TEST_F(TutorialMakeAvatarEditTest, ThePreviewFollowsTheModelAndEachPickWritesItsKinds)
{
    // Taken once as a reference and read again after each pick below, so the checks also need
    // getPreview() to return the live preview and not a copy.
    const AvatarAppearanceData& look = edit.getPreview();
    EXPECT_EQ(look.hair_front, 10101u);
    EXPECT_EQ(look.hair_back, 10101u);
    EXPECT_EQ(look.hair_color, 1u);
    EXPECT_EQ(look.eyebrow, 10201u);
    EXPECT_EQ(look.skin, 1u);
    EXPECT_EQ(look.weapon, 11001u);
    EXPECT_EQ(look.clothes, 10501u);

    // One pick: where it is made, the item, the model's part it must change, and a member pointer
    // to the preview field that must follow.
    struct Case {
        std::uint8_t category, tab;
        std::uint32_t item;
        Part kind;
        std::uint32_t AvatarAppearanceData::*shown;
    };
    // Hair 102 shares colour 1 with the starting hair 101, so both sub tabs list it. Hair 103 has
    // colour 2 and could not be found there yet.
    const Case cases[] = {
        { Edit::Eyebrow, 1, 202, Part::Eyebrow, &AvatarAppearanceData::eyebrow },
        { Edit::Eye, 1, 302, Part::Eye, &AvatarAppearanceData::eye },
        { Edit::Mouth, 1, 402, Part::Mouth, &AvatarAppearanceData::mouth },
        { Edit::Hair, 2, 102, Part::HairFront, &AvatarAppearanceData::hair_front },
        { Edit::Hair, 3, 102, Part::HairBack, &AvatarAppearanceData::hair_back },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const EquipmentBaseManager::List list = edit.items(c.category, c.tab);
        EXPECT_FALSE(edit.isWorn(c.category, c.tab, c.item));
        ASSERT_TRUE(edit.pick(c.category, c.tab, find(list, c.item)));
        // The model takes the equip id and the preview the image id: picking eyebrow 202 gives 202
        // here and 10202 on the next line.
        EXPECT_EQ(part(c.kind), c.item);
        EXPECT_EQ(look.*c.shown, c.item + 10000);
        EXPECT_TRUE(edit.isWorn(c.category, c.tab, c.item));
    }
    EXPECT_EQ(edit.undoDepth(), Edit::kUndoMax) << "five changes keep the last three";

    // Hair on the main tab: front, back and colour together; the sub tabs
    // then list that colour only.
    ASSERT_TRUE(edit.pick(Edit::Hair, 1, find(edit.items(Edit::Hair, 1), 103)));
    EXPECT_EQ(part(Part::HairFront), 103u);
    EXPECT_EQ(part(Part::HairBack), 103u);
    EXPECT_EQ(look.hair_color, 2u);
    // Front and back are now of colour 2, and 103 is the one male hair of that colour, so hairs
    // 101 and 102 drop out of the sub tabs.
    ASSERT_EQ(edit.items(Edit::Hair, 2).size(), 1u);
    EXPECT_EQ(edit.items(Edit::Hair, 3).front()->getEquipId(), 103u);

    // A skin colour: its place in the list counted from 1 in both places
    // (whatever its image id), never marked worn.
    ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral(
        { { "DEF_SKIN_COLOR_USUAL", 3 }, { "DEF_SKIN_COLOR_WHITE", 1 }, { "DEF_SKIN_COLOR_BROWN", 2 } }));
    const EquipmentBaseManager::List skins = edit.items(Edit::Skin, 1);
    ASSERT_EQ(skins.size(), 3u);
    // The skin starts at 1, so position 2 goes first. Picking 1 at once would change nothing and
    // pick() would return false; after 2, it is a change again.
    for (const std::uint32_t position : { 2u, 1u }) {
        const engine::RefPtr<EquipmentBase> skin(skins[position - 1]);
        ASSERT_TRUE(edit.pick(Edit::Skin, 1, *skin));
        EXPECT_EQ(part(Part::Skin), position);
        EXPECT_EQ(look.skin, position);
        EXPECT_FALSE(edit.isWorn(Edit::Skin, 1, skin->getEquipId()));
    }
}

TEST_F(TutorialMakeAvatarEditTest, APickOfWhatIsShownKeepsNothingAndUndoWalksBackThreeSteps)
{
    const Model::Appearance start = model->getEquipIdData();
    // Items 201 and 101 are already worn. pick() then returns false and adds no undo step, so
    // undo() has nothing to take back.
    EXPECT_FALSE(edit.pick(Edit::Eyebrow, 1, find(edit.items(Edit::Eyebrow, 1), 201)));
    EXPECT_FALSE(edit.pick(Edit::Hair, 1, find(edit.items(Edit::Hair, 1), 101)));
    EXPECT_EQ(edit.undoDepth(), 0u);
    EXPECT_FALSE(edit.undo());

    ASSERT_TRUE(edit.pick(Edit::Eye, 1, find(edit.items(Edit::Eye, 1), 302)));
    // This and the preview below are copies, so the later picks can't alter what the undo is
    // compared with.
    const Model::Appearance afterEye = model->getEquipIdData();
    const AvatarAppearanceData lookAfterEye = edit.getPreview();
    ASSERT_TRUE(edit.pick(Edit::Mouth, 1, find(edit.items(Edit::Mouth, 1), 402)));
    // The whole random face counts as one step, which makes three with the eye and the mouth.
    edit.randomFace();
    EXPECT_EQ(edit.undoDepth(), 3u);
    // The random face: one hair colour for front and back, known records.
    const AvatarAppearanceData& look = edit.getPreview();
    // Hair 103 stands alone in colour 2, so it must be on both sides or on neither. In colour 1
    // the two sides may differ, as 101 and 102 both have it.
    EXPECT_EQ(look.hair_front == 10103u, look.hair_back == 10103u) << "one colour for both";
    EXPECT_EQ(look.skin, part(Part::Skin));

    // The first undo takes back the random face and the second the mouth, which leaves the eye
    // pick standing.
    ASSERT_TRUE(edit.undo());
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(model->getEquipIdData(), afterEye);
    EXPECT_EQ(edit.getPreview(), lookAfterEye);
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(model->getEquipIdData(), start);
    EXPECT_FALSE(edit.undo());
}

TEST_F(TutorialMakeAvatarEditTest, WithoutTheSexsRecordsOrAModelNothingIsListedOrPicked)
{
    // The lists hold a "male" entry alone, so the female model finds no records. begin() is called
    // again to read the preview anew.
    model->setSexType(Model::Female);
    edit.begin(model.get());
    // Skin colours are the game's own, whatever the list holds.
    for (std::uint8_t category : { 0, 1, 2, 3, 4, 6 })
        EXPECT_TRUE(edit.items(category, 1).empty()) << int(category);
    engine::RefPtr<EquipmentBase> skin(EquipmentBase::createWithSkinColor(2));
    // The skin record itself is good, but neither 0 nor 9 is a category that accepts a pick.
    EXPECT_FALSE(edit.pick(0, 1, *skin));
    EXPECT_FALSE(edit.pick(9, 1, *skin));
    edit.randomFace();
    EXPECT_EQ(edit.getPreview().hair_front, 0u);
    // An edit begun with a null model refuses the pick and the undo, and randomFace() leaves no
    // step behind.
    Edit none;
    none.begin(nullptr);
    EXPECT_FALSE(none.pick(Edit::Skin, 1, *skin));
    none.randomFace();
    EXPECT_FALSE(none.undo());
}

} // namespace
