// The avatar-making model: what a sex change, a speciality and the step's
// lists give, the draws over long lists, hostile lists, and the creation
// request's post built from it.

#include "support/FixtureCodes.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/EquipmentOperation.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"

#include "engine/AutoreleasePool.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Model = TutorialAvatarMakeModel;
using Part = EquipmentOperation::AppearanceParts;

// Given to record() as equip_kind; the weapon records in loaded() pass 1 there instead.
constexpr int kHair = 4;
constexpr int kClothes = 2;

// The image id is the equipment id plus 10000 (101 gives 10101), so a mix-up of the two fields
// would show up in the ids the tests compare.
VariantMap record(int equipId, int equipKind, int color = 0, int kind = 0)
{
    return VariantMap { { "equip_id", equipId }, { "img_id", equipId + 10000 }, { "equip_kind", equipKind },
        { "color", color }, { "kind", kind } };
}

// Each sex with two hairs of colour 1 and the given clothes; specialities 1
// and 2 with two weapons each.
engine::RefPtr<Model> loaded(int clothesPerSex = 2)
{
    engine::RefPtr<Model> model(Model::create());
    VariantMap male { { "0", record(101, kHair, 1) }, { "1", record(102, kHair, 1) } };
    VariantMap female { { "0", record(111, kHair, 1) } };
    // Male clothes count up from 500 and female ones from 5000, so a drawn id tells which sex's
    // list it came from. With 300 per sex the male ids are 500 to 799.
    for (int i = 0; i < clothesPerSex; ++i) {
        male["c" + std::to_string(i)] = record(500 + i, kClothes);
        female["c" + std::to_string(i)] = record(5000 + i, kClothes);
    }
    model->setSelectEquipmentManager({ { "male", male }, { "female", female } });
    // Speciality 1 has two weapons, so tests must accept 1001 or 1002; speciality 2 has one, so
    // its draw is certain to be 1101.
    model->setWeaponEquipMap({ { "1", VariantMap { { "0", record(1001, 1, 0, 1) }, { "1", record(1002, 1, 0, 2) } } },
        { "2", VariantMap { { "0", record(1101, 1, 0, 4) } } } });
    model->setInitAppearMap({ { "male", VariantMap { { "hair_front", 101 }, { "hair_back", 101 }, { "skin", 1 } } },
        { "female", VariantMap { { "hair_front", 111 }, { "eye", "311" } } } });
    model->setInitVoice({ { "male", 1 }, { "female", 11 } });
    model->setInitName({ { "male", "ユウ" }, { "female", "ミナ" } });
    // The key "a" shows that a voice entry needs no numeric key. "other" names neither sex, and
    // its 99 must turn up in neither voice list.
    model->setSelectVoiceMap({ { "male", VariantMap { { "0", 1 }, { "1", 2 } } }, { "female", VariantMap { { "a", 11 } } },
        { "other", VariantMap { { "0", 99 } } } });
    return model;
}

// Gives each test the fixture's general data and a fixed random seed, so the draws repeat from run
// to run, and undoes both afterwards.
class TutorialAvatarMakeModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper would otherwise return from the helper alone, and
        // SetUp would carry on without the data.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        engine::Random::shared().seed(7);
    }
    void TearDown() override
    {
        // Pooled objects are released first, while the define instance still exists.
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
        // The generator is shared by the whole process, so a test run later must not inherit this
        // seed or its position.
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
    }
};

TEST_F(TutorialAvatarMakeModelTest, ASexChangeDrawsClothesAndResetsVoiceAndNameWhileASpecialityChangesOnlyTheWeapon)
{
    engine::RefPtr<Model> model = loaded();
    // Right after the download: sex 1's appearance with one drawn clothes, no voice or name yet.
    Model::Appearance data = model->getEquipIdData();
    EXPECT_EQ(data[Part::HairFront], 101u);
    EXPECT_TRUE(data[Part::Clothes] == 500u || data[Part::Clothes] == 501u);
    EXPECT_EQ(data[Part::Shoes], data[Part::Clothes]);
    // loaded() has already handed over the initial voices and names, yet they are not applied
    // until setSexType is called.
    EXPECT_EQ(model->getVoice(), 0u);
    EXPECT_EQ(model->getAvatarName(), "");
    EXPECT_EQ(model->getSpeciality(), DefineUtil::getDefine().DEF_SPECIALTY_VANGUARD);

    // The sex comes first because changing it resets voice and name. The two values set next
    // differ from the male defaults, so the return to male further down proves the reset.
    model->setSexType(Model::Female);
    model->setVoice(12);
    model->setAvatarName("別名");
    model->setSpeciality(2);
    data = model->getEquipIdData();
    EXPECT_EQ(data[Part::Weapon], 1101u);
    EXPECT_EQ(model->getWeaponEquip()->getEquipId(), 1101u);
    // A maker's change survives a new speciality; only the weapon moves.
    data[Part::Mouth] = 411;
    // data is a copy, so the edited mouth reaches the model only through this call.
    model->setEquipIdData(data);
    model->setSpeciality(1);
    Model::Appearance after = model->getEquipIdData();
    EXPECT_TRUE(after[Part::Weapon] == 1001u || after[Part::Weapon] == 1002u);
    // With the weapon put back to the earlier 1101, comparing the whole appearance proves that no
    // other part moved, the mouth's 411 included.
    after[Part::Weapon] = 1101;
    EXPECT_EQ(after, data);

    // Back to the first sex: its appearance, voice and name again, new clothes drawn for it.
    model->setSexType(Model::Male);
    data = model->getEquipIdData();
    EXPECT_EQ(data[Part::HairFront], 101u);
    // The male appearance names no mouth and no weapon, so the 411 and the weapon drawn before
    // must both be gone.
    EXPECT_EQ(data[Part::Mouth], 0u);
    EXPECT_EQ(data[Part::Weapon], 0u);
    EXPECT_EQ(data[Part::Shoes], data[Part::Clothes]);
    EXPECT_EQ(model->getVoice(), 1u);
    EXPECT_EQ(model->getAvatarName(), "ユウ");
    EXPECT_EQ(model->getSelectVoiceMap(), (std::vector<std::uint32_t> { 1, 2 }));

    // Repeated draws reach every clothes of the sex.
    std::set<std::uint32_t> drawn;
    // From the second pass on the sex is already female, so setting the same sex again must draw
    // again too.
    for (int i = 0; i < 40; ++i) {
        model->setSexType(Model::Female);
        drawn.insert(model->getEquipIdData()[Part::Clothes]);
    }
    EXPECT_EQ(drawn, (std::set<std::uint32_t> { 5000, 5001 }));
    EXPECT_EQ(model->getSelectVoiceMap(), (std::vector<std::uint32_t> { 11 }));
}

TEST_F(TutorialAvatarMakeModelTest, ALongClothesListIsDrawnOverItsWholeLength)
{
    engine::RefPtr<Model> model = loaded(300);
    std::set<std::uint32_t> drawn;
    for (int i = 0; i < 400; ++i) {
        model->setSexType(Model::Male);
        const std::uint32_t clothes = model->getEquipIdData()[Part::Clothes];
        ASSERT_GE(clothes, 500u);
        ASSERT_LT(clothes, 800u);
        drawn.insert(clothes);
    }
    // The set is ordered, so rbegin is the highest id drawn. A draw confined to the first 129
    // entries would stop at 628 and fail here.
    EXPECT_GT(*drawn.rbegin(), 500u + 128u);
}

TEST_F(TutorialAvatarMakeModelTest, HostileListsGiveEmptyChoicesAndDrawNothing)
{
    // The four lists go to the model's setters as they stand; an empty one stands for a list with
    // no entries.
    struct Case {
        const char* name;
        VariantMap select;
        VariantMap weapons;
        VariantMap appear;
        VariantMap voices;
    };
    const Case cases[] = {
        { "no maps", { { "male", "x" } }, { { "1", 5 } }, { { "male", 7 } }, { { "male", "x" } } },
        { "wrong keys", { { "man", VariantMap { { "0", record(101, kHair, 1) } } } },
            { { "x", VariantMap { { "0", record(1, 1) } } }, { "-1", VariantMap { { "0", record(2, 1) } } },
                { "300", VariantMap { { "0", record(3, 1) } } }, { "", VariantMap { { "0", record(4, 1) } } },
                { "1x", VariantMap { { "0", record(5, 1) } } } },
            {}, {} },
        { "bad records", { { "male", VariantMap { { "0", "a" }, { "1", record(0, kClothes) } } } },
            { { "1", VariantMap { { "0", "a" }, { "1", record(0, 1) }, { "2", VariantMap {} } } } },
            { { "male", VariantMap { { "hair_front", -5 }, { "eye", "abc" }, { "nose", 3 } } } },
            { { "male", VariantMap { { "0", -3 } } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Model> model(Model::create());
        model->setSelectEquipmentManager(c.select);
        model->setWeaponEquipMap(c.weapons);
        model->setInitAppearMap(c.appear);
        // Male is selected below, so -1 is the voice that has to come out as 0.
        model->setInitVoice({ { "male", -1 }, { "female", 70000 } });
        model->setInitName({ { "male", VariantMap {} } });
        model->setSelectVoiceMap(c.voices);
        model->setSexType(Model::Male);
        model->setSpeciality(1);
        // Holds for an appearance with no parts as well as for one whose parts are all 0.
        for (const auto& [part, id] : model->getEquipIdData())
            EXPECT_EQ(id, 0u) << part;
        EXPECT_EQ(model->getWeaponEquip(), nullptr);
        EXPECT_EQ(model->getVoice(), 0u);
        EXPECT_EQ(model->getAvatarName(), "");
        for (const std::uint32_t voice : model->getSelectVoiceMap())
            EXPECT_EQ(voice, 0u);
        // Covers every value a std::uint8_t key can take, so a bad key that wrapped would be
        // found: 300 would land on 44 and -1 on 255. "1x" must not count as 1 either.
        for (int speciality = 0; speciality < 256; ++speciality)
            EXPECT_TRUE(model->getWeaponList(static_cast<std::uint8_t>(speciality)).empty()) << speciality;
        // A sex outside the known ones leaves no parts at all, a stricter result than the zero ids
        // accepted above.
        model->setSexType(static_cast<Model::SexType>(3));
        EXPECT_TRUE(model->getEquipIdData().empty());
    }
}

TEST_F(TutorialAvatarMakeModelTest, TheCreationPostSendsTheNonZeroPartsTheSexAndTheEscapedName)
{
    engine::RefPtr<Model> model = loaded();
    model->setSexType(Model::Male);
    model->setSpeciality(2);
    model->setVoice(2);
    model->setAvatarName(R"(ユ"ウ\)");
    VariantMap post = TutorialMakeAvatarUpdateConnect::avatarPost(*model, 7);
    const VariantMap avatar = ServerResponse::getMap(post, "avatar_data");
    // The clothes are drawn, so their id is read back from the post and expected under both
    // clothes and shoes.
    const std::int32_t clothes = ServerResponse::getIVal(avatar, "clothes", 0);
    // Comparing the whole map also proves that unset parts, such as the mouth, are left out rather
    // than sent as 0.
    EXPECT_EQ(avatar,
        (VariantMap { { "hair_front", 101 }, { "hair_back", 101 }, { "skin", 1 }, { "weapon", 1101 },
            { "clothes", clothes }, { "shoes", clothes } }));
    EXPECT_EQ(ServerResponse::getIVal(post, "voice_id", -1), 2);
    EXPECT_EQ(ServerResponse::getIVal(post, "sex_type", -1), DefineUtil::getDefine().DEF_SEX_MALE);
    EXPECT_EQ(ServerResponse::getIVal(post, "speciality", -1), 2);
    EXPECT_EQ(ServerResponse::getString(post, "avatar_name", ""), RapidJsonEx::escapeJsonString(R"(ユ"ウ\)"));
    // Spelled out so that a mistake in the escaping helper cannot satisfy both checks: the quote
    // and the backslash each gain a backslash, and four characters become six.
    EXPECT_EQ(ServerResponse::getString(post, "avatar_name", ""), R"(ユ\"ウ\\)");
    EXPECT_EQ(ServerResponse::getIVal(post, "update_tutorial_id", -1), 7);

    // Values that are neither sex, here 0 and 3, are posted as female.
    for (const Model::SexType sex : { Model::Female, static_cast<Model::SexType>(0), static_cast<Model::SexType>(3) }) {
        model->setSexType(sex);
        post = TutorialMakeAvatarUpdateConnect::avatarPost(*model, 7);
        EXPECT_EQ(ServerResponse::getIVal(post, "sex_type", -1), DefineUtil::getDefine().DEF_SEX_FEMALE) << sex;
    }
}

} // namespace
