/*
 * Checks how the look of an avatar is read, merged and written out again. Maps from the server
 * become AvatarAppearanceData records or AvatarAppear nodes; records are then composed, overlaid,
 * changed by one item, turned into text and back, or turned into the list of packs to fetch. Slot
 * ids are mostly chosen to differ, so that a value landing in the wrong slot shows. Id 0 stands
 * for an empty slot throughout, which is why malformed input is expected to read as 0.
 */
#include "AvatarTestEnv.h"

#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "equip/data/EquipmentBase.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

using namespace avatar_test;

namespace {

class AvatarAppearanceTest : public AvatarTestEnv { };

// Every slot set to a different id: 100 + slot number.
VariantMap fullMap()
{
    // The keys are taken in slot order, so an expected value tells its slot: hair_front is slot 0
    // and reads 100, hair_color 102, eyebrow 103 and head_acc_second 117.
    VariantMap map;
    const auto& keys = AvatarAppearance::slotKeys();
    for (int slot = 0; slot < EquipmentOperation::kAppearancePartsCount; ++slot)
        map[keys[slot].key] = 100 + slot;
    return map;
}

} // namespace

TEST_F(AvatarAppearanceTest, ReadsTheUidListByPosition)
{
    struct Case {
        Variant list;
        AvatarAppearanceData::PartUidMap expected;
    };
    const Case cases[] = {
        { Variant(), {} },
        { Variant(""), {} },
        { Variant("12:0:40"), { { 0, 12 }, { 1, 0 }, { 2, 40 } } },
        { Variant("7"), { { 0, 7 } } },
        // Hostile pieces read 0 and keep their place.
        { Variant("x:-3:99999999999:5"), { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 5 } } },
        { Variant("::"), { { 0, 0 }, { 1, 0 }, { 2, 0 } } },
    };
    for (const Case& c : cases) {
        // The first case has no value at all, and the key is then left out of the map. That keeps
        // a missing list apart from an empty text, though both give an empty result.
        VariantMap map;
        if (!c.list.isNone())
            map["u_id_list"] = c.list;
        EXPECT_EQ(AvatarAppearance::setData(map).part_uid_list, c.expected) << (c.list.isString() ? c.list.getString() : std::string("(none)"));
    }
    // Positions are 8-bit: a list longer than 256 keeps the first 256.
    std::string longList = "1";
    // The text ends up with 401 pieces, well past the 256 that positions 0 to 255 can hold.
    for (int i = 0; i < 400; ++i)
        longList += ":1";
    EXPECT_EQ(AvatarAppearance::setData(VariantMap { { "u_id_list", longList } }).part_uid_list.size(), 256u);
}

TEST_F(AvatarAppearanceTest, ReadsEverySlotAndCutsTheSkinToEightBits)
{
    VariantMap map = fullMap();
    // 300 does not fit into 8 bits and becomes 300 - 256 = 44 in the record.
    map["skin"] = 300;
    // The flag is sent as text and with a number other than 1; any reading that accepts only 1
    // would fail here.
    map["head_acc_off"] = "2";
    const AvatarAppearanceData data = AvatarAppearance::setData(map);
    EXPECT_EQ(data.hair_front, 100u);
    EXPECT_EQ(data.eyebrow, 103u);
    EXPECT_EQ(data.skin, 300 % 256);
    EXPECT_EQ(data.head_acc_second, 117u);
    EXPECT_TRUE(data.head_acc_off);

    // The node keeps the full skin; a record made from it does not.
    engine::RefPtr<AvatarAppear> node(AvatarAppear::create(map));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getSkin(), 300u);
    EXPECT_EQ(node->getAvatarAppearanceData().skin, 300 % 256);

    // Hostile values: text, maps, negative numbers read as the reader says, nothing throws.
    const VariantMap hostile { { "hair_front", "abc" }, { "eye", VariantMap { { "a", 1 } } }, { "mouth", -1 },
        { "head_acc_off", "no" } };
    const AvatarAppearanceData odd = AvatarAppearance::setData(hostile);
    EXPECT_EQ(odd.hair_front, 0u);
    EXPECT_EQ(odd.eye, 0u);
    EXPECT_FALSE(odd.head_acc_off);
}

TEST_F(AvatarAppearanceTest, NodeFillsGapsFromTheCurrentAvatarButKeepsASentWeapon)
{
    // The two stored maps overlap in "eye" on purpose, 9 in the equipment and 19 in the outfit, to
    // show which of them wins when a gap is filled.
    AvatarData::writeAppearance(VariantMap { { "weapon", 7 }, { "clothes", 8 }, { "eye", 9 } });
    AvatarData::writeAppearanceFoppery(VariantMap { { "eye", 19 }, { "head_acc_off", 1 } });

    // A key that is sent counts even when its value is 0, so the weapon stays 0 and is not filled
    // with the stored 7. Clothes are not sent and come from the equipment as 8; the eye comes from
    // the outfit as 19, ahead of the equipment's 9.
    engine::RefPtr<AvatarAppear> sent(AvatarAppear::create(VariantMap {
        { "base", "my_avatar_quest" }, { "weapon", 0 }, { "mouth", 5 }, { "weapon_kind", 4 } }));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->getWeapon(), 0u);
    EXPECT_EQ(sent->getClothes(), 8u);
    EXPECT_EQ(sent->getEye(), 19u);
    EXPECT_EQ(sent->getMouth(), 5u);
    EXPECT_EQ(sent->getWeaponKind(), 4);
    EXPECT_TRUE(sent->getHeadAccOff());

    // The reverse of the case before: no weapon is sent, so the stored 7 fills it, while the sent
    // head_acc_off of 0 beats the stored 1.
    engine::RefPtr<AvatarAppear> unsent(AvatarAppear::create(VariantMap {
        { "base", "my_avatar_quest" }, { "head_acc_off", 0 } }));
    EXPECT_EQ(unsent->getWeapon(), 7u);
    EXPECT_FALSE(unsent->getHeadAccOff());

    // "my_avatar" fills from the stored outfit alone.
    engine::RefPtr<AvatarAppear> outfit(AvatarAppear::create(VariantMap { { "base", "my_avatar" } }));
    EXPECT_EQ(outfit->getEye(), 19u);
    // The outfit has no clothes, and the 8 in the equipment is not consulted for this base.
    EXPECT_EQ(outfit->getClothes(), 0u);

    // Any other base fills nothing.
    engine::RefPtr<AvatarAppear> plain(AvatarAppear::create(VariantMap { { "base", "someone" } }));
    EXPECT_EQ(plain->getEye(), 0u);
}

TEST_F(AvatarAppearanceTest, DetailReadsUidsAndValueMapWritesDecimalTexts)
{
    VariantMap map = fullMap();
    // The unique id of a slot travels under the slot's key with "_uid" added, beside the image id
    // under the plain key.
    map["weapon_uid"] = 5000;
    map["head_acc_second_uid"] = 6000;
    engine::RefPtr<AvatarAppearDetail> detail(AvatarAppearDetail::create(map));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->getWeaponUid(), 5000u);
    EXPECT_EQ(detail->getHeadAccSecondUid(), 6000u);
    // Hair colour has no unique id, so its slot is absent from the list instead of being there
    // with 0.
    const auto uids = detail->getUidList();
    EXPECT_EQ(uids.size(), 17u);
    EXPECT_EQ(uids.count(EquipmentOperation::HairColor), 0u);

    // Numbers are written as decimal text, 102 as "102", and the unset flag as "0", not left out.
    // The weapon kind is not part of the written map.
    const VariantMap written = detail->asValueMap();
    EXPECT_EQ(written.size(), 19u);
    EXPECT_EQ(written.at("hair_color").getString(), "102");
    EXPECT_EQ(written.at("head_acc_off").getString(), "0");
    EXPECT_EQ(written.count("weapon_kind"), 0u);
    // Position 2 is the hair colour. It was given no unique id, so the 102 here is the slot's own
    // id.
    EXPECT_EQ(detail->getUIdListFormatData().at(2), 102u);
}

TEST_F(AvatarAppearanceTest, ComposesTheOutfitOverTheBase)
{
    const VariantMap base { { "weapon", 7 }, { "clothes", 8 }, { "shoes", 9 }, { "head_acc", 20 },
        { "head_acc_second", 21 }, { "face_acc", 30 }, { "hair_front", 1 } };
    // The outfit sets only the weapon, so 3 covers the base's 7, while clothes 8, shoes 9 and the
    // first accessories of the base show through the empty slots.
    AvatarAppearanceData shown = AvatarAppearance::setComposeData(base, VariantMap { { "weapon", 3 } }, false);
    EXPECT_EQ(shown.weapon, 3u);
    EXPECT_EQ(shown.clothes, 8u);
    EXPECT_EQ(shown.shoes, 9u);
    EXPECT_EQ(shown.head_acc, 20u);
    EXPECT_EQ(shown.head_acc_second, 0u) << "the base's second slot is never carried over";
    EXPECT_EQ(shown.face_acc, 30u);
    EXPECT_EQ(shown.hair_front, 0u) << "hair is the outfit's alone";

    // With the last argument true the weapon is the base's, 7, although the outfit has one of its
    // own.
    EXPECT_EQ(AvatarAppearance::setComposeData(base, VariantMap { { "weapon", 3 } }, true).weapon, 7u);

    // A pair with its second slot set keeps both as the outfit has them.
    shown = AvatarAppearance::setComposeData(base, VariantMap { { "head_acc_second", 5 } }, false);
    EXPECT_EQ(shown.head_acc, 0u);
    EXPECT_EQ(shown.head_acc_second, 5u);
}

TEST_F(AvatarAppearanceTest, OverlaysTheSecondRecord)
{
    AvatarAppearanceData first;
    first.hair_front = 1;
    first.hair_back = 2;
    first.hair_color = 3;
    first.skin = 4;
    first.eye = 5;
    first.head_acc_off = true;
    first.part_uid_list = { { 0, 77 } };
    // The second record has a front and a colour but no back hair, so its hair is incomplete. Its
    // skin, flag and uid list keep their defaults, to show which of those replace the first
    // record's values.
    AvatarAppearanceData second;
    second.hair_front = 11;
    second.hair_color = 13;
    second.eye = 15;

    AvatarAppearanceData result = AvatarAppearance::setOverWritingData(first, second);
    EXPECT_EQ(result.hair_front, 1u) << "hair moves only as a unit";
    EXPECT_EQ(result.hair_color, 3u);
    EXPECT_EQ(result.skin, 0) << "skin always comes from the second";
    EXPECT_FALSE(result.head_acc_off);
    EXPECT_EQ(result.eye, 15u);
    EXPECT_EQ(result.part_uid_list, first.part_uid_list);

    // Now front and back are both set, and the hair moves over together with its colour: 11, 12
    // and 13 replace 1, 2 and 3.
    second.hair_back = 12;
    result = AvatarAppearance::setOverWritingData(first, second);
    EXPECT_EQ(result.hair_front, 11u);
    EXPECT_EQ(result.hair_back, 12u);
    EXPECT_EQ(result.hair_color, 13u);
}

TEST_F(AvatarAppearanceTest, TextFormRoundTripsAndHidesHeadAccessories)
{
    AvatarAppearanceData data = AvatarAppearance::setData(fullMap());
    data.skin = 6;
    const std::string text = AvatarAppear::getAvatarAppearanceScript(data);
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check. The order is that of the text, eyebrow first, not that of the slots. The
    // spaces round the colon matter too, because the reader looks for the key with exactly that
    // spacing.
    EXPECT_EQ(text.rfind("\"eyebrow\" : 103,\"hair_front\" : 100,\"hair_back\" : 101,", 0), 0u) << text;
    // Hair colour and weapon are not written, so they can't survive the trip: both read back as 0
    // below although the record had them.
    EXPECT_EQ(text.find("hair_color"), std::string::npos);
    EXPECT_EQ(text.find("weapon"), std::string::npos);

    // Wrapped in braces as letters do: the last value before "}" reads back.
    AvatarAppearanceData back = AvatarAppear::getAvatarAppearanceDataScript("{" + text + "}");
    EXPECT_EQ(back.head_acc_second, 117u);
    EXPECT_EQ(back.eyebrow, 103u);
    EXPECT_EQ(back.skin, 6);
    EXPECT_EQ(back.hair_color, 0u);
    EXPECT_EQ(back.weapon, 0u);

    // A hidden head accessory is written as empty, and the flag itself does not travel. What reads
    // back has both head slots at 0 and the flag false, so hiding can't be undone from the text.
    data.head_acc_off = true;
    back = AvatarAppear::getAvatarAppearanceDataScript(AvatarAppear::getAvatarAppearanceScript(data));
    EXPECT_EQ(back.head_acc, 0u);
    EXPECT_EQ(back.head_acc_second, 0u);
    EXPECT_FALSE(back.head_acc_off);
}

TEST_F(AvatarAppearanceTest, TextLookupRefusesHostileTexts)
{
    // The lookup takes the key with its quotes, spaces and colon. The closing quote keeps "eye"
    // from matching "eyebrow", and a second space before the colon is enough to miss.
    const std::string head = "\"eye\" : ";
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    // 4294967295 is the largest value 32 bits hold and is still read. One more gives 0, as do
    // negative numbers and far longer ones: nothing wraps round into a valid-looking id.
    const Case cases[] = {
        { "\"eye\" : 42", 42 },
        { "\"eye\" : 42}", 42 },
        { "\"eye\" : 42,\"mouth\" : 3", 42 },
        { "\"eye\" : ", 0 },
        { "\"eye\" :", 0 },
        { "", 0 },
        { "\"eye\" : -5", 0 },
        { "\"eye\" : abc", 0 },
        { "\"eye\" : 99999999999999999999", 0 },
        { "\"eye\" : 4294967296", 0 },
        { "\"eye\" : 4294967295", 4294967295u },
        { "\"eyebrow\" : 7", 0 },
        { "\"eye\"  : 7", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarAppear::scriptSearchAvatarAppearanceParts(c.text, head), c.expected) << c.text;
    // An empty key finds nothing, although an empty text could be said to match anywhere.
    EXPECT_EQ(AvatarAppear::scriptSearchAvatarAppearanceParts("anything", ""), 0u);
}

TEST_F(AvatarAppearanceTest, ReadsNumberedMapsAndJudgesOutfitUids)
{
    // Five entries give three records. A key that is no number, "x" or the empty one, drops its
    // entry, while a bad value under a good key, "3", keeps its place with a default record. Keys
    // are compared as numbers, so "10" is found at 10.
    const VariantMap maps { { "2", VariantMap { { "eye", 5 } } }, { "10", VariantMap { { "eye", 6 } } },
        { "x", VariantMap { { "eye", 7 } } }, { "3", "not a map" }, { "", VariantMap {} } };
    const auto records = AvatarAppearance::setMapData(maps);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records.at(2).eye, 5u);
    EXPECT_EQ(records.at(10).eye, 6u);
    EXPECT_EQ(records.at(3), AvatarAppearanceData());

    // The question is about the uids, not their positions: 40 is a uid in the map, 1 is only the
    // position it sits at.
    const AvatarAppearanceData::PartUidMap uids { { 0, 12 }, { 1, 40 } };
    EXPECT_TRUE(AvatarAppearance::getFopperyJudge(uids, 40));
    EXPECT_FALSE(AvatarAppearance::getFopperyJudge(uids, 1));
}

TEST_F(AvatarAppearanceTest, PutsOneItemIntoItsSlot)
{
    // The slots are pointers to members, so one loop can set the expected field of any case. The
    // second one is null where an item fills a single slot; clothes fill the shoes as well, and
    // hair fills front and back.
    struct Case {
        int equipKind;
        int kind;
        std::uint32_t AvatarAppearanceData::*expectedSlot;
        std::uint32_t AvatarAppearanceData::*alsoSlot;
    };
    const Case cases[] = {
        { kWeapon, 0, &AvatarAppearanceData::weapon, nullptr },
        { kClothes, 0, &AvatarAppearanceData::clothes, &AvatarAppearanceData::shoes },
        { kAccessory, kAccBody, &AvatarAppearanceData::body_acc, nullptr },
        { kAccessory, kAccSkin, &AvatarAppearanceData::skin_acc, nullptr },
        { kAccessory, kAccFace, &AvatarAppearanceData::face_acc, nullptr },
        { kAccessory, kAccHead, &AvatarAppearanceData::head_acc, nullptr },
        { kHair, 0, &AvatarAppearanceData::hair_front, &AvatarAppearanceData::hair_back },
        { kEyebrow, 0, &AvatarAppearanceData::eyebrow, nullptr },
        { kEye, 0, &AvatarAppearanceData::eye, nullptr },
        { kMouth, 0, &AvatarAppearanceData::mouth, nullptr },
    };
    for (const Case& c : cases) {
        // A fresh record is used for each case and compared whole, so an id written to any slot
        // beyond the expected ones fails.
        AvatarAppearanceData data;
        engine::RefPtr<EquipmentBase> item(EquipmentBase::create(
            VariantMap { { "equip_kind", c.equipKind }, { "kind", c.kind }, { "img_id", 900 } }));
        AvatarAppearance::avatarOnlyChange(data, item.get());
        AvatarAppearanceData expected;
        expected.*c.expectedSlot = 900;
        if (c.alsoSlot)
            expected.*c.alsoSlot = 900;
        EXPECT_EQ(data, expected) << c.equipKind << "/" << c.kind;
    }
    // An unknown equipment kind, an unknown accessory kind and no item at all leave the record as
    // it was. The same record goes through all three calls, so a change made by one would show in
    // the next.
    AvatarAppearanceData untouched;
    engine::RefPtr<EquipmentBase> unknown(EquipmentBase::create(VariantMap { { "equip_kind", 99 }, { "img_id", 5 } }));
    EXPECT_EQ(AvatarAppearance::avatarOnlyChange(untouched, unknown.get()), AvatarAppearanceData());
    engine::RefPtr<EquipmentBase> oddAccessory(EquipmentBase::create(
        VariantMap { { "equip_kind", kAccessory }, { "kind", 99 }, { "img_id", 5 } }));
    EXPECT_EQ(AvatarAppearance::avatarOnlyChange(untouched, oddAccessory.get()), AvatarAppearanceData());
    EXPECT_EQ(AvatarAppearance::avatarOnlyChange(untouched, nullptr), AvatarAppearanceData());
}

// Runs without the fixture, since the record is a plain value and needs no stored data.
TEST(AvatarAppearanceData, MoveLeavesAnEmptyUidMap)
{
    AvatarAppearanceData a;
    a.eye = 3;
    a.part_uid_list = { { 0, 1 } };
    AvatarAppearanceData b;
    // The uid map goes over to the target and the source is left with an empty one, while the copy
    // made further down leaves its source equal to it.
    b = std::move(a);
    EXPECT_EQ(b.eye, 3u);
    EXPECT_EQ(b.part_uid_list.size(), 1u);
    EXPECT_TRUE(a.part_uid_list.empty()); // NOLINT(bugprone-use-after-move): the state after a move is the contract
    AvatarAppearanceData c = b;
    EXPECT_EQ(c, b);
}

TEST_F(AvatarAppearanceTest, PacksOfTheShownPartsInRigOrder)
{
    // Seven fields are set but six packs are expected: the hair colour, 99, has no pack of its
    // own.
    AvatarAppearanceData data;
    data.skin = 2;
    data.hair_front = 10;
    data.hair_color = 99;
    data.shoes = 30;
    data.weapon = 40;
    data.head_acc = 50;
    data.face_acc_second = 60;
    const auto paths = [](const std::vector<ResourceSimple::Item>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item.second);
        return out;
    };
    const std::string acc = std::to_string(kAccessory);
    // A path is built from the kind as directory and the id as file name. Skin uses directory 0,
    // shoes load from the clothes directory, and both accessories share one directory. The order
    // follows neither the assignments above nor the ids, since head_acc 50 comes last, after the
    // weapon.
    EXPECT_EQ(paths(AvatarAppearance::getAvatarUrlPath(data)),
        (std::vector<std::string> { "img/avatar/0/2.zip", "img/avatar/" + std::to_string(kHair) + "/10.zip",
            "img/avatar/" + acc + "/60.zip", "img/avatar/" + std::to_string(kClothes) + "/30.zip",
            "img/avatar/" + std::to_string(kWeapon) + "/40.zip", "img/avatar/" + acc + "/50.zip" }));
    // Hiding the head accessories takes out pack 50, which leaves five of the six.
    data.head_acc_off = true;
    engine::RefPtr<AvatarAppear> node(AvatarAppear::create(data));
    EXPECT_EQ(node->getAvatarUrlPath().size(), 5u) << "hidden head accessories fetch nothing";
    // Empty slots ask for no pack, so a default record gives an empty list and no path ending in
    // 0.zip.
    EXPECT_TRUE(AvatarAppearance::getAvatarUrlPath(AvatarAppearanceData()).empty());
}
