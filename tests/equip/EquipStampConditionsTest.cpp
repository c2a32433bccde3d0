// The equipment card master read as conditions: each line's bonus text and
// five cell conditions, a later row of a line replacing an earlier one, and
// hostile rows left out or read as conditions no item meets.

#include "outfit/data/EquipStampData.h"

#include "core/RapidJsonEx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses small card masters and checks the table that readConditions builds from them, keyed by
// card and line, with the cells of a line numbered 1 to 5. One test reads well-formed rows; the
// other feeds wrong types and numbers beyond a byte, and checks whether the card stays and what
// its cells hold.
VariantMap json(const std::string& text)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
    return value.isMap() ? value.getMap() : VariantMap {};
}

TEST(EquipStampConditionsTest, EachLineHoldsItsTextAndFiveCellsAndALaterRowReplacesAnEarlierOne)
{
    // Rows 0 and 1 name the same card and line, so three rows leave two cards.
    const EquipStampData::ConditionsTable table = EquipStampData::readConditions(json(R"({
        "0": {"stamp_card_id": 1, "line": 1, "ability_detail": "old"},
        "1": {"stamp_card_id": 1, "line": 1, "ability_detail": "攻撃+5", "conditions_rarity_1": 3,
              "conditions_equip_kind_1": 1, "conditions_kind_1": 2, "conditions_lv_1": 20, "conditions_lv_5": -4},
        "2": {"stamp_card_id": 2, "line": 3}})"));
    ASSERT_EQ(table.size(), 2u);
    const EquipStampConditionsData& line = table.at(1).at(1);
    EXPECT_EQ(line.abilityDetail, "攻撃+5");
    EXPECT_EQ(line.rarity.at(1), 3);
    EXPECT_EQ(line.equipKind.at(1), 1);
    EXPECT_EQ(line.kind.at(1), 2);
    EXPECT_EQ(line.lv.at(1), 20);
    // A negative level is kept as it is, unlike the negative equip kind in the next test, which
    // reads 0.
    EXPECT_EQ(line.lv.at(5), -4);
    for (const auto* cells : { &line.rarity, &line.equipKind, &line.kind })
        EXPECT_EQ(cells->size(), 5u);
    EXPECT_EQ(line.lv.size(), 5u);
    EXPECT_EQ(table.at(2).at(3).rarity.at(4), 0) << "a condition the row lacks reads 0";
}

TEST(EquipStampConditionsTest, HostileRowsAreLeftOutOrMeetNoItem)
{
    // Cut down to a byte, 257 would become 1 and 300 would become 44. The first must not be filed
    // under card 1, nor the second be taken for a rarity. A line given as text still leaves its
    // card in the table.
    const struct {
        const char* name;
        const char* master;
        std::size_t cards;
    } cases[] = {
        { "a row that is no map", R"({"0": 5, "1": "x", "2": [1]})", 0 },
        { "a card beyond a byte", R"({"0": {"stamp_card_id": 257, "line": 1}})", 0 },
        { "a negative line", R"({"0": {"stamp_card_id": 1, "line": -1}})", 0 },
        { "a line that is text", R"({"0": {"stamp_card_id": 1, "line": "two"}})", 1 },
        { "conditions out of range", R"({"0": {"stamp_card_id": 1, "line": 1, "conditions_rarity_2": 300,
              "conditions_equip_kind_3": -1, "conditions_kind_4": "x", "ability_detail": 7}})", 1 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const EquipStampData::ConditionsTable table = EquipStampData::readConditions(json(row.master));
        EXPECT_EQ(table.size(), row.cards);
        // Where no card is expected, the size check decides alone, as these loops have nothing to
        // walk.
        for (const auto& [card, lines] : table) {
            for (const auto& [number, line] : lines) {
                for (std::uint8_t cell = 1; cell <= EquipStampData::kCellsPerLine; ++cell) {
                    EXPECT_EQ(line.rarity.at(cell), 0) << int(cell);
                    EXPECT_EQ(line.equipKind.at(cell), 0) << int(cell);
                    EXPECT_EQ(line.kind.at(cell), 0) << int(cell);
                }
            }
        }
    }
}

} // namespace
