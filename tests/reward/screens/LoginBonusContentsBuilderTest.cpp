// What each login bonus card writes: today's cell from the counts, the day
// labels, the stamps, the count digits, the item block panels, the period
// card's next panel, and what guards a day outside the card's cells.

#include "reward/screens/LoginBonusContentsBuilder.h"

#include "core/ServerResponse.h"
#include "core/Variant.h"
#include "data/Define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// The card kinds used in this test. fixtureDefine() writes the same numbers into the Define, and
// the builder tells the cards apart by comparing against it.
constexpr std::uint8_t kNormal = 1;
constexpr std::uint8_t kBeginner = 2;
constexpr std::uint8_t kTotal = 3;
constexpr std::uint8_t kPeriod = 4;
// Part name prefixes of the three sets of card art. The total card has no set of its own here: its
// test looks for its parts under kB, the beginner card's prefix.
const std::string kN = "LoginBonus/LoginBonus/LoginBonus_";
const std::string kB = "LoginBonus/LoginBonusBeginner/LoginBonusBeginner_";
const std::string kP = "LoginBonus/LoginBonusLimitedTime/LoginBonusLimitedTime_";

// Fills the DefineUtil singleton, copies the Define out and deletes the singleton, so a test holds
// its own values and leaves no shared state behind. The copy has to come before delInstance(). The
// parameter is the cycle length of the normal card, which the out-of-range cases vary.
Define fixtureDefine(int max = 7)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_LOGIN_BONUS_MAX", max },
        { "DEF_LOGIN_BONUS_KIND_NORMAL", kNormal }, { "DEF_LOGIN_BONUS_KIND_BEGINNER", kBeginner },
        { "DEF_LOGIN_BONUS_KIND_TOTAL", kTotal }, { "DEF_LOGIN_BONUS_KIND_PERIOD", kPeriod },
        { "DEF_REWARD_KIND_EQUIPMENT", 1 }, { "DEF_REWARD_KIND_GUARDIAN", 2 }, { "DEF_REWARD_KIND_GAME_MONEY", 3 },
        { "DEF_REWARD_KIND_REAL_MONEY", 4 }, { "DEF_REWARD_KIND_FRIEND_POINT", 5 },
        { "DEF_REWARD_KIND_CHAT_STAMP", 6 }, { "DEF_REWARD_KIND_ITEM", 7 }, { "DEF_NPC_ID_GATS", 1 },
        { "DEF_NPC_ID_ZADU", 2 }, { "DEF_NPC_ID_LUNA", 4 }, { "DEF_NPC_ID_KENTA", 5 } });
    const Define define = DefineUtil::getDefine();
    DefineUtil::delInstance();
    return define;
}

VariantMap reward(int category, int count, const char* name = "")
{
    return VariantMap { { "reward_id", category }, { "reward_num", count }, { "reward_name", name } };
}

// The image the part shows at the end ("" when nothing writes it).
std::string shown(const LoginBonusContents& contents, const std::string& part)
{
    // The queue is applied in order, and a part may be written more than once. The loop therefore
    // runs to the end and keeps the last image, where stopping at the first match could report one
    // that is later replaced.
    std::string image;
    for (const auto& [name, picture] : contents.queue)
        if (name == part)
            image = picture;
    return image;
}

void expectShown(const LoginBonusContents& contents, const std::string& prefix,
    std::initializer_list<std::pair<const char*, const char*>> parts)
{
    // An expected "" means that nothing in the queue writes the part, which differs from
    // "Dot.png", the image that hides it.
    for (const auto& [part, image] : parts)
        EXPECT_EQ(shown(contents, prefix + part), image) << part;
}

// Reward pictures are kept in their own list, apart from the image queue, so shown() can't find
// them.
bool hasThumbnail(const LoginBonusContents& contents, const std::string& part)
{
    return std::any_of(contents.thumbnails.begin(), contents.thumbnails.end(),
        [&](const LoginBonusContents::Thumbnail& t) { return t.part == part; });
}

// The keys count from 0 and the amounts from 100, so day 2 is key "1" with 200 and day 7 is key
// "6" with 700. The amount alone tells which slot was read.
VariantMap week()
{
    VariantMap content;
    for (int slot = 0; slot < 7; ++slot)
        content[std::to_string(slot)] = reward(3, 100 * (slot + 1), "ゴールド");
    return content;
}

TEST(LoginBonusContentsBuilderTest, TheNormalCardWritesTheWeekOfTheCount)
{
    const Define define = fixtureDefine();
    // The count wraps in cycles of seven: (9 - 1) % 7 + 1 = 2, so a count of 9 is day 2 and
    // today's reward is the 200 of slot 2.
    const LoginBonusContents nine = LoginBonusContentsBuilder::build(
        kNormal, VariantMap { { "login_cnt", 9 }, { "view_npc", 2 }, { "bonus_content", week() } }, define);
    EXPECT_EQ(nine.day, 2u);
    EXPECT_EQ(nine.todayReward.reward_num, 200u);
    EXPECT_EQ(nine.npcId, 2);
    // The count 9, then three hidden digits.
    EXPECT_EQ(shown(nine, kN + "104x140.png"), "Flash/LoginBonus/Num9.png");
    // Digits are written from the lowest up, starting at the part without a suffix, and places the
    // count doesn't reach are hidden. The day labels go the same way: 14 puts its 4 in 24x36_25
    // and its 1 in 24x36_26.
    for (const char* part : { "104x140_2.png", "104x140_3.png", "104x140_4.png" })
        EXPECT_EQ(shown(nine, kN + part), "Dot.png") << part;
    // The week of days 8 to 14: cell 1 reads 8, cell 7 reads 14.
    expectShown(nine, kN,
        {
            { "24x36.png", "Flash/LoginBonus/DayNum8.png" },
            { "24x36_2.png", "Dot.png" },
            { "24x36_25.png", "Flash/LoginBonus/DayNum4.png" },
            { "24x36_26.png", "Flash/LoginBonus/DayNum1.png" },
        });
    // Slot 1 taken, slot 2 today, slot 3 to come.
    expectShown(nine, kN,
        {
            { "75x86.png", "Flash/LoginBonus/CompleteStamp.png" },
            { "75x86_8.png", "Dot.png" },
            { "75x86_2.png", "Dot.png" },
            { "75x86_9.png", "Flash/LoginBonus/MotionStamp.png" },
            { "75x86_10.png", "Dot.png" },
        });
    // Today's reward again, large, in slot 8.
    EXPECT_TRUE(hasThumbnail(nine, kN + "122x122_8.png"));
    // Day 2 has a cell on the card, so there is a place for the stamp.
    EXPECT_TRUE(LoginBonusContentsBuilder::stampPosition(kNormal, nine.day, define).has_value());

    const LoginBonusContents fourteen
        = LoginBonusContentsBuilder::build(kNormal, VariantMap { { "login_cnt", 14 }, { "bonus_content", week() } }, define);
    // The last day of a cycle must be 7 and not 0: (14 - 1) % 7 + 1 = 7. The moving stamp of a
    // slot sits seven numbers after its complete stamp, which makes slot 7 number 14.
    EXPECT_EQ(fourteen.day, 7u);
    EXPECT_EQ(shown(fourteen, kN + "75x86_14.png"), "Flash/LoginBonus/MotionStamp.png");
}

TEST(LoginBonusContentsBuilderTest, ADayOutsideTheCardsCellsStampsNothing)
{
    // Each row holds a card kind, a cycle length, the server values and the day expected. The day
    // may lie past the cells, as 9 and 12 do, or be 0 when none can be worked out. The beginner
    // card takes its count as the day without wrapping, so 12 stays 12.
    const struct {
        std::uint8_t kind;
        int max;
        VariantMap values;
        std::uint32_t day;
    } cases[] = {
        // A cycle longer than the card's seven cells.
        { kNormal, 10, VariantMap { { "login_cnt", 9 }, { "bonus_content", week() } }, 9 },
        // No cycle length at all: no division, no cell.
        { kNormal, 0, VariantMap { { "login_cnt", 9 }, { "bonus_content", week() } }, 0 },
        { kNormal, 7, VariantMap { { "login_cnt", -3 } }, 0 },
        { kBeginner, 7, VariantMap { { "login_cnt", 12 } }, 12 },
        // A total count between milestones leaves no cell today's.
        { kTotal, 7, VariantMap { { "login_cnt", 25 }, { "reward_list", VariantMap { { "10", reward(3, 1) } } } }, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(test.kind) << " max " << test.max);
        const Define define = fixtureDefine(test.max);
        const LoginBonusContents contents = LoginBonusContentsBuilder::build(test.kind, test.values, define);
        EXPECT_EQ(contents.day, test.day);
        // The day is still reported as computed. It is the stamp position that must be empty, so a
        // caller has to check it before placing a stamp.
        EXPECT_FALSE(LoginBonusContentsBuilder::stampPosition(test.kind, contents.day, define).has_value());
        // A bare prefix in the queue would mean a part name was looked up for a cell that doesn't
        // exist.
        for (const auto& [part, image] : contents.queue)
            EXPECT_NE(part.find(".png"), std::string::npos) << part;
    }
}

TEST(LoginBonusContentsBuilderTest, TheTotalCardMarksItsMilestones)
{
    const Define define = fixtureDefine();
    // The milestones are keyed by login count and listed out of order, so the builder has to sort
    // them. The count of 20 equals the second one, which makes the day 2: here the day is a
    // position among the milestones, not a number of logins.
    const VariantMap values { { "login_cnt", 20 }, { "bonus_content", reward(4, 10) },
        { "reward_list", VariantMap { { "30", reward(4, 15) }, { "10", reward(4, 5) }, { "20", reward(4, 10) } } } };
    const LoginBonusContents contents = LoginBonusContentsBuilder::build(kTotal, values, define);
    EXPECT_EQ(contents.day, 2u);
    // Milestones in day order: 10, 20, 30.
    expectShown(contents, kB,
        {
            { "24x36.png", "Flash/LoginBonus/DayNum0.png" },
            { "24x36_2.png", "Flash/LoginBonus/DayNum1.png" },
            { "24x36_6.png", "Flash/LoginBonus/DayNum2.png" },
            { "75x86.png", "Flash/LoginBonus/CompleteStamp.png" },
            { "75x86_11.png", "Dot.png" },
            { "75x86_12.png", "Flash/LoginBonus/MotionStamp.png" },
            { "75x86_13.png", "Dot.png" },
        });
    // A milestone to come keeps its complete stamp part as drawn.
    EXPECT_EQ(shown(contents, kB + "75x86_3.png"), "");
    // The card has ten cells and three milestones, so the other seven, cells 4 to 10, are covered
    // by a panel, in cell order.
    ASSERT_EQ(contents.panels.size(), 7u);
    EXPECT_EQ(contents.panels.front().first, kB + "122x122_4.png");
    EXPECT_EQ(contents.panels.back().first, kB + "122x122_10.png");
    EXPECT_EQ(contents.panels.front().second, "Flash/LoginBonus/ItemBlockPanel.png");
    EXPECT_EQ(contents.todayReward.reward_num, 10u);
    // Today's reward is shown again in the slot after the ten cells, as slot 8 does after the
    // seven of the normal card.
    EXPECT_TRUE(hasThumbnail(contents, kB + "122x122_11.png"));
}

TEST(LoginBonusContentsBuilderTest, ThePeriodCardShowsOrHidesTheNextReward)
{
    const Define define = fixtureDefine();
    // The parts that make up the next reward panel. With no next reward each of them must be
    // hidden, since one left out would stay on the card as drawn.
    const char* const nextPanel[] = { "258x99.png", "148x93.png", "408x100.png", "104x104_2.png", "107x65_2.png",
        "125x124.png", "125x124_5.png", "122x122_2.png", "72x68_3.png", "72x68_4.png", "20x36_8.png", "20x36_9.png",
        "20x36_10.png", "20x36_11.png", "20x36_12.png", "20x36_13.png", "20x36_14.png" };
    // A next_login_cnt of 0 means there is no next reward. The dates come with times, but the
    // period label shows just year, month and day.
    VariantMap values { { "login_cnt", 3 }, { "next_login_cnt", 0 }, { "start_date", "2027-03-01 00:00:00" },
        { "end_date", "2027-03-31 23:59:59" }, { "bonus_content", reward(3, 500) } };
    const LoginBonusContents hidden = LoginBonusContentsBuilder::build(kPeriod, values, define);
    for (const char* part : nextPanel)
        EXPECT_EQ(shown(hidden, kP + part), "Dot.png") << part;
    EXPECT_EQ(hidden.periodLabel, "2027年03月01日〜2027年03月31日");
    expectShown(hidden, kP,
        {
            { "104x140_3.png", "Flash/LoginBonus/Num3.png" },
            { "75x86_3.png", "Flash/LoginBonus/MotionStamp.png" },
        });

    // The same values with a next reward added, so the difference between the two results comes
    // from these two entries. The next count 5 goes to 104x140 and its hidden tens place to
    // 104x140_2, while the present count starts at 104x140_3.
    values["next_login_cnt"] = 5;
    values["next_bonus_content"] = reward(1, 1);
    const LoginBonusContents next = LoginBonusContentsBuilder::build(kPeriod, values, define);
    expectShown(next, kP,
        {
            { "104x140.png", "Flash/LoginBonus/Num5.png" },
            { "104x140_2.png", "Dot.png" },
            { "258x99.png", "Flash/LoginBonus/TextNext.png" },
        });
    // The next reward is equipment: its seven small parts are hidden.
    expectShown(next, kP,
        {
            { "20x36_14.png", "Dot.png" },
            { "20x36_8.png", "Dot.png" },
        });
    // The part that was hidden without a next reward now carries that reward's picture, as a
    // thumbnail entry.
    EXPECT_TRUE(hasThumbnail(next, kP + "122x122_2.png"));
    // Gold in slots 1 and 11 (drawn as 3) leaves their small parts as drawn.
    expectShown(next, kP,
        {
            { "20x36.png", "" },
            { "20x36_21.png", "" },
        });
    EXPECT_TRUE(hasThumbnail(next, kP + "122x122_3.png"));
}

TEST(LoginBonusContentsBuilderTest, HostileValuesNeverBreakTheCard)
{
    const Define define = fixtureDefine();
    // Values of the wrong type, slot keys that are negative, too large, empty or not plain
    // numbers, a count at the top of the signed 32-bit range, a milestone key above 65535, and no
    // values at all. A bad entry may be ignored, but it must not yield a part name outside the
    // card.
    const VariantMap cases[] = {
        VariantMap { { "login_cnt", "many" }, { "bonus_content", "none" } },
        VariantMap { { "login_cnt", 123456 }, { "bonus_content", VariantMap { { "-1", reward(3, 1) }, { "1e3", 7 },
                                                             { "999", reward(3, 1) }, { "", reward(3, 1) } } } },
        VariantMap { { "login_cnt", 2147483647 }, { "reward_list", VariantMap { { "70000", reward(3, 1) }, { "x", 1 } } } },
        VariantMap {},
    };
    for (const VariantMap& values : cases) {
        // Kind 9 is not in the Define. It goes through the same loop to show that an unknown card
        // is built without trouble.
        for (std::uint8_t kind : { kNormal, kBeginner, kTotal, kPeriod, std::uint8_t(9) }) {
            const LoginBonusContents contents = LoginBonusContentsBuilder::build(kind, values, define);
            const std::string prefix = LoginBonusContentsBuilder::partPrefix(kind, define);
            for (const auto& [part, image] : contents.queue) {
                // rfind with position 0 can match just at the start, so this asks whether the part
                // begins with the card's prefix. The size check then makes sure that a part name
                // follows it.
                EXPECT_EQ(part.rfind(prefix, 0), 0u) << part;
                EXPECT_GT(part.size(), prefix.size());
            }
            // A count beyond four digits shows its lowest four.
            if (kind == kNormal && ServerResponse::getIVal(values, "login_cnt", 0) == 123456) {
                // The lowest four digits of 123456 are written from the lowest up as 6, 5, 4, 3,
                // so the fourth part shows 3 and the leading 1 and 2 are dropped.
                EXPECT_EQ(shown(contents, kN + "104x140_4.png"), "Flash/LoginBonus/Num3.png");
            }
        }
    }
    // An unknown kind gives an empty queue and an empty animation file name, which a caller has to
    // be ready for.
    EXPECT_TRUE(LoginBonusContentsBuilder::build(9, cases[1], define).queue.empty());
    EXPECT_EQ(LoginBonusContentsBuilder::animationFile(9, define), "");
}

TEST(LoginBonusContentsBuilderTest, TheBalloonNamesTodaysRewardByCategory)
{
    const Define define = fixtureDefine();
    // The category decides where the amount goes. Gold puts it before the name in the first line,
    // an item and a guardian put it in the second line with their own counting words, and the
    // unknown category 9 leaves it out, so its 4 appears in neither line.
    const struct {
        VariantMap reward;
        const char* first;
        const char* second;
    } cases[] = {
        { reward(3, 1000, "ゴールド"), "1000ゴールドを", "獲得しました" },
        { reward(7, 3, "回復薬"), "回復薬を", "3個獲得しました" },
        { reward(2, 1, "ペルモ"), "ペルモを", "1体獲得しました" },
        { reward(9, 4, "何か"), "何かを", "獲得しました" },
    };
    for (const auto& test : cases) {
        RewardModel model;
        // The model is filled from the same kind of map the cards get, so the names and amounts
        // take the usual way in.
        model.init(test.reward);
        const auto [first, second] = LoginBonusContentsBuilder::balloonLines(model, define);
        EXPECT_EQ(first, test.first);
        EXPECT_EQ(second, test.second);
    }
}

} // namespace
