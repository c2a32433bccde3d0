// The rules of the warehouse lists and the in-use check: which case an item
// in use asks and with which lines, the selection's room and its numbers,
// what may be deposited, the rows of the slot list, the tutorial's list and
// the slot names a player may give.

#include "equip/data/EquipReleaseCheck.h"
#include "equip/data/EquipRepositorySelection.h"
#include "equip/data/UserEquipmentRepository.h"

#include <gtest/gtest.h>

namespace {

// The worn value that means the main outfit; the rules take it as an argument, so these tests need
// no define table.
constexpr std::uint8_t kMain = 1;

// The fields are tried from left to right: worn, the card's number, the flag, then the last two
// numbers. Worn 1 gives case 0 and worn 2 gives case 1. When the fourth field is set it decides
// over the fifth, so { 1, 2 } gives 5 and { 2, 1 } gives 4; with the fourth at 0 the fifth
// decides, 1 giving 7 and 2 giving 6.
TEST(EquipReleaseCheckTest, TheFirstUseThatHoldsNamesTheCase)
{
    struct Case {
        EquipUseState use;
        std::int8_t expected;
    };
    const Case cases[] = {
        { {}, EquipReleaseCheck::kNone },
        { { 1, 3, true, 1, 1 }, 0 }, // worn wins over every other use
        { { 2, 3, true, 1, 1 }, 1 },
        { { 0, 3, true, 1, 1 }, 2 },
        { { 0, 0, true, 1, 1 }, 3 },
        { { 0, 0, false, 1, 2 }, 5 },
        { { 0, 0, false, 2, 1 }, 4 },
        { { 0, 0, false, 0, 1 }, 7 },
        { { 0, 0, false, 0, 2 }, 6 },
    };
    // The cast makes the message print a number, since a stream shows an int8_t as a character.
    for (const Case& c : cases)
        EXPECT_EQ(EquipReleaseCheck::caseFor(c.use, kMain), c.expected) << int(c.expected);
}

TEST(EquipReleaseCheckTest, EachCaseSaysWhereAndWhatTheActionDoes)
{
    using Lines = std::array<std::string, 3>;
    // The second argument is the action's word, set into the third line, and the third argument is
    // the number shown between the brackets of the first.
    EXPECT_EQ(EquipReleaseCheck::lines(2, "設置", 3),
        (Lines { "ルモスタカードの【3】番に設置されています", "選択してよろしいですか？", "設置時に外れます" }));
    EXPECT_EQ(EquipReleaseCheck::lines(5, "売却", 0)[2], "売却時にセットが削除されます");
    EXPECT_EQ(EquipReleaseCheck::lines(7, "格納", 0)[2], "格納時にセットが削除されます");
    EXPECT_EQ(EquipReleaseCheck::lines(0, "格納", 0)[0], "メインに装備しています");
    EXPECT_EQ(EquipReleaseCheck::lines(6, "強化", 0)[0], "おしゃれマイセットに登録しています");
    // Values outside the known cases, the negative one included, give three empty strings instead
    // of an error.
    for (const std::int8_t other : { std::int8_t { 8 }, std::int8_t { -1 }, std::int8_t { 127 } })
        EXPECT_EQ(EquipReleaseCheck::lines(other, "格納", 1), Lines {}) << int(other);
}

// Positions count from 1, and 0 means not chosen. With 7, 3 and 9 chosen in that order, taking out
// 7 moves 3 from place 2 to 1 and 9 from 3 to 2.
TEST(EquipRepositorySelectionTest, ItemsAreNumberedInTheOrderChosenAndMoveUpWhenOneLeaves)
{
    EquipRepositorySelection selection;
    selection.setRoom(0, 100);
    for (std::uint32_t uid : { 7u, 3u, 9u })
        EXPECT_TRUE(selection.push(uid));
    // An item already chosen is refused, so no uid can hold two numbers.
    EXPECT_FALSE(selection.push(3));
    selection.deletePush(7);
    EXPECT_EQ(selection.searchPush(3), 1);
    EXPECT_EQ(selection.searchPush(9), 2);
    EXPECT_EQ(selection.searchPush(7), 0);
    selection.dropIf([](std::uint32_t uid) { return uid == 9; });
    EXPECT_EQ(selection.getList(), std::vector<std::uint32_t> { 3 });
}

TEST(EquipRepositorySelectionTest, TheRoomAndTheTenLimitGreyTheRestButNotTheChosen)
{
    struct Case {
        std::int32_t already, capacity;
        std::size_t chosen;
        bool full, canMove, showsFull;
    };
    // Room is what is stored plus what is chosen: 17 + 2 = 19 of 20 leaves a place, 17 + 3 = 20
    // fills the slot. Moving needs at least one chosen item. The full notice speaks of the slot
    // alone, so ten chosen out of a room of 100 block further taps without showing it.
    const Case cases[] = {
        { 0, 100, 0, false, false, false }, // nothing chosen: the button is grey
        { 0, 100, 9, false, true, false },
        { 0, 100, 10, true, true, false }, // ten at once
        { 17, 20, 2, false, true, false },
        { 17, 20, 3, true, true, true }, // fills the slot exactly: still movable
        { 20, 20, 0, true, false, true }, // a full slot
        { 25, 20, 0, true, false, true }, // more stored than the capacity
        { 0, 0, 0, true, false, true },
    };
    for (const Case& c : cases) {
        EquipRepositorySelection selection;
        selection.setRoom(c.already, c.capacity);
        // The uids run from 1, so uid 1 is chosen whenever anything is, and 99 stands for an item
        // that is not.
        for (std::uint32_t uid = 1; uid <= c.chosen; ++uid)
            ASSERT_TRUE(selection.push(uid));
        const std::string what = std::to_string(c.already) + "/" + std::to_string(c.capacity) + "+" + std::to_string(c.chosen);
        EXPECT_EQ(selection.isFull(), c.full) << what;
        EXPECT_EQ(selection.canMove(), c.canMove) << what;
        EXPECT_EQ(selection.showsFull(), c.showsFull) << what;
        EXPECT_EQ(selection.isTappable(99, true), !c.full) << what;
        // The second argument says whether the item may be deposited at all; without that, free
        // room does not help an item not yet chosen.
        EXPECT_FALSE(selection.isTappable(99, false)) << what;
        if (c.chosen > 0) {
            EXPECT_TRUE(selection.isTappable(1, false)) << what << ": a chosen item can be taken out";
        }
    }
    EquipRepositorySelection ten;
    ten.setRoom(0, 100);
    for (std::uint32_t uid = 1; uid <= 10; ++uid)
        ten.push(uid);
    // The limit of ten is kept by push itself, so it holds even for a caller that did not ask
    // isTappable first.
    EXPECT_FALSE(ten.push(11));
}

// Weapons and clothes worn in the main outfit stay, while an accessory worn there may go, as may a
// weapon worn with value 2. For parts that are not equipment kinds, being in the outfit is what
// keeps them.
TEST(EquipRepositorySelectionTest, TheMainWeaponAndClothesAndOutfitPartsInTheOutfitStay)
{
    constexpr std::int32_t weapon = 1, clothes = 2, accessory = 3, hair = 5;
    struct Case {
        std::uint8_t worn;
        std::int32_t kind;
        bool inOutfit, equipmentKind, depositable;
    };
    const Case cases[] = {
        { kMain, weapon, false, true, false },
        { kMain, clothes, false, true, false },
        { kMain, accessory, false, true, true },
        { 2, weapon, false, true, true },
        { 0, weapon, true, true, true }, // a weapon in the outfit asks first
        { 0, hair, true, false, false },
        { 0, hair, false, false, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EquipRepositorySelection::isDepositable(c.worn, kMain, c.kind, accessory, c.inOutfit, c.equipmentKind),
            c.depositable)
            << int(c.worn) << " " << c.kind << " " << c.inOutfit;
}

TEST(UserEquipmentRepositoryRowsTest, ARowShowsItsSlotByCapacityAndRank)
{
    using Kind = UserEquipmentRepository::RowKind;
    // The fields are name, slot number, capacity and release rank. The rank tells bought slots
    // from rank slots, and a capacity of 0 means the slot is not open yet.
    EXPECT_EQ(UserEquipmentRepository::rowKind({ "a", 1, 20, 0 }), Kind::Bought);
    EXPECT_EQ(UserEquipmentRepository::rowKind({ "a", 2, 0, 0 }), Kind::Purchase);
    EXPECT_EQ(UserEquipmentRepository::rowKind({ "a", 2, 20, 10 }), Kind::RankOpened);
    EXPECT_EQ(UserEquipmentRepository::rowKind({ "a", 2, 0, 10 }), Kind::RankLocked);
}

TEST(UserEquipmentRepositoryRowsTest, TheTutorialShowsFourSlotsWhateverIsOwned)
{
    // None, fewer than four and more than four: missing slots are made up, and a fifth is cut off.
    for (const std::size_t owned : { std::size_t { 0 }, std::size_t { 2 }, std::size_t { 5 } }) {
        std::vector<UserEquipmentRepositoryData> list;
        // Index 1 is slot number 2, the one real row with a release rank.
        for (std::size_t i = 0; i < owned; ++i)
            list.push_back({ "mine", static_cast<std::uint8_t>(i + 1), 50, static_cast<std::int16_t>(i == 1 ? 10 : 0) });
        const auto rows = UserEquipmentRepository::demonstrationList(list);
        ASSERT_EQ(rows.size(), 4u) << owned;
        for (const auto& [number, row] : rows) {
            EXPECT_EQ(row.name, "倉庫" + std::to_string(number));
            // The capacity of 50 in the owned rows is overwritten: slot 1 shows 100 and the others
            // 0.
            EXPECT_EQ(row.max, number == 1 ? 100 : 0);
        }
        if (owned >= 2) {
            EXPECT_EQ(rows.at(2).release_rank, 10) << "the real row's rank stays";
        }
    }
}

TEST(UserEquipmentRepositoryRowsTest, ANameHoldsOneToTenCharactersCountedAsCharacters)
{
    // Length is counted in characters, not bytes: ten of these kanji take 30 bytes in UTF-8 and
    // are allowed, while eleven digits take 11 bytes and are not. The last entry is a single
    // character of four bytes.
    const std::pair<const char*, bool> cases[] = {
        { "", false }, { "a", true }, { "倉", true }, { "0123456789", true }, { "倉庫倉庫倉庫倉庫倉庫", true },
        { "01234567890", false }, { "倉庫倉庫倉庫倉庫倉庫倉", false }, { "\xF0\x9F\x98\x80", true },
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(UserEquipmentRepository::isNameLengthValid(name), valid) << name;
}

} // namespace
