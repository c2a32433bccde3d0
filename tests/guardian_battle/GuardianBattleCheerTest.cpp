// The cheer: the host's appearance checks (its draws against
// golden/make_golden.py), the answers, the decision and the SP for the
// winner's whole side; and the manual controls' schedule and the tutorial's
// guardian.

#include "GuardianBattleTestEnv.h"
#include "golden/GuardianBattleGolden.h"

#include "guardian_battle/engine/GuardianBattleCharAiManual.h"
#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {

using gbtest::Battle;
using gbtest::EventLog;
using gbtest::kOwnBase;

// Frame counts are cut to whole seconds, so a decisionFrame of 59 leaves no wait between checks
// and 120 leaves 2 s. The rate is held against a roll from 0 to 1000: 1001 opens at the first
// check, 0 at none. The battle's count starts at 100.
VariantMap cheerSetting(std::int32_t decisionFrame, std::int32_t rate)
{
    VariantMap setting = gbtest::settingMap(100);
    // apperReteInitLoop takes over as the rate once a cheer has appeared, so 0 keeps a battle to
    // one cheer and the event counts in the tests exact.
    setting["cheer"] = VariantMap { { "cheerOutputFrame", 180 }, { "decisionFrame", decisionFrame }, { "apperReteInit", rate },
        { "apperReteInitLoop", 0 }, { "coefSp", 30 }, { "coefSpBulrred", 10 } };
    return setting;
}

// The draws come from one shared generator, so it is put on the golden seed before each test and
// back on its default after it. A draw added ahead of the cheer's own would shift the golden
// values.
class GuardianBattleCheerTest : public gbtest::GuardianBattleTestEnv {
protected:
    void SetUp() override
    {
        gbtest::GuardianBattleTestEnv::SetUp();
        engine::Random::shared().seed(gbgolden::kGoldenCheerSeed);
    }
    void TearDown() override
    {
        // The battle goes first, while the environment its peers were built in still stands.
        m_battle.reset();
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    // Four entries, 1 and 2 against 3 and 4; entries from firstCpu on under
    // computer control; one client per human entry.
    void startBattle(const VariantMap& setting, int firstCpu, int clients = 1, const std::function<void(VariantMap&)>& tweak = nullptr)
    {
        VariantMap data = gbtest::startData(4, kOwnBase + 1, firstCpu, setting);
        if (tweak)
            tweak(data);
        // The old battle is destroyed before the next is built; the assignment alone would build
        // the second while the first still lives.
        m_battle.reset();
        m_battle = std::make_unique<Battle>(clients, data);
        m_battle->start();
    }
    gbtest::Peer& peer(int n = 0) { return *m_battle->peers[static_cast<std::size_t>(n)]; }
    GuardianBattleCheer& cheer(int n = 0) { return *peer(n).model()->getCheer(); }
    GuardianBattleChar& c(int entry, int n = 0) { return *peer(n).character(static_cast<std::int8_t>(entry)); }
    // Gives the number of the frame, counted from 1, in which the host's cheer opened, or -1 if it
    // stayed shut. It stops at that frame, so a test goes on right from the opening.
    int framesUntilOpen(int most)
    {
        for (int frame = 1; frame <= most; ++frame) {
            m_battle->frame(m_clock);
            if (cheer().getReciptionFlg() == 1)
                return frame;
        }
        return -1;
    }

    std::unique_ptr<Battle> m_battle;
};

TEST_F(GuardianBattleCheerTest, appearanceChecksByIntervalAndRate)
{
    // 59 frames are 0 whole seconds: a check in every frame once the first
    // took the time (the battle's first frame counts no time yet).
    startBattle(cheerSetting(59, 1001), 2);
    // Frame 1 counts no time, frame 2 takes the time and frame 3 makes the first check, which a
    // rate of 1001 cannot fail.
    EXPECT_EQ(framesUntilOpen(10), 3);
    // 120 frames: more than 2 s after that.
    startBattle(cheerSetting(120, 1001), 2);
    const int frames = framesUntilOpen(400);
    EXPECT_GT(frames, 121);
    EXPECT_LE(frames, 124);
    startBattle(cheerSetting(59, 0), 2);
    EXPECT_EQ(framesUntilOpen(100), -1) << "a rate of 0 never opens";
}

TEST_F(GuardianBattleCheerTest, theHostsDrawsOpenTheCheerAndTravel)
{
    // The first check's roll is kGoldenCheerAppearRoll: it opens only below the rate.
    startBattle(cheerSetting(59, gbgolden::kGoldenCheerAppearRoll), 2);
    // Three frames hold a single check, so one roll was made and refused. Running on would roll
    // again, and a later roll could open the cheer.
    EXPECT_EQ(framesUntilOpen(3), -1);
    // The refused battle used up a draw; without a new seed the next one would not start with the
    // golden roll.
    engine::Random::shared().seed(gbgolden::kGoldenCheerSeed);
    startBattle(cheerSetting(59, gbgolden::kGoldenCheerAppearRoll + 1), 3, 2);
    EventLog guest(&cheer(1), { "setStamp" });
    ASSERT_EQ(framesUntilOpen(3), 3);
    EXPECT_EQ(cheer().getOutputDig(), gbgolden::kGoldenCheerDig);
    EXPECT_EQ(cheer().getCurrentRate(), 0) << "the later rate from the first appearance on";
    for (int frame = 0; frame < 4; ++frame)
        m_battle->frame(m_clock);
    ASSERT_EQ(guest.events.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(guest.events[0].second, "dig", -1), gbgolden::kGoldenCheerDig);
}

// The host's cheer from draws the test states: the appearance roll (0 to
// 1000, opening below the rate), the direction (0 to 359) and the SP amount
// (base 30, spread 10: 20 + 20 × u).
TEST_F(GuardianBattleCheerTest, theCheerOpensPointsAndPaysByTheStatedDraws)
{
    startBattle(cheerSetting(59, 500), 2);
    auto refused = std::make_shared<gbtest::StatedDraws>();
    refused->state({ 0, 1000 }, { 500 });
    peer().model()->setDrawSource(refused);
    EXPECT_EQ(framesUntilOpen(3), -1) << "a roll at the rate does not open";
    // No draw left shows that the check was made and refused; a check that never ran would give -1
    // as well.
    EXPECT_EQ(refused->left(), 0u);

    startBattle(cheerSetting(59, 500), 2);
    auto draws = std::make_shared<gbtest::StatedDraws>();
    // The draws are stated in the order of their use: roll, direction, then the SP share at the
    // end of the cheer. 499 is just under the rate of 500, and a share of 0.25 gives 20 + 20 ×
    // 0.25 = 25 SP.
    draws->state({ 0, 1000 }, { 499 }).state({ 0, 359 }, { 123 }).stateReal(0.25);
    peer().model()->setDrawSource(draws);
    ASSERT_EQ(framesUntilOpen(3), 3);
    EXPECT_EQ(cheer().getOutputDig(), 123);
    EventLog log(&cheer(), { "endCheerTime" });
    peer().run([&] { cheer().inputStamp(1, 0); });
    ASSERT_EQ(log.events.size(), 1u) << "the only human answered: the host decides";
    EXPECT_EQ(cheer().getSpAmount(), 25);
    EXPECT_EQ(draws->left(), 0u);
}

// Entries 1 and 2 are human, one on each client, so the cheer stays open until both have answered.
// The guest's time travels to the host, which compares the times and sends the outcome and the
// amount back.
TEST_F(GuardianBattleCheerTest, theFastestAnswerGivesItsWholeSideSpOnEveryClient)
{
    startBattle(cheerSetting(59, 1001), 3, 2);
    ASSERT_EQ(framesUntilOpen(3), 3);
    m_battle->frame(m_clock);
    ASSERT_EQ(cheer(1).getReciptionFlg(), 1) << "the opening reached the guest with this frame's batch";
    EventLog hostLog(&cheer(0), { "endCheerTime" });
    EventLog guestLog(&cheer(1), { "inputSuccess", "endCheerTime" });
    // The guest answers at once: its first millisecond counts as 1.
    peer(1).run([&] { cheer(1).inputStamp(2, 0); });
    // The one event so far is inputSuccess: the guest has taken its answer but leaves the closing
    // to the host.
    ASSERT_EQ(guestLog.events.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(guestLog.events[0].second, "timeRecode", 0), 1);
    peer(1).run([&] { cheer(1).inputStamp(2, 0); });
    EXPECT_EQ(guestLog.events.size(), 1u) << "an answer counts once";
    // These frames carry the guest's answer to the host and also lengthen the time of the host's
    // player, so entry 2 is clearly the faster.
    for (int frame = 0; frame < 4; ++frame)
        m_battle->frame(m_clock);
    EXPECT_EQ(cheer(0).getReciptionFlg(), 1) << "the host's player has not answered yet";
    // SP also recovers by itself, so the values are taken just before the decision and the checks
    // after it are bounds, not equalities.
    const std::uint16_t before[] = { c(1).getSp(), c(2).getSp(), c(3).getSp(), c(4).getSp() };
    m_battle->frame(m_clock);
    peer(0).run([&] { cheer(0).inputStamp(1, 0); });
    // The last human answered: the host decides at once; entry 2 was faster.
    ASSERT_EQ(hostLog.events.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(hostLog.events[0].second, "fastEntryId", 0), 2);
    EXPECT_EQ(ServerResponse::getIVal(hostLog.events[0].second, "groupId", 0), 1);
    const std::int32_t amount = cheer(0).getSpAmount();
    EXPECT_GE(amount, 20);
    EXPECT_LT(amount, 40);
    for (int frame = 0; frame < 40; ++frame)
        m_battle->frame(m_clock);
    EXPECT_EQ(cheer(1).getSpAmount(), amount) << "the host's amount travels";
    // Both guardians of group 1 gained it (beside their own recovery); group 2 did not.
    for (int n = 0; n < 2; ++n) {
        EXPECT_GE(c(1, n).getSp(), before[0] + amount);
        EXPECT_GE(c(2, n).getSp(), before[1] + amount);
        // The recovery of group 2 in these 40 frames has to stay below the amount, which is at
        // least 20, for this bound to tell paid from unpaid.
        EXPECT_LT(c(3, n).getSp(), before[2] + amount);
        for (int entry = 1; entry <= 4; ++entry)
            EXPECT_EQ(c(entry, 0).getSp(), c(entry, 1).getSp()) << entry;
    }
    EXPECT_EQ(guestLog.count("endCheerTime"), 1u);
}

// Times are handed in directly. Entry 2 comes first, but the cheer waits for entry 1, the only
// human; entry 1 then brings the same 50 and wins by its id, not by its arrival.
TEST_F(GuardianBattleCheerTest, equalTimesGoToTheLowerEntryAndLateAnswersDecideNothing)
{
    startBattle(cheerSetting(59, 1001), 2);
    ASSERT_EQ(framesUntilOpen(3), 3);
    EventLog log(&cheer(), { "endCheerTime" });
    peer().run([&] {
        cheer().setCheerTime(2, 50, false);
        cheer().setCheerTime(1, 50, false);
    });
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(log.events[0].second, "fastEntryId", 0), 1);
    peer().run([&] {
        // 20 is faster than the 50 that won, so a late answer that still counted would show as a
        // second event or as a time left in the table.
        cheer().setCheerTime(1, 20, false);
        cheer().setCheerTime(2, 20, false);
    });
    EXPECT_EQ(log.events.size(), 1u) << "answers after the close";
    EXPECT_TRUE(cheer().getAnswerTimes().empty());
}

TEST_F(GuardianBattleCheerTest, withoutHumansTheWindowEndsItEmpty)
{
    // Every entry under computer control but the client's own, which stays quiet.
    startBattle(cheerSetting(59, 1001), 2);
    EventLog log(&cheer(), { "endCheerTime" });
    ASSERT_EQ(framesUntilOpen(3), 3);
    int frames = 0;
    while (log.events.empty() && frames < 400) {
        m_battle->frame(m_clock);
        ++frames;
    }
    ASSERT_EQ(log.events.size(), 1u);
    // An empty payload means that nobody won: it names neither an entry nor a group.
    EXPECT_TRUE(log.events[0].second.empty());
    EXPECT_GE(frames, 180) << "more than the window's 3 whole seconds";
    EXPECT_LE(frames, 182);
}

// ---- Manual control ----

VariantMap manualSkill()
{
    return VariantMap { { "0", gbtest::skillMap(1, gbtest::kSkillAttack, 1, 0) } };
}

// Both clients hold the same schedule for entry 1 and both reach count 98. The action must still
// be requested once and then run once on each client.
TEST_F(GuardianBattleCheerTest, aScheduledActionRunsOnceWhateverTheNumberOfClients)
{
    startBattle(cheerSetting(59, 0), 3, 2, [](VariantMap& data) {
        gbtest::patchChar(data, 1, { { "skill_data", manualSkill() },
                                       { "ai_data", VariantMap { { "count_act", VariantMap {
                                           { "98", VariantMap { { "target", 3 }, { "set_skill_id", 1 } } },
                                           { "x", VariantMap { { "target", 4 } } } } } } } });
    });
    // The cast to a reference throws std::bad_cast if entry 1 was built as another class.
    const auto& schedule = dynamic_cast<GuardianBattleCharAiManual&>(c(1)).getCountAct();
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule.at(0).target, 4) << "a key that is no number is count 0";
    EXPECT_EQ(schedule.at(0).setSkillId, 0);
    EventLog hostLog(&c(1, 0), { "setSkill" });
    EventLog guestLog(&c(1, 1), { "setSkill" });
    // Count 98 comes after two seconds.
    for (int frame = 0; frame < 200; ++frame)
        m_battle->frame(m_clock);
    // The count starts at 100 and 200 frames are a little over 3 s, so count 98 has passed while
    // the entry for count 0 is still far off.
    ASSERT_LE(peer().model()->getCountTime(), 97);
    EXPECT_EQ(hostLog.count("setSkill"), 1u);
    EXPECT_EQ(guestLog.count("setSkill"), 1u);
    EXPECT_EQ(peer().model()->getUniqueCounter(), 1) << "one request stamped";
}

TEST_F(GuardianBattleCheerTest, aManualGuardianTakesNoDecisionsEvenUnderComputerControl)
{
    startBattle(cheerSetting(59, 0), 3, 1, [](VariantMap& data) { gbtest::patchChar(data, 1, { { "skill_data", manualSkill() } }); });
    peer().run([&] { peer().model()->playerToCpu(1); });
    EventLog log(&c(1), { "setSkill" });
    for (int frame = 0; frame < 600; ++frame)
        m_battle->frame(m_clock);
    EXPECT_EQ(log.count("setSkill"), 0u);
}

TEST_F(GuardianBattleCheerTest, theTutorialsGuardianKeepsOneHpUntilATagSkill)
{
    startBattle(cheerSetting(59, 0), 3, 1, [](VariantMap& data) { gbtest::patchChar(data, 1, { { "ai_type", 17 }, { "hp", 50 } }); });
    GuardianBattleChar& own = c(1);
    EXPECT_TRUE(own.getDexSupport());
    EventLog log(&own, { "setDamageHp", "setHp" });
    // 50 − 80 would leave −30. The guardian keeps 1 HP, so the change is cut to 1 − 50 = −49.
    peer().run([&] { own.setSkillDamageHp(-80, 1, 1, false, false, 7); });
    EXPECT_EQ(own.getHp(), 1);
    EXPECT_FALSE(own.getDead());
    ASSERT_EQ(log.count("setDamageHp"), 1u);
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "damage", 0), -49) << "the clamped value is shown";
    log.events.clear();
    peer().run([&] { own.setSkillDamageHp(-5, 1, 1, false, false, 8); });
    EXPECT_EQ(log.count("setDamageHp"), 0u) << "nothing to take at 1 HP";
    peer().run([&] { own.setHp(40, 0); });
    log.events.clear();
    peer().run([&] { own.setHp(0, 0); });
    EXPECT_EQ(own.getHp(), 1);
    // Unlike the damage event, this one reports the change that was asked for, 0 − 40, although
    // the HP stopped at 1.
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "add", 0), -40);
    log.events.clear();
    // The third argument is 3 here and 1 in the hits above. With 3 a single point kills, and the
    // event shows −9999 in place of the −1 passed in.
    peer().run([&] { own.setSkillDamageHp(-1, 1, 3, false, false, 9); });
    EXPECT_TRUE(own.getDead());
    EXPECT_EQ(ServerResponse::getIVal(log.events.back().second, "damage", 0), -9999);
}

// Kept at 1 HP, but never above its maximum: one of 0 stays at 0.
TEST_F(GuardianBattleCheerTest, theTutorialsGuardianWithoutHpStaysWithinItsMaximum)
{
    // The floor is the smaller of 1 and the maximum; a plain floor of 1 would lift this guardian
    // above its maximum of 0.
    startBattle(cheerSetting(59, 0), 3, 1, [](VariantMap& data) { gbtest::patchChar(data, 1, { { "ai_type", 17 }, { "hp", 0 } }); });
    GuardianBattleChar& own = c(1);
    ASSERT_EQ(own.getHpMax(), 0);
    peer().run([&] { own.setSkillDamageHp(-5, 1, 1, false, false, 7); });
    EXPECT_EQ(own.getHp(), 0);
    peer().run([&] { own.setHp(0, 0); });
    EXPECT_EQ(own.getHp(), 0);
}

} // namespace
