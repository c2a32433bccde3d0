// Two clients of one battle, each with its own director, fed one message
// stream by the relay: after a battle of computer controls, manual skills,
// supports and cheers they hold the same SP, help points, supports and
// action counts.

#include "GuardianBattleTestEnv.h"

#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using gbtest::Battle;
using gbtest::kOwnBase;
using gbtest::skillMap;

// Each assignment replaces the whole section of that name in the base map from settingMap, so a
// key left out of the skill, cheer or group map below is absent, not inherited.
VariantMap peersSetting()
{
    VariantMap setting = gbtest::settingMap(20, 5);
    setting["skill"] = VariantMap { { "atkCorrectionValue", 0.2 }, { "attrMatch", 1.2 }, { "attrStrength", 1.5 }, { "attrWeek", 0.7 },
        { "critical", 1.5 } };
    setting["cheer"] = VariantMap { { "cheerOutputFrame", 120 }, { "decisionFrame", 240 }, { "apperReteInit", 1001 },
        { "apperReteInitLoop", 1001 }, { "coefSp", 30 }, { "coefSpBulrred", 15 } };
    setting["group"] = VariantMap { { "tagGageNum1", 2.5 }, { "tagAtkCoef", 1.0 }, { "tagChanceFrame", 10 } };
    return setting;
}

// The first argument of skillMap is the number the tests pass to runSkill and runSkillSetManual,
// and the fourth is the SP cost: number 1 costs 10, number 2 costs 5. The map keys are only list
// positions, one below those numbers.
VariantMap skills()
{
    return VariantMap { { "0", skillMap(1, gbtest::kSkillAttack, 2, 10, 1) }, { "1", skillMap(2, gbtest::kSkillSpAttack, 8, 5, 2) },
        { "2", skillMap(3, gbtest::kSkillHeal, 1, 15, 3) }, { "3", skillMap(4, gbtest::kSkillAttack, 3, 20, 2, gbtest::kRangeAll) } };
}

// What a client's battle view does with a run: the hit when the skill
// plays, then the walk back.
class ViewStandIn {
public:
    // Logs are attached to the characters as they are now, so a view has to be built before the
    // battle starts to see each event from the first on. m_logs and m_chars are filled together,
    // and one index serves both.
    explicit ViewStandIn(gbtest::Peer& peer)
        : m_peer(peer)
    {
        peer.model()->getCharManager()->loopChild([&](GuardianBattleChar* character) {
            m_logs.push_back(std::make_unique<gbtest::EventLog>(character, std::vector<std::string> { "invovationSkill", "setSkill" }));
            m_chars.push_back(character);
        });
    }
    // Handles only the events added since the last call. The loop reads events.size() anew on each
    // pass and indexes the list, so an event raised by the hit or the walk back below is still
    // handled in this call.
    void play()
    {
        for (std::size_t n = 0; n < m_chars.size(); ++n) {
            auto& events = m_logs[n]->events;
            for (std::size_t e = m_seen[n]; e < events.size(); ++e) {
                // The log also holds the setSkill events, which are kept for runs() and passed
                // over here. A cancelled invocation gets no hit, and an event without a cancel
                // value counts as not cancelled.
                if (events[e].first != "invovationSkill" || ServerResponse::getBool(events[e].second, "cancel", false))
                    continue;
                GuardianBattleChar* character = m_chars[n];
                m_peer.run([&] {
                    // The run can be gone by the time its event is handled; then there is nothing
                    // to hit with, but the character is still sent back to its place.
                    if (GuardianBattleSkill* skill = character->getRunSkillData())
                        skill->skillHit();
                    character->initActionInitPos();
                });
            }
            m_seen[n] = events.size();
        }
    }
    // Every character gets an entry, with 0 if it never ran a skill, so the maps of two clients
    // can be compared directly: a run that only one of them saw shows up as a different count.
    std::map<int, std::size_t> runs() const
    {
        std::map<int, std::size_t> counts;
        for (std::size_t n = 0; n < m_chars.size(); ++n)
            counts[m_chars[n]->getEntryId()] = m_logs[n]->count("setSkill");
        return counts;
    }

private:
    gbtest::Peer& m_peer;
    // Plain pointers into the peer's model, which the view does not own. The view must therefore
    // be destroyed before the battle.
    std::vector<GuardianBattleChar*> m_chars;
    std::vector<std::unique_ptr<gbtest::EventLog>> m_logs;
    // Number of events already handled, by index into m_chars. An index not yet stored reads as 0,
    // so the first play() starts at the head of the log.
    std::map<std::size_t, std::size_t> m_seen;
};

class GuardianBattlePeersTest : public gbtest::GuardianBattleTestEnv {
protected:
    // The views go first because they point into the battle's peers. The random generator is
    // shared by the whole process, so the seeds set by single tests are undone here and cannot
    // change the outcome of the tests that follow.
    void TearDown() override
    {
        m_views.clear();
        m_battle.reset();
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        gbtest::GuardianBattleTestEnv::TearDown();
    }
    // The four characters get the same skills and HP and differ in attribute, which equals the
    // entry number. The views are attached between construction and start, so that nothing raised
    // by the start escapes their logs. A test that needs fixed random numbers seeds before calling
    // this.
    void startBattle()
    {
        VariantMap data = gbtest::startData(4, kOwnBase + 1, 3, peersSetting());
        for (int entry = 1; entry <= 4; ++entry)
            gbtest::patchChar(data, entry, { { "skill_data", skills() }, { "hp", 2000 }, { "attr_id", entry } });
        m_battle = std::make_unique<Battle>(2, data);
        for (auto& peer : m_battle->peers)
            m_views.push_back(std::make_unique<ViewStandIn>(*peer));
        m_battle->start();
    }
    // The battle steps first and the views answer afterwards, so a skill that starts in this frame
    // also hits in this frame. Tests that report hits by hand call m_battle->frame directly and
    // leave the views out.
    void frame()
    {
        m_battle->frame(m_clock);
        for (auto& view : m_views)
            view->play();
    }
    // In c and p, entry counts from 1 as in the start data, while n is the index of the client: 0
    // is the host, 1 the guest. The result is dereferenced at once, so the entry must exist in the
    // battle.
    GuardianBattleChar& c(int entry, int n) { return *m_battle->peers[static_cast<std::size_t>(n)]->character(static_cast<std::int8_t>(entry)); }
    GuardianBattlePlayer& p(int entry, int n)
    {
        return *m_battle->peers[static_cast<std::size_t>(n)]->model()->getPlayerManager()->getData(static_cast<std::int8_t>(entry));
    }

    std::unique_ptr<Battle> m_battle;
    std::vector<std::unique_ptr<ViewStandIn>> m_views;
};

TEST_F(GuardianBattlePeersTest, twoClientsOfOneStreamAgreeOnSpHelpAndActions)
{
    engine::Random::shared().seed(99);
    startBattle();
    // Defined help numbers, alike on both clients: 30 × 0.1 at the start.
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(p(1, n).getPtHelpMax(), 5);
        EXPECT_EQ(p(1, n).getPtHelp(), 3);
        EXPECT_EQ(p(2, n).getEnableHelpAtkPt(), 2);
    }
    gbtest::Peer& host = *m_battle->peers[0];
    gbtest::Peer& guest = *m_battle->peers[1];
    int manual = 0;
    // The battle normally ends the loop by settling; 1800 frames are only the upper bound, and the
    // assertion after the loop catches a battle that ran into it.
    for (int f = 0; f < 1800 && !m_battle->settled(); ++f) {
        frame();
        // The guest asks for skill 1 at frames 0, 90, 180 and for skill 2 at 45, 135, 225. A
        // request may be refused, for instance for lack of SP, so only accepted ones are counted.
        if (f % 45 == 0)
            guest.run([&] { manual += c(2, 1).runSkillSetManual(f % 90 == 0 ? 1 : 2, { 3 }) ? 1 : 0; });
        if (f % 70 == 0)
            host.run([&] { manual += c(1, 0).runSkillSetManual(4, { 4 }) ? 1 : 0; });
        // The supports reach the host as inputs.
        if (f % 100 == 0)
            host.run([&] { p(f % 200 == 0 ? 1 : 2, 0).inputAtkSupport(); });
        // Each client stamps for its own player while the cheer accepts stamps, and on different
        // frames: the host at 0, 7, 14, the guest at 1, 8, 15. Their stamps thus have to be merged
        // through the stream.
        for (int n = 0; n < 2; ++n) {
            GuardianBattleCheer* cheer = m_battle->peers[static_cast<std::size_t>(n)]->model()->getCheer();
            if (cheer->getReciptionFlg() == 1 && f % 7 == n)
                m_battle->peers[static_cast<std::size_t>(n)]->run([&] { cheer->inputStamp(static_cast<std::int8_t>(n + 1), 0); });
        }
    }
    // Messages sent in the last frames are still under way when the battle settles. These extra
    // frames deliver them before the two states are compared.
    for (int f = 0; f < 8; ++f)
        frame();
    ASSERT_TRUE(m_battle->settled());
    // Two clients that did nothing would agree as well. This bound and the one on the total of
    // runs below make sure that there was something to disagree about.
    EXPECT_GT(manual, 5);
    EXPECT_EQ(gbtest::sharedState(*host.model()), gbtest::sharedState(*guest.model()));
    for (int entry = 1; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(c(entry, 0).getSp(), c(entry, 1).getSp());
        EXPECT_EQ(c(entry, 0).getHp(), c(entry, 1).getHp());
        EXPECT_EQ(p(entry, 0).getPtHelp(), p(entry, 1).getPtHelp());
    }
    EXPECT_EQ(m_views[0]->runs(), m_views[1]->runs());
    std::size_t total = 0;
    for (const auto& [entry, count] : m_views[0]->runs())
        total += count;
    EXPECT_GT(total, 20u);
}

// The HP panels match hits by run id: a guest that takes the host's part
// must stamp on after the host's runs, not from 1 again.
TEST_F(GuardianBattlePeersTest, aGuestMadeHostStampsOnAfterTheRunsItApplied)
{
    engine::Random::shared().seed(7);
    startBattle();
    gbtest::Peer& host = *m_battle->peers[0];
    gbtest::Peer& guest = *m_battle->peers[1];
    for (int f = 0; f < 1800 && host.model()->getUniqueCounter() < 3; ++f)
        frame();
    // The host may have stamped a run in the very last frame. Without this delivery the guest's
    // counter could still be one behind.
    m_battle->relay();
    const std::int32_t last = host.model()->getUniqueCounter();
    ASSERT_GE(last, 3);
    EXPECT_EQ(guest.model()->getUniqueCounter(), last);
    // The old host is cut off before the guest takes over, so that two hosts never stamp into one
    // stream. With a last id of 3 the guest's next one must be 4.
    host.connected = false;
    guest.run([&] {
        guest.model()->setHost(true);
        EXPECT_EQ(guest.model()->nextUnique(), last + 1);
    });
}

TEST_F(GuardianBattlePeersTest, aPaidAttackSupportRaisesTheNextHitOnEveryClient)
{
    startBattle();
    gbtest::Peer& host = *m_battle->peers[0];
    // Both clients and both hits use the same fixed rolls, so the support is the one thing that
    // can make the second loss differ from the first.
    const std::vector<std::int32_t> rand(15, 500);
    // Runs and hits the skill directly on each client, without a request or a stamp, then steps
    // the battle so that the results spread. It returns the HP that character 3 lost on the host.
    const auto hitOnce = [&] {
        std::int32_t lost[2] = {};
        for (int n = 0; n < 2; ++n) {
            // The array receives the HP from before the hit, not the loss itself; the subtraction
            // follows in the return, once the frames have run.
            const std::int32_t before = c(3, n).getHp();
            m_battle->peers[static_cast<std::size_t>(n)]->run([&] {
                c(1, n).runSkill(1, { 3 }, rand, 9);
                c(1, n).getRunSkillData()->skillHit();
                // Ends the run by hand, so that the next call of hitOnce finds the character free.
                c(1, n).initSkillRun();
            });
            lost[n] = before;
        }
        for (int f = 0; f < 8; ++f)
            m_battle->frame(m_clock);
        EXPECT_EQ(c(3, 0).getHp(), c(3, 1).getHp());
        return lost[0] - c(3, 0).getHp();
    };
    // The baseline has to be taken before the support is bought, since the next hit uses the
    // support up.
    const std::int32_t plain = hitOnce();
    host.run([&] { p(1, 0).inputAtkSupport(); });
    for (int f = 0; f < 8; ++f)
        m_battle->frame(m_clock);
    EXPECT_TRUE(c(1, 1).getAtkSupportFlg());
    EXPECT_EQ(p(1, 1).getPtHelp(), 1) << "3 points less the cost of 2";
    // The expectation scales the loss as a negative number and cuts it towards zero. A plain loss
    // of 101 becomes -121.2, then -121, and so 121.
    const std::int32_t supported = hitOnce();
    // Patron 50 takes the row of bound 100: 1.2.
    EXPECT_EQ(supported, static_cast<std::int32_t>(static_cast<float>(-plain) * 1.2f) * -1);
    EXPECT_FALSE(c(1, 0).getAtkSupportFlg());
    EXPECT_FALSE(c(1, 1).getAtkSupportFlg()) << "the support is spent by the hit on every client";
    // One point is left after the first support and the next costs 2, so this input must change
    // nothing.
    host.run([&] { p(1, 0).inputAtkSupport(); });
    EXPECT_FALSE(c(1, 0).getAtkSupportFlg()) << "too few points";
}

// A guest's tap waits for the host's stamp before its run starts: a second
// tap in between is refused, so SP is paid once and the first run stands.
// Once stamped, the tap after the run's end is taken again.
TEST_F(GuardianBattlePeersTest, aSecondTapBeforeTheHostsStampPaysNothing)
{
    startBattle();
    gbtest::Peer& guest = *m_battle->peers[1];
    GuardianBattleChar& mine = c(2, 1);
    const std::int32_t before = mine.getSp();
    // Both flags start at the opposite of the expected result, so the checks fail if the calls are
    // not made.
    bool first = false;
    bool second = true;
    guest.run([&] {
        first = mine.runSkillSetManual(1, { 3 });
        second = mine.runSkillSetManual(2, { 4 });
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // Only skill 1 was paid. Had the second tap been charged too, its 5 would bring the loss to
    // 15.
    EXPECT_EQ(mine.getSp(), before - 10);
    // One relay takes the guest's request to the host, the other brings the stamp back.
    m_battle->relay();
    m_battle->relay();
    EXPECT_TRUE(mine.getRunSkillFlg());
    EXPECT_EQ(mine.getRunSkillTarget(), (std::vector<std::int8_t> { 3 }));
    EXPECT_EQ(c(2, 0).getSp(), before - 10) << "the host took the one payment";
    guest.run([&] { mine.initSkillRun(); });
    guest.run([&] { second = mine.runSkillSetManual(2, { 4 }); });
    EXPECT_TRUE(second);
}

// The tag skill holds each client until its own view reports the hit: here
// the guest's report comes two seconds after the host's. SP recovers on the
// host alone and reaches the guest as the host holds it, so both show the
// same SP however long each was held.
TEST_F(GuardianBattlePeersTest, everyClientShowsTheHostsSpWhateverItsOwnHold)
{
    startBattle();
    gbtest::Peer& host = *m_battle->peers[0];
    gbtest::Peer& guest = *m_battle->peers[1];
    const auto tagGroup = [&](gbtest::Peer& peer) { return peer.model()->getGroupManager()->getData(1); };
    for (int f = 0; f < 8; ++f)
        frame();
    // With the gauge full, both members of group 1 give the order, and the skill starts from
    // there. Only the host issues the orders; the guest learns of them through the stream.
    host.run([&] {
        tagGroup(host)->setTagPt(GuardianBattleGroup::kTagPtMax);
        tagGroup(host)->instrTagSkill(1);
        tagGroup(host)->instrTagSkill(2);
    });
    // Frame at which the guest was first seen held, or -1 before that. If it is 4, the guest
    // reports its hit at frame 124, well inside the 300 frames of the loop.
    int guestHeldFrom = -1;
    for (int f = 0; f < 300; ++f) {
        frame();
        if (host.model()->getStopFlg() == GuardianBattleMainModel::kStopTagSkill)
            host.run([&] { tagGroup(host)->hitTagSkill(); });
        if (guest.model()->getStopFlg() == GuardianBattleMainModel::kStopTagSkill && guestHeldFrom < 0)
            guestHeldFrom = f;
        if (guestHeldFrom >= 0 && f == guestHeldFrom + 120)
            guest.run([&] { tagGroup(guest)->hitTagSkill(); });
    }
    ASSERT_GE(guestHeldFrom, 0) << "the tag skill ran on the guest";
    EXPECT_EQ(guest.model()->getStopFlg(), GuardianBattleMainModel::kStopNone);
    // Brings over the SP the host sent in the last frame; otherwise the guest could lag by one
    // step of recovery.
    m_battle->relay();
    for (int entry = 1; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(c(entry, 0).getSp(), c(entry, 1).getSp());
    }
    EXPECT_GT(c(1, 1).getSp(), 50) << "the guest's own guardian recovered";
}

// A view that never reports its cut-in's hit holds the battle only so long:
// on the battle's clock the hold ends by itself, on the guest whose view is
// stuck and on the host whose view is, and the battle goes on.
TEST_F(GuardianBattlePeersTest, aTagSkillWhoseHitNeverComesHoldsTheBattleOnlySoLong)
{
    for (const int stuck : { 1, 0 }) {
        SCOPED_TRACE(stuck == 0 ? "the host's view" : "the guest's view");
        // From the second pass on, views of the earlier battle must be gone before startBattle
        // replaces it. It also appends to m_views, so the list has to be empty.
        m_views.clear();
        startBattle();
        gbtest::Peer& host = *m_battle->peers[0];
        const auto tagGroup = [&](int n) { return m_battle->peers[static_cast<std::size_t>(n)]->model()->getGroupManager()->getData(1); };
        host.run([&] {
            tagGroup(0)->setTagPt(GuardianBattleGroup::kTagPtMax);
            tagGroup(0)->instrTagSkill(1);
            tagGroup(0)->instrTagSkill(2);
        });
        bool held = false;
        for (int f = 0; f < 60 * 5; ++f) {
            frame();
            for (int n = 0; n < 2; ++n) {
                GuardianBattleMainModel* model = m_battle->peers[static_cast<std::size_t>(n)]->model();
                // Remembers that the stop was seen at all. Without it, a tag skill that never
                // started would pass the later checks for a battle that is not held.
                held = held || model->getStopFlg() == GuardianBattleMainModel::kStopTagSkill;
                if (n != stuck && model->getStopFlg() == GuardianBattleMainModel::kStopTagSkill)
                    m_battle->peers[static_cast<std::size_t>(n)]->run([&] { tagGroup(n)->hitTagSkill(); });
            }
        }
        ASSERT_TRUE(held);
        EXPECT_EQ(m_battle->peers[static_cast<std::size_t>(stuck)]->model()->getStopFlg(), GuardianBattleMainModel::kStopTagSkill)
            << "five seconds are within the cut-in's bound";
        // The stuck client is still held after 300 frames and must be free after these 120 more,
        // so the hold has to end by itself between the two points.
        for (int f = 0; f < 60 * 2; ++f)
            frame();
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(n);
            GuardianBattleMainModel* model = m_battle->peers[static_cast<std::size_t>(n)]->model();
            EXPECT_EQ(model->getStopFlg(), GuardianBattleMainModel::kStopNone);
            EXPECT_FALSE(model->getGroupManager()->getPlayTagSkillFLg());
            EXPECT_FALSE(tagGroup(n)->getTagSkillRunning()) << "its hit ran";
            EXPECT_FALSE(tagGroup(n)->getTagPtLock());
        }
        // A cleared stop flag alone does not prove that the battle moves. One more frame has to
        // raise the host's time count.
        const double counted = m_battle->peers[0]->model()->getGameTimeCount();
        frame();
        EXPECT_GT(m_battle->peers[0]->model()->getGameTimeCount(), counted) << "the battle counts on";
        m_views.clear();
        m_battle.reset();
    }
}

} // namespace

namespace {

// A peer's items for the skill runs, the tag gauge and the cheer, and a
// server's skill numbers beyond every range: nothing crashes, nothing runs
// that cannot, and what is stored stays in its range.
TEST_F(GuardianBattlePeersTest, hostilePeerItemsAndSkillNumbers)
{
    // Built without startBattle because entry 1 needs skill data of its own. No views are
    // attached, so hits happen only where the test calls them.
    VariantMap data = gbtest::startData(4, kOwnBase + 1, 3, peersSetting());
    VariantMap huge = skillMap(1, gbtest::kSkillAttack, 2147483647, 0, 1);
    // The text "7x" is read as 7 and so counts as a second effect, while "many" holds no digits at
    // all.
    huge["effect_2"] = "7x";
    huge["param_2"] = "many";
    gbtest::patchChar(data, 1, { { "skill_data", VariantMap { { "0", huge }, { "1", "no map" } } }, { "atk", 65535 } });
    m_battle = std::make_unique<Battle>(2, data);
    m_battle->start();
    gbtest::Peer& guest = *m_battle->peers[1];
    // Wraps a value as one shared call: the path names the object that receives it and the id
    // selects the function there.
    const auto item = [](const char* path, std::int32_t id, Variant value) {
        return Variant(VariantMap { { "getFunc", "shareSend" }, { "shareObj", path }, { "shareFunc", id }, { "value", std::move(value) } });
    };
    // Thirteen items in one message, mixing wrong types, unknown ids, and numbers too large or
    // negative. They go straight into the guest's queue, so the guest's own handling is what gets
    // tested.
    const VariantMap batch {
        { "getFunc", "sendDataSum" },
        { "12", item("main+charM+c_1", 2, VariantMap { { "skillSetId", 1 }, { "randVector", "x" } }) },
        { "11", item("main+charM+c_2", 3, VariantMap { { "skillSetId", 300 }, { "randVector", 5 }, { "targetEntryId", "1" } }) },
        { "10", item("main+charM+c_3", 3, VariantMap { { "skillSetId", 1 }, { "targetEntryId", VariantMap { { "0", VariantMap {} }, { "1", "9" } } },
                                               { "randVector", VariantMap { { "0", 1e15 }, { "14", "y" } } }, { "uniqueId", -4 } }) },
        { "9", item("main+groupM+g_1", 1, VariantMap { { "entryId", 200 }, { "flg", 1e9 } }) },
        { "8", item("main+groupM+g_2", 1, VariantMap { { "entryId", 3 }, { "flg", -5 } }) },
        { "7", item("main+groupM+g_1", 2, VariantMap { { "sRand1", "a" }, { "unique", 1e20 } }) },
        { "6", item("main+groupM+g_2", 3, 12) },
        { "5", item("main+cheer", 1, VariantMap { { "dig", 1e12 } }) },
        { "4", item("main+cheer", 2, VariantMap { { "entryId", 0 }, { "timeRecode", -3 } }) },
        { "3", item("main+cheer", 3, VariantMap { { "groupId", 99 }, { "spAmount", 1e9 } }) },
        { "2", item("main+cheer", 3, VariantMap { { "groupId", 2 }, { "spAmount", -1e9 } }) },
        { "1", item("main+cheer", 4, "closed") },
        { "0", item("main+cheer", 9, VariantMap {}) },
    };
    guest.run([&] { guest.queue().receiveBatch(batch); });
    // The host's mirror of its SP would cover what the batch did here.
    m_battle->peers[0]->connected = false;
    for (int f = 0; f < 60; ++f)
        m_battle->frame(m_clock);
    EXPECT_FALSE(c(1, 1).getRunSkillFlg()) << "a guest does not stamp";
    EXPECT_FALSE(c(2, 1).getRunSkillFlg()) << "no skill of that set id";
    EXPECT_FALSE(c(3, 1).getRunSkillFlg());
    EXPECT_EQ(m_battle->peers[1]->model()->getCheer()->getReciptionFlg(), 0);
    EXPECT_EQ(c(3, 1).getSp(), 0) << "the clamped loss, not a wrapped gain";
    m_battle->peers[0]->connected = true;
    // The server's numbers: a text effect, and a hit that saturates.
    GuardianBattleSkill* skill = c(1, 0).getSkillManager()->getData(1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getSkillEffect().size(), 2u) << "a text effect reads by its digits";
    gbtest::Peer& host = *m_battle->peers[0];
    host.run([&] {
        // The largest possible skill strength meets an attack of 65535, so the product has to be
        // capped instead of wrapping into a heal.
        c(1, 0).runSkill(1, { 3 }, std::vector<std::int32_t>(15, 1), 5);
        c(1, 0).getRunSkillData()->skillHit();
    });
    // The saturated damage is lethal; the stand roll of 2 endures it.
    EXPECT_EQ(c(3, 0).getHp(), 1);
    EXPECT_EQ(c(3, 0).getStandStock(), 0);
}

} // namespace
