/*
 * Exercises the state a battle character and its player keep on the host: start values, HP and SP
 * changes, buffs, paid supports, point recovery and debug lines. Changes are made inside a peer's
 * run call, and an EventLog attached to the character or player records the events they raise, so
 * the tests compare both the stored value and what was announced. Several checks index into that
 * log and therefore depend on the order of the events. The time-based tests must start the battle
 * first and then advance it frame by frame. The guest test builds a second client and passes the
 * host's messages on with relay.
 */
#include "GuardianBattleTestEnv.h"

#include "guardian_battle/engine/GuardianBattleGroupManager.h"

#include "core/Debug.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using gbtest::Battle;
using gbtest::kOwnBase;
using gbtest::startData;
using Model = GuardianBattleMainModel;

using gbtest::EventLog;

class GuardianBattleCharTest : public gbtest::GuardianBattleTestEnv {
protected:
    // One host client whose entry 2 is under computer control.
    void SetUp() override
    {
        gbtest::GuardianBattleTestEnv::SetUp();
        m_battle = std::make_unique<Battle>(1, startData(2, kOwnBase + 1, 2));
    }
    void TearDown() override
    {
        // The battle is released before the environment that it was built in.
        m_battle.reset();
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    gbtest::Peer& host() { return *m_battle->peers[0]; }
    // Entry 1 is the character under test in most cases; entry 2 serves as a second, untouched
    // one.
    GuardianBattleChar& own() { return *host().character(1); }

    std::unique_ptr<Battle> m_battle;
};

TEST_F(GuardianBattleCharTest, startValuesAndStatistics)
{
    GuardianBattleChar& c = own();
    EXPECT_EQ(c.getHp(), 100);
    EXPECT_EQ(c.getHpMax(), 100);
    EXPECT_EQ(c.getSp(), 50); // spMax 101 halved
    EXPECT_EQ(c.getStandStock(), 1);
    EXPECT_EQ(c.getSpRecover(), 10);
    EXPECT_EQ(c.getCriticalRate(), 95); // 50 + 30 × 1.5
    EXPECT_EQ(c.getStandRate(), 115); // 100 + 30 × 0.5
    EXPECT_FLOAT_EQ(c.getDexCoef(), 1.25f); // motivation 100 is condition 1
    EXPECT_GE(c.getCoolTime(), 271);
    EXPECT_LE(c.getCoolTime(), 330);
    EXPECT_EQ(c.getGuardianName(), "ペルモ1");
    EXPECT_EQ(c.getInitMotion(), "wait");
    EXPECT_EQ(c.getHitRadius(), 35);
    EXPECT_EQ(c.getDex(), 1000);
    EXPECT_EQ(c.getGroupId(), 1);
    ASSERT_NE(c.getPlayer(), nullptr);
    EXPECT_EQ(c.getPlayer()->getPatron(), 50);
    // Entry ids start at 1, so with two characters both 0 and 3 are outside the range and give
    // null.
    EXPECT_EQ(host().model()->getCharManager()->getData(0), nullptr);
    EXPECT_EQ(host().model()->getCharManager()->getData(3), nullptr);
    EXPECT_EQ(GuardianBattleChar::createWithAiType(200, VariantMap {}), nullptr);
}

TEST_F(GuardianBattleCharTest, spRecoverFormulas)
{
    // The numbers are coefficients of falling powers of the base: "2,3,5" at 10 is 2 × 100 + 3 ×
    // 10 + 5 = 235. A part that is not a number counts as 0, a fraction is cut off (5.25 gives 5),
    // and the result wraps to 16 bits, so -1 becomes 65535.
    const struct {
        const char* formula;
        std::uint16_t base;
        std::uint16_t recover;
    } cases[] = {
        { "2,3,5", 10, 235 },
        { "7", 10, 7 },
        { "x,3", 10, 3 },
        { "", 10, 0 },
        { "0.5,0.25", 10, 5 },
        { "1e9,0,0", 10, 0 /* set below */ },
        { "-1", 10, 65535 },
        { "nan,inf", 10, 0 },
    };
    for (const auto& c : cases) {
        const std::uint16_t expected = std::string(c.formula) == "1e9,0,0" ? 59392 : c.recover; // 1e11 mod 2^16
        EXPECT_EQ(GuardianBattleChar::spRecoverFormula(c.formula, c.base), expected) << c.formula;
    }
}

TEST_F(GuardianBattleCharTest, spRecoversByGameTimeAndStopsAtItsMaximum)
{
    m_battle->start();
    EventLog log(&own(), { "setSp" });
    // Time is summed in whole microseconds so that the repeated 0.15 s steps gather no rounding
    // error. The clock and the step length are advanced together.
    std::int64_t micro = 0;
    const auto frame = [&] {
        micro += 150000;
        m_clock.setNow(Battle::kStartSeconds + micro / 1000000, static_cast<std::int32_t>(micro % 1000000));
        host().step(0.15f);
    };
    for (int i = 0; i < 8; ++i)
        frame();
    // The first frames take the time; then 10 a second × 0.15 s, cut to 1.
    ASSERT_EQ(log.events.size(), 5u);
    for (const auto& [name, payload] : log.events)
        EXPECT_EQ(ServerResponse::getIVal(payload, "add", 0), 1);
    EXPECT_EQ(own().getSp(), 55);
    // 101 is the maximum SP, so the next frame has nothing to add and must not raise an event
    // either.
    host().run([&] { own().setSp(101); });
    log.events.clear();
    frame();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(own().getSp(), 101);
}

TEST_F(GuardianBattleCharTest, damageHealEnduranceAndDeath)
{
    GuardianBattleChar& c = own();
    EventLog log(&c, { "setDamageHp", "setHp", "setDead", "setMotion", "setEffect" });
    // The hit of 100 would take far more than the 40 HP left, but the one endurance in stock holds
    // the character at 1 HP and is used up. The event still reports the full -100.
    host().run([&] {
        c.setHp(40, 1);
        c.setSkillDamageHp(-100, 2, 1, true, true, 5);
    });
    EXPECT_EQ(c.getHp(), 1);
    EXPECT_EQ(c.getStandStock(), 0);
    const VariantMap damage = log.events[1].second;
    EXPECT_EQ(log.events[1].first, "setHp");
    // Searches from the newest event back and returns an empty map when there is none, so that the
    // defaults in the checks below then make them fail.
    const auto findEvent = [&](const std::string& name) {
        for (auto it = log.events.rbegin(); it != log.events.rend(); ++it)
            if (it->first == name)
                return it->second;
        return VariantMap {};
    };
    EXPECT_TRUE(ServerResponse::getBool(findEvent("setDamageHp"), "standFlg", false));
    EXPECT_EQ(ServerResponse::getIVal(findEvent("setDamageHp"), "damage", 0), -100);
    EXPECT_EQ(ServerResponse::getString(findEvent("setMotion"), "motion", ""), "damage");
    EXPECT_EQ(ServerResponse::getIVal(findEvent("setEffect"), "key", 0), 1);
    // With the stock now at 0, the same damage brings the remaining 1 HP down to 0 and the
    // character dies.
    host().run([&] { c.setSkillDamageHp(-100, 2, 3, false, true, 6); });
    EXPECT_EQ(c.getHp(), 0);
    EXPECT_TRUE(c.getDead());
    // A dead character takes nothing more.
    log.events.clear();
    // The amount is positive, so this also shows that a heal does not bring the dead back.
    host().run([&] { c.setSkillDamageHp(50, 2, 1, false, false, 7); });
    EXPECT_TRUE(log.events.empty());

    GuardianBattleChar& other = *host().character(2);
    host().run([&] {
        other.setHp(40, 1);
        other.setSkillDamageHp(-40, 0, 0, false, true, 8);
    });
    EXPECT_TRUE(other.getDead()); // exactly its HP: no endurance
    EXPECT_EQ(other.getStandStock(), 1);
}

TEST_F(GuardianBattleCharTest, setHpClampsAndReportsTheRequestedChange)
{
    GuardianBattleChar& c = own();
    EventLog log(&c, { "setHp", "setDead" });
    // From 30 a request for -20 is a change of -50, and that is what the event carries, although
    // the stored HP stops at 0. Reaching 0 raises setDead after the setHp event, which makes three
    // in all.
    host().run([&] {
        c.setHp(30, 1);
        c.setHp(-20, 2);
    });
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(ServerResponse::getIVal(log.events[1].second, "add", 0), -50);
    EXPECT_EQ(ServerResponse::getIVal(log.events[1].second, "hp", -1), 0);
    EXPECT_EQ(log.events[2].first, "setDead");
    // Unlike skill damage, a direct setHp still acts on a dead character. The value is cut to the
    // maximum of 100, while add keeps the requested 999999.
    host().run([&] { c.setHp(999999, 3); });
    EXPECT_EQ(c.getHp(), 100);
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "add", 0), 999999);
}

TEST_F(GuardianBattleCharTest, feaverHalvesDamageOnceAndHealsJump)
{
    GuardianBattleChar& c = own();
    EventLog log(&c, { "feaver", "setDamageHp", "setMotion" });
    // Switching it on three times must raise a single event; the total of three counted below
    // includes the motion and the damage of the one hit.
    host().run([&] {
        host().model()->setFeaver(true);
        host().model()->setFeaver(true);
        c.setFeaver();
    });
    EXPECT_TRUE(host().model()->getFeaverFlg());
    EXPECT_FLOAT_EQ(c.getDamageCoef(), 0.5f);
    EXPECT_FLOAT_EQ(c.getSpCoef(), 2.0f);
    // Half of 150 is 75, which leaves 25 of 100 HP. The heal further down is not halved: 10 gives
    // 35.
    host().run([&] { c.setSkillDamageHp(-150, 0, 0, false, false, 3); });
    EXPECT_EQ(c.getHp(), 25);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].first, "feaver");
    EXPECT_EQ(ServerResponse::getIVal(log.events[2].second, "damage", 0), -75);
    host().run([&] { c.setSkillDamageHp(10, 0, 0, false, false, 4); });
    EXPECT_EQ(c.getHp(), 35);
    EXPECT_EQ(ServerResponse::getString(log.events[3].second, "motion", ""), "jump");
}

TEST_F(GuardianBattleCharTest, spDamageIsAppliedOnEveryClient)
{
    GuardianBattleChar& c = own();
    EventLog log(&c, { "setDamageSp", "setEffect" });
    // Only 50 SP are there to lose, so the value stops at 0 while the event reports the requested
    // -60. The effect is announced before the damage.
    host().run([&] { c.setSkillDamageSp(-60, 1, 2, true); });
    EXPECT_EQ(c.getSp(), 0);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].first, "setEffect");
    EXPECT_EQ(ServerResponse::getIVal(log.events[1].second, "damage", 0), -60);
}

TEST_F(GuardianBattleCharTest, buffsMultiplyAndExpire)
{
    GuardianBattleChar& c = own();
    EventLog log(&c, { "buffAdd", "buffDel" });
    // Buffs on the same status multiply, so 1.2 × 0.5 gives 0.6. The last argument is the duration
    // in frames of 1/60 s: the first ends after one update, the second after three.
    host().run([&] {
        c.setBuff(GuardianBattleChar::kStatusAtk, 1.2f, 1);
        c.setBuff(GuardianBattleChar::kStatusAtk, 0.5f, 3);
    });
    EXPECT_FLOAT_EQ(c.getBuff(GuardianBattleChar::kStatusAtk), 0.6f);
    EXPECT_FLOAT_EQ(c.getAtkPlus(), 30.0f);
    EXPECT_EQ(c.getBuffNum({}), 2u);
    host().run([&] { c.updateBuff(1.0f / 60); });
    // Two additions and one removal.
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[2].first, "buffDel");
    EXPECT_EQ(ServerResponse::getIVal(log.events[2].second, "restNum", -1), 0);
    EXPECT_FLOAT_EQ(c.getBuff(GuardianBattleChar::kStatusAtk), 0.5f);
    host().run([&] {
        c.updateBuff(1.0f / 60);
        c.updateBuff(1.0f / 60);
    });
    EXPECT_EQ(c.getBuffNum({}), 0u);
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "restNum", -1), 0);
}

// A support the player paid help points for acts: its coefficient comes from
// the battle settings' table by the owner's patron value, and the hit that
// asks for it clears it.
TEST_F(GuardianBattleCharTest, paidSupportsTakeTheirCoefficientFromTheSettings)
{
    GuardianBattlePlayer* player = host().model()->getPlayerManager()->getData(1);
    GuardianBattleChar& c = own();
    ASSERT_EQ(player->getPtHelp(), 3);
    EXPECT_FLOAT_EQ(c.getCoefAtkSupport(true), 1.0f); // not bought
    // The attack support costs 2 of the 3 points. Reading the coefficient with false leaves the
    // support in place, while true uses it up, so the next read is back at 1.
    host().run([&] { player->inputAtkSupport(); });
    EXPECT_EQ(player->getPtHelp(), 1);
    EXPECT_TRUE(c.getAtkSupportFlg());
    EXPECT_FLOAT_EQ(c.getCoefAtkSupport(false), 1.2f); // patron 50: the row up to 100
    EXPECT_FLOAT_EQ(c.getCoefAtkSupport(true), 1.2f);
    EXPECT_FALSE(c.getAtkSupportFlg());
    EXPECT_FLOAT_EQ(c.getCoefAtkSupport(true), 1.0f);
    // Too few points: nothing; exactly enough: none left.
    host().run([&] { player->inputDefSupport(); });
    EXPECT_FALSE(c.getDefSupportFlg());
    // The defence support costs 3, so the single point left above was not enough, and 3 points pay
    // for it exactly.
    host().run([&] {
        player->setPtHelp(3);
        player->inputDefSupport();
    });
    EXPECT_EQ(player->getPtHelp(), 0);
    EXPECT_FLOAT_EQ(c.getCoefDefSupport(true), 0.8f);
}

TEST_F(GuardianBattleCharTest, helpPointsRecoverOnTheHostUpToTheirMaximum)
{
    m_battle->start();
    GuardianBattlePlayer* player = host().model()->getPlayerManager()->getData(1);
    EventLog log(player, { "HelpPtSet" });
    // One point comes every 30 frames, so 29 frames change nothing and the next one brings the
    // count from 3 to 4.
    for (int frame = 0; frame < 29; ++frame)
        m_battle->frame(m_clock);
    EXPECT_EQ(player->getPtHelp(), 3);
    m_battle->frame(m_clock);
    EXPECT_EQ(player->getPtHelp(), 4);
    // 120 more frames would be worth four points, but the maximum is 5. Only one is added, and a
    // full count raises no further events.
    for (int frame = 0; frame < 120; ++frame)
        m_battle->frame(m_clock);
    EXPECT_EQ(player->getPtHelp(), 5);
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(GuardianBattleCharTest, aGuestShowsAHitButTakesItsHpFromTheHost)
{
    Battle battle(2, startData(2));
    GuardianBattleChar& onHost = *battle.peers[0]->character(2);
    GuardianBattleChar& onGuest = *battle.peers[1]->character(2);
    EventLog log(&onGuest, { "setDamageHp" });
    // On the guest the hit raises its display event, but the HP stays at 100 and nothing is queued
    // for sending, so the host remains the one source of HP.
    battle.peers[1]->run([&] { onGuest.setSkillDamageHp(-30, 1, 1, false, false, 3); });
    EXPECT_EQ(onGuest.getHp(), 100);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(battle.peers[1]->queue().hasQueued());
    battle.peers[0]->run([&] { onHost.setSkillDamageHp(-30, 1, 1, false, false, 3); });
    EXPECT_EQ(onHost.getHp(), 70);
    // The guest's HP changes only when the host's message is delivered.
    battle.relay();
    EXPECT_EQ(onGuest.getHp(), 70);
}

TEST_F(GuardianBattleCharTest, groupQueriesOfTheManager)
{
    Battle battle(1, startData(4));
    const GuardianBattleCharManager* chars = battle.peers[0]->model()->getCharManager();
    // Lists the ids in the map's own order, so the comparisons cover the order as well as the
    // contents.
    const auto keys = [](const GuardianBattleCharManager::CharMap& map) {
        std::vector<int> ids;
        for (const auto& [id, character] : map)
            ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(keys(chars->getCharMapGroup(3)), (std::vector<int> { 3, 4 }));
    EXPECT_EQ(keys(chars->getCharMapGroupElse(3)), (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(chars->getCharMapGroup(9).empty());
    EXPECT_EQ(chars->getCharGroupId(2), 1);
}

TEST_F(GuardianBattleCharTest, debugLinesOnlyForADebugAccountAndAtMostFive)
{
    GuardianBattleChar& c = own();
    Debug::getInstance()->setDebugUserFlg(false);
    c.setDebugQue("hidden");
    EXPECT_TRUE(c.getDebugLines().empty());
    Debug::getInstance()->setDebugUserFlg(true);
    for (int line = 1; line <= 6; ++line)
        c.setDebugQue("line " + std::to_string(line));
    ASSERT_EQ(c.getDebugLines().size(), 5u);
    EXPECT_EQ(c.getDebugLines().front(), "line 6");
    EXPECT_EQ(c.getDebugLines().back(), "line 2");
    c.setDebugQueReset();
    EXPECT_TRUE(c.getDebugLines().empty());
    // The flag is shared by the process and this fixture's TearDown does not touch it, so the test
    // switches it off itself.
    Debug::getInstance()->setDebugUserFlg(false);
}

} // namespace
