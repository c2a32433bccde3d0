// The computer controls: one decision at a time on the host, from the
// engine's seeded generator (its rolls checked against golden/make_golden.py)
// or from draws the test states, with each type's filters, targets and skill
// choice.

#include "GuardianBattleTestEnv.h"
#include "golden/GuardianBattleGolden.h"

#include "guardian_battle/engine/GuardianBattleCharAi.h"
#include "guardian_battle/engine/GuardianBattleCharAiManual.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "core/Debug.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gbtest::Battle;
using gbtest::kOwnBase;
using gbtest::skillMap;

using namespace gbgolden;

// The five computer families own three consecutive type ids each, and these are the first of each
// group: Balance is 1 to 3, MainLarge 4 to 6, up to MainAttr at 13 to 15. The manual controls
// follow at 16 and 17.
constexpr std::int32_t kBalance = 1;
constexpr std::int32_t kMainLarge = 4;
constexpr std::int32_t kMainMidium = 7;
constexpr std::int32_t kMainSmall = 10;
constexpr std::int32_t kMainAttr = 13;
// The tests lean on two relations between these ids: water beats fire, and fire beats wood. A fire
// attack on a water enemy is therefore the disadvantage case.
constexpr std::int32_t kFire = 1;
constexpr std::int32_t kWater = 2;
constexpr std::int32_t kWood = 3;

// Runs one battle on a single host peer, with entry 1 as the guardian whose decisions are
// examined. A test builds the battle with startBattle, makes decisions with decide, and reads the
// outcome from the returned skill, the run's target list and trace. Usage counts and history live
// in the character, so they carry over between decisions until the next startBattle.
class GuardianBattleAiTest : public gbtest::GuardianBattleTestEnv {
protected:
    void SetUp() override
    {
        gbtest::GuardianBattleTestEnv::SetUp();
        // The decision trace is kept as debug lines, which a character stores only while this flag
        // is on; without it each check on trace() would see an empty string.
        Debug::getInstance()->setDebugUserFlg(true);
        // A fixed seed makes every test see the same rolls whatever ran before it, which the
        // golden comparison and the statistical bounds below depend on.
        engine::Random::shared().seed(kGoldenRollSeed);
    }
    void TearDown() override
    {
        // The battle goes first, while the environment it was built in still stands. The flag and
        // the generator are shared by the whole process, so both are put back for the tests that
        // follow.
        m_battle.reset();
        Debug::getInstance()->setDebugUserFlg(false);
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    // Entry 1 under computer control of the type, with its skills, against
    // entries 3 and 4; entry 2 is its partner.
    void startBattle(std::int32_t aiType, const VariantMap& aiData, const VariantMap& skills,
        const std::function<void(VariantMap&)>& tweak = nullptr)
    {
        // Four entries give two on each side: 1 and 2 against 3 and 4.
        VariantMap data = gbtest::startData(4);
        gbtest::patchChar(data, 1, { { "ai_type", aiType }, { "ai_data", aiData }, { "skill_data", skills }, { "attr_id", kFire } });
        VariantMap players = ServerResponse::getMap(data, "guardian_battle_player");
        VariantMap player = ServerResponse::getMap(players, "1");
        // The maps are held by value, so the changed player has to be written back into players
        // and players into data; editing only the local copy would leave the battle data as it
        // was.
        player["player_flg"] = 0;
        players["1"] = player;
        data["guardian_battle_player"] = players;
        if (tweak)
            tweak(data);
        // A model drops the battle's constants when it goes: the old one first.
        m_battle.reset();
        // The tweak has already run by now, so whatever it patched wins over the values set above,
        // and the characters are created from the final data.
        m_battle = std::make_unique<Battle>(1, data);
    }
    gbtest::Peer& host() { return *m_battle->peers[0]; }
    GuardianBattleChar& c(int entry) { return *m_battle->peers[0]->character(static_cast<std::int8_t>(entry)); }
    // The reference form of dynamic_cast throws std::bad_cast if entry 1 is not under computer
    // control, so a wrong type id fails at once.
    GuardianBattleCharAiDecide& ai() { return dynamic_cast<GuardianBattleCharAiDecide&>(c(1)); }
    // One decision from a standing start; the skill run it made, if any.
    const GuardianBattleSkill* decide(std::int32_t sp = 100)
    {
        // Clearing the previous run first means a waiting decision returns null rather than the
        // skill from the decision before. SP is reset each time, so costs do not add up over a
        // loop and a skill is affordable whenever it costs no more than sp.
        m_battle->peers[0]->run([&] {
            c(1).initSkillRun();
            c(1).setSp(static_cast<std::int16_t>(sp));
            c(1).aiUpdate();
        });
        return c(1).getRunSkillData();
    }
    std::string trace() const
    {
        // New debug lines are put at the front, so walking backwards gives the steps in the order
        // they were taken, each closed by a bar. Since a character holds at most five lines, a
        // longer decision would lose its earliest steps here.
        const auto& lines = m_battle->peers[0]->character(1)->getDebugLines();
        std::string all;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            all += *line + "|";
        return all;
    }

    std::unique_ptr<Battle> m_battle;
};

TEST_F(GuardianBattleAiTest, theAiIdChoosesTheClassAndTheFamilyMembersShareIt)
{
    startBattle(kBalance, {}, {});
    const VariantMap data { { "entry_id", 1 }, { "hp", 10 } };
    // The sample pointer is always null and only carries the class to test for through decltype.
    // The RefPtr holds the created character for the length of the check, and a null character
    // counts as no match.
    const auto is = [&](std::int32_t aiType, auto* sample) {
        const engine::RefPtr<GuardianBattleChar> character(GuardianBattleChar::createWithAiType(static_cast<std::uint8_t>(aiType), data));
        return character && dynamic_cast<decltype(sample)>(character.get()) != nullptr;
    };
    // With offset 2 the ids are 3, 6, 9, 12 and 15, the last of each family, so a boundary moved
    // by one would show here.
    for (const std::int32_t offset : { 0, 1, 2 }) {
        EXPECT_TRUE(is(kBalance + offset, static_cast<GuardianBattleCharAiBalance*>(nullptr)));
        EXPECT_TRUE(is(kMainLarge + offset, static_cast<GuardianBattleCharAiMainLarge*>(nullptr)));
        EXPECT_TRUE(is(kMainMidium + offset, static_cast<GuardianBattleCharAiMainMidium*>(nullptr)));
        EXPECT_TRUE(is(kMainSmall + offset, static_cast<GuardianBattleCharAiMainSmall*>(nullptr)));
        EXPECT_TRUE(is(kMainAttr + offset, static_cast<GuardianBattleCharAiMainAttr*>(nullptr)));
    }
    EXPECT_TRUE(is(16, static_cast<GuardianBattleCharAiManual*>(nullptr)));
    EXPECT_TRUE(is(17, static_cast<GuardianBattleCharAiManualTutorial*>(nullptr)));
    // Id 0 lies just below the first family and 99 far above the last; an unknown id yields null,
    // not some default control.
    EXPECT_FALSE(GuardianBattleChar::isKnownAiType(0));
    EXPECT_EQ(GuardianBattleChar::createWithAiType(99, data), nullptr);
}

TEST_F(GuardianBattleAiTest, theWaitRollFollowsTheHostsGenerator)
{
    // The only skill costs more than the guardian has: each decision draws
    // the wait roll alone.
    startBattle(kBalance, { { "wait_rate", 500 } }, { { "0", skillMap(1, gbtest::kSkillAttack, 1, 999) } });
    // Each pass must consume exactly one number. If a decision drew a second one, the following
    // comparisons would be made against the wrong golden roll.
    for (const std::int32_t roll : kGoldenRolls) {
        decide();
        // A roll strictly below the rate waits: 499 gives a wait and 500 does not. Past the wait,
        // the 999 SP skill cannot be paid from 100, so the decision ends for lack of a skill.
        const std::string expected = roll < 500 ? "待機-通常:" + std::to_string(roll) + "/500|" : "待機-スキルなし|";
        EXPECT_EQ(trace(), expected);
    }
}

TEST_F(GuardianBattleAiTest, waitRatesAtTheirEnds)
{
    startBattle(kBalance, { { "wait_rate", 1000 } }, { { "0", skillMap(1, gbtest::kSkillAttack, 1) } });
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(decide(), nullptr);
    // Two skills are needed here because a Balance guardian will not repeat its last one; with a
    // single skill the second decision would wait whatever the rate. Rolls start at 1, so none is
    // below a rate of 0.
    startBattle(kBalance, { { "wait_rate", 0 } }, { { "0", skillMap(1, gbtest::kSkillAttack, 1) }, { "1", skillMap(2, gbtest::kSkillAttack, 1) } });
    for (int n = 0; n < 100; ++n)
        ASSERT_NE(decide(), nullptr) << trace();
}

// Over many decisions of every type: never a third SP attack in a row; a
// Balance guardian never repeats its last skill nor runs one used more than
// one above the others' average; every run pays its cost and aims at a
// living enemy.
TEST_F(GuardianBattleAiTest, everyTypeKeepsItsRulesOverManyDecisions)
{
    // The dearest skill costs 20 against 100 SP, so cost never removes a candidate, and the two
    // kinds and three attributes leave the reference bands something to choose between.
    const VariantMap skills { { "0", skillMap(1, gbtest::kSkillAttack, 1, 10, kFire) }, { "1", skillMap(2, gbtest::kSkillAttack, 1, 20, kWater) },
        { "2", skillMap(3, gbtest::kSkillSpAttack, 1, 5, kWood) }, { "3", skillMap(4, gbtest::kSkillSpAttack, 1, 15, kFire) } };
    for (const std::int32_t type : { kBalance, kMainAttr, kMainMidium, kMainLarge, kMainSmall }) {
        SCOPED_TRACE(type);
        startBattle(type, { { "attr_ref_rate", 300 }, { "sp_ref_rate", 300 }, { "target_ref_attr", 500 }, { "target_ref_hp", 1 } }, skills,
            [](VariantMap& data) { gbtest::patchChar(data, 4, { { "hp", 0 } }); });
        // Entry 4 is both patched to 0 HP and marked dead, which leaves entry 3 as the one valid
        // target for every run.
        host().run([&] { c(4).setDead(true); });
        std::vector<std::int32_t> kinds;
        std::int32_t last = 0;
        for (int n = 0; n < 300; ++n) {
            std::map<std::int32_t, std::int16_t> counts;
            // The counts are copied before the decision, because the limit is judged on the state
            // the guardian saw and the run itself adds to them.
            if (type == kBalance)
                counts = dynamic_cast<GuardianBattleCharAiBalance&>(c(1)).getUseCounts();
            const GuardianBattleSkill* run = decide(100);
            ASSERT_NE(run, nullptr) << trace();
            // The cost is taken when the run is made: a skill of 15 SP leaves 85.
            EXPECT_EQ(c(1).getSp(), 100 - run->getSp());
            ASSERT_EQ(c(1).getRunSkillTarget().size(), 1u);
            EXPECT_EQ(c(1).getRunSkillTarget()[0], 3) << "the living enemy";
            kinds.push_back(run->getMainSkillEffect().type);
            // Only the latest three kinds matter, so two SP attacks in succession are accepted and
            // the third must be something else.
            if (kinds.size() >= 3) {
                EXPECT_FALSE(std::all_of(kinds.end() - 3, kinds.end(), [](std::int32_t k) { return k == gbtest::kSkillSpAttack; }));
            }
            if (type == kBalance) {
                // No skill has set id 0, so the initial value of last lets the first decision
                // through.
                EXPECT_NE(run->getSetId(), last);
                std::int32_t sum = 0;
                for (const auto& [setId, count] : counts)
                    sum += setId == run->getSetId() ? 0 : count;
                // Three other skills share the sum, and the division drops the remainder. If they
                // were used 1, 1 and 2 times, the sum is 4, the average counts as 1 and the chosen
                // skill may have at most 2 uses before this run. A skill not used yet reads as 0.
                EXPECT_LE(counts[run->getSetId()], sum / 3 + 1);
            }
            last = run->getSetId();
        }
        // 300 decisions run past the cap, so the history must have dropped its oldest entries to
        // stay at this size.
        EXPECT_EQ(ai().getHistory().size(), GuardianBattleCharAiDecide::kHistoryMax);
    }
}

TEST_F(GuardianBattleAiTest, aBalanceGuardianWaitsRatherThanRepeatItsOnlySkill)
{
    startBattle(kBalance, {}, { { "0", skillMap(1, gbtest::kSkillAttack, 1) } });
    ASSERT_NE(decide(), nullptr);
    // The skill is affordable but was the last one run, so the repeat filter leaves nothing. The
    // trace line ends in 2, which tells this case from the one where no skill can be paid.
    EXPECT_EQ(decide(), nullptr);
    EXPECT_NE(trace().find("待機-スキルなし2"), std::string::npos) << trace();
}

TEST_F(GuardianBattleAiTest, healsGoToTheWeakestAllyOnlyWhenOneIsHurt)
{
    // Set id 1 heals and set id 2 attacks, so the set id alone tells which kind was chosen.
    const VariantMap skills { { "0", skillMap(1, gbtest::kSkillHeal, 1) }, { "1", skillMap(2, gbtest::kSkillAttack, 1) } };
    startBattle(kMainSmall, {}, skills);
    for (int n = 0; n < 50; ++n) {
        const GuardianBattleSkill* run = decide();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->getSetId(), 2) << "nobody is hurt";
    }
    // The partner at 999 of 1000 HP counts as 99 %: the 10 % row.
    startBattle(kMainSmall, {}, skills, [](VariantMap& data) { gbtest::patchChar(data, 2, { { "hp", 1000 } }); });
    // The HP is lowered after the start, since the patched value of 1000 is also the maximum the
    // share is measured against.
    host().run([&] { c(2).setHp(999, 0); });
    int heals = 0;
    for (int n = 0; n < 400; ++n) {
        const GuardianBattleSkill* run = decide();
        ASSERT_NE(run, nullptr);
        if (run->getSetId() != 1)
            continue;
        ++heals;
        EXPECT_EQ(c(1).getRunSkillTarget()[0], 2);
        EXPECT_NE(trace().find("回復経緯:99<99("), std::string::npos) << trace();
    }
    // A 10 % chance over 400 decisions gives about 40 heals. The bounds are wide enough for
    // ordinary scatter but would catch a chance of 1 % or 25 %.
    EXPECT_GT(heals, 15);
    EXPECT_LT(heals, 70);
}

TEST_F(GuardianBattleAiTest, theThreeWayChoiceAtItsBands)
{
    // Set id 2 is at once the costliest and the one that beats fire, while set id 1 is the
    // cheapest. The set id cannot tell an attribute choice from a choice by high cost, so the
    // cases check the trace line as well.
    const VariantMap skills { { "0", skillMap(1, gbtest::kSkillAttack, 1, 10, kWood) }, { "1", skillMap(2, gbtest::kSkillAttack, 1, 30, kWater) },
        { "2", skillMap(3, gbtest::kSkillAttack, 1, 20, kFire) } };
    // Entry 3 is fire: water beats it.
    const auto fireEnemy = [](VariantMap& data) {
        gbtest::patchChar(data, 3, { { "attr_id", kFire } });
        gbtest::patchChar(data, 4, { { "attr_id", kFire } });
    };
    // One roll of 1 to 1000 is laid against two bands placed end to end: first attr_ref_rate, then
    // sp_ref_rate, with the remainder going to a random choice. A pair of 0 and 1000, or 1000 and
    // 0, therefore forces one branch on every roll.
    const struct {
        std::int32_t type;
        std::int32_t attrRef;
        std::int32_t spRef;
        std::int32_t skill;
        const char* trace;
    } cases[] = {
        { kMainLarge, 0, 1000, 2, "スキル選択-気力参照:多い" },
        { kMainSmall, 0, 1000, 1, "スキル選択-気力参照:少ない" },
        { kMainLarge, 1000, 0, 2, "スキル選択-属性参照" },
        { kMainMidium, 1000, 0, 2, "スキル選択-属性参照" },
        { kMainAttr, 1000, 0, 2, "スキル選択-属性参照" },
    };
    for (const auto& c3 : cases) {
        SCOPED_TRACE(c3.trace);
        startBattle(c3.type, { { "attr_ref_rate", c3.attrRef }, { "sp_ref_rate", c3.spRef } }, skills, fireEnemy);
        for (int n = 0; n < 20; ++n) {
            const GuardianBattleSkill* run = decide();
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->getSetId(), c3.skill);
            EXPECT_NE(trace().find(c3.trace), std::string::npos) << trace();
        }
    }
    // MainMidium by cost: with two candidates the costlier; with three the 2nd or 3rd cheapest.
    startBattle(kMainMidium, { { "sp_ref_rate", 1000 } }, { { "0", skills.at("0") }, { "1", skills.at("2") } });
    // The candidates cost 10 and 20, so the costlier is set id 3 on each pass.
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(decide()->getSetId(), 3);
    // Sorted by cost the skills are set ids 1, 3 and 2, at 10, 20 and 30. Picking the second or
    // third can give 3 or 2 but never 1.
    startBattle(kMainMidium, { { "sp_ref_rate", 1000 } }, skills);
    for (int n = 0; n < 40; ++n)
        EXPECT_NE(decide()->getSetId(), 1);
    // No bands: at random.
    startBattle(kMainLarge, {}, skills);
    decide();
    EXPECT_NE(trace().find("スキル選択-ランダム"), std::string::npos) << trace();
}

TEST_F(GuardianBattleAiTest, targetsByAttributeHpShareAndSp)
{
    const VariantMap attack { { "0", skillMap(1, gbtest::kSkillAttack, 1) } };
    const VariantMap spAttack { { "0", skillMap(1, gbtest::kSkillSpAttack, 1) } };
    // Entry 3 wood (fire beats it), entry 4 water; 4 holds more HP, 3 the higher share.
    const auto enemies = [](VariantMap& data) {
        gbtest::patchChar(data, 3, { { "attr_id", kWood }, { "hp", 100 } });
        gbtest::patchChar(data, 4, { { "attr_id", kWater }, { "hp", 1000 } });
    };
    // Entry 3 ends at 90 of 100, a share of 90 %, and entry 4 at 500 of 1000, or 50 %. Comparing
    // raw HP would pick the other entry, so the cases show that the share decides.
    const auto hurt = [&] {
        host().run([&] {
            c(3).setHp(90, 0);
            c(4).setHp(500, 0);
            c(3).setSp(10);
            c(4).setSp(80);
        });
    };
    // The sign of target_ref_hp and target_ref_sp gives the direction: 1 aims at the highest value
    // and -1 at the lowest. The SP rows use an SP attack and the HP rows a plain attack.
    const struct {
        std::int32_t type;
        VariantMap aiData;
        const VariantMap* skills;
        std::int8_t target;
    } cases[] = {
        { kMainAttr, { { "target_ref_attr", 1000 } }, &attack, 3 },
        { kMainMidium, { { "target_ref_attr", 1000 } }, &spAttack, 3 },
        { kMainLarge, { { "target_ref_hp", 1 } }, &attack, 3 },
        { kMainSmall, { { "target_ref_hp", -1 } }, &attack, 4 },
        { kMainLarge, { { "target_ref_sp", 1 } }, &spAttack, 4 },
        { kMainSmall, { { "target_ref_sp", -1 } }, &spAttack, 3 },
    };
    for (const auto& c4 : cases) {
        SCOPED_TRACE(c4.type);
        startBattle(c4.type, c4.aiData, *c4.skills, enemies);
        // The values are set on the characters of the battle just built, so this has to follow
        // startBattle in each pass.
        hurt();
        // Two only: a third SP attack in a row is never run.
        for (int n = 0; n < 2; ++n) {
            ASSERT_NE(decide(), nullptr);
            EXPECT_EQ(c(1).getRunSkillTarget()[0], c4.target) << trace();
        }
    }
}

TEST_F(GuardianBattleAiTest, anAttributeDisadvantageWaitsOnlyWithAnotherKindOfSkill)
{
    // Fire against water is resisted; the wait needs a non-heal skill of another attribute.
    const auto water = [](VariantMap& data) {
        gbtest::patchChar(data, 3, { { "attr_id", kWater } });
        gbtest::patchChar(data, 4, { { "attr_id", kWater } });
    };
    // The only skill of another attribute is a heal, which does not count as a better attack to
    // wait for, so the guardian attacks in spite of the disadvantage.
    const VariantMap fireOnly { { "0", skillMap(1, gbtest::kSkillAttack, 1, 0, kFire) }, { "1", skillMap(2, gbtest::kSkillHeal, 1, 0, kWood) } };
    startBattle(kMainSmall, { { "wait_rate_attr_week", 1000 } }, fireOnly, water);
    EXPECT_NE(decide(), nullptr) << trace();
    // The wood attack costs 500 against 100 SP. It cannot be run now, yet it still justifies
    // waiting, and a rate of 1000 covers every roll.
    const VariantMap another { { "0", skillMap(1, gbtest::kSkillAttack, 1, 0, kFire) }, { "1", skillMap(2, gbtest::kSkillAttack, 1, 500, kWood) } };
    startBattle(kMainSmall, { { "wait_rate_attr_week", 1000 } }, another, water);
    EXPECT_EQ(decide(), nullptr);
    // This line puts the rate before the slash and the roll after it, so the check stops at the
    // slash.
    EXPECT_NE(trace().find("待機-属性不一致:1000/"), std::string::npos) << trace();
}

TEST_F(GuardianBattleAiTest, noLivingEnemyWaitsAndTheHostAloneDecides)
{
    startBattle(kBalance, {}, { { "0", skillMap(1, gbtest::kSkillAttack, 1) } });
    host().run([&] {
        c(3).setDead(true);
        c(4).setDead(true);
    });
    EXPECT_EQ(decide(), nullptr);
    EXPECT_NE(trace().find("待機-ターゲットなし"), std::string::npos) << trace();
    // The per-frame step asks a computer control only on the host.
    startBattle(kBalance, {}, { { "0", skillMap(1, gbtest::kSkillAttack, 1) } });
    // The host role is taken away before the battle starts, so no frame runs with it.
    host().run([&] { host().model()->setHost(false); });
    m_battle->start();
    for (int frame = 0; frame < 600; ++frame)
        m_battle->frame(m_clock);
    // A decision to wait would also leave a trace line, so an empty list shows that no decision
    // was made at all.
    EXPECT_TRUE(c(1).getDebugLines().empty());
}

// Each type's decision from draws the test states: the rolls (1 to 1000) in
// the order the decision takes them, the type pick (1 to attacks + SP
// attacks), the target pick and MainMidium's k; orders not stated stay as
// they are. Every stated value is drawn, and no roll more.
TEST_F(GuardianBattleAiTest, eachTypeDecidesFromStatedDraws)
{
    using Range = gbtest::StatedDraws::Range;
    constexpr Range kRoll = gbtest::StatedDraws::kRoll;
    // One row holds the setup, the draws to feed in and the expected outcome. The enemies function
    // changes the start data before the battle is built, while prepare changes live characters
    // after it.
    struct Case {
        const char* name;
        std::int32_t type;
        VariantMap aiData;
        VariantMap skills;
        std::function<void(VariantMap&)> enemies;
        std::function<void()> prepare;
        std::vector<std::int32_t> rolls;
        std::vector<std::pair<Range, std::int32_t>> picks;
        std::int32_t setId; // 0: waits
        std::int8_t target;
        const char* step;
    };
    const auto attack = [](std::int32_t setId, std::int32_t sp, std::int32_t attr) {
        return skillMap(setId, gbtest::kSkillAttack, 1, sp, attr);
    };
    const VariantMap fireWater { { "0", attack(1, 0, kFire) }, { "1", attack(2, 0, kWater) } };
    // Costs run 10, 30, 20 by set id, so a choice by cost cannot be confused with the order in
    // which the skills are listed.
    const VariantMap byCost { { "0", attack(1, 10, kFire) }, { "1", attack(2, 30, kFire) }, { "2", attack(3, 20, kFire) } };
    const auto attrs = [](std::int32_t third, std::int32_t fourth) {
        return [third, fourth](VariantMap& data) {
            gbtest::patchChar(data, 3, { { "attr_id", third } });
            gbtest::patchChar(data, 4, { { "attr_id", fourth } });
        };
    };
    // The character is looked up when the function is called, not when the table is built, because
    // each row starts a new battle.
    const auto hp = [this](int entry, std::int32_t value) { return [this, entry, value] { c(entry).setHp(value, 0); }; };
    // In the second row the first 500 is not below the wait rate of 500, so the guardian goes on;
    // pick 0 takes entry 3; the second 500 still lies within the reference rate, and water beats
    // fire, giving set id 2. For MainMidium, 800 is the last roll of the 300 + 500 bands, and k =
    // 2 takes the 20 SP skill, set id 3, where k = 3 takes the 30 SP one, set id 2.
    const std::vector<Case> cases {
        { "Balance waits by its roll", kBalance, { { "wait_rate", 500 } }, fireWater, nullptr, nullptr, { 499 }, {}, 0, 0,
            "待機-通常:499/500" },
        { "Balance: the skill that beats the picked target", kBalance, { { "wait_rate", 500 }, { "attr_ref_rate", 500 } }, fireWater,
            attrs(kFire, kFire), nullptr, { 500, 500 }, { { { 0, 1 }, 0 } }, 2, 3, "スキル選択-属性参照" },
        { "Balance: above the reference rate, the first of the order", kBalance, { { "attr_ref_rate", 500 } }, fireWater,
            attrs(kFire, kFire), nullptr, { 1, 501 }, { { { 0, 1 }, 1 } }, 1, 4, "スキル選択-ランダム" },
        { "Balance heals the weakest ally at its rate", kBalance, {},
            VariantMap { { "0", attack(1, 0, kFire) }, { "1", skillMap(2, gbtest::kSkillHeal, 1, 0, kFire) } }, nullptr, hp(2, 15),
            { 1, 700, 1000 }, {}, 2, 2, "技タイプ-回復" },
        { "Balance: the type pick gives the SP attack", kBalance, {},
            VariantMap { { "0", attack(1, 0, kFire) }, { "1", skillMap(2, gbtest::kSkillSpAttack, 1, 0, kFire) } }, nullptr, nullptr,
            { 1, 1000 }, { { { 1, 2 }, 1 } }, 2, 4, "技タイプ-気力攻撃" },
        { "MainAttr aims at the enemy it beats", kMainAttr, { { "target_ref_attr", 800 } }, VariantMap { { "0", attack(1, 0, kFire) } },
            attrs(kWater, kWood), nullptr, { 1, 800, 1000 }, {}, 1, 4, "ターゲット-属性有利" },
        { "MainAttr without a reference rate draws no target roll", kMainAttr, {}, VariantMap { { "0", attack(1, 0, kFire) } },
            attrs(kWater, kWood), nullptr, { 1, 1000 }, {}, 1, 3, "ターゲット-ランダム" },
        { "MainLarge: the costliest at the fullest HP share", kMainLarge,
            { { "attr_ref_rate", 300 }, { "sp_ref_rate", 500 }, { "target_ref_hp", 1 } }, byCost, nullptr, hp(3, 40), { 1, 800 }, {}, 2, 4,
            "スキル選択-気力参照:多い" },
        { "MainSmall: the cheapest at the lowest HP share", kMainSmall,
            { { "attr_ref_rate", 300 }, { "sp_ref_rate", 500 }, { "target_ref_hp", -1 } }, byCost, nullptr, hp(4, 40), { 1, 301 }, {}, 1, 4,
            "スキル選択-気力参照:少ない" },
        { "MainMidium: the second cheapest by its k", kMainMidium, { { "attr_ref_rate", 300 }, { "sp_ref_rate", 500 } }, byCost, nullptr,
            nullptr, { 1, 800 }, { { { 2, 3 }, 2 } }, 3, 3, "スキル選択-2~3多い" },
        { "MainMidium: the third cheapest by its k", kMainMidium, { { "attr_ref_rate", 300 }, { "sp_ref_rate", 500 } }, byCost, nullptr,
            nullptr, { 1, 800 }, { { { 2, 3 }, 3 } }, 2, 3, "スキル選択-2~3多い" },
        { "MainLarge aims its SP attack at the most SP", kMainLarge, { { "target_ref_sp", 1 } },
            VariantMap { { "0", skillMap(1, gbtest::kSkillSpAttack, 1, 0, kFire) } }, nullptr,
            [this] {
                // No host().run is needed here, as the loop below already calls prepare inside
                // one.
                c(3).setSp(10);
                c(4).setSp(50);
            },
            { 1, 1000 }, {}, 1, 4, "ターゲット-SP多い" },
        { "MainSmall waits on an attribute disadvantage by its roll", kMainSmall, { { "wait_rate_attr_week", 300 } },
            VariantMap { { "0", attack(1, 0, kFire) }, { "1", attack(2, 500, kWood) } }, attrs(kWater, kWater), nullptr, { 1, 1000, 300 }, {},
            0, 0, "待機-属性不一致:300/300" },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        startBattle(one.type, one.aiData, one.skills, one.enemies);
        // The draw source belongs to the model, so it is installed after startBattle has made a
        // new one. Draws made while building the battle thus do not use up the stated values.
        auto draws = std::make_shared<gbtest::StatedDraws>();
        for (const std::int32_t roll : one.rolls)
            draws->state(kRoll, { roll });
        for (const auto& [range, value] : one.picks)
            draws->state(range, { value });
        host().model()->setDrawSource(draws);
        if (one.prepare)
            host().run(one.prepare);
        const GuardianBattleSkill* run = decide();
        EXPECT_NE(trace().find(one.step), std::string::npos) << trace();
        // This catches a stated draw that was skipped, and the count of rolls below catches one
        // that was added; neither alone would show both.
        EXPECT_EQ(draws->left(), 0u) << "every stated draw is taken";
        EXPECT_EQ(draws->drawnOf(kRoll), one.rolls.size()) << "no roll more";
        // A waiting row has no run and no target, so the remaining checks are passed over.
        if (one.setId == 0) {
            EXPECT_EQ(run, nullptr);
            continue;
        }
        ASSERT_TRUE(run) << trace();
        EXPECT_EQ(run->getSetId(), one.setId) << trace();
        ASSERT_EQ(c(1).getRunSkillTarget().size(), 1u);
        EXPECT_EQ(c(1).getRunSkillTarget()[0], one.target) << trace();
    }
}

} // namespace
