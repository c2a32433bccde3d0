// The tag gauge and the tag skill: hits fill the gauge, taps raise flags on
// the host, two flags fire the joint attack, and a death ends the gauge.

#include "GuardianBattleTestEnv.h"

#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"

#include <gtest/gtest.h>

namespace {

using gbtest::Battle;
using gbtest::EventLog;
using gbtest::kOwnBase;

// The gauge runs to 1000 points and tagGageNum1 is a percentage of it, so 2.5 adds 25 points for a
// damaging hit. tagChanceFrame is how many frames a raised flag waits for the partner.
VariantMap groupSetting()
{
    VariantMap setting = gbtest::settingMap(100);
    setting["group"] = VariantMap { { "tagGageNum1", 2.5 }, { "tagAtkCoef", 1.0 }, { "tagChanceFrame", 10 } };
    return setting;
}

// The battle is built but not started: the tests call the group directly through run and advance
// the host by single steps where a frame matters. A single client is enough, because the host
// decides about flags and gauge.
class GuardianBattleGroupTest : public gbtest::GuardianBattleTestEnv {
protected:
    void TearDown() override
    {
        m_battle.reset();
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    // Entries 1 and 2 against 3 and 4; entries from firstCpu on under computer control.
    void startBattle(int firstCpu, const std::function<void(VariantMap&)>& tweak = nullptr)
    {
        VariantMap data = gbtest::startData(4, kOwnBase + 1, firstCpu, groupSetting());
        if (tweak)
            tweak(data);
        m_battle.reset();
        m_battle = std::make_unique<Battle>(1, data);
    }
    gbtest::Peer& host() { return *m_battle->peers[0]; }
    GuardianBattleChar& c(int entry) { return *host().character(static_cast<std::int8_t>(entry)); }
    GuardianBattleGroup& group(int id) { return *host().model()->getGroupManager()->getData(id); }
    // Sends the event of a landed hit without running a skill, so the gauge is tested apart from
    // the damage rules.
    void hit(int entry, std::int32_t damage)
    {
        host().run([&] { c(entry).emitListener("hitSkillAtk", VariantMap { { "damage", damage } }); });
    }
    void fill(int id)
    {
        host().run([&] { group(id).setTagPt(GuardianBattleGroup::kTagPtMax); });
    }

    std::unique_ptr<Battle> m_battle;
};

TEST_F(GuardianBattleGroupTest, damagingHitsFillTheGaugeToItsTop)
{
    startBattle(99);
    hit(1, 0);
    EXPECT_EQ(group(1).getTagPt(), 0u) << "a hit without damage";
    // The size of the damage does not matter: 39 hits of 7 give 39 × 25 = 975. The partner's hit
    // of 1 then adds the same 25 to the shared gauge, and the hit after that is cut at the top.
    for (int n = 0; n < 39; ++n)
        hit(1, 7);
    EXPECT_EQ(group(1).getTagPt(), 975u);
    hit(2, 1);
    EXPECT_EQ(group(1).getTagPt(), 1000u);
    hit(2, 1);
    EXPECT_EQ(group(1).getTagPt(), 1000u);
    EXPECT_EQ(group(2).getTagPt(), 0u);
    // The percentage is rounded up: 1 point is 0.1 percent and shows as 1, and 995 points are 99.5
    // percent and show as 100. An exact 500 stays at 50.
    const struct {
        std::uint32_t points;
        std::uint8_t percent;
    } shares[] = { { 0, 0 }, { 1, 1 }, { 995, 100 }, { 1000, 100 }, { 500, 50 } };
    for (const auto& share : shares) {
        host().run([&] { group(2).setTagPt(share.points); });
        EXPECT_EQ(group(2).getTagPtPar(), share.percent) << share.points;
    }
}

// The tap raises both flags and marks the group as firing, but the skill runs in the next step.
// That step stops the battle, empties and locks the gauge and stamps the run's number, so tests
// must step once between the tap and the hit.
TEST_F(GuardianBattleGroupTest, oneTapFiresWithAComputerPartnerOnTheNextFrame)
{
    startBattle(2);
    fill(1);
    EventLog log(&group(1), { "TagFlgSet", "RunTagSkill" });
    host().run([&] { group(1).instrTagSkill(1); });
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "flg", 0), 3) << "the partner raised its flag too";
    EXPECT_TRUE(group(1).getTagFiring());
    EXPECT_EQ(log.count("RunTagSkill"), 0u);
    host().step(1.0f / 60);
    EXPECT_EQ(log.count("RunTagSkill"), 1u);
    EXPECT_EQ(host().model()->getStopFlg(), GuardianBattleMainModel::kStopTagSkill);
    EXPECT_EQ(group(1).getTagPt(), 0u);
    EXPECT_TRUE(group(1).getTagPtLock());
    EXPECT_EQ(group(1).getTagUnique(), 1);
    EXPECT_FALSE(group(1).getTagFiring());
    // A tap while it runs does nothing.
    fill(1);
    host().run([&] { group(1).instrTagSkill(1); });
    EXPECT_EQ(log.count("RunTagSkill"), 1u);
}

// In TagFlgSet a flg of 2 means one flag is up and the partner is awaited, 3 that both are up, and
// 1 that a flag fell again.
TEST_F(GuardianBattleGroupTest, twoPlayersFireOnlyWithinTheirChance)
{
    startBattle(99);
    fill(1);
    EventLog log(&group(1), { "TagFlgSet", "RunTagSkill" });
    host().run([&] { group(1).instrTagSkill(1); });
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "flg", 0), 2);
    host().run([&] { group(1).instrTagSkill(1); });
    EXPECT_EQ(log.events.size(), 1u) << "the same entry twice";
    EXPECT_FALSE(group(1).getTagFiring());
    // The flag falls after its 10 frames.
    for (int frame = 0; frame < 10; ++frame)
        host().run([&] { group(1).updateTagChance(1.0f / 60); });
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "flg", 0), 1);
    EXPECT_EQ(group(1).getTagFlg(1), 0);
    // Within the chance the second player's tap fires.
    host().run([&] { group(1).instrTagSkill(1); });
    // Nine of the ten frames pass, so the first flag is still up by one frame when the second tap
    // comes.
    for (int frame = 0; frame < 9; ++frame)
        host().run([&] { group(1).updateTagChance(1.0f / 60); });
    host().run([&] { group(1).instrTagSkill(2); });
    EXPECT_TRUE(group(1).getTagFiring());
    host().step(1.0f / 60);
    EXPECT_EQ(log.count("RunTagSkill"), 1u);
}

// The loss is 1000 − 685 = 315, which fits the pair's attack of 150 + 150 raised by 5 percent.
// Patron values of 5 and 6 add up to 11 and are halved to 5 with the rest cut, so both rounds give
// the same HP.
TEST_F(GuardianBattleGroupTest, theTagSkillHitsEveryEnemyByAttackAndPatron)
{
    for (const std::int32_t patron : { 5, 6 }) {
        SCOPED_TRACE(patron);
        startBattle(2, [patron](VariantMap& data) {
            for (const int entry : { 1, 2 })
                gbtest::patchChar(data, entry, { { "atk", 150 } });
            for (const int entry : { 3, 4 })
                gbtest::patchChar(data, entry, { { "hp", 1000 } });
            VariantMap players = ServerResponse::getMap(data, "guardian_battle_player");
            for (const int entry : { 1, 2 }) {
                VariantMap player = ServerResponse::getMap(players, std::to_string(entry));
                player["patron"] = entry == 1 ? 5 : patron; // 10 or 11 together: 5 either way
                players[std::to_string(entry)] = player;
            }
            // The maps taken out above are copies, so a changed player has to be put back into the
            // players and these back into the start data.
            data["guardian_battle_player"] = players;
        });
        fill(1);
        EventLog log(&group(1), { "TagFlgReset" });
        host().run([&] { group(1).instrTagSkill(1); });
        host().step(1.0f / 60);
        // The hit lifts the stop and the gauge lock at once, while the flags are reset in the step
        // after it.
        host().run([&] { group(1).hitTagSkill(); });
        EXPECT_EQ(c(3).getHp(), 685);
        EXPECT_EQ(c(4).getHp(), 685);
        EXPECT_EQ(host().model()->getStopFlg(), GuardianBattleMainModel::kStopNone);
        EXPECT_FALSE(group(1).getTagPtLock());
        EXPECT_EQ(log.count("TagFlgReset"), 0u);
        host().step(1.0f / 60);
        EXPECT_EQ(log.count("TagFlgReset"), 1u);
        host().run([&] { group(1).hitTagSkill(); });
        EXPECT_EQ(c(3).getHp(), 685) << "a second hit report for one tag skill";
    }
}

// The tag skill's two values come from the battle's draws: the first goes to
// entry 3, the second to entry 4, each deciding its stand (rate 100 + 30 × 0.5).
TEST_F(GuardianBattleGroupTest, theTagSkillsValuesAreTheBattlesDraws)
{
    startBattle(2, [](VariantMap& data) {
        for (const int entry : { 3, 4 })
            gbtest::patchChar(data, entry, { { "hp", 100 } });
    });
    auto draws = std::make_shared<gbtest::StatedDraws>();
    const gbtest::StatedDraws::Range range { 0, 2147483647 };
    // The last three digits decide: 2000000114 modulo 1000 is 114 and under the rate of 115,
    // 2000000115 gives 115 and is not. The pair therefore pins both the comparison and the order
    // of the entries.
    draws->state(range, { 2000000114, 2000000115 });
    host().model()->setDrawSource(draws);
    fill(1);
    host().run([&] { group(1).instrTagSkill(1); });
    host().step(1.0f / 60);
    // Both values are already drawn when the skill starts to run, before the hit is reported.
    EXPECT_EQ(draws->drawnOf(range), 2u);
    EXPECT_EQ(draws->left(), 0u);
    host().run([&] { group(1).hitTagSkill(); });
    EXPECT_EQ(c(3).getHp(), 1) << "114 of 1000 is under the rate: it stands";
    EXPECT_EQ(c(3).getStandStock(), 0);
    EXPECT_EQ(c(4).getHp(), 0) << "115 is not";
}

TEST_F(GuardianBattleGroupTest, aDeathEndsTheGaugeAndBothSidesOutIsADraw)
{
    startBattle(99);
    fill(1);
    host().run([&] { c(2).setHp(0, 0); });
    EXPECT_TRUE(group(1).getTagPtDeadFLg());
    EXPECT_EQ(group(1).getTagPt(), 0u);
    hit(1, 50);
    EXPECT_EQ(group(1).getTagPt(), 0u);
    host().run([&] { group(1).instrTagSkill(1); });
    EXPECT_EQ(group(1).getTagFlg(1), 0);
    EXPECT_FALSE(group(1).getEnableTagSkill(1));
    // Entry 1 falls before entries 3 and 4, yet the result is a draw: it is read from who is left
    // when checkResult is called, not from the order of the deaths.
    host().run([&] {
        c(1).setHp(0, 0);
        c(3).setHp(0, 0);
        c(4).setHp(0, 0);
    });
    EXPECT_EQ(host().model()->getGroupManager()->checkResult(), GuardianBattleGroupManager::kResultDraw);
}

} // namespace
