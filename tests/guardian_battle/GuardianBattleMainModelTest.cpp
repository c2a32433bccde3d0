/*
 * Runs battles through the main model, from the start data to the settled result, with one peer
 * for a lone client or several joined by a relay. Start data builds the characters, players and
 * groups; reported steps then open the battle, and frames move its time. The host counts the time,
 * settles HP and decides the result, while guests follow what it sends. Because the test holds the
 * clock, game time can be checked to the exact fraction, but the clock has to move before the
 * frame that is to see it.
 */
#include "GuardianBattleTestEnv.h"

#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "data/DefineGuardianBattle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gbtest::Battle;
using gbtest::kOwnBase;
using gbtest::startData;
using Model = GuardianBattleMainModel;

class GuardianBattleMainModelTest : public gbtest::GuardianBattleTestEnv {
protected:
    // One frame after the clock moved by the seconds.
    void frameAfter(gbtest::Peer& peer, double seconds)
    {
        // Time is summed in whole microseconds, so many small frames add up without drift, and is
        // split into seconds and the rest for the clock. Negative seconds set the clock back, but
        // the step is then given 0.
        m_micro += static_cast<std::int64_t>(seconds * 1e6);
        m_clock.setNow(Battle::kStartSeconds + m_micro / 1000000, static_cast<std::int32_t>(m_micro % 1000000));
        peer.step(static_cast<float>(std::max(seconds, 0.0)));
    }
    // Microseconds since Battle::kStartSeconds. A new fixture is made for each test, so the sum
    // starts at 0 every time.
    std::int64_t m_micro { 0 };
};

TEST_F(GuardianBattleMainModelTest, setDataFillsTheModelAndItsManagers)
{
    Battle battle(1, startData(4));
    Model* model = battle.peers[0]->model();
    EXPECT_EQ(model->getEntryId(), 1);
    EXPECT_EQ(model->getEntryCount(), 4);
    EXPECT_TRUE(model->getHost());
    EXPECT_FALSE(model->getLocalFlg());
    EXPECT_EQ(model->getRoomName(), "room-1");
    EXPECT_EQ(model->getGrade(), 3);
    EXPECT_EQ(model->getCountTimeInit(), 3);
    EXPECT_EQ(model->getGroupId(), 1);
    EXPECT_EQ(model->getEnemyGroupId(), 2);
    EXPECT_EQ(model->getProcNow(), Model::kProcSetUp);
    // The reach is one step ahead of the current step: it names the step the battle is waiting
    // for.
    EXPECT_EQ(model->getProcReach(), Model::kProcReadyEnd);
    EXPECT_EQ(model->getProcTable().size(), 4u);
    EXPECT_EQ(DefineGuardianBattleUtil::getDefine().DEF_GUARDIAN_BATTLE_MANUAL, gbtest::kManual);
    EXPECT_EQ(model->getGroupManager()->getData(2)->getGroupId(), 2);
    // Group 1 stands at its first place, then its other; facing right.
    const GuardianBattleChar* first = battle.peers[0]->character(1);
    const GuardianBattleChar* second = battle.peers[0]->character(2);
    EXPECT_EQ(first->getInitPos(), engine::Vec2(70, 315));
    EXPECT_EQ(second->getPos(), engine::Vec2(76, 445));
    EXPECT_EQ(second->getInitDirection(), 1);
    EXPECT_EQ(battle.peers[0]->character(3)->getDirection(), 0);
    EXPECT_EQ(battle.peers[0]->character(4)->getInitPos().y, 445);
    // Players take their first help points from their characters: 30 × 0.1.
    EXPECT_EQ(model->getPlayerManager()->getData(3)->getPtHelp(), 3);
    // 3 stands for a result not yet decided; later tests see 0 for a draw, 1 for the winning side
    // and 2 for the losing one.
    EXPECT_EQ(model->getResultEntryId(1), 3);
}

// The first help points are the emotion value times the float start
// coefficient, cut: 0.01f is a little below 0.01, and only the float product
// rounds back up to the whole number (in double 700 × 0.01f is 6.99…).
TEST_F(GuardianBattleMainModelTest, firstHelpPointsAreAFloatProduct)
{
    struct Case {
        int emotion;
        int points;
    };
    const Case cases[] = { { 100, 1 }, { 300, 3 }, { 700, 7 }, { 2900, 29 }, { 55, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emotion);
        VariantMap setting = gbtest::settingMap();
        VariantMap help = ServerResponse::getMap(setting, "help");
        help["startCoef"] = 0.01;
        // The maximum is raised so that 29 points are not cut by it; the cases are to show the
        // rounding alone. For 55 the product is about 0.55 and is cut to 0.
        help["helpPtMax"] = 100;
        setting["help"] = help;
        VariantMap start = startData(2, kOwnBase + 1, 99, setting);
        gbtest::patchChar(start, 1, { { "emotionally", c.emotion } });
        Battle battle(1, start);
        EXPECT_EQ(battle.peers[0]->model()->getPlayerManager()->getData(1)->getPtHelp(), c.points);
    }
}

// With nobody to wait for, the own report moves the battle at once, and nothing is put in the
// queue for sending.
TEST_F(GuardianBattleMainModelTest, aSoloBattleIsLocalAndAdvancesAtOnce)
{
    Battle battle(1, startData(1, 999));
    Model* model = battle.peers[0]->model();
    EXPECT_TRUE(model->getLocalFlg());
    EXPECT_TRUE(model->getHost());
    battle.report(Model::kProcReadyEnd);
    EXPECT_EQ(model->getProcNow(), Model::kProcReadyEnd);
    battle.report(Model::kProcStartEnd);
    EXPECT_EQ(model->getProcNow(), Model::kProcStartEnd);
    EXPECT_FALSE(battle.peers[0]->queue().hasQueued());
}

TEST_F(GuardianBattleMainModelTest, stepsWaitForEveryHumanEntryAndNeverGoBack)
{
    Battle battle(1, startData(3, kOwnBase + 1, 3));
    gbtest::Peer& host = *battle.peers[0];
    Model* model = host.model();
    // The last argument tells the client's own report, true, from one that came in, false. One
    // report of the two humans is not enough to move on.
    host.run([&] { model->setProcId(1, Model::kProcReadyEnd, true); });
    EXPECT_EQ(model->getProcNow(), Model::kProcSetUp);
    // Entry 2's report arrives; entry 3 is under computer control.
    host.run([&] { model->setProcId(2, Model::kProcReadyEnd, false); });
    EXPECT_EQ(model->getProcNow(), Model::kProcReadyEnd);
    EXPECT_EQ(model->getProcReach(), Model::kProcStartEnd);
    // A peer's step that goes back, or names no step, changes nothing.
    for (const std::int32_t now : { 0, 1, 7, -1 }) {
        VariantMap value { { "procNow", now }, { "procReach", now + 1 } };
        // Hands function 3 its value directly, as if a peer had sent a step. The qualified name
        // calls the base's own version, without virtual dispatch.
        host.run([&] { model->ShareFuncParts::funcRun(3, value); });
        EXPECT_EQ(model->getProcNow(), Model::kProcReadyEnd) << now;
    }
    // A guest records steps but never moves the battle.
    Battle guestSide(2, startData(2));
    Model* guest = guestSide.peers[1]->model();
    guestSide.peers[1]->run([&] {
        guest->setProcId(1, Model::kProcReadyEnd, false);
        guest->setProcId(2, Model::kProcReadyEnd, false);
    });
    // The report is entered in the guest's table, but even with both humans ready the step waits
    // for the host.
    EXPECT_EQ(guest->getProcTable().at(1), Model::kProcReadyEnd);
    EXPECT_EQ(guest->getProcNow(), Model::kProcSetUp);
}

// The count is the initial 90 less the game time, rounded up: at 89.5 s the rest of 0.5 still
// shows as 1, and at 90 s it is 0 and time is up. Neither side has lost HP, so the result is a
// draw, and input is shut for players and groups.
TEST_F(GuardianBattleMainModelTest, theCountTimeFollowsGameTimeAndTimeUpTakesTheResultFromHp)
{
    Battle battle(1, startData(2, kOwnBase + 1, 2, gbtest::settingMap(90, 30)));
    gbtest::Peer& host = *battle.peers[0];
    Model* model = host.model();
    battle.start();
    ASSERT_EQ(model->getProcNow(), Model::kProcStartEnd);
    frameAfter(host, 0.0);
    EXPECT_EQ(model->getGameTimeCount(), 0.0);
    // Frames of half a second: the fever starts on the first frame at 30.
    for (int frame = 1; frame <= 179; ++frame) {
        frameAfter(host, 0.5);
        EXPECT_EQ(model->getFeaverFlg(), model->getCountTime() <= 30) << frame;
    }
    EXPECT_DOUBLE_EQ(model->getGameTimeCount(), 89.5);
    EXPECT_EQ(model->getCountTime(), 1);
    EXPECT_EQ(model->getResultFlg(), 0);
    EXPECT_TRUE(host.character(1)->getFeaver());
    frameAfter(host, 0.5);
    EXPECT_EQ(model->getCountTime(), 0);
    EXPECT_EQ(model->getResultFlg(), GuardianBattleGroupManager::kResultDraw);
    EXPECT_EQ(model->getOwnResult(), 0);
    EXPECT_EQ(model->getResultEntryId(2), 0);
    EXPECT_EQ(model->getProcNow(), Model::kProcResult);
    EXPECT_FALSE(model->getPlayerManager()->getData(1)->getEnableInput());
    EXPECT_FALSE(model->getGroupManager()->getData(1)->getEnableInput());
}

// Game time is the distance between frames, cut to 0.5 s. A hold must leave no debt: if the time
// from before it were kept, the first frame after it would add the held seconds. With both holds
// the sum goes 0.5, 0.75, 1.0.
TEST_F(GuardianBattleMainModelTest, aLongFrameAddsHalfASecondAndAHeldBattleNone)
{
    Battle battle(1, startData(2, kOwnBase + 1, 2, gbtest::settingMap(90, 30)));
    gbtest::Peer& host = *battle.peers[0];
    Model* model = host.model();
    battle.start();
    frameAfter(host, 0.0);
    frameAfter(host, 3.0);
    double expected = 0.5;
    EXPECT_DOUBLE_EQ(model->getGameTimeCount(), expected);
    for (const auto stop : { Model::kStopTagSkill, Model::kStopInput }) {
        host.run([&] { model->setStopFlg(stop, true); });
        frameAfter(host, 2.0);
        EXPECT_DOUBLE_EQ(model->getGameTimeCount(), expected);
        // The first frame after the hold only takes the time again.
        host.run([&] { model->setStopFlg(Model::kStopNone, true); });
        frameAfter(host, 0.25);
        EXPECT_DOUBLE_EQ(model->getGameTimeCount(), expected);
        frameAfter(host, 0.25);
        expected += 0.25;
        EXPECT_DOUBLE_EQ(model->getGameTimeCount(), expected);
    }
    // A clock set back adds nothing.
    frameAfter(host, -1.0);
    EXPECT_DOUBLE_EQ(model->getGameTimeCount(), expected);
}

TEST_F(GuardianBattleMainModelTest, aWipedOutGroupLosesAndRepeatedResultsSettleOnce)
{
    Battle battle(1, startData(2, kOwnBase + 1, 2));
    gbtest::Peer& host = *battle.peers[0];
    Model* model = host.model();
    int results = 0;
    engine::RefPtr<MyListener> listener(MyListener::create(model));
    // Counts the settling itself; the result flag alone would look the same if the result were set
    // twice.
    listener->setCallBack("setResult", std::function<void()>([&] { ++results; }));
    battle.start();
    frameAfter(host, 0.1);
    EXPECT_EQ(model->getResultFlg(), 0);
    // The hit kills entry 2 at once, but the result waits for the next frame's check.
    host.run([&] { host.character(2)->setSkillDamageHp(-500, 0, 1, false, false, 4); });
    EXPECT_TRUE(host.character(2)->getDead());
    frameAfter(host, 0.1);
    EXPECT_EQ(model->getResultFlg(), GuardianBattleGroupManager::kResultGroup1);
    EXPECT_EQ(model->getOwnResult(), 1);
    EXPECT_EQ(model->getResultEntryId(2), 2);
    EXPECT_EQ(model->getProcNow(), Model::kProcResult);
    // The group is still wiped out in this frame, so a check without a guard would report the
    // result again.
    frameAfter(host, 0.1);
    EXPECT_EQ(results, 1);
}

// All three entries are human but only one client is simulated. With entry 2 gone entry 3 is still
// there and the battle stays shared; once only the own entry is left it becomes local.
TEST_F(GuardianBattleMainModelTest, playerToCpuCountsTheHumansLeft)
{
    Battle battle(1, startData(3));
    Model* model = battle.peers[0]->model();
    std::vector<std::int32_t> heard;
    engine::RefPtr<MyListener> listener(MyListener::create(model));
    listener->setCallBack("playerToCpu", std::function<void(VariantMap)>([&](VariantMap payload) {
        heard.push_back(ServerResponse::getIVal(payload, "entryId", 0));
    }));
    battle.peers[0]->run([&] { model->playerToCpu(2); });
    EXPECT_FALSE(model->getPlayerManager()->getData(2)->getPlayerFlg());
    EXPECT_FALSE(model->getLocalFlg());
    battle.peers[0]->run([&] { model->playerToCpu(3); });
    EXPECT_TRUE(model->getLocalFlg());
    EXPECT_EQ(heard, (std::vector<std::int32_t> { 2, 3 }));
}

// Two and four clients, each with its own director, queue and tree, over
// one relay: hits that every client computes, a support the host grants and
// a hit that consumes it; the host's HP, help points, count time, fever and
// result reach every client, which all end in the same state.
TEST_F(GuardianBattleMainModelTest, twoAndFourClientsOverOneRelayEndInOneState)
{
    for (const int clients : { 2, 4 }) {
        SCOPED_TRACE(clients);
        Battle battle(clients, startData(clients));
        ASSERT_TRUE(battle.peers[0]->model()->getHost());
        for (std::size_t i = 1; i < battle.peers.size(); ++i)
            ASSERT_FALSE(battle.peers[i]->model()->getHost());
        battle.start();
        for (const auto& peer : battle.peers)
            ASSERT_EQ(peer->model()->getProcNow(), Model::kProcStartEnd);

        // The last entry is on group 2's side in both rounds: entry 2 of two, entry 4 of four.
        const std::int8_t enemy = static_cast<std::int8_t>(clients);
        for (int frame = 1; frame <= 600 && !battle.settled(); ++frame) {
            battle.frame(m_clock);
            if (frame == 20) {
                // Each client works out the same hit under the same run number, 7. The host goes
                // from 100 to 70 straight away, and the guests keep 100 until its HP arrives.
                for (const auto& peer : battle.peers)
                    peer->run([&] { peer->character(enemy)->setSkillDamageHp(-30, 1, 1, false, false, 7); });
                // The guests show the hit but wait for the host's HP.
                EXPECT_EQ(battle.peers[0]->character(enemy)->getHp(), 70);
                EXPECT_EQ(battle.peers[1]->character(enemy)->getHp(), 100);
            }
            // The support is asked for at frame 40 and used at frame 60, which leaves 20 frames
            // for the grant to reach all clients before they compute with it.
            if (frame == 40)
                battle.peers[0]->run([&] { battle.peers[0]->model()->getPlayerManager()->getData(1)->inputAtkSupport(); });
            if (frame == 60) {
                for (const auto& peer : battle.peers) {
                    peer->run([&] {
                        const float coef = peer->character(1)->getCoefAtkSupport(true);
                        EXPECT_FLOAT_EQ(coef, 1.2f);
                        // The hit becomes −20 × 1.2 = −24. If one client lacked the support it
                        // would compute −20 and show another hit than the rest.
                        peer->character(enemy)->setSkillDamageHp(static_cast<std::int32_t>(-20 * coef), 1, 1, false, false, 8);
                    });
                }
            }
            // With two clients this hit ends the battle early. With four it is left out, so the
            // count runs down through the fever and group 1 wins on HP, the enemy being at 70 − 24
            // = 46.
            if (clients == 2 && frame == 80) {
                for (const auto& peer : battle.peers)
                    peer->run([&] { peer->character(enemy)->setSkillDamageHp(-1000, 1, 1, false, false, 9); });
            }
        }
        ASSERT_TRUE(battle.settled());
        const std::string host = gbtest::sharedState(*battle.peers[0]->model());
        for (const auto& peer : battle.peers)
            EXPECT_EQ(gbtest::sharedState(*peer->model()), host);
        const Model& model = *battle.peers[0]->model();
        EXPECT_EQ(model.getResultFlg(), GuardianBattleGroupManager::kResultGroup1);
        EXPECT_EQ(battle.peers.back()->model()->getOwnResult(), 2);
        EXPECT_EQ(battle.peers[0]->character(enemy)->getHp(), clients == 2 ? 0 : 70 - 24);
        EXPECT_FALSE(battle.peers[0]->character(1)->getAtkSupportFlg());
        EXPECT_EQ(model.getFeaverFlg(), clients == 4);
    }
}

// A guest whose socket failed plays on alone: it takes the host's duties,
// so its count time runs out and its battle ends.
TEST_F(GuardianBattleMainModelTest, aGuestThatGoesLocalAfterASocketErrorFinishesItsBattle)
{
    Battle battle(2, startData(2));
    battle.start();
    for (int frame = 0; frame < 30; ++frame)
        battle.frame(m_clock);
    gbtest::Peer& guest = *battle.peers[1];
    // The link is cut by hand first, so nothing more passes between the two clients; changeLocal
    // then makes the guest its own host.
    guest.connected = false;
    guest.run([&] { guest.model()->changeLocal(); });
    EXPECT_TRUE(guest.model()->getLocalFlg());
    EXPECT_TRUE(guest.model()->getHost());
    // The player on the other side can no longer be heard, so its entry goes under computer
    // control here.
    EXPECT_FALSE(guest.model()->getPlayerManager()->getData(1)->getPlayerFlg());
    // The host hears that the guest left.
    battle.peers[0]->run([&] { battle.peers[0]->model()->playerToCpu(2); });
    for (int frame = 0; frame < 600 && !battle.settled(); ++frame)
        battle.frame(m_clock);
    ASSERT_TRUE(battle.settled());
    EXPECT_LE(guest.model()->getCountTime(), 0);
    EXPECT_EQ(guest.model()->getResultFlg(), GuardianBattleGroupManager::kResultDraw);
    // A local battle has nobody to send to, so nothing may pile up in the queue.
    EXPECT_FALSE(guest.queue().hasQueued());
}

// The host falls silent, so for 90 frames, 1.5 s, the guest's count stays at the last value it was
// given. After setHost the same number of frames lowers it, since the guest now counts for itself.
TEST_F(GuardianBattleMainModelTest, aGuestMadeHostCountsFromItsNextFrame)
{
    Battle battle(2, startData(2));
    battle.start();
    battle.peers[0]->connected = false;
    Model* guest = battle.peers[1]->model();
    for (int frame = 0; frame < 90; ++frame)
        battle.frame(m_clock);
    EXPECT_EQ(guest->getCountTime(), 3);
    guest->setHost(true);
    for (int frame = 0; frame < 90; ++frame)
        battle.frame(m_clock);
    EXPECT_LT(guest->getCountTime(), 3);
}

// Shared-function items a peer could send: numbers out of range, texts for
// numbers, values that are no map, paths and ids that name nothing. Every
// value lands clamped into its range and the battle runs on.
TEST_F(GuardianBattleMainModelTest, hostileSharedFunctionItems)
{
    Battle battle(2, startData(2));
    battle.start();
    gbtest::Peer& guest = *battle.peers[1];
    // Builds one item as it lies in a batch: the path names the object from the main model down,
    // the id names one of that object's functions. The value is taken as a Variant so that an item
    // can also carry something that is no map.
    const auto item = [](const char* path, std::int32_t id, Variant value) {
        return Variant(VariantMap { { "getFunc", "shareSend" }, { "shareObj", path }, { "shareFunc", id }, { "value", std::move(value) } });
    };
    const VariantMap batch {
        { "getFunc", "sendDataSum" },
        { "9", item("main+charM+c_1", 4, VariantMap { { "hp", 1e12 }, { "unique", "u" } }) },
        { "8", item("main+charM+c_2", 4, VariantMap { { "hp", -5 } }) },
        { "7", item("main+charM+c_1", 5, VariantMap { { "sp", -99999 } }) },
        { "6", item("main+charM+c_2", 5, VariantMap { { "sp", 1e9 } }) },
        { "5", item("main+playerM+p_1", 1, VariantMap { { "pt", 1000 } }) },
        { "4", item("main", 1, VariantMap { { "countTime", -100000 } }) },
        { "3", item("main", 2, VariantMap { { "entryId", 200 }, { "procId", 99 } }) },
        { "2", item("main", 4, 5) },
        { "1", item("main+charM+c_9", 4, VariantMap { { "hp", 1 } }) },
        { "0", item("main", 6, VariantMap {}) },
    };
    // The batch goes straight into the guest's queue, past the relay, so the test decides exactly
    // what arrives.
    guest.run([&] { guest.queue().receiveBatch(batch); });
    GuardianBattleChar& first = *guest.character(1);
    GuardianBattleChar& second = *guest.character(2);
    EXPECT_EQ(first.getHp(), 100);
    EXPECT_EQ(second.getHp(), 0);
    EXPECT_TRUE(second.getDead());
    EXPECT_EQ(first.getSp(), 0);
    EXPECT_LE(second.getSp(), second.getSpMax());
    EXPECT_EQ(guest.model()->getPlayerManager()->getData(1)->getPtHelp(), 5);
    // −128 is the least value a signed 8-bit count can hold; the number sent is clamped to it
    // rather than wrapped.
    EXPECT_EQ(guest.model()->getCountTime(), -128);
    EXPECT_EQ(guest.model()->getStopFlg(), Model::kStopNone);
    EXPECT_EQ(guest.model()->getProcNow(), Model::kProcStartEnd);
    for (int frame = 0; frame < 10; ++frame)
        battle.frame(m_clock);
}

// Start data a server or a peer could send: nothing crashes, and the model
// starts its step with what it could read.
TEST_F(GuardianBattleMainModelTest, hostileStartData)
{
    VariantMap wrongTypes = startData(2);
    wrongTypes["own_entry"] = "text";
    // Neither record makes a guardian: the first is a number in place of a map, the second has an
    // ai_type no guardian is built for. The battle must cope with having no characters.
    wrongTypes["guardian_battle_char"] = VariantMap { { "1", 5 }, { "2", VariantMap { { "ai_type", 200 }, { "entry_id", 2 } } } };
    wrongTypes["guardian_battle_group"] = VariantMap { { "1", 7 }, { "x", "y" } };
    VariantMap crowded = startData(2);
    // Both entries are put in group 1, so the other side is empty. Three records for two entries
    // give two guardians.
    crowded["guardian_battle_group"] = VariantMap { { "1", 1 }, { "2", 1 } };
    crowded["guardian_battle_char"] = VariantMap { { "a", VariantMap { { "ai_type", gbtest::kManual }, { "entry_id", 1 }, { "hp", 5 } } },
        { "b", VariantMap { { "ai_type", gbtest::kManual }, { "entry_id", 1 }, { "hp", 9 } } },
        { "c", VariantMap { { "ai_type", gbtest::kManual }, { "entry_id", 2 }, { "hp", 99999999 }, { "sp", -5 } } } };
    const struct {
        const char* label;
        VariantMap data;
        std::size_t chars;
    } cases[] = {
        { "empty", VariantMap {}, 0 },
        { "wrong types", wrongTypes, 0 },
        { "two on one side, one entry twice", crowded, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Battle battle(1, c.data);
        Model* model = battle.peers[0]->model();
        std::size_t chars = 0;
        model->getCharManager()->loopChild([&](GuardianBattleChar*) { ++chars; });
        EXPECT_EQ(chars, c.chars);
        // Frames are run both before and after the start, since the waiting model and the fighting
        // one read different parts of the data.
        for (int frame = 0; frame < 5; ++frame)
            battle.frame(m_clock);
        battle.start();
        for (int frame = 0; frame < 5; ++frame)
            battle.frame(m_clock);
    }
}

// Several records of one entry: the last that makes a guardian (or names a
// player) stands, as if each replaced the one before.
TEST_F(GuardianBattleMainModelTest, theLastRecordOfAnEntryStands)
{
    VariantMap data = startData(2);
    const auto guardian = [](std::int32_t aiType, std::int32_t hp) {
        return VariantMap { { "ai_type", aiType }, { "entry_id", 1 }, { "hp", hp } };
    };
    // "c" names no AI a guardian is made with.
    data["guardian_battle_char"] = VariantMap { { "a", guardian(gbtest::kManual, 5) },
        { "b", guardian(gbtest::kManual, 9) }, { "c", guardian(200, 40) } };
    data["guardian_battle_player"] = VariantMap { { "a", VariantMap { { "entry_id", 1 }, { "name", "first" } } },
        { "b", VariantMap { { "entry_id", 1 }, { "name", "second" } } } };
    Battle battle(1, data);
    Model* model = battle.peers[0]->model();
    std::size_t chars = 0;
    model->getCharManager()->loopChild([&](GuardianBattleChar*) { ++chars; });
    EXPECT_EQ(chars, 1u);
    ASSERT_NE(model->getCharManager()->getData(1), nullptr);
    EXPECT_EQ(model->getCharManager()->getData(1)->getHpMax(), 9);
    ASSERT_NE(model->getPlayerManager()->getData(1), nullptr);
    EXPECT_EQ(model->getPlayerManager()->getData(1)->getPlayerName(), "second");
}

// The characters are built in the map's order: the generator's first
// cool-time draws fall on the entries in the order of their keys (cool time
// 300 − 29 + a draw modulo 60), whatever their entry ids.
TEST_F(GuardianBattleMainModelTest, charactersAreBuiltInTheMapsOrder)
{
    VariantMap reordered = startData(4);
    VariantMap chars = ServerResponse::getMap(reordered, "guardian_battle_char");
    VariantMap keyed;
    // "a" < "b" < "c" < "d" hold entries 3, 1, 4, 2.
    const std::pair<const char*, int> order[] = { { "a", 3 }, { "b", 1 }, { "c", 4 }, { "d", 2 } };
    // The records keep their entry ids and change only their keys, so an order by id and an order
    // by key give different draws.
    for (const auto& [key, entry] : order)
        keyed[key] = chars[std::to_string(entry)];
    reordered["guardian_battle_char"] = keyed;
    const struct {
        const char* label;
        VariantMap data;
        std::vector<int> entries;
    } cases[] = { { "keyed by entry", startData(4), { 1, 2, 3, 4 } }, { "keyed apart", reordered, { 3, 1, 4, 2 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The model seeds the generator with the clock's seconds, which the test holds.
        srand48(static_cast<long>(DeviceClock::get().seconds()));
        std::vector<double> expected;
        // The remainder runs from 0 to 59, so a cool time lies between 271 and 330. These are
        // whole numbers, which a double holds exactly, so they can be compared for equality.
        for (std::size_t n = 0; n < c.entries.size(); ++n)
            expected.push_back(300.0 - 29.0 + static_cast<double>(lrand48() % 60));
        Battle battle(1, c.data);
        for (std::size_t n = 0; n < c.entries.size(); ++n) {
            const GuardianBattleChar* character = battle.peers[0]->character(static_cast<std::int8_t>(c.entries[n]));
            ASSERT_NE(character, nullptr);
            EXPECT_EQ(character->getCoolTime(), expected[n]) << "entry " << c.entries[n];
        }
    }
}

} // namespace
