// Skills: their records, the hits of a run from its fifteen shared values
// against vectors computed apart (golden/make_golden.py), and the skill
// cycle of a character: request, the host's stamp, the run, the moves and
// the walk back.

#include "GuardianBattleTestEnv.h"
#include "golden/GuardianBattleGolden.h"

#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gbtest::Battle;
using gbtest::EventLog;
using gbtest::kOwnBase;
using gbtest::skillMap;

using namespace gbgolden;

// The battle setting with the coefficients of the damage and heal formulas. The golden cases and
// the heals worked by hand both run with these numbers, so a changed coefficient asks for new
// expected values in both.
VariantMap skillSetting()
{
    VariantMap setting = gbtest::settingMap(100);
    setting["skill"] = VariantMap { { "atkCorrectionValue", 1.3 }, { "attrMatch", 1.2 }, { "attrStrength", 1.5 }, { "attrWeek", 0.7 },
        { "critical", 1.75 }, { "strongTypeCoef", 1.25 } };
    return setting;
}

// Holds one battle at a time. Tests shape the start data with patchChar first and then call
// startBattle, because the characters are built from that data.
class GuardianBattleSkillTest : public gbtest::GuardianBattleTestEnv {
protected:
    void TearDown() override
    {
        // The battle goes first, so that its peers and characters are destroyed while the base
        // environment is still up.
        m_battle.reset();
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    // One host client, entry 1 against entry 2, both played by hand.
    void startBattle(VariantMap start, int clients = 1)
    {
        // The new battle is built before the assignment destroys the old one. Tests that loop over
        // cases therefore reset m_battle at the end of each pass, or two battles would exist for a
        // moment.
        m_battle = std::make_unique<Battle>(clients, start);
    }
    VariantMap start() const { return gbtest::startData(2, kOwnBase + 1, 99, skillSetting()); }
    gbtest::Peer& host() { return *m_battle->peers[0]; }
    // Looks up the character of an entry as one client sees it; peer 0 is the host. The result is
    // dereferenced unchecked, so the entry has to have a character in this battle.
    GuardianBattleChar& c(int entry, int peer = 0) { return *m_battle->peers[static_cast<std::size_t>(peer)]->character(static_cast<std::int8_t>(entry)); }

    std::unique_ptr<Battle> m_battle;
};

// Runs each golden case as a real skill of entry 1 on entry 2, then compares the events that both
// characters sent with the expected list: their order, amounts, misses, criticals and, where it
// can be seen, the stand roll.
TEST_F(GuardianBattleSkillTest, hitsFollowTheGoldenVectors)
{
    for (const GoldenSkillCase& golden : kGoldenSkillCases) {
        SCOPED_TRACE(golden.name);
        // Only a case with one effect may start the target at 1 HP. With several effects the first
        // could bring it down before the others are applied, so it gets 60000 there.
        const bool single = golden.effects.size() == 1;
        VariantMap skill { { "set_id", 1 }, { "skill_id", 9 }, { "attr_id", golden.skillAttr }, { "strong_type", golden.strongType },
            { "dex", golden.dex } };
        for (std::size_t n = 0; n < golden.effects.size(); ++n) {
            // The record numbers its effects from 1 without gaps: the effect at index 0 becomes
            // effect_1, param_1 and range_1.
            const std::string number = std::to_string(n + 1);
            skill["effect_" + number] = golden.effects[n].type;
            skill["param_" + number] = golden.effects[n].param;
            skill["range_" + number] = golden.effects[n].range;
        }
        VariantMap data = start();
        gbtest::patchChar(data, 1, { { "atk", golden.atk }, { "attr_id", golden.casterAttr }, { "tribe_id", golden.casterTribe },
                                       { "hp", 60000 }, { "skill_data", VariantMap { { "0", skill } } } });
        // One HP shows the stand roll: a lethal hit that stands leaves 1.
        gbtest::patchChar(data, 2, { { "attr_id", golden.targetAttr }, { "tribe_id", golden.targetTribe }, { "hp", single ? 1 : 60000 } });
        startBattle(data);
        EventLog casterLog(&c(1), { "setDamageHp", "setDamageSp", "hitSkillAtk" });
        EventLog targetLog(&c(2), { "setDamageHp", "setDamageSp" });
        host().run([&] {
            c(1).runSkill(1, { 2 }, golden.rand, 41);
            // Guards the dereference in the next line. Inside the lambda a failed ASSERT leaves
            // just the lambda, not the test.
            ASSERT_NE(c(1).getRunSkillData(), nullptr);
            // The hit is called by hand, without waiting for the staging that would lead to it.
            c(1).getRunSkillData()->skillHit();
        });
        // The events of both guardians, in the order the golden run made them.
        std::size_t casterIndex = 0;
        // The golden list mixes the events of both guardians, while each log holds those of one.
        // An index per log walks them side by side, so the order is checked within each guardian.
        std::size_t targetIndex = 0;
        std::int32_t attackSum = 0;
        for (const GoldenEvent& event : golden.events) {
            EventLog& log = event.entry == 1 ? casterLog : targetLog;
            std::size_t& index = event.entry == 1 ? casterIndex : targetIndex;
            // hitSkillAtk has no entry in the golden list; it is passed over here and counted
            // after the loop.
            while (index < log.events.size() && log.events[index].first == "hitSkillAtk")
                ++index;
            ASSERT_LT(index, log.events.size());
            const auto& [name, payload] = log.events[index++];
            const std::string kind = event.kind;
            // A miss arrives as a setDamageHp event with its miss flag set. It has no amount or
            // critical to compare.
            if (kind == "miss") {
                EXPECT_EQ(name, "setDamageHp");
                EXPECT_TRUE(ServerResponse::getBool(payload, "miss", false));
                continue;
            }
            EXPECT_EQ(name, kind == "sp" ? "setDamageSp" : "setDamageHp");
            EXPECT_EQ(ServerResponse::getIVal(payload, "damage", 0), event.value);
            EXPECT_EQ(ServerResponse::getBool(payload, "critical", false), event.critical);
            // A negative HP amount is an attack that landed, a positive one a heal. Each landed
            // attack has to give the caster one hitSkillAtk, which attackSum counts.
            if (kind == "hp" && event.value < 0) {
                if (single) {
                    EXPECT_EQ(ServerResponse::getBool(payload, "standFlg", false), event.stand);
                }
                attackSum += 1;
            }
        }
        EXPECT_EQ(casterLog.count("hitSkillAtk"), static_cast<std::size_t>(attackSum));
        // The counter goes back to the start on the next pop, not on the fifteenth: 15 values
        // taken leave it at 15, 17 leave it at 2, and none leave it at 0.
        EXPECT_EQ(c(1).getRunSkillRondomVectorCnt(), golden.pops % 15 == 0 && golden.pops ? 15u : golden.pops % 15);
        m_battle.reset();
    }
}

// The caster of a skill on itself or on its own group: its staging events
// from the run to the hit, and the heals it gives, worked by hand.
//   Heal amount: atk 100 × atkCorrectionValue 1.3 × spread × param 10, each a
//   float product, cut; × attrMatch 1.2 (the caster's attribute is the
//   skill's), cut; × attrStrength 1.5 only where the skill's attribute is at a
//   disadvantage against the target's (fire on water), cut; × critical 1.75
//   on a critical roll ((v mod 1000) + 1 ≤ 95, the caster's 50 + 30 × 1.5),
//   cut. Spread: 1 + ((v mod 200) − 100) / 1000.
//   Entry 1 (fire), v 150: spread 1.05; 130 × 1.05 = 136.5, × 10 = 1365;
//     × 1.2 = 1638; no critical (roll 501).
//   Entry 2 (water), v 40: spread 0.94; 130 × 0.94 = 122.2, × 10 = 1222;
//     × 1.2 = 1466.4 → 1466; × 1.5 = 2199; critical (roll 95): 3848.25 → 3848.
//   The values are taken as: a hit decision for each one reached (7, and 8
//   for the partner), then for each its spread and critical roll (150, 500;
//   40, 94).
TEST_F(GuardianBattleSkillTest, theCasterOfASkillOnItselfOrItsGroup)
{
    constexpr std::int32_t kRangeOwn = 2;
    constexpr std::int32_t kRangeOwnGroup = 4;
    // The layout depends on how many guardians are reached, since the hit decisions of all of them
    // come first. With the group list, a skill on the caster alone would take the 8 as its spread
    // value: 1 + (8 − 100) / 1000 = 0.908 instead of 1.05.
    const std::vector<std::int32_t> alone { 7, 150, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    const std::vector<std::int32_t> group { 7, 8, 150, 500, 40, 94, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    struct Case {
        const char* name;
        std::int32_t range;
        std::int32_t motion;
        std::int8_t target;
        std::vector<std::string> staging; // the caster's events of the run, in order
        std::int32_t casterHeal;
        std::int32_t allyHeal; // 0: the ally is not reached
    };
    const std::vector<Case> cases {
        // Approaching itself ends at once: it faces the target (x not greater: 0) and casts.
        { "on itself, approaching", kRangeOwn, 1, 1, { "setSkill", "setDirection", "invovationSkill" }, 1638, 0 },
        { "on itself, in place", kRangeOwn, 0, 1, { "setSkill", "invovationSkill" }, 1638, 0 },
        { "on its group, in place", kRangeOwnGroup, 0, 2, { "setSkill", "invovationSkill" }, 1638, 3848 },
        // The first target is the partner: the walk starts.
        { "on its group, approaching the partner", kRangeOwnGroup, 1, 2, { "setSkill", "setMotion", "setMoveFlg" }, 1638, 3848 },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        VariantMap heal = skillMap(1, gbtest::kSkillHeal, 10, 0, 1, one.range);
        heal["motion_type"] = one.motion;
        // Four entries instead of two, so that entry 2 is the partner of entry 1 and not its
        // opponent.
        VariantMap data = gbtest::startData(4, kOwnBase + 1, 99, skillSetting());
        gbtest::patchChar(data, 1, { { "atk", 100 }, { "attr_id", 1 }, { "hp", 9000 }, { "skill_data", VariantMap { { "0", heal } } } });
        gbtest::patchChar(data, 2, { { "attr_id", 2 }, { "hp", 9000 } });
        startBattle(data);
        host().run([&] {
            // Both started with 9000 HP and are brought down to 100, which leaves room for the
            // whole heal: 100 + 1638 = 1738 and 100 + 3848 = 3948.
            c(1).setHp(100, 0);
            c(2).setHp(100, 0);
        });
        // Facing 1 beforehand makes the turn to 0 visible in the case that approaches itself.
        c(1).setInitDirection(1);
        host().run([&] { c(1).setDirection(1); });
        // Made after the direction was set, so that the preparation above does not count as
        // staging.
        EventLog staging(&c(1), { "setSkill", "setDirection", "invovationSkill", "setMotion", "setMoveFlg", "setPos" });
        host().run([&] { c(1).runSkill(1, { one.target }, one.range == kRangeOwn ? alone : group, 7); });
        std::vector<std::string> names;
        for (const auto& [name, payload] : staging.events)
            names.push_back(name);
        EXPECT_EQ(names, one.staging);
        if (one.motion == 1 && one.target == 1) {
            EXPECT_EQ(c(1).getDirection(), 0);
        }

        // These logs start after the staging, so they hold what the hit itself sends.
        EventLog casterHit(&c(1), { "setEffect", "setDamageHp" });
        EventLog allyHit(&c(2), { "setDamageHp" });
        // Called in the walking case too, where the caster has not arrived yet: the hit needs the
        // run's data, not the end of the move.
        host().run([&] { c(1).getRunSkillData()->skillHit(); });
        ASSERT_EQ(casterHit.events.size(), 2u);
        EXPECT_EQ(casterHit.events[0].first, "setEffect") << "the recovery effect, then the figure";
        EXPECT_EQ(ServerResponse::getIVal(casterHit.events[0].second, "key", 0), 2);
        EXPECT_EQ(ServerResponse::getIVal(casterHit.events[1].second, "damage", 0), one.casterHeal);
        EXPECT_EQ(c(1).getHp(), 100 + one.casterHeal);
        if (one.allyHeal == 0) {
            EXPECT_TRUE(allyHit.events.empty());
            EXPECT_EQ(c(2).getHp(), 100);
        } else {
            ASSERT_EQ(allyHit.events.size(), 1u);
            EXPECT_EQ(ServerResponse::getIVal(allyHit.events[0].second, "damage", 0), one.allyHeal);
            // The partner's roll is 94 + 1 = 95, the last one that is still critical; the caster's
            // own roll of 501 is far from it.
            EXPECT_TRUE(ServerResponse::getBool(allyHit.events[0].second, "critical", false));
            EXPECT_EQ(c(2).getHp(), 100 + one.allyHeal);
        }
        m_battle.reset();
    }
}

// Reads a skill_data map of good and unusable records through the manager. A record needs a set id
// and a skill id to be kept; one without effects is kept as well, but reports that it has none.
TEST_F(GuardianBattleSkillTest, recordsAndTheirManager)
{
    VariantMap data = gbtest::startData(2);
    VariantMap twoEffects = skillMap(2, gbtest::kSkillHeal, 4);
    twoEffects["effect_2"] = gbtest::kSkillAttack;
    twoEffects["param_2"] = 1;
    twoEffects["effect_4"] = gbtest::kSkillAttack; // after a gap: not read
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap {
        { "a", skillMap(3, gbtest::kSkillAttack, 1) },
        { "b", twoEffects },
        { "c", VariantMap { { "set_id", 4 }, { "effect_1", 1 } } }, // no skill id
        { "d", VariantMap { { "set_id", 5 }, { "skill_id", 77 } } }, // no effect
        { "e", 12 },
        { "f", skillMap(3, gbtest::kSkillAttack, 9) }, // the same set id again
    } } });
    startBattle(data);
    GuardianBattleSkillManager* skills = c(1).getSkillManager();
    ASSERT_NE(skills, nullptr);
    const auto all = skills->getAllData();
    std::vector<std::uint32_t> ids;
    for (const auto& [id, skill] : all)
        ids.push_back(id);
    // The manager lists its skills by ascending set id, whatever the order of the records. Record
    // c lacks its skill id and e is not a map, so neither 4 nor 12 appears.
    EXPECT_EQ(ids, (std::vector<std::uint32_t> { 2, 3, 5 }));
    EXPECT_EQ(skills->getData(0), nullptr);
    EXPECT_EQ(skills->getData(4), nullptr);
    // The param of 9 comes from record f, which replaced record a under the same set id.
    EXPECT_EQ(skills->getData(3)->getMainSkillEffect().param, 9);
    EXPECT_EQ(skills->getData(2)->getSkillEffect().size(), 2u);
    EXPECT_FALSE(skills->getData(5)->hasEffect());
    // No strong-type coefficient in the setting counts as 1.
    EXPECT_FLOAT_EQ(skills->getData(3)->get_strongTypeCoef(), 1.0f);
    EXPECT_EQ(skills->getData(3)->getSkillName(), "skill3");
    EXPECT_EQ(skills->getData(3)->getParentManager(), skills);
}

// Two runs with the same values and a skill of dex 0 and param 0. The first misses; with dexterity
// support the second hits for 0, which must neither cost HP nor count as a landed attack.
TEST_F(GuardianBattleSkillTest, dexteritySupportAlwaysHitsAndParamZeroNeitherStandsNorFills)
{
    VariantMap data = start();
    VariantMap weak = skillMap(1, gbtest::kSkillAttack, 0);
    weak["dex"] = 0;
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", weak } } } });
    startBattle(data);
    EventLog caster(&c(1), { "hitSkillAtk" });
    EventLog target(&c(2), { "setDamageHp" });
    // With the same number in all fifteen places, the support flag is what separates the outcome
    // of the two runs.
    std::vector<std::int32_t> rand(15, 999);
    host().run([&] {
        c(1).runSkill(1, { 2 }, rand, 1);
        c(1).getRunSkillData()->skillHit();
    });
    ASSERT_EQ(target.events.size(), 1u);
    EXPECT_TRUE(ServerResponse::getBool(target.events[0].second, "miss", false)) << "dex 0 misses";
    c(1).setDexSupport(true);
    // Only the target's log is emptied. The caster's keeps both runs, so its check below covers
    // the miss and the hit for 0.
    target.events.clear();
    host().run([&] {
        c(1).runSkill(1, { 2 }, rand, 2);
        c(1).getRunSkillData()->skillHit();
    });
    ASSERT_EQ(target.events.size(), 1u);
    // The default of -1 tells a missing damage key from a real 0.
    EXPECT_EQ(ServerResponse::getIVal(target.events[0].second, "damage", -1), 0);
    EXPECT_TRUE(caster.events.empty());
    // The second runSkill starts the count afresh, so the values taken by the missed run are not
    // in these 3.
    EXPECT_EQ(c(1).getRunSkillRondomVectorCnt(), 3u) << "hit, spread, critical: no stand roll";
    EXPECT_EQ(c(2).getHp(), 100);
}

// Follows one request from the guest to the host and back. The guest pays and asks, the host
// stamps the run with a number and random values, and both clients then play the same run from the
// same values.
TEST_F(GuardianBattleSkillTest, aGuestsRequestIsStampedByTheHostAndRunAlikeOnBoth)
{
    VariantMap data = start();
    gbtest::patchChar(data, 2, { { "skill_data", VariantMap { { "0", skillMap(1, gbtest::kSkillAttack, 2, 10) } } } });
    startBattle(data, 2);
    m_battle->start();
    gbtest::Peer& guest = *m_battle->peers[1];
    // Puts the host's counter one below the largest 32-bit number, so that the next stamp has to
    // start over.
    host().run([&] { host().model()->setUniqueCounter(2147483646); });
    EventLog hostLog(&c(2, 0), { "setSkill", "invovationSkill" });
    bool asked = false;
    // Calls on a character go through run of the client that owns it, here the guest's; the answer
    // is carried out through the captured flag.
    guest.run([&] { asked = c(2, 1).runSkillSetManual(1, { 1 }); });
    ASSERT_TRUE(asked);
    EXPECT_EQ(c(2, 1).getSp(), 40) << "the cost is paid at once";
    EXPECT_FALSE(c(2, 1).getRunSkillFlg()) << "the guest waits for the host's stamp";
    // Several frames, because the request has to reach the host and the stamped run has to come
    // back to the guest.
    for (int frame = 0; frame < 8; ++frame)
        m_battle->frame(m_clock);
    ASSERT_TRUE(c(2, 0).getRunSkillFlg());
    ASSERT_TRUE(c(2, 1).getRunSkillFlg());
    EXPECT_EQ(c(2, 0).getRunSKillUnique(), 1) << "after 2147483646 the counter starts again at 1";
    EXPECT_EQ(c(2, 1).getRunSKillUnique(), 1);
    // Equal vectors mean equal hits: the rolls are read from these values on both sides, so a
    // client that drew its own would show other damage.
    EXPECT_EQ(c(2, 0).getRunSkillRondomVector(), c(2, 1).getRunSkillRondomVector());
    EXPECT_EQ(c(2, 0).getRunSkillRondomVector().size(), 15u);
    EXPECT_EQ(c(2, 0).getRunSkillTarget(), (std::vector<std::int8_t> { 1 }));
    EXPECT_EQ(c(2, 0).getSp(), c(2, 1).getSp());
    EXPECT_EQ(hostLog.count("setSkill"), 1u);
    EXPECT_EQ(hostLog.count("invovationSkill"), 1u);
    // The hits on both clients from the same values; the host's HP reaches the guest.
    for (auto& peer : m_battle->peers)
        peer->run([&] { peer->character(2)->getRunSkillData()->skillHit(); });
    for (int frame = 0; frame < 8; ++frame)
        m_battle->frame(m_clock);
    EXPECT_LT(c(1, 0).getHp(), 100);
    EXPECT_EQ(c(1, 0).getHp(), c(1, 1).getHp());
    // Both sides have to take the same number of values. One extra pop on either would shift the
    // rolls that follow.
    EXPECT_EQ(c(2, 0).getRunSkillRondomVectorCnt(), c(2, 1).getRunSkillRondomVectorCnt());
}

// Goes through the reasons for a refusal one by one. Before each request the other conditions are
// put right, so that the one under test is what refuses it.
TEST_F(GuardianBattleSkillTest, manualRequestsNeedTheSkillTheSpAndAStandingGuardian)
{
    VariantMap data = start();
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", skillMap(1, gbtest::kSkillAttack, 1, 50) } } } });
    startBattle(data, 2);
    GuardianBattleChar& own = c(1);
    // One point below the cost of 50; the accepted request further down has exactly 50 and is left
    // with 0.
    host().run([&] { own.setSp(49); });
    EXPECT_FALSE(own.runSkillSetManual(1, { 2 }));
    EXPECT_FALSE(host().queue().hasQueued()) << "a refused request sends nothing";
    host().run([&] { own.setSp(50); });
    // The SP is sufficient by now, so the unknown set id alone leads to the refusal.
    EXPECT_FALSE(own.runSkillSetManual(7, { 2 })) << "no skill of that set id";
    bool asked = false;
    host().run([&] { asked = own.runSkillSetManual(1, { 2 }); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(own.getSp(), 0);
    EXPECT_TRUE(own.getRunSkillFlg()) << "the host stamps its own request at once";
    // Fills the SP again, or the empty gauge would refuse the request before the running skill
    // could.
    host().run([&] { own.setSp(100); });
    EXPECT_FALSE(own.runSkillSetManual(1, { 2 })) << "a run is under way";
    // Ends the run, so that the refusal below comes from the move and not from a skill under way.
    host().run([&] { own.initActionInitPos(); });
    host().run([&] { own.setPos(engine::Vec2(0, 0)); });
    // The guardian was put away from its place first; a move to where it already stands would end
    // at once and leave getMoveFlg false.
    own.setMove(own.getInitPos(), nullptr);
    EXPECT_TRUE(own.getMoveFlg());
    EXPECT_FALSE(own.runSkillSetManual(1, { 2 })) << "walking back";
    // initMove clears the walk, leaving the fall as the reason for the refusal.
    host().run([&] { own.setDead(true); own.initMove(); });
    EXPECT_FALSE(own.runSkillSetManual(1, { 2 })) << "fallen";
}

// An unknown set id and a missing target fail differently. The first leaves no trace; the second
// still sends both events, the latter marked as cancelled, so that a listener learns the skill is
// over.
TEST_F(GuardianBattleSkillTest, runsThatCannotStart)
{
    VariantMap data = start();
    VariantMap approach = skillMap(1, gbtest::kSkillAttack, 1);
    approach["motion_type"] = 1;
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", approach } } } });
    startBattle(data);
    EventLog log(&c(1), { "setSkill", "invovationSkill" });
    host().run([&] { c(1).runSkill(9, { 2 }, {}, 1); });
    EXPECT_FALSE(c(1).getRunSkillFlg());
    EXPECT_TRUE(log.events.empty()) << "no skill of that set id: no event";
    // A battle of two entries has no guardian at entry 4, so the approach has nobody to walk to.
    host().run([&] { c(1).runSkill(1, { 4 }, {}, 2); });
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_TRUE(ServerResponse::getBool(log.events[1].second, "cancel", false)) << "the first target has no guardian";
    EXPECT_EQ(c(1).getRunSkillData(), nullptr);
    // An empty list of values yields 0 instead of reading past its end.
    EXPECT_EQ(c(1).runSkillRandPop(), 0) << "no values";
}

// Uses 10, 20 up to 150, so that a result names the position it was read from.
TEST_F(GuardianBattleSkillTest, theRandomValuesWrapAndAreReadByPosition)
{
    std::vector<std::int32_t> rand;
    for (int n = 1; n <= 15; ++n)
        rand.push_back(n * 10);
    VariantMap data = start();
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", skillMap(1, gbtest::kSkillAttack, 1) } } } });
    startBattle(data);
    host().run([&] { c(1).runSkill(1, { 2 }, rand, 1); });
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(c(1).runSkillRandPop(), n * 10);
    EXPECT_EQ(c(1).runSkillRandPop(), 10);
    // Positions count from 0 and wrap at 15: 16 gives position 1, which holds 20. A negative
    // position yields 0.
    EXPECT_EQ(c(1).getRunSkillRandManual(16), 20);
    EXPECT_EQ(c(1).getRunSkillRandManual(-1), 0);
}

// A move to a point and a move to a target share the speed and the limit of 0.5 s, but end
// differently: the first is set exactly on its point, the second stays where its last step took
// it.
TEST_F(GuardianBattleSkillTest, movesEndOnThePointOrInFrontOfTheTarget)
{
    startBattle(start());
    GuardianBattleChar& own = c(1);
    // A step is 2.34375 points. A distance of 2 counts as arrived without a step; 10 needs four,
    // as 9.375 leaves less than one step. For 200 the limit comes first: 32 steps of 1/64 s are
    // 0.5 s and cover 75 points.
    const struct {
        float distance;
        int steps;
    } points[] = { { 2.0f, 0 }, { 10.0f, 4 }, { 200.0f, 32 } };
    for (const auto& point : points) {
        SCOPED_TRACE(point.distance);
        own.setPos(engine::Vec2(100, 100));
        int arrived = 0;
        // For the shortest distance the callback runs within setMove itself, since the loop below
        // takes no step.
        own.setMove(engine::Vec2(100 + point.distance, 100), [&] { ++arrived; });
        int steps = 0;
        // 1/64 s: the steps of 2.34375 points add up without rounding.
        while (own.getMoveFlg() && steps < 100) {
            own.moveUpdate(1.0f / 64);
            ++steps;
        }
        EXPECT_EQ(steps, point.steps);
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(own.getPos().x, 100 + point.distance) << "a move to a point ends on it, also after its 0.5 s";
    }
    // In front of a target facing 0: its x less both radii (35 each).
    GuardianBattleChar& target = c(2);
    // Facing 0 puts the front of the target at the lower x: 300 − 70 = 230. From 160 that is 70
    // points, about 30 steps and so within the limit of 32.
    target.setInitDirection(0);
    target.setPos(engine::Vec2(300, 200));
    own.setPos(engine::Vec2(160, 200));
    own.setMove(&target, nullptr);
    for (int n = 0; n < 64 && own.getMoveFlg(); ++n)
        own.moveUpdate(1.0f / 64);
    EXPECT_FALSE(own.getMoveFlg());
    // The tolerance is just over one step, because a move to a target is not set on its end point.
    EXPECT_NEAR(own.getPos().x, 230.0f, 2.4f);
    EXPECT_EQ(own.getDirection(), 1);
    // Too far for 0.5 s: it stops short.
    own.setPos(engine::Vec2(0, 200));
    // The front is 230 points away but 0.5 s covers 75, so the guardian stops at 75 and is not
    // moved on to its goal.
    own.setMove(&target, nullptr);
    for (int n = 0; n < 64 && own.getMoveFlg(); ++n)
        own.moveUpdate(1.0f / 64);
    EXPECT_NEAR(own.getPos().x, 75.0f, 0.01f);
}

// Covers the two ways home: after a skill, and after the battle. The first has to end the run at
// once, before the walk is over, and restore place and direction on arrival.
TEST_F(GuardianBattleSkillTest, theWalkBackAndTheResultPoses)
{
    VariantMap data = start();
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", skillMap(1, gbtest::kSkillAttack, 1) } } } });
    startBattle(data);
    GuardianBattleChar& own = c(1);
    EventLog log(&own, { "actionInitPosEnd", "initSkill", "setMotion", "endBattle" });
    host().run([&] { own.runSkill(1, { 2 }, {}, 3); });
    // 40 points are about 17 steps, well within the 64 that the loop allows.
    own.setPos(own.getInitPos() + engine::Vec2(40, 0));
    own.initActionInitPos();
    EXPECT_FALSE(own.getRunSkillFlg());
    for (int n = 0; n < 64 && own.getMoveFlg(); ++n)
        own.moveUpdate(1.0f / 64);
    EXPECT_EQ(log.count("actionInitPosEnd"), 1u);
    // Compared exactly: the walk back is a move to a point and is set on it at the end.
    EXPECT_EQ(own.getPos().x, own.getInitPos().x);
    EXPECT_EQ(own.getDirection(), own.getInitDirection());
    // The result: group 1 won; the winner walks back into its pose, a fallen one stays.
    host().run([&] {
        c(2).setDead(true);
        host().model()->setResult(1, false);
        // The winner already stands on its place, so its walk ends at once and the pose is the
        // last event without any further update.
        own.endBattleInitPos();
        c(2).endBattleInitPos();
    });
    EXPECT_EQ(ServerResponse::getString(log.events.back().second, "motion", ""), "combo_label_win");
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "repeatType", 0), 2);
    EXPECT_FALSE(c(2).getMoveFlg());
}

// Checks the drawn cool times first, then the wait in a running battle, where frames move the
// clock.
TEST_F(GuardianBattleSkillTest, coolTimesStartWithTheirFirstCheckAndSpreadAroundTheBase)
{
    // Entry 2 under computer control, so that the one client runs the battle.
    startBattle(gbtest::startData(2, kOwnBase + 1, 2, skillSetting()));
    GuardianBattleChar& own = c(1);
    // srand48 seeds the POSIX drand48 family, so draws taken from it are the same in each test
    // run.
    srand48(11);
    for (int n = 0; n < 500; ++n) {
        const double next = own.nextCoolTime();
        // The bounds lie 29 below and 30 above 300, which makes 60 whole values.
        ASSERT_GE(next, 271.0);
        ASSERT_LE(next, 330.0);
    }
    m_battle->start();
    for (int frame = 0; frame < 3; ++frame)
        m_battle->frame(m_clock);
    EXPECT_FALSE(own.coolTimeCheck()) << "the first check only takes the time";
    EventLog log(&own, { "coolTimeReset" });
    int frames = 0;
    // The check is what notices that the time is up, so it is asked before each frame; the limit
    // of 400 keeps a cool time that does not end from hanging the test.
    while (!own.coolTimeCheck() && frames < 400) {
        m_battle->frame(m_clock);
        ++frames;
    }
    // A little wider than the 271 to 330 drawn above, which leaves room for rounding between
    // frames and the clock.
    EXPECT_GT(frames, 250);
    EXPECT_LT(frames, 340);
    EXPECT_EQ(log.count("coolTimeReset"), 1u);
}

// A fall during the approach has to undo both halves of the run, the move and the skill; a
// surviving arrival callback would let a fallen guardian cast.
TEST_F(GuardianBattleSkillTest, aGuardianThatFallsWhileApproachingStopsAndEndsItsRun)
{
    VariantMap data = start();
    VariantMap approach = skillMap(1, gbtest::kSkillAttack, 1);
    approach["motion_type"] = 3;
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", approach } } } });
    startBattle(data);
    EventLog log(&c(1), { "invovationSkill" });
    host().run([&] { c(1).runSkill(1, { 2 }, { 1, 2, 3 }, 5); });
    EXPECT_TRUE(c(1).getMoveFlg());
    EXPECT_TRUE(log.events.empty()) << "the skill plays on arrival";
    host().run([&] { c(1).setDead(true); });
    EXPECT_FALSE(c(1).getMoveFlg());
    EXPECT_FALSE(c(1).getRunSkillFlg());
    EXPECT_TRUE(c(1).getRunSkillRondomVector().empty());
    // A late update after the fall must find no move to finish, so the arrival does not happen and
    // no skill event follows.
    c(1).moveUpdate(0.1f);
    EXPECT_TRUE(log.events.empty());
}

} // namespace
