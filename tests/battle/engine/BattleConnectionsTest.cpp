// The battle connections without a server: the receive queue in time order,
// one key a frame; reply functions holding back later keys; the bare base;
// the single-play loop back; and the multi-play send queue with its wrap,
// its room commands, its refused revive and its fallback to single play.

#include "BattleReceivedLog.h"

#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattleConnectSingle.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/CryptoEx.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A socket that never connects and keeps what it is given.
class RecordingSocket final : public Socket {
public:
    static RecordingSocket* create()
    {
        auto* socket = new RecordingSocket();
        // The socket is autoreleased, so whoever creates it must hold a reference past the next
        // clearing of the pool; TestMulti does so in its RefPtr.
        return engine::autoreleaseIfInitialised(socket, socket->init(nullptr, SocketNameSpace::None));
    }
    using Socket::emit;
    // Keeps event and payload in call order instead of sending them. The using line above keeps
    // the base class's other emit overloads visible, which this override would otherwise hide.
    void emit(const std::string& event, const VariantMap& map) override { emitted.emplace_back(event, map); }
    std::vector<std::pair<std::string, VariantMap>> emitted;

private:
    RecordingSocket() = default;
};

// A multi-play connection whose socket lookup always yields the recorder, so tests can drive the
// send queue by calling update and read the result from socket->emitted.
class TestMulti final : public BattleConnectMulti {
public:
    static TestMulti* create(BattleRoom* room)
    {
        auto* connection = new TestMulti();
        // Set before init, so a socket lookup during init already finds the recorder.
        connection->socket = RecordingSocket::create();
        return engine::autoreleaseIfInitialised(connection, connection->init(room));
    }
    using BattleConnectMulti::setSendIndex;
    engine::RefPtr<RecordingSocket> socket;

protected:
    // Ignores the create flag: no real socket is ever opened through this lookup.
    Socket* findSocket(bool /*create*/) override { return socket.get(); }

private:
    TestMulti() = default;
};

// Sets up the own user 1001 with avatar 2001, who is also the host of room7, and a log of
// delivered messages. No main loop runs: a test calls update itself, and each call stands for one
// frame, which makes the order and timing of messages exact.
class BattleConnectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 }, { "DEF_QUEST_FLG_RAID", 2 } });
        m_room = BattleRoom::create(VariantMap { { "room_name", "room7" }, { "host_id", 2001 } });
        BattleConnect::getInstance()->setQuestStartCheck([] { return true; });
        m_log = std::make_unique<BattleReceivedLog>();
    }
    void TearDown() override
    {
        m_log = nullptr;
        m_room = nullptr;
        // The first clear releases autoreleased connections and sockets while the singletons still
        // exist. The second, after the deletions, releases whatever those put into the pool. The
        // defines and user data go last, so they are still there during all of this.
        engine::AutoreleasePool::getInstance()->clear();
        BattleConnect::delInstance();
        BattleRootEmitter::delInstance();
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        DefineUtil::delInstance();
        UserData::delInstance();
    }

    std::vector<std::string> onMethods() const { return m_log->onMethods(); }

    engine::RefPtr<BattleRoom> m_room;
    std::unique_ptr<BattleReceivedLog> m_log;
};

TEST_F(BattleConnectionsTest, ReceivedKeysRunInTimeOrderOneKeyAFrameAndEqualKeysInArrival)
{
    // Without a room, create gives the bare base, which still has the receive queue and the clock.
    engine::RefPtr<BattleConnectBase> connection = BattleConnectBase::create(nullptr);
    ASSERT_EQ(connection->getKind(), BattleConnectBase::Kind::Base);
    std::vector<std::string> ran;
    int frame = 0;
    // The text is captured by copy because the parameter is gone by the time the closure runs. The
    // frame is captured by reference, so the entry shows the frame in which the callback ran, not
    // the one in which it was queued.
    const auto note = [&](const std::string& what) { return [&ran, &frame, what] { ran.push_back(std::to_string(frame) + what); }; };
    connection->setCallbackQueue("99999", note("a"));
    connection->setCallbackQueue("100000", note("b"));
    connection->setCallbackQueue("", note("notice"));
    connection->setCallbackQueue("99999", note("c"));
    connection->setCallbackQueue("100001", note("d"));
    for (frame = 1; frame <= 5; ++frame)
        connection->update(0.5f);
    // Keys compare as numbers: as text, "100000" would come before "99999". The empty key runs
    // first, in a frame of its own. "a" and "c" share 99999 and so run together in frame 2, in the
    // order queued. Frame 5 finds nothing left.
    EXPECT_EQ(ran, (std::vector<std::string> { "1notice", "2a", "2c", "3b", "4d" }));
    // The clock counts 10000 units a second: five updates of 0.5 s make 2.5 s, hence 25000.
    EXPECT_EQ(connection->getTimeKey(), "25000");
}

TEST_F(BattleConnectionsTest, AReplyFunctionNotDoneHoldsBackTheLaterKeys)
{
    engine::RefPtr<BattleConnectBase> connection = BattleConnectBase::create(nullptr);
    std::vector<std::string> ran;
    int waiting = 2;
    // The post-decrement makes the first function answer false at 2 and at 1, then true at 0, so
    // it runs three times.
    connection->setReplyFunc("100_1", [&] {
        ran.emplace_back("first");
        return waiting-- <= 0;
    });
    connection->setReplyFunc("100_1", [&] {
        ran.emplace_back("second");
        return true;
    });
    connection->setReplyFunc("200_1", [&] {
        ran.emplace_back("later");
        return true;
    });
    for (int i = 0; i < 5; ++i)
        connection->update(1.0f / 60);
    // "second" shares the key and is done in the first frame, so it runs once and is not held up
    // by "first". "later" has to wait until both functions of 100_1 are done.
    EXPECT_EQ(ran,
        (std::vector<std::string> { "first", "second", "first", "first", "later" }));
    // A key whose functions are all done is removed, so the count returns to zero.
    EXPECT_EQ(connection->getReplyKeyCount(), 0u);

    // This function would never be done, so clearReplyFunc alone can remove its key.
    connection->setReplyFunc("300_1", [] { return false; });
    connection->clearReplyFunc();
    EXPECT_EQ(connection->getReplyKeyCount(), 0u);
    // The bare base takes every send and does nothing with it.
    connection->emitAll("1", VariantMap());
    connection->emitIndividual("1", VariantMap(), 2002);
    connection->emitEvent("enterRoom", VariantMap());
    // The update gives a message looped back through the queue the chance to arrive, so the empty
    // log shows that the base sent nothing.
    connection->update(1.0f / 60);
    EXPECT_TRUE(m_log->received.empty());
}

TEST_F(BattleConnectionsTest, SinglePlayLoopsBackInALaterFrameKeepingTheIdsAPayloadHas)
{
    m_room->setEntrant({ 2001 });
    engine::RefPtr<BattleConnectBase> connection = BattleConnectBase::create(m_room.get());
    ASSERT_EQ(connection->getKind(), BattleConnectBase::Kind::Single);
    connection->connect(nullptr);
    // connect only queues its report; the listener hears of it in the next update, as it would
    // with a real connection.
    EXPECT_TRUE(m_log->received.empty());
    connection->update(0.25f);
    EXPECT_EQ(onMethods(), (std::vector<std::string> { "onConnect" }));

    connection->emitAll("1", VariantMap { { "bc4", "_1" }, { "own_id", "7" } });
    connection->emitIndividual("9", VariantMap { { "bc4", "_9" }, { "avatar_id", "2002" } }, 2002);
    connection->emitEvent("enterRoom", VariantMap { { "bc4", "onSocketFinishedEnteringRoom" } });
    // Still just "onConnect": a send never calls the receiver from inside the emit call.
    EXPECT_EQ(m_log->received.size(), 1u);
    connection->update(0.25f);
    // One update delivers all three, since they were sent at the same clock time, and they keep
    // the order of sending.
    ASSERT_EQ(onMethods(), (std::vector<std::string> { "onConnect", "_1", "_9", "onSocketFinishedEnteringRoom" }));
    const VariantMap& first = m_log->received[1];
    EXPECT_EQ(ServerResponse::getString(first, "own_id", ""), "7");
    // The payload brought its own own_id, which stays "7", but no avatar_id, so the connection
    // fills in the own avatar 2001.
    EXPECT_EQ(ServerResponse::getString(first, "avatar_id", ""), "2001");
    // The stamp is the time of sending: one update of 0.25 s gives 2500, not the 5000 reached at
    // delivery.
    EXPECT_EQ(ServerResponse::getString(first, "bc2", ""), "2500");
    EXPECT_EQ(ServerResponse::getString(m_log->received[2], "avatar_id", ""), "2002");
}

TEST_F(BattleConnectionsTest, MultiPlaySendsOneQueuedMessageAFrameInOrderAcrossTheWrap)
{
    m_room->setEntrant({ 2001, 2002 });
    engine::RefPtr<TestMulti> connection = TestMulti::create(m_room.get());
    // Starting just below the last index makes the queue wrap in the middle of this short burst.
    connection->setSendIndex(BattleConnectMulti::kSendIndexLast - 1);
    for (const char* method : { "1", "3", "4" })
        connection->emitAll(method, VariantMap { { "bc3", method } });
    // A room command leaves once, in its turn.
    connection->emitEvent("enterRoom", VariantMap { { "bc3", "enterRoom" } });
    connection->update(1.0f / 60);
    ASSERT_EQ(connection->socket->emitted.size(), 1u);
    // Six updates in all for four messages; the spare frames would show a message sent twice.
    for (int i = 0; i < 5; ++i)
        connection->update(1.0f / 60);
    std::vector<std::string> sent;
    for (const auto& [event, payload] : connection->socket->emitted)
        sent.push_back(event + ":" + ServerResponse::getString(payload, "bc3", ""));
    // Messages to all members share the event name emitAll and carry their method in bc3, while a
    // room command goes out under its own name.
    EXPECT_EQ(sent, (std::vector<std::string> { "emitAll:1", "emitAll:3", "emitAll:4", "enterRoom:enterRoom" }));
    // Equal read and write indexes mean an empty queue, and the low value shows that both went
    // through the wrap.
    EXPECT_EQ(connection->getSendReadIndex(), 2u);
    EXPECT_EQ(connection->getSendWriteIndex(), 2u);

    // Before the handshake a message to one member, and a revive, send nothing.
    connection->emitIndividual("9", VariantMap(), 2002);
    int revived = 0;
    int refused = 0;
    connection->connectConsumeRevive(301, [&] { ++revived; }, [&] { ++refused; });
    // A frame in which anything left in the queue would go out; the recorder must stay at the four
    // earlier messages.
    connection->update(1.0f / 60);
    EXPECT_EQ(connection->socket->emitted.size(), 4u);
    EXPECT_EQ(revived, 0) << "nothing reached the server: nothing is spent, nobody revives";
    // The refusal callback runs, so the caller is not left waiting for an answer that cannot come.
    EXPECT_EQ(refused, 1);
}

TEST_F(BattleConnectionsTest, ASocketErrorOrCloseAsksForSinglePlayOnce)
{
    m_room->setEntrant({ 2001, 2002 });
    engine::RefPtr<TestMulti> connection = TestMulti::create(m_room.get());
    int asked = 0;
    // Declared after the counter its callback writes to, so it is destroyed before it.
    engine::RefPtr<MyListener> controller = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(4, 0));
    controller->setCallBack(BattleEventName::ToSinglePlay, std::function<void()>([&] { ++asked; }));
    // Three reports for one lost connection arrive before any frame has run; together they must
    // lead to one request.
    connection->onError(connection->socket.get(), "ping timeout");
    connection->onClose(connection->socket.get());
    connection->onError(connection->socket.get(), "timeout");
    EXPECT_EQ(asked, 0) << "the frame step tells the controller";
    connection->update(1.0f / 60);
    // The second update shows that the request is not repeated in later frames.
    connection->update(1.0f / 60);
    EXPECT_EQ(asked, 1);
}

} // namespace
