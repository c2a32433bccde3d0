// The guild facilities against the stand-in server: the records read from
// hostile answers, a facility's progress within its level (nothing left at
// the last level), the question filled without reading the layout's text
// as a format, and investments that rebuild the screen, raise the facility
// and then the guild, the staging and each popup in turn.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildEquipmentImageData.h"
#include "guild/requests/GuildEquipmentConnect.h"
#include "guild/screens/GuildEquipmentChargePopups.h"
#include "guild/screens/GuildEquipmentScene.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/InvestmentLayer.h"
#include "ui/PopupInvestmentSelect.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the facility records first as plain data, then through the screens that invest in them.
// The data tests load JSON into the record singletons and compare levels, totals, effects and
// icons, with progress computed from the facility record and the level table together. The last
// test follows one gym from the overview through two investments, waiting on scene names and depth
// between steps because answers and staging take frames. The singletons are shared by data and
// screens, so they are dropped after each test.
class GuildEquipmentScreensServerTest : public guildtest::GuildServerTest {
protected:
    void TearDown() override
    {
        GuildEquipmentData::delInstance();
        GuildEquipmentExpData::delInstance();
        GuildEquipmentImageData::delInstance();
        GuildServerTest::TearDown();
    }
    // The facility id comes from the game's defines and is narrowed to the byte type that the
    // records take.
    static std::uint8_t gym() { return static_cast<std::uint8_t>(DefineUtil::getDefine().DEF_GUILD_EQUIPMENT_GYM_ID); }
    // The gym at the level with the coins, over the table's rows.
    static GuildEquipmentProgress gymAt(int level, int coins, const std::string& rows)
    {
        // For level 3 with 180 coins this builds {"gym_lv": 3, "gym_gc": 180}. Both singletons
        // must be filled before the progress is asked for, as it takes no data but the id.
        GuildEquipmentData::getInstance()->setData(
            json(R"({"gym_lv": )" + std::to_string(level) + R"(, "gym_gc": )" + std::to_string(coins) + "}"));
        // The table is keyed by the facility id written as text, so the id is spliced in as the
        // outer key.
        GuildEquipmentExpData::getInstance()->setAllData(json(R"({")" + std::to_string(gym()) + R"(": )" + rows + "}"));
        return GuildEquipmentProgress::of(gym());
    }
    // Joins the effect's name and value as the icon shows them. A missing label gives "?", so the
    // comparison fails with a readable text instead of a null access.
    static std::string effectOf(engine::Node* icon)
    {
        auto* name = findBelow<engine::Label>(icon, [](engine::Label* l) { return l->getName() == "effect"; });
        auto* value = findBelow<engine::Label>(icon, [](engine::Label* l) { return l->getName() == "effect_value"; });
        return (name ? name->getString() : "?") + (value ? value->getString() : "?");
    }
};

TEST_F(GuildEquipmentScreensServerTest, theRecordsReadHostileAnswersAndLevelsWithoutARowHaveNoEffect)
{
    // A text, a list or a missing key reads 0.
    GuildEquipmentData::getInstance()->setData(
        json(R"({"gym_lv": 3, "gym_gc": 180, "cafe_lv": "x", "training_lv": 258, "spiritual_gc": [1]})"));
    const GuildEquipmentData* data = GuildEquipmentData::getInstance();
    EXPECT_EQ(data->getEquipmentLv(gym()), 3);
    EXPECT_EQ(data->getEquipmentExp(gym()), 180);
    EXPECT_EQ(data->getEquipmentLv(static_cast<std::uint8_t>(DefineUtil::getDefine().DEF_GUILD_EQUIPMENT_CAFE_ID)), 0);
    EXPECT_EQ(data->getEquipmentLv(99), 0) << "no facility";
    EXPECT_EQ(GuildEquipmentData::getEquipmentName(99), "");

    // A stray key, a value that is no map, a row that is no map, the rows
    // out of order and a gap at level 3.
    const std::string g = std::to_string(gym());
    // Rows are found by their "lv" field, not by their key: key "0" holds level 2 and key "1"
    // level 1. The bad entries sit among good ones to show that they do not stop the rest from
    // being read.
    GuildEquipmentExpData::getInstance()->setAllData(json(R"({"x": {}, "7": 5, ")" + g
        + R"(": {"0": {"lv": 2, "exp": 300, "param": 2500}, "1": {"lv": 1, "exp": 100, "param": 1000}, "2": "no",
              "3": {"lv": 4, "exp": 0, "param": 4000}}})"));
    const GuildEquipmentExpData* table = GuildEquipmentExpData::getInstance();
    struct Case {
        int level;
        std::int32_t next;
        const char* effect;
    };
    // The effect is the param over 1000 with one decimal, so 2500 at level 2 reads 2.5%. Levels 0,
    // 3 and 200 have no row and give a next total of 0 and an effect of 0.0%; level 4 has a row
    // whose total is 0 but keeps its effect.
    for (const Case& c : { Case { 0, 0, "攻撃力＋0.0%" }, Case { 1, 100, "攻撃力＋1.0%" }, Case { 2, 300, "攻撃力＋2.5%" },
             Case { 3, 0, "攻撃力＋0.0%" }, Case { 4, 0, "攻撃力＋4.0%" }, Case { 200, 0, "攻撃力＋0.0%" } }) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(table->getExpToNextlv(gym(), static_cast<std::uint8_t>(c.level)), c.next);
        EXPECT_EQ(table->getEffectString(gym(), static_cast<std::uint8_t>(c.level)), c.effect);
    }

    // The values are level thresholds given out of order, and the icon number is how many of them
    // the level has reached. Level 4 passes 1 and gets icon 1, level 5 also meets 5 and gets icon
    // 2, level 12 passes all three.
    GuildEquipmentImageData::getInstance()->setAllData(json(R"({")" + g + R"(": {"0": 10, "1": 1, "2": 5}})"));
    for (const auto& [level, icon] : { std::pair { 0, 0 }, { 4, 1 }, { 5, 2 }, { 12, 3 } })
        EXPECT_EQ(GuildEquipmentImageData::getInstance()->getImagePath(gym(), static_cast<std::uint8_t>(level)),
            "Parts/Guild/GuildEquipmentIconGym" + std::to_string(icon) + ".png");
}

TEST_F(GuildEquipmentScreensServerTest, theProgressWithinALevelNeverWrapsAndTheLastLevelLeavesNothingToInvest)
{
    // The totals are cumulative: a row's "exp" is where its level ends, and the previous row's is
    // where it starts.
    const std::string rows = R"({"0": {"lv": 1, "exp": 100}, "1": {"lv": 2, "exp": 100}, "2": {"lv": 3, "exp": 250},
        "3": {"lv": 4, "exp": 0}})";
    struct Case {
        int level;
        int coins;
        std::uint32_t progress, span, remaining;
    };
    // Level 3 runs from 100 to 250, a span of 150; with 180 coins the progress is 80 and 70
    // remain. With 90 coins the difference would be negative, which an unsigned field would turn
    // into a huge number, so it stays at 0. At the last level 900 - 250 gives 650 with no span to
    // fill.
    for (const Case& c : {
             Case { 1, 30, 30, 100, 70 },
             Case { 3, 180, 80, 150, 70 },
             Case { 4, 900, 650, 0, 0 }, // the last level
             Case { 3, 90, 0, 150, 150 }, // coins below the level's start
             Case { 2, 100, 0, 0, 0 }, // the next total not above the start
             Case { 0, 0, 0, 0, 0 }, // not built: no row, nothing to reach
         }) {
        SCOPED_TRACE(c.level);
        const GuildEquipmentProgress p = gymAt(c.level, c.coins, rows);
        EXPECT_EQ(p.progress, c.progress);
        EXPECT_EQ(p.span, c.span);
        EXPECT_EQ(p.remaining, c.remaining);
    }

    // At the last level the amount popup reaches nothing, whatever is owned.
    gymAt(4, 900, rows);
    UserGuild::Data guild;
    // Plenty of coins, so that the level and not the purse is what limits the amount.
    guild.now_gc = 5000;
    UserGuild::getInstance()->setData(guild);
    auto* screen = show<GuildEquipmentChargeScene>(GuildEquipmentChargeScene::scene(gym()));
    ASSERT_TRUE(screen && screen->getSelect());
    // The request is cut to what remains in the level, here 0, and deciding on 0 opens no popup,
    // which leaves the scene depth at 1.
    screen->changeAmount(5000);
    EXPECT_EQ(screen->getChosen(), 0u);
    screen->decide();
    step(2);
    EXPECT_EQ(depth(), 1u) << "nothing to confirm";
}

TEST_F(GuildEquipmentScreensServerTest, theQuestionTakesTheNameAndAmountAndNothingElseOfTheLayoutsText)
{
    struct Case {
        const char* format;
        const char* shown;
    };
    // The first %s takes the name and the first %d the amount, in either order; repeats stay as
    // written. "%%" becomes one percent sign, while other specifiers and a lone trailing percent
    // pass through untouched. Handing such a layout text to a printf function would read arguments
    // that were not given.
    for (const Case& c : {
             Case { "%sに%dGC投資します。", "ジムに70GC投資します。" },
             Case { "%d GC into %s", "70 GC into ジム" },
             Case { "%s%s%d%d", "ジム%s70%d" },
             Case { "%n%x%p%08.3f%", "%n%x%p%08.3f%" },
             Case { "100%% %s", "100% ジム" },
             Case { "", "" },
         }) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(GuildEquipmentChargeCheckPopup::fillQuestion(c.format, "ジム", 70), c.shown);
    }
}

TEST_F(GuildEquipmentScreensServerTest, investmentsRebuildTheScreenThenRaiseTheFacilityAndTheGuildTheStagingAndEachPopupInTurn)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    ASSERT_EQ(GuildEquipmentData::getInstance()->getEquipmentLv(gym()), 1) << "the download fills the facilities";
    // Coins and guild level are remembered before the first investment, so later checks compare
    // differences and do not depend on the starting amounts.
    const std::uint32_t coins = UserGuild::getInstance()->getData().now_gc;
    const std::uint32_t guildLevel = GuildMainData::getInstance()->getData().guild_lv;

    auto* overview = show<GuildEquipmentScene>(GuildEquipmentScene::scene());
    ASSERT_TRUE(overview && overview->getIcon(gym()));
    EXPECT_EQ(effectOf(overview->getIcon(gym())), "攻撃力＋1.0%");
    press(overview->getIcon(gym()));
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildEquipmentChargeScene"; }));

    auto* screen = childOf<GuildEquipmentChargeScene>(runningScene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getProgress().remaining, 100u);
    screen->changeAmount(30);
    EXPECT_EQ(screen->getProgressText()->getString(), "30/100");
    screen->decide();
    step(2);
    auto* check = childOf<GuildEquipmentChargeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    EXPECT_TRUE(treeHasText(runningScene(), std::to_string(coins - 30) + "GC"));
    // Yes is called twice in a row to imitate a double tap; the log below must hold a single
    // request.
    check->callbackYes();
    check->callbackYes();
    // The charge scene's name alone could match too early, so the depth is checked too: at 1 no
    // popup is left above it.
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildEquipmentChargeScene" && depth() == 1u; }));
    EXPECT_EQ(httpLog(GuildEquipmentConnect::kPath).size(), 1u) << "one investment per question";
    const VariantMap sent = postedParams(GuildEquipmentConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "equipment_id", ""), std::to_string(gym()));
    EXPECT_EQ(ServerResponse::getString(sent, "investment", ""), "30");
    EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, coins - 30);
    // The pointer is taken again because the investment replaces the screen; the earlier one must
    // not be used after the wait.
    screen = childOf<GuildEquipmentChargeScene>(runningScene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getProgress().progress, 30u) << "rebuilt from the answer";

    // The rest of the level: the facility, then the guild.
    screen->changeAmount(500);
    // 500 is asked for, but 30 of the level's 100 are already in, so 70 is chosen.
    EXPECT_EQ(screen->getChosen(), 70u) << "never beyond what the level needs";
    screen->decide();
    step(2);
    check = childOf<GuildEquipmentChargeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackYes();
    // The animation is looked for below the popup, whose scene is still the running one. The
    // level-up popups come after it.
    ASSERT_TRUE(waitFor([&] { return childOf<GuildEquipmentLevelUpAnim>(check) != nullptr; }))
        << "the staging plays over the confirmation";
    EXPECT_EQ(runningName(), "GuildEquipmentChargeCheckPopup");
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildEquipmentChargeEquipmentLvUpPopup"; }));
    EXPECT_TRUE(treeHasText(runningScene(), "ジムLvが上がりました！"));
    // Both level-up popups share this class, so the scene name, not the type, tells the facility's
    // from the guild's.
    auto* facility = childOf<GuildEquipmentLvUpPopup>(runningScene());
    ASSERT_TRUE(facility);
    // Closing the facility's popup is what brings up the guild's; closing that one returns to the
    // charge scene.
    facility->callbackClose();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildEquipmentChargeGuildLvUpPopup"; }));
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_lv, guildLevel + 1);
    EXPECT_TRUE(treeHasText(runningScene(), "ギルドLvが上がりました！"));
    EXPECT_FALSE(treeHasText(runningScene(), "最大ギルド員 :")) << "the member count did not change";
    childOf<GuildEquipmentLvUpPopup>(runningScene())->callbackClose();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildEquipmentChargeScene" && depth() == 1u; }));
    // The gym's record has moved from level 1 to 2, matching the 30 and 70 coins that filled its
    // first level.
    EXPECT_EQ(GuildEquipmentData::getInstance()->getEquipmentLv(gym()), 2);
}

} // namespace
