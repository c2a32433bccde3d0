/*
 * Drives small trees of ShareFuncParts through their queues and checks where each call ends up. A
 * part's shareFuncRun reaches the tree's leader, which hands path, function id and value to the
 * client's queue; by its host and local flags the queue runs the call here, keeps it for the next
 * batch, or does both. In the other direction, receiveBatch passes items to the handler, which
 * runs them on the receiver's tree. Calls written as ShareFuncParts::funcRun skip the leader's
 * override and walk the tree directly, returning false when nothing is found.
 */
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/ShareFuncParts.h"
#include "guardian_battle/engine/ShareFuncSendQueue.h"

#include "core/ServerResponse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A part whose function 1 records the "n" it was given.
class RecordingPart final : public ShareFuncParts {
public:
    // initShare leads to this for parts in a tree; a part that stands alone has to call it itself
    // before its function 1 exists.
    void setShareFuncInit() override
    {
        // A call whose "n" is missing is recorded as -1, so it shows up in seen instead of passing
        // unnoticed.
        setShareFunc(1, [this](VariantMap& value) { seen.push_back(ServerResponse::getIVal(value, "n", -1)); });
    }
    std::vector<std::int32_t> seen;
};

// A leader that sends every call through its client's queue, as a battle's
// controller does.
class LeaderPart final : public ShareFuncParts {
public:
    explicit LeaderPart(ShareFuncSendQueue& queue)
        : m_queue(queue)
    {
    }
    using ShareFuncParts::funcRun;
    bool funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value) override
    {
        m_queue.sendShareFunc(wayTags, id, value);
        return true;
    }

private:
    ShareFuncSendQueue& m_queue;
};

// One client: its queue, its tree root -> "main" -> "charM" -> "c_3".
struct Client {
    explicit Client(bool host)
        : root(queue)
    {
        queue.setHost(host);
        queue.setHandler(ShareFuncSendQueue::kShareSend, [this](VariantMap& item) { ShareFuncSendQueue::runShareItem(root, item); });
        // The tree is joined from the root down, so each part finds its parent already in place.
        root.initShare();
        main.initShare(&root, "main");
        manager.initShare(&main, "charM");
        character.initShare(&manager, "c_3");
    }
    // The queue is declared before the root that refers to it, and parents before children, so
    // destruction runs from the leaf up to the queue.
    ShareFuncSendQueue queue;
    LeaderPart root;
    RecordingPart main;
    RecordingPart manager;
    RecordingPart character;
};

TEST(ShareFuncTest, pathsAndADetachedPartRunningLocally)
{
    EXPECT_EQ(ShareFuncParts::stringToShareFuncTagVector("main+charM+c_3"), (ShareFuncParts::TagList { "main", "charM", "c_3" }));
    EXPECT_EQ(ShareFuncParts::shareFuncTagVectorToString({ "main" }), "main");
    Client client(true);
    // The path names the parts below the root; the root itself has no tag in it.
    EXPECT_EQ(client.character.getWayObjTag(), (ShareFuncParts::TagList { "main", "charM", "c_3" }));
    EXPECT_EQ(client.character.getLeader(), &client.root);

    // With no parent there is no leader and no queue, so the call runs on the part itself.
    RecordingPart alone;
    alone.setShareFuncInit();
    alone.shareFuncRun(1, VariantMap { { "n", 4 } });
    EXPECT_EQ(alone.seen, (std::vector<std::int32_t> { 4 }));
    VariantMap empty;
    EXPECT_FALSE(alone.funcRun(9, empty));
    // The qualified call is needed here: the leader's own funcRun would queue the call and return
    // true for a path that leads nowhere.
    EXPECT_FALSE(client.root.ShareFuncParts::funcRun({ "main", "nobody" }, 1, empty));
}

TEST(ShareFuncTest, aBatchNumbersItsItemsFromTheOldestDown)
{
    Client client(true);
    for (int n = 1; n <= 3; ++n)
        client.character.shareFuncRun(1, VariantMap { { "n", n } });
    EXPECT_EQ(client.character.seen, (std::vector<std::int32_t> { 1, 2, 3 })); // the sender runs at once
    const VariantMap batch = client.queue.takeBatch();
    EXPECT_FALSE(client.queue.hasQueued());
    // Three items and the batch's own getFunc make four entries. The newest item has key "0" and
    // the oldest the highest, so n = 1 is under "2" and n = 3 under "0".
    ASSERT_EQ(batch.size(), 4u);
    EXPECT_EQ(ServerResponse::getString(batch, "getFunc", ""), "sendDataSum");
    const VariantMap oldest = ServerResponse::getMap(batch, "2");
    EXPECT_EQ(ServerResponse::getString(oldest, "getFunc", ""), "shareSend");
    EXPECT_EQ(ServerResponse::getString(oldest, "shareObj", ""), "main+charM+c_3");
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(oldest, "value"), "n", 0), 1);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(ServerResponse::getMap(batch, "0"), "value"), "n", 0), 3);
}

TEST(ShareFuncTest, hostOnlyCallsRunOnTheHostAndWaitMarkedOnAGuest)
{
    Client host(true);
    host.character.shareFuncRun(1, VariantMap { { "n", 7 }, { "sendHost", true } });
    EXPECT_EQ(host.character.seen, (std::vector<std::int32_t> { 7 }));
    // The host is already the receiver of a host-only call, so nothing is left to send.
    EXPECT_FALSE(host.queue.hasQueued());

    Client guest(false);
    guest.character.shareFuncRun(1, VariantMap { { "n", 8 }, { "sendHost", true } });
    // A guest does not run the call itself. The sendHost mark moves from the value to the item
    // around it, where a relay can read it, and the function gets a value without it.
    EXPECT_TRUE(guest.character.seen.empty());
    const VariantMap item = ServerResponse::getMap(guest.queue.takeBatch(), "0");
    EXPECT_TRUE(ServerResponse::getBool(item, "sendHost", false));
    EXPECT_EQ(ServerResponse::getMap(item, "value").count("sendHost"), 0u);

    Client local(true);
    // The local flag stops the sending and not the running, even on a host.
    local.queue.setLocal(true);
    local.character.shareFuncRun(1, VariantMap { { "n", 9 } });
    EXPECT_EQ(local.character.seen, (std::vector<std::int32_t> { 9 }));
    EXPECT_FALSE(local.queue.hasQueued());
}

TEST(ShareFuncTest, receiversApplyTwelveWritesInTheSendersOrder)
{
    Client sender(true);
    Client receiver(false);
    // Twelve calls give the keys "0" to "11". As text, "10" and "11" sort before "2", so a
    // receiver that walked the keys in text order would fail here, while one to ten calls would
    // not show it.
    for (int n = 1; n <= 12; ++n)
        sender.character.shareFuncRun(1, VariantMap { { "n", n } });
    receiver.queue.receiveBatch(sender.queue.takeBatch());
    EXPECT_EQ(receiver.character.seen, sender.character.seen);
    EXPECT_EQ(receiver.character.seen.back(), 12);
}

TEST(ShareFuncTest, hostileBatchEntriesAreSkipped)
{
    Client receiver(false);
    // The one item that must run. It appears again under the keys "-1", "x" and a number too large
    // for an integer, so accepting any of those would add another 5 to seen.
    const VariantMap good { { "getFunc", "shareSend" }, { "shareObj", "main+charM+c_3" }, { "shareFunc", 1 }, { "value", VariantMap { { "n", 5 } } } };
    VariantMap batch { { "getFunc", "sendDataSum" }, { "0", good }, { "1", "text" }, { "2", VariantMap { { "getFunc", "unknown" } } },
        { "3", VariantMap { { "getFunc", "shareSend" }, { "shareObj", "main+ghost" }, { "shareFunc", 1 } } },
        { "4", VariantMap { { "getFunc", "shareSend" }, { "shareObj", "main+charM+c_3" }, { "shareFunc", 99 } } },
        { "5", VariantMap { { "getFunc", "shareSend" }, { "shareObj", 17 }, { "value", "x" } } }, { "-1", good }, { "x", good },
        { "99999999999999999999999", good }, { "6", VariantMap {} } };
    receiver.queue.receiveBatch(batch);
    EXPECT_EQ(receiver.character.seen, (std::vector<std::int32_t> { 5 }));
    // The path "main+ghost" must not end at main, the last part of it that exists.
    EXPECT_TRUE(receiver.main.seen.empty());
}

TEST(ShareFuncTest, aDestroyedPartIsNoLongerReachable)
{
    Client client(true);
    auto extra = std::make_unique<RecordingPart>();
    extra->initShare(&client.manager, "c_4");
    // The parent refers to the part by its tag, so destruction has to take that entry out;
    // otherwise the lookup below would reach freed memory.
    extra.reset();
    VariantMap value;
    EXPECT_FALSE(client.root.ShareFuncParts::funcRun({ "main", "charM", "c_4" }, 1, value));
}

TEST(ShareFuncTest, aPartMovedUnderANewParentLeavesTheOldOne)
{
    Client first(true);
    auto moved = std::make_unique<RecordingPart>();
    moved->initShare(&first.manager, "c_4");
    {
        Client second(true);
        // Both trees use the tag "c_4", so an entry left behind in the first one would still be
        // found by the same path.
        moved->initShare(&second.manager, "c_4");
        VariantMap value { { "n", 7 } };
        EXPECT_FALSE(first.root.ShareFuncParts::funcRun({ "main", "charM", "c_4" }, 1, value)) << "gone from the old tree";
        EXPECT_TRUE(second.root.ShareFuncParts::funcRun({ "main", "charM", "c_4" }, 1, value));
        // One 7 and not two: the failed call through the first tree did not run the function.
        EXPECT_EQ(moved->seen, std::vector<std::int32_t> { 7 });
        // The new parent goes first; the part, then the old parent, are destroyed safely.
    }
    moved.reset();
    VariantMap value;
    EXPECT_FALSE(first.root.ShareFuncParts::funcRun({ "main", "charM", "c_4" }, 1, value));
}

// The event table spells the names the peers' views listen for, the figure's
// motions among them.
TEST(ShareFuncTest, theEventTableSpellsItsNames)
{
    namespace ev = GuardianBattleEvent;
    const std::pair<const char*, const char*> names[] = { { ev::kComboLabelAttackChain, "combo_label_attack_chain" },
        { ev::kComboLabelAttack, "combo_label_attack" }, { ev::kComboLabelDown, "combo_label_down" },
        { ev::kComboLabelWin, "combo_label_win" }, { ev::kComboLabelAttack2, "combo_label_attack2" },
        { ev::kComboLabelTmpTest, "combo_label_tmp_test" }, { ev::kSetStampTime, "setStampTime" }, { ev::kResult, "result" } };
    // EXPECT_STREQ compares the characters; comparing the pointers would say nothing about the
    // spelling.
    for (const auto& [constant, text] : names)
        EXPECT_STREQ(constant, text);
}

} // namespace
