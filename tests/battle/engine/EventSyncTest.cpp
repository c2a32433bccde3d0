/*
 * Checks barriers that gather named reports and call back once someone, a majority or all of their
 * subjects have reported. EventSync is one barrier, EventSyncManager keeps volatile and permanent
 * ones by key and stacks reports that find none, and BattleEventSyncManager takes its subjects
 * from the avatars that are players. A report from a name that is not a subject waits as early and
 * is looked at again when the subjects change. Most checks read the log of fired keys, which tests
 * clear between steps where they need a fresh count.
 */
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEventSyncManager.h"
#include "battle/engine/EventSync.h"
#include "battle/engine/EventSyncManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Timing = EventSync::Timing;

class EventSyncTest : public ::testing::Test {
protected:
    // Runs after the test's own RefPtrs are gone, so clearing the pool drops what it still holds
    // before the next test starts.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // The callback writes into the fixture, so a barrier made with it must not fire once the
    // fixture is gone.
    EventSync::Callback counting() { return [this](const std::string& key) { m_firedKeys.push_back(key); }; }

    Names m_firedKeys;
};

TEST_F(EventSyncTest, RulesFireOnDistinctReportsOnly)
{
    struct Case {
        Timing timing;
        Names subjects;
        Names reports;
        // Index of the report that fires (−1: none).
        int firesAt;
    };
    // A majority is more than half: 1 of 1, 2 of 2, 2 of 3, 3 of 4, 3 of 5. In the first row the
    // repeated "1" counts once, so it takes the report at index 2 to make two distinct names.
    const Case cases[] = {
        { Timing::Majority, { "1", "2", "3" }, { "1", "1", "2" }, 2 },
        { Timing::Majority, { "1" }, { "1" }, 0 },
        { Timing::Majority, { "1", "2" }, { "1", "2" }, 1 },
        { Timing::Majority, { "1", "2", "3", "4" }, { "1", "2", "3" }, 2 },
        { Timing::Majority, { "1", "2", "3", "4", "5" }, { "5", "4", "3" }, 2 },
        { Timing::All, { "1", "2", "3" }, { "3", "1", "1", "2" }, 3 },
        { Timing::Someone, { "1", "2" }, { "2" }, 0 },
        { Timing::Someone, {}, { "1", "2" }, -1 }, // no subjects: never
        { Timing::All, { "1" }, { "9", "8" }, -1 }, // non-subjects wait in early
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.timing) << " firesAt " << c.firesAt);
        m_firedKeys.clear();
        engine::RefPtr<EventSync> sync = EventSync::create("k", c.timing, c.subjects, counting());
        for (int i = 0; i < static_cast<int>(c.reports.size()); ++i) {
            // fire() returns true just for the report that completes the barrier, not for those
            // that lead up to it.
            EXPECT_EQ(sync->fire(c.reports[i]), i == c.firesAt) << "report " << i;
            EXPECT_EQ(m_firedKeys.size(), (c.firesAt >= 0 && i >= c.firesAt) ? 1u : 0u);
        }
        if (c.firesAt >= 0) {
            EXPECT_EQ(m_firedKeys, Names { "k" });
            EXPECT_TRUE(sync->getFired().empty()); // re-armed
        }
    }
}

TEST_F(EventSyncTest, SubjectChangesReconcileReports)
{
    // An all barrier whose missing subject leaves fires at once.
    engine::RefPtr<EventSync> all = EventSync::create("all", Timing::All, { "1", "2", "3" }, counting());
    all->fire("1");
    all->fire("2");
    all->removeSubject("9"); // not a subject: no evaluation either
    EXPECT_TRUE(m_firedKeys.empty());
    // "1" and "2" have reported and are now the whole subject list, so the removal itself
    // completes the barrier without a further report.
    all->removeSubject("3");
    EXPECT_EQ(m_firedKeys, Names { "all" });

    // An early report counts once its name becomes a subject; a fired name
    // that stops being one goes to early.
    m_firedKeys.clear();
    engine::RefPtr<EventSync> two = EventSync::create("two", Timing::All, { "1", "2" }, counting());
    two->fire("1");
    two->fire("7");
    two->fire("7");
    EXPECT_EQ(two->getEarly(), (Names { "7", "7" }));
    // "7" moves from early to fired, and its two waiting reports become one. "1" has reported but
    // is no longer a subject, so it goes back to early. That makes one of three, so nothing fires
    // until "2" and "3" report.
    two->setSubject({ "2", "3", "7" });
    EXPECT_EQ(two->getFired(), Names { "7" });
    EXPECT_EQ(two->getEarly(), Names { "1" });
    EXPECT_TRUE(m_firedKeys.empty());
    two->fire("2");
    two->fire("3");
    EXPECT_EQ(m_firedKeys, Names { "two" });

    // addSubject evaluates: an all barrier with no subjects fires at once.
    m_firedKeys.clear();
    engine::RefPtr<EventSync> empty = EventSync::create("e", Timing::All, {}, counting());
    // A report without a name still evaluates the barrier, and none missing out of no subjects
    // counts as all.
    EXPECT_TRUE(empty->fire());
    empty->addSubject("4");
    empty->addSubject("4");
    EXPECT_EQ(empty->getSubjects(), Names { "4" });
    empty->fire("4");
    empty->extinct("4");
    // One "e" comes from the nameless report and one from "4". Creating the barrier, adding "4"
    // twice and the extinct call add no firing.
    EXPECT_EQ(m_firedKeys, (Names { "e", "e" }));
    EXPECT_FALSE(empty->isFired("4"));
}

TEST_F(EventSyncTest, ManagerVolatileGoesAndPermanentRearms)
{
    engine::RefPtr<EventSyncManager> manager = EventSyncManager::create();
    manager->setEventVolatility("v", Timing::Someone, { "1" }, counting());
    manager->setEventPermanence("p", Timing::Someone, { "1" }, counting());
    EXPECT_TRUE(manager->eventFire("v", "1"));
    EXPECT_FALSE(manager->isExistsEvent("v"));
    // The volatile barrier was removed when it fired, so this report finds none under the key.
    EXPECT_FALSE(manager->eventFire("v", "1")); // stacked now
    EXPECT_TRUE(manager->eventFire("p", "1"));
    EXPECT_TRUE(manager->eventFire("p", "1"));
    EXPECT_TRUE(manager->isExistsEvent("p"));
    EXPECT_EQ(m_firedKeys, (Names { "v", "p", "p" }));

    // Both maps under one key: one report reaches both; lookups try the
    // volatile barrier first.
    m_firedKeys.clear();
    manager->setEventVolatility("b", Timing::All, { "1", "2" }, counting());
    manager->setEventPermanence("b", Timing::Someone, { "1" }, counting());
    // The volatile barrier has one of its two subjects and keeps waiting, while the permanent one
    // fires. The call returns true although just one of the two fired.
    EXPECT_TRUE(manager->eventFire("b", "1"));
    EXPECT_TRUE(manager->isSubjectFired("b", "1"));
    EXPECT_EQ(m_firedKeys, Names { "b" });
    EXPECT_TRUE(manager->removeEventVolatility("b"));
    // With the volatile barrier gone the lookup falls to the permanent one, which forgot "1" when
    // it fired and re-armed.
    EXPECT_FALSE(manager->isSubjectFired("b", "1"));
    EXPECT_TRUE(manager->removeEvent("b"));
    EXPECT_FALSE(manager->removeEvent("b"));

    // Missing keys do nothing.
    manager->addEventSubject("none", "1");
    manager->setEventSubject("none", { "1" });
    manager->removeEventSubject("none", "1");
    manager->eventExtinct("none", "1");
    EXPECT_FALSE(manager->isSubjectFired("none", "1"));
    EXPECT_FALSE(manager->removeEventPermanence("none"));
}

TEST_F(EventSyncTest, StackedReportsReplayOnCreation)
{
    engine::RefPtr<EventSyncManager> manager = EventSyncManager::create();
    EXPECT_FALSE(manager->eventFire("s", "1"));
    EXPECT_FALSE(manager->eventFire("s", "2"));
    // A barrier the stacked reports do not fire keeps them for the next one.
    manager->setEventVolatility("s", Timing::All, { "1", "2", "3" }, counting());
    EXPECT_TRUE(m_firedKeys.empty());
    EXPECT_EQ(manager->getStacked().at("s"), (Names { "1", "2" }));
    // The two stacked names are a majority of three, so the replay fires during creation and uses
    // up the stack.
    manager->setEventPermanence("s", Timing::Majority, { "1", "2", "3" }, counting());
    EXPECT_EQ(m_firedKeys, Names { "s" });
    EXPECT_EQ(manager->getStacked().count("s"), 0u);
    // Replacing a barrier drops the old one's reports.
    manager->setEventVolatility("s", Timing::All, { "1", "3" }, counting());
    // The stack was used up by the permanent barrier, so there is nothing to replay and "1" has to
    // report again.
    EXPECT_FALSE(manager->isSubjectFired("s", "1"));
}

TEST_F(EventSyncTest, CallbackMayRemoveItsOwnBarrier)
{
    engine::RefPtr<EventSyncManager> manager = EventSyncManager::create();
    int calls = 0;
    // The callback removes the barrier that is calling it, so the manager must keep that barrier
    // alive until the call returns. The firing still has to be reported as true.
    manager->setEventPermanence("r", Timing::Someone, { "1" }, [&](const std::string& key) {
        ++calls;
        manager->removeEvent(key);
    });
    EXPECT_TRUE(manager->eventFire("r", "1"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->isExistsEvent("r"));
}

TEST_F(EventSyncTest, BattleManagerUsesTheCurrentPlayers)
{
    engine::RefPtr<BattleAvatarManager> avatars = BattleAvatarManager::create();
    avatars->addAvatar(BattleAvatar::create(30, false));
    avatars->addAvatar(BattleAvatar::create(4, false));
    avatars->addAvatar(BattleAvatar::create(12, true));
    avatars->addAvatar(BattleAvatar::create(4000000000u, false));
    engine::RefPtr<BattleEventSyncManager> manager = BattleEventSyncManager::create(avatars.get());
    // Ascending ids, "%d" of each (a large unsigned id reads negative).
    EXPECT_EQ(manager->getPlayerIds(), (Names { "4", "30", "-294967296" }));
    EXPECT_EQ(BattleEventSyncManager::getSubjectsIds({ 7, 0 }), (Names { "7", "0" }));

    manager->setEventMajorityPlayer("combo", counting());
    manager->setEventAll("confluence", { "4" }, counting());
    // Two of the three players make a majority, so 4 alone is not enough and 30 completes it.
    EXPECT_FALSE(manager->fire("combo", 4));
    EXPECT_TRUE(manager->fire("combo", 30));
    EXPECT_TRUE(manager->isExistsEvent("combo")); // permanent

    // A player leaves for the computer: the barriers take the new players.
    avatars->setNpc(30);
    // No avatar has the id 99, so this call must leave the player list as it is.
    avatars->setNpc(99);
    // "confluence" has "4" as its one subject, so the report of 30 waits as early.
    manager->fire("confluence", 30);
    EXPECT_EQ(m_firedKeys, Names { "combo" });
    // The players are now 4 and 4000000000. Neither has reported to "confluence", and "combo" was
    // emptied when it fired, so nothing fires.
    manager->setSubjectsPlayer();
    EXPECT_EQ(m_firedKeys, Names { "combo" });
    // The waiting report of 30 now covers the whole subject list of "confluence", which fires.
    // "combo" gets the same subject but stays silent, as its earlier firing used up the report of
    // 30.
    manager->setSubjects(std::vector<std::uint32_t> { 30 });
    EXPECT_EQ(m_firedKeys, (Names { "combo", "confluence" }));
}

} // namespace
