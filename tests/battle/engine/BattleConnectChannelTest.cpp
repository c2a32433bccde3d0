// The battle message channel between clients in one process (the test hub
// stands in for the real-time host): the host relay with its notices and
// acknowledgements, the order of time keys, what a host refuses to relay,
// and hostile messages.

#include "BattleTestClient.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleSubjectStatus.h"
#include "battle/engine/BattleTimeKey.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"


#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays the channel by hand from both ends: send hands a client's channel an outgoing message,
// receive hands it one as if the socket had brought it. Neither advances time, so what they leave
// waiting can be inspected before stepAll moves the room on.
class BattleConnectChannelTest : public BattleClientsTest {
protected:
    // Avatars 10 and 20 share line 1, 30 stands in line 2 with the
    // computer's 40; 10 is the host.
    void makeRoom(const std::vector<std::uint32_t>& members, std::uint32_t host = 10)
    {
        const VariantMap avatars = battleTestAvatars(
            { { 10, 1, false }, { 20, 1, true }, { 30, 2, false }, { 40, 2, true, true } });
        const VariantMap enemies = battleTestWaves({ { 1001 }, { 1002 } });
        for (const std::uint32_t id : members)
            add(id, members, host, avatars, enemies);
        stepAll(2);
    }
    static VariantMap action(std::uint32_t avatar, const std::string& seed = "123456")
    {
        // The channel picks the emit method from the event name in bel__1. The numbers travel as
        // text.
        return VariantMap { { "bel__1", "ConnectActionAvatar" }, { "action_avatar_id", std::to_string(avatar) },
            { "action", "1" }, { "target_ally", "0" }, { "target_enemy", "1001" }, { "sp", "10" }, { "en", "0" },
            { "seed", seed } };
    }
    // The channel's send path on a client, as the bus would call it.
    void send(std::uint32_t from, VariantMap payload)
    {
        // The scope puts the call on this client's own bus; several clients live in one process
        // and would otherwise mix.
        const BattleTestClient::Scope scope(client(from));
        client(from).channel()->callbackEmitEvent(std::move(payload));
    }
    void receive(std::uint32_t on, const VariantMap& payload)
    {
        const BattleTestClient::Scope scope(client(on));
        client(on).channel()->callbackReceiveSocket(payload);
    }
};

TEST_F(BattleConnectChannelTest, TimeKeysOrderAsNumbersWithTheEmptyKeyFirst)
{
    const BattleTimeKeyLess less;
    struct Case {
        const char* left;
        const char* right;
        bool before;
    };
    // The number before the underscore decides first, then the one after it, both by value:
    // 999999_2 precedes 1000000_1 although its text sorts later. A key without a suffix precedes
    // the same key with one, and equal keys are not before each other, as an ordered container
    // requires.
    const Case cases[] = { { "99999", "100000", true }, { "100000", "99999", false }, { "", "0", true },
        { "0", "", false }, { "5", "5", false }, { "999999_2", "1000000_1", true }, { "12_9", "12_10", true },
        { "12", "12_1", true }, { "12_1", "12", false }, { "120", "12_5", false } };
    for (const Case& c : cases)
        EXPECT_EQ(less(c.left, c.right), c.before) << c.left << " < " << c.right;
}

TEST_F(BattleConnectChannelTest, TheConnectionRunsOneTimeKeyAFrameInTimeOrder)
{
    makeRoom({ 10 });
    BattleConnectBase* connection = client(10).connection();
    std::vector<std::string> ran;
    // The keys go in out of order and one of them twice. The lambda copies the key pointer, since
    // the loop variable is gone by the time the callback runs.
    for (const char* key : { "100000", "99999", "99999", "" })
        connection->setCallbackQueue(key, [&ran, key]() { ran.push_back(key); });
    // A step of zero seconds runs the queue without moving the clock, so the three updates add
    // nothing to the time key checked at the end.
    connection->update(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string> { "" }));
    connection->update(0.0f);
    // Both callbacks of the repeated key run in the same update; the later key waits for the next
    // one.
    EXPECT_EQ(ran, (std::vector<std::string> { "", "99999", "99999" }));
    connection->update(0.0f);
    EXPECT_EQ(ran.back(), "100000");
    // Two frames of 1/60 s and 1.5 s: 1.5333 s.
    connection->update(1.5f);
    // The key counts ten-thousandths of a second: 1.5333 s gives 15333. The two frames come from
    // makeRoom.
    EXPECT_EQ(connection->getTimeKey(), "15333");
}

TEST_F(BattleConnectChannelTest, AGuestsActionGoesThroughTheHostAndEveryClientAppliesItAlike)
{
    makeRoom({ 10, 20, 30 });
    send(20, action(20));
    // The guest only asked the host; nothing is applied anywhere yet.
    EXPECT_EQ(m_hub.count("emitIndividual:9"), 1u);
    EXPECT_TRUE(client(20).delivered("128:ConnectActionAvatar").empty());
    stepAll(1);
    // The host stamped it: a notice to all, no full message before every
    // entrant has answered.
    ASSERT_EQ(m_hub.count("emitAll:9"), 1u);
    // A stamped message stays in the reply data under its reply key while the entrants' answers
    // are collected.
    ASSERT_EQ(client(10).channel()->getReplyData().size(), 1u);
    const std::string replyKey = client(10).channel()->getReplyData().begin()->first;
    // Searching backwards from position 0 is a test for a prefix: the reply key begins with the
    // emit method.
    EXPECT_EQ(replyKey.rfind("9_", 0), 0u);
    stepAll(6);
    EXPECT_EQ(m_hub.count("emitAll:9"), 2u) << "the full message after three acknowledgements";
    for (std::uint32_t id : { 10u, 20u, 30u }) {
        const std::vector<VariantMap> received = client(id).payloads("ConnectActionAvatar");
        ASSERT_EQ(received.size(), 1u) << id;
        // The full message carries the same reply key as the notice, which ties the two together.
        EXPECT_EQ(ServerResponse::getString(received[0], "bc9", ""), replyKey);
        EXPECT_EQ(received[0].count("bc10"), 0u) << "the snapshot is applied and taken out";
        EXPECT_EQ(client(id).applied(), client(10).applied()) << id;
    }
    ASSERT_EQ(client(10).applied().size(), 1u);
    // Avatar 20's usual action (1) hit enemy 1001.
    EXPECT_EQ(client(10).applied()[0].rfind("1/20:1:", 0), 0u) << client(10).applied()[0];
    EXPECT_NE(client(10).applied()[0].find(":1001,"), std::string::npos) << client(10).applied()[0];
}

TEST_F(BattleConnectChannelTest, TheHostRepeatsAnUnansweredNoticeAndHoldsBackLaterMessages)
{
    makeRoom({ 10, 20, 30 });
    // With 30 cut off, one of the three answers stays out and the first message cannot be
    // completed.
    m_hub.setLinked(30, false);
    send(10, action(10));
    stepAll(1);
    send(10, action(20, "222222"));
    const std::size_t notices = m_hub.count("emitAll:9");
    // The second message's notice leaves at once, although the first is still unanswered; it is
    // the full messages that have to wait their turn.
    EXPECT_EQ(notices, 2u);
    // One run has passed since the first send, so these 28 make 29, one short of the repeat.
    stepAll(28);
    EXPECT_EQ(m_hub.count("emitAll:9"), notices);
    stepAll(1);
    // Just one more: the second notice was sent a step later and stands at 29 runs.
    EXPECT_EQ(m_hub.count("emitAll:9"), notices + 1) << "the first notice again after 30 runs";
    // Client 20 is linked and still has nothing, because the full message goes to nobody until all
    // entrants have answered.
    EXPECT_TRUE(client(20).delivered("128:ConnectActionAvatar").empty());
    m_hub.setLinked(30, true);
    // Leaves room for more than two repeat intervals of 30 runs, as 30 hears of a message only
    // when its notice is sent again.
    stepAll(80);
    // Both full messages left, the first first, once each.
    const std::vector<VariantMap> received = client(30).payloads("ConnectActionAvatar");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(received[0], "action_avatar_id", ""), "10");
    EXPECT_EQ(ServerResponse::getString(received[1], "action_avatar_id", ""), "20");
    EXPECT_EQ(client(20).delivered(), client(10).delivered());
}

TEST_F(BattleConnectChannelTest, AMessageDeliveredBetweenTwoSendsOfOneFrameLosesNeither)
{
    makeRoom({ 10, 20 });
    // Keeps the first message waiting, so that its entry is still there when the second one is
    // stamped.
    m_hub.setLinked(20, false);
    send(10, action(10));
    // A delivery restarts the counters within the same time key.
    receive(10, VariantMap { { "bc3", "3" }, { "bc4", "_3" } });
    send(10, action(20, "222222"));
    // No step lies between the sends, so the time key is the same for both. If the restarted
    // counters led to the same reply key, the second entry would replace the first and the size
    // would be 1.
    EXPECT_EQ(client(10).channel()->getReplyData().size(), 2u);
    m_hub.setLinked(20, true);
    stepAll(80);
    const std::vector<VariantMap> received = client(20).payloads("ConnectActionAvatar");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(received[0], "action_avatar_id", ""), "10");
    EXPECT_EQ(ServerResponse::getString(received[1], "action_avatar_id", ""), "20");
}

TEST_F(BattleConnectChannelTest, OneEntrantAnswersItselfAndPeriodicStateStaysHomeInSinglePlay)
{
    makeRoom({ 10 });
    send(10, VariantMap { { "bel__1", "ConnectSyncPeriodicAll" }, { "_1", VariantMap {} } });
    send(10, action(10));
    // The only entrant's own answer completes the set, so notice, answer and full message fit into
    // four steps.
    stepAll(4);
    EXPECT_EQ(m_hub.count("emitAll:24"), 0u);
    EXPECT_EQ(client(10).payloads("ConnectActionAvatar").size(), 1u);
}

TEST_F(BattleConnectChannelTest, AcknowledgementsCountOncePerEntrant)
{
    makeRoom({ 10, 20, 30 });
    // The guests are cut off and no step follows, so the answers counted below are just the
    // handmade ones.
    m_hub.setLinked(20, false);
    m_hub.setLinked(30, false);
    send(10, action(10));
    const std::string replyKey = client(10).channel()->getReplyData().begin()->first;
    // An answer names the message by its reply key in bc9 and the entrant by avatar_id; bc8 marks
    // it as an answer.
    const auto ack = [&](const std::string& avatar) {
        receive(10, VariantMap { { "bc3", "9" }, { "bc4", "_9" }, { "bc9", replyKey }, { "bc8", "1" },
                        { "avatar_id", avatar } });
    };
    // A repeated answer, a stranger, an empty and a hostile id count nothing.
    for (const char* avatar : { "10", "10", "99", "", "abc", "-20" })
        ack(avatar);
    // Of the six answers the first one counts. 99 is no member of the room, and "-20" must not be
    // read as 20.
    EXPECT_EQ(client(10).channel()->getReplyData().begin()->second.replies, (std::vector<std::string> { "10" }));
    ack("20");
    ack("30");
    EXPECT_EQ(client(10).channel()->getReplyData().begin()->second.replies.size(), 3u);
}

TEST_F(BattleConnectChannelTest, TheHostRelaysAGuestsMessageOnlyForWhatTheGuestOwns)
{
    struct Case {
        const char* name;
        VariantMap message;
        bool relayed;
    };
    const std::vector<Case> cases = {
        { "own action", action(20), true },
        { "another player's action", action(30), false },
        { "the computer's action", action(40), false },
        { "own revive", { { "bel__1", "ConnectReviveAvatar" }, { "revive_avatar_id", "20" } }, true },
        { "another's revive", { { "bel__1", "ConnectReviveAvatar" }, { "revive_avatar_id", "30" } }, false },
        { "an enemy's action", { { "bel__1", "ConnectActionEnemy" }, { "action_enemy_id", "1001" } }, false },
        { "the whole state", { { "bel__1", "ConnectSyncPeriodicAll" }, { "_1", VariantMap {} } }, false },
        { "a change of the own line", { { "bel__1", "ConnectChangeRun" }, { "send_avatar_id", "10" },
                                           { "change_avatar_id_1", "10" } },
            true },
        { "a change of another line", { { "bel__1", "ConnectChangeRun" }, { "send_avatar_id", "30" },
                                           { "change_avatar_id_1", "30" } },
            false },
        { "a section report", { { "bel__1", "ConnectStartWave" } }, true },
    };
    makeRoom({ 10, 20, 30 });
    for (const Case& c : cases) {
        // As it reaches the host: the guest's own avatar id, the child flag.
        VariantMap relayed = c.message;
        relayed.erase("bel__1");
        const std::string event = ServerResponse::getString(c.message, "bel__1", "");
        const std::string emit = client(10).channel()->getEmitMethod(event);
        relayed["bc3"] = emit;
        // The receiving name is paired with the emit method, such as _9 with 9, and it is what the
        // receiver looks up.
        relayed["bc4"] = client(10).channel()->getOnMethod(emit);
        relayed["bc6"] = "1";
        relayed["avatar_id"] = "20";
        // Several cases share one emit method and one hub, so only the growth of the count tells
        // whether this case was relayed. Without a step in between, no repeated notice can add to
        // it.
        const std::size_t before = m_hub.count("emitAll:" + emit);
        receive(10, relayed);
        EXPECT_EQ(m_hub.count("emitAll:" + emit) - before, c.relayed ? 1u : 0u) << c.name;
    }
}

TEST_F(BattleConnectChannelTest, SectionChecksRoomCommandsAndTheBossHpTakeTheirOwnRoads)
{
    makeRoom({ 10, 20 });
    stepAll(3);
    send(20, VariantMap { { "bel__1", "ConnectSectionCheck" }, { "section", "5" } });
    // The check goes from the guest straight to all, without a request to the host or a round of
    // answers.
    EXPECT_EQ(m_hub.count("emitAll:4"), 1u);
    send(20, VariantMap { { "bel__1", "ConnectSetBossHp" }, { "hp", "1" } });
    send(20, VariantMap { { "bel__1", "ConnectEnterRoom" } });
    send(20, VariantMap { { "bel__1", "ConnectEnterRoomOther" } });
    send(20, VariantMap { { "bel__1", "NoSuchEvent" } });
    EXPECT_EQ(m_hub.count("setBossHp:setBossHp"), 1u);
    EXPECT_EQ(m_hub.count("enterRoom:enterRoom"), 1u);
    // Five events were sent. ConnectEnterRoomOther has no emit method either, as it is only ever
    // received, which leaves the section check, the boss HP and the room entry.
    EXPECT_EQ(m_hub.sent().size(), 3u) << "nothing for an event without an emit method";
    // The fallbacks differ, "?" here and an empty text below, so two messages without a time key
    // would not compare as equal.
    stepAll(2);
    // Everyone at once, with the sender's own time key.
    const std::string key = ServerResponse::getString(client(20).payloads("ConnectSectionCheck").at(0), "bc2", "?");
    EXPECT_EQ(ServerResponse::getString(client(10).payloads("ConnectSectionCheck").at(0), "bc2", ""), key);
    // The entering client hears ConnectEnterRoom and the other one ConnectEnterRoomOther, so the
    // host must not get both.
    EXPECT_EQ(client(10).delivered("4:ConnectEnterRoom").size(), 0u);
    EXPECT_EQ(client(10).delivered("4:ConnectEnterRoomOther").size(), 1u);
    EXPECT_EQ(client(20).delivered("4:ConnectEnterRoom").size(), 1u);
}

TEST_F(BattleConnectChannelTest, AWaveEndAbandonsTheNoticesStillWaiting)
{
    makeRoom({ 10, 20 });
    m_hub.setLinked(20, false);
    send(10, action(10));
    stepAll(2);
    ASSERT_EQ(client(10).channel()->getReplyData().size(), 1u);
    // The wave end arrives as an ordinary delivery and clears the waiting entry, though client 20
    // has not answered it.
    receive(10, VariantMap { { "bc3", "3_1" }, { "bc4", "_3_1" } });
    EXPECT_EQ(client(10).channel()->getReplyData().size(), 0u);
    // The connection keeps its own count of reply keys, which has to empty together with the
    // channel's data.
    EXPECT_EQ(client(10).connection()->getReplyKeyCount(), 0u);
    m_hub.setLinked(20, true);
    // Longer than the 30 runs between repeats: a notice that had survived would be sent again and
    // reach the relinked client.
    stepAll(40);
    EXPECT_TRUE(client(20).payloads("ConnectActionAvatar").empty());
}

TEST_F(BattleConnectChannelTest, BeforeTheQuestStartsOnlyTheEarlyMessagesPass)
{
    makeRoom({ 10 });
    // Stands for a quest that has not begun. The action is then dropped, while _1 has to pass
    // because it is the start itself.
    client(10).channel()->setQuestStartCheck([]() { return false; });
    receive(10, VariantMap { { "bc4", "_9" }, { "action_avatar_id", "10" } });
    receive(10, VariantMap { { "bc4", "_1" } });
    EXPECT_TRUE(client(10).delivered("128:ConnectActionAvatar").empty());
    EXPECT_EQ(client(10).delivered("4:ConnectStartQuest").size(), 1u);
}

TEST_F(BattleConnectChannelTest, HostileMessagesAreDroppedWithoutHarm)
{
    makeRoom({ 10, 20 });
    const std::size_t before = client(10).delivered().size();
    // In order: no content, an empty, an unknown and a numeric receiving name, an answer without a
    // key, an answer to a key the host did not issue, an avatar id too large for 64 bits, a relay
    // request that names no sender, and a guest's attempt to send the whole state.
    const std::vector<VariantMap> hostile = {
        {},
        { { "bc4", "" } },
        { { "bc4", "onNothing" } },
        { { "bc4", 5 } },
        { { "bc4", "_9" }, { "bc8", "1" } },
        { { "bc4", "_9" }, { "bc8", "1" }, { "bc9", "9_0_1" }, { "avatar_id", "20" } },
        { { "bc4", "_9" }, { "bc7", "1" }, { "avatar_id", "99999999999999999999" } },
        { { "bc4", "_9" }, { "bc6", "1" } },
        { { "bc4", "_24" }, { "bc6", "1" }, { "avatar_id", "20" } },
    };
    for (const VariantMap& message : hostile)
        receive(10, message);
    // Comparing with the count from before the loop leaves out whatever building the room
    // delivered.
    EXPECT_EQ(client(10).delivered().size(), before);
    // A snapshot that is no map and an action for nobody are delivered and change nothing.
    receive(10, VariantMap { { "bc4", "_9" }, { "bc10", "x" }, { "action_avatar_id", "77" } });
    receive(10, VariantMap { { "bc4", "_15" }, { "bc10", VariantMap { { "_2", "y" } } } });
    EXPECT_TRUE(client(10).applied().empty());
}

// An action message carries the host's state from when it was sent; a hit
// landed since, on the host or on a guest, stays landed when it arrives.
TEST_F(BattleConnectChannelTest, AnActionMessagesStateTakesBackNoHitLandedSinceItWasSent)
{
    makeRoom({ 10, 20 });
    std::uint32_t full = 0;
    for (const std::uint32_t id : { 10u, 20u }) {
        const BattleTestClient::Scope scope(client(id));
        BattleEnemy* enemy = client(id).world()->getEnemyManager()->getBattleEnemy(1001);
        ASSERT_NE(enemy, nullptr);
        full = enemy->getNowHp();
        // Keeps full - 40 above zero; the values are unsigned and a smaller HP would wrap.
        ASSERT_GT(full, 40u);
        // The hit is landed directly on both clients' enemies, without a message, so both stand at
        // full - 40 before the old state arrives.
        enemy->getStatus()->subHp(40);
    }
    const VariantMap sent = client(10).world()->getSnapshot();
    VariantMap stale = sent;
    // Only the enemies' part is replaced, with enemy 1001 back at full HP; the rest stays as the
    // host's real snapshot.
    stale["_2"] = VariantMap { { "1001", VariantMap { { "hp", static_cast<std::int32_t>(full) } } } };
    for (const std::uint32_t id : { 10u, 20u }) {
        // Avatar 77 does not exist, so no action runs and a change of HP could come only from the
        // snapshot.
        receive(id, VariantMap { { "bc4", "_9" }, { "bc10", stale }, { "action_avatar_id", "77" } });
        EXPECT_EQ(client(id).world()->getEnemyManager()->getBattleEnemy(1001)->getNowHp(), full - 40) << id;
    }
}

TEST_F(BattleConnectChannelTest, TheHostDrawsTheSeedOfEveryMessageItRelaysForAGuest)
{
    makeRoom({ 10, 20, 30 });
    send(20, action(20, "111111"));
    // Enough steps for the request to the host, the notice, the answers and the full message.
    stepAll(8);
    const std::vector<VariantMap> received = client(30).payloads("ConnectActionAvatar");
    ASSERT_EQ(received.size(), 1u);
    const std::string seed = ServerResponse::getString(received[0], "seed", "");
    EXPECT_NE(seed, "111111") << "the guest's own choice is not used";
    const int value = ServerResponse::getIVal(received[0], "seed", 0);
    // The host's draw has six digits. All three clients must hold the same one, since they work
    // out the action separately.
    EXPECT_GE(value, 100000);
    EXPECT_LE(value, 999999);
    for (const std::uint32_t id : { 10u, 20u })
        EXPECT_EQ(ServerResponse::getString(client(id).payloads("ConnectActionAvatar").at(0), "seed", ""), seed);
    // The host's own message keeps the seed it drew.
    send(10, action(10, "222222"));
    stepAll(8);
    // The last payload is the host's own message; the relayed one from before is still at the
    // front of the list.
    EXPECT_EQ(ServerResponse::getString(client(30).payloads("ConnectActionAvatar").back(), "seed", ""), "222222");
}

} // namespace
