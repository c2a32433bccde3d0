// The saved outfits: the slots and prices an answer brings (replacing the
// store whole, kept when the answer lacks them), hostile sections, which
// saved part an item is, and the merge of a saved outfit into the worn one.

#include "outfit/data/AvatarFopperySave.h"

#include "core/RapidJsonEx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds JSON to the saved-outfit store and reads the result back through its getters. Text goes
// through json(), which turns a parsed non-map into an empty map, and then enters the store by one
// of two doors: writeAnswer takes a whole answer and looks for its avatar_foppery_save section,
// while setData takes the bare section. The store is a singleton, so the fixture deletes it after
// each test to keep outfits from leaking into the next. The load merge is checked on plain part
// maps without the store.
VariantMap json(const std::string& text)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
    return value.isMap() ? value.getMap() : VariantMap {};
}

class AvatarFopperySaveTest : public ::testing::Test {
protected:
    void TearDown() override { AvatarFopperySave::delInstance(); }
    static AvatarFopperySave* store() { return AvatarFopperySave::getInstance(); }
};

TEST_F(AvatarFopperySaveTest, AnAnswerReplacesTheSlotsAndPricesAndOneWithoutTheSectionKeepsThem)
{
    // Slots end up keyed by slot_id, not by the row key: rows "0" and "1" become slots 1 and 2.
    // The second row has no name and a list of zeros only, which gives an empty name and a cleared
    // registFlg.
    ASSERT_TRUE(AvatarFopperySave::writeAnswer(json(R"({"avatar_foppery_save": {
        "add_save_slot_data": {"3": 100, "4": 250},
        "foppery_save_data": {"0": {"slot_id": 1, "name": "休日", "u_id_list": "11:12:0:0:0:0:0:0:31"},
                              "1": {"slot_id": 2, "u_id_list": "0:0:0"}}}})")));
    AvatarFopperySave::Slots slots = store()->getFopperySaveData();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.at(1).name, "休日");
    EXPECT_TRUE(slots.at(1).registFlg);
    EXPECT_EQ(slots.at(2).name, "");
    EXPECT_FALSE(slots.at(2).registFlg) << "a slot with nothing saved";
    EXPECT_EQ(store()->getAddSaveSlotData(), (AvatarFopperySave::Prices { { 3, 100 }, { 4, 250 } }));
    for (const char* answer : { R"({"code": 1})", R"({"avatar_foppery_save": "gone"})", R"({"avatar_foppery_save": [1]})" }) {
        EXPECT_FALSE(AvatarFopperySave::writeAnswer(json(answer))) << answer;
        EXPECT_EQ(store()->getFopperySaveData().size(), 2u) << answer;
        EXPECT_EQ(store()->getAddSaveSlotData().size(), 2u) << answer;
    }
    // The section is a map here, so it is accepted, and its missing foppery_save_data empties the
    // slots instead of keeping the two from before.
    ASSERT_TRUE(AvatarFopperySave::writeAnswer(json(R"({"avatar_foppery_save": {"add_save_slot_data": {}}})")));
    EXPECT_TRUE(store()->getFopperySaveData().empty()) << "a section sent replaces the store whole";
}

TEST_F(AvatarFopperySaveTest, HostileSlotsAndPricesAreLeftOut)
{
    // Ids are range-checked before they become a byte: cut down unchecked, 257 would turn into
    // slot 1 and -1 into 255. A bad entry costs only itself, so slot 3 survives beside the row 7,
    // and of the five price keys only "7" stays.
    const struct {
        const char* name;
        const char* section;
        std::size_t slots;
        std::size_t prices;
    } cases[] = {
        { "no maps", R"({"foppery_save_data": 4, "add_save_slot_data": "x"})", 0, 0 },
        { "a slot id beyond a byte", R"({"foppery_save_data": {"0": {"slot_id": 257}}})", 0, 0 },
        { "a negative slot id", R"({"foppery_save_data": {"0": {"slot_id": -1}}})", 0, 0 },
        { "a row that is no map", R"({"foppery_save_data": {"0": 7, "1": {"slot_id": 3}}})", 1, 0 },
        { "price keys that are no byte", R"({"add_save_slot_data": {"256": 5, "x": 5, "-1": 5, "2a": 5, "7": 5}})", 0, 1 },
        { "a negative price", R"({"add_save_slot_data": {"2": -40}})", 0, 0 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        store()->setData(json(row.section));
        EXPECT_EQ(store()->getFopperySaveData().size(), row.slots);
        EXPECT_EQ(store()->getAddSaveSlotData().size(), row.prices);
    }
}

TEST_F(AvatarFopperySaveTest, AnItemIsACorePartOrAnotherPartOfTheFirstSavedOutfitHoldingIt)
{
    // The position in u_id_list decides the result: 21, 22 and 23 stand at 0, 1 and 3 and give 1,
    // while 41 at position 8 gives 2. Uid 0 gives 0 although both lists contain zeros.
    store()->setData(json(R"({"foppery_save_data": {
        "0": {"slot_id": 2, "u_id_list": "0:0:0:0:0:0:0:0:41"},
        "1": {"slot_id": 1, "u_id_list": "21:22:0:23:0:0:0:0:41"}}})"));
    const struct {
        std::uint32_t uid;
        std::uint8_t check;
    } cases[] = { { 0, 0 }, { 21, 1 }, { 22, 1 }, { 23, 1 }, { 41, 2 }, { 99, 0 } };
    for (const auto& row : cases)
        EXPECT_EQ(store()->avatarFopperySaveCheck(row.uid), row.check) << row.uid;
}

TEST_F(AvatarFopperySaveTest, ALoadMergeTakesTheHairAsAPairTheFaceWhereSavedAndTheRestAsSaved)
{
    using Parts = AvatarAppearanceData::PartUidMap;
    // Keys are parts, values uids. Parts 0 and 1 are replaced only together, and part 2 follows
    // them: with 0 saved but 1 missing, the saved 7 for part 2 is dropped too. Parts 3 and 4 keep
    // the worn uid when unsaved, 8 and 18 fall to 0, and the saved part 12 is not added because it
    // is not worn.
    const Parts worn { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 8, 9 }, { 18, 1 } };
    const struct {
        const char* name;
        Parts saved;
        Parts merged;
    } cases[] = {
        { "nothing saved", {}, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 8, 0 }, { 18, 0 } } },
        { "a hair pair with its colour", { { 0, 50 }, { 1, 51 }, { 2, 7 } },
            { { 0, 50 }, { 1, 51 }, { 2, 7 }, { 3, 4 }, { 4, 5 }, { 8, 0 }, { 18, 0 } } },
        { "half a hair pair", { { 0, 50 }, { 2, 7 }, { 3, 60 }, { 8, 61 }, { 12, 62 } },
            { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 60 }, { 4, 5 }, { 8, 61 }, { 18, 0 } } },
    };
    for (const auto& row : cases)
        EXPECT_EQ(AvatarFopperySave::loadMerge(worn, row.saved), row.merged) << row.name;
}

} // namespace
