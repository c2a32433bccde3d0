// The presence check of two devices in one battle room against the stand-in
// server: each device has its own socket and account. Joins, alive checks,
// member lists, kicks, the waiting stacks of a manager without a listener,
// and hostile member lists.

#include "BattleServerFixture.h"

#include "battle/engine/BattlePlayerCheckListener.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"

#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace battletest;

namespace {

constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 2002;

// Writes down what a manager tells its listener. heard keeps the order of events; closes and
// connects are counted apart, so a test that compares heard does not see them.
class RecordingListener final : public BattlePlayerCheckListener {
public:
    std::vector<std::string> heard;
    std::vector<VariantMap> payloads;
    std::vector<std::uint32_t> members;
    int closes { 0 };
    int connects { 0 };

    void callbackConnected() override { ++connects; }
    void callbackPlayerJoin(const VariantMap& payload) override { note("join", payload); }
    void callbackPlayerLeave(const VariantMap& payload) override { note("leave", payload); }
    void callbackPlayerAlive(const VariantMap& payload) override { note("alive", payload); }
    void callbackPlayerPlace(const VariantMap& payload) override { note("place", payload); }
    void callbackPlayerClose() override { ++closes; }
    void callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds) override
    {
        members = avatarIds;
        // A member list adds to heard but not to payloads, so the two may differ in length and
        // payloads.back() is still the last event that carried a payload.
        heard.emplace_back("members");
    }
    // A fixed answer to the other device's place question, which arrives there as the text "7".
    std::uint8_t getPlayerCheckProgressPlace() override { return 7; }

    int count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }

private:
    void note(const std::string& what, const VariantMap& payload)
    {
        heard.push_back(what);
        payloads.push_back(payload);
    }
};

class BattlePlayerCheckServerTest : public BattleServerFixture {
protected:
    void SetUp() override
    {
        BattleServerFixture::SetUp();
        m_room = BattleRoom::create(VariantMap { { "room_name", "room31" } });
    }
    // The order matters: the listeners were given raw manager pointers, so they go while the
    // managers still exist, and the room the managers were created with goes last.
    void releaseClients() override
    {
        m_listeners.clear();
        m_managers.clear();
        m_room = nullptr;
    }

    // The raw pointer handed back is owned by m_managers and stays valid until releaseClients.
    DeviceCheckManager* device(std::uint32_t ownId, std::uint32_t avatarId)
    {
        m_managers.emplace_back(DeviceCheckManager::create(m_room.get(), ownId, avatarId));
        return m_managers.back().get();
    }
    RecordingListener& listen(DeviceCheckManager* manager)
    {
        // Held by unique_ptr so that the returned reference stays valid when a later listen call
        // makes the vector grow.
        m_listeners.push_back(std::make_unique<RecordingListener>());
        m_listeners.back()->init(manager);
        return *m_listeners.back();
    }
    // The "sendEvent" keys the server heard, in order.
    static std::vector<std::string> sentKeys()
    {
        std::vector<std::string> keys;
        for (const auto& [event, payload] : received("battlePlayerCheck")) {
            // Other events, such as "replyEvent" and the member request, are left out. A join by
            // avatar 2002 reads "joinRoom@2002".
            if (event == "sendEvent")
                keys.push_back(ServerResponse::getString(payload, "event_key", "") + "@"
                    + ServerResponse::getString(payload, "avatar_id", ""));
        }
        return keys;
    }

    engine::RefPtr<BattleRoom> m_room;
    std::vector<engine::RefPtr<DeviceCheckManager>> m_managers;
    std::vector<std::unique_ptr<RecordingListener>> m_listeners;
};

TEST_F(BattlePlayerCheckServerTest, TwoDevicesJoinAnswerAliveChecksAndListEachOther)
{
    DeviceCheckManager* mine = device(kOwnId, kOwnAvatar);
    RecordingListener& me = listen(mine);
    // Asked before the socket is ready: it leaves once, right after the
    // handshake and before the alive check.
    mine->emitJoin();
    mine->connect();
    ASSERT_TRUE(waitFor([&] { return me.connects == 1; }));
    // Runs the connect callback a second time by hand. The count of four keys at the end shows
    // that neither the waiting join nor the alive check is sent again.
    mine->onConnect(mine->socket());
    // The first device's own alive check reaches the server before the second
    // device is there to answer it.
    const std::string ownCheck = "aliveCheckPlayer@" + std::to_string(kOwnAvatar);
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> keys = sentKeys();
        return std::find(keys.begin(), keys.end(), ownCheck) != keys.end();
    }));

    DeviceCheckManager* theirs = device(kOtherOwn, kOtherAvatar);
    RecordingListener& them = listen(theirs);
    theirs->connect();
    ASSERT_TRUE(waitFor([&] { return them.connects == 1; }));
    // This device joins after its handshake, so its alive check comes before its join, the reverse
    // of the first device's order.
    theirs->emitJoin();

    ASSERT_TRUE(waitFor([&] { return me.count("join") == 1 && them.count("alive") == 1; }));
    EXPECT_EQ(ServerResponse::getString(me.payloads.back(), "avatar_id", ""), std::to_string(kOtherAvatar));
    EXPECT_EQ(ServerResponse::getString(me.payloads.back(), "room_name", ""), "room31_pc");
    EXPECT_TRUE(me.payloads.back().contains("avatar_name"));
    // The alive answer comes from the other device, to this socket alone.
    EXPECT_EQ(ServerResponse::getString(them.payloads.back(), "avatar_id", ""), std::to_string(kOwnAvatar));
    // Nobody was in the room to answer the first device's alive check, and the answer to the
    // second device's check goes to the asker.
    EXPECT_EQ(me.count("alive"), 0);

    mine->emitGetRoomMember();
    ASSERT_TRUE(waitFor([&] { return me.count("members") == 1; }));
    EXPECT_EQ(me.members, (std::vector<std::uint32_t> { kOwnAvatar, kOtherAvatar }));

    const std::string own = std::to_string(kOwnAvatar);
    const std::string other = std::to_string(kOtherAvatar);
    // Each device keeps its own order; of two sockets the server may hear
    // either first.
    const std::vector<std::string> sent = sentKeys();
    // Picks the keys that end in "@" and the avatar id. "joinRoom@2002" has 13 characters, so for
    // "2002" the comparison starts at 13 - 4 - 1 = 8, the "@". The length test before it keeps
    // that subtraction from going below zero.
    const auto from = [&sent](const std::string& avatar) {
        std::vector<std::string> out;
        for (const std::string& key : sent)
            if (key.size() > avatar.size() && key.compare(key.size() - avatar.size() - 1, std::string::npos, "@" + avatar) == 0)
                out.push_back(key);
        return out;
    };
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(from(own), (std::vector<std::string> { "joinRoom@" + own, "aliveCheckPlayer@" + own }));
    EXPECT_EQ(from(other), (std::vector<std::string> { "aliveCheckPlayer@" + other, "joinRoom@" + other }));
}

TEST_F(BattlePlayerCheckServerTest, EventsWaitForTheNextListenerAndItsPlaceAnswersTheQuestion)
{
    // This manager gets no listener until the other device has sent everything, so what it
    // receives in between has to wait.
    DeviceCheckManager* mine = device(kOwnId, kOwnAvatar);
    mine->connect();
    // The one key is this device's alive check, sent on connecting. The second device's check
    // makes two, and its place question and join make four.
    ASSERT_TRUE(waitFor([&] { return sentKeys().size() == 1; }));
    DeviceCheckManager* theirs = device(kOtherOwn, kOtherAvatar);
    RecordingListener& them = listen(theirs);
    theirs->connect();
    ASSERT_TRUE(waitFor([&] { return sentKeys().size() == 2; }));
    theirs->emitEvent("progressPlaceCheck");
    theirs->emitJoin();
    ASSERT_TRUE(waitFor([&] { return sentKeys().size() == 4; }));
    // Gives the events time to arrive. Without the pause the emptiness below could be seen merely
    // because nothing had been delivered yet.
    support::pumpFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(them.heard.empty()) << "nobody listens on the other device yet";

    RecordingListener& me = listen(mine);
    // Read straight after listen, without pumping the loop: attaching the listener hands over the
    // waiting join at once. The alive check and the place question are not heard as events, as the
    // manager answers those itself.
    EXPECT_EQ(me.heard, (std::vector<std::string> { "join" }));
    ASSERT_TRUE(waitFor([&] { return them.heard.size() == 2; }));
    // The answers come in the order of the questions: the alive check went out on connecting, the
    // place question after it.
    EXPECT_EQ(them.heard, (std::vector<std::string> { "alive", "place" }));
    EXPECT_EQ(ServerResponse::getString(them.payloads.back(), "place", ""), "7");
}

TEST_F(BattlePlayerCheckServerTest, AKickReachesTheListenerAsOneCloseAndTheOthersHearTheLeave)
{
    DeviceCheckManager* mine = device(kOwnId, kOwnAvatar);
    RecordingListener& me = listen(mine);
    mine->connect();
    DeviceCheckManager* theirs = device(kOtherOwn, kOtherAvatar);
    RecordingListener& them = listen(theirs);
    theirs->connect();
    ASSERT_TRUE(waitFor([&] { return me.connects == 1 && them.connects == 1; }));
    // The answered request shows that the server is serving this device before it gets kicked.
    mine->emitGetRoomMember();
    ASSERT_TRUE(waitFor([&] { return me.count("members") == 1; }));

    theirs->emitKick(kOwnAvatar);
    // The close and the leave travel over two different sockets, so either may come first and both
    // are waited for.
    ASSERT_TRUE(waitFor([&] { return me.closes == 1 && them.count("leave") == 1; }));
    EXPECT_FALSE(mine->socket()->isConnected());
    EXPECT_EQ(ServerResponse::getString(them.payloads.back(), "avatar_id", ""), std::to_string(kOwnAvatar));
    // Leaves time for a second close to show up, so that the count below proves there was exactly
    // one.
    support::pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(me.closes, 1);
}

TEST_F(BattlePlayerCheckServerTest, AServerCloseWithoutAListenerReachesTheNextOneInPlaceOfTheWaitingEvents)
{
    DeviceCheckManager* mine = device(kOwnId, kOwnAvatar);
    mine->connect();
    DeviceCheckManager* theirs = device(kOtherOwn, kOtherAvatar);
    listen(theirs);
    theirs->connect();
    // The first device has no listener whose connects could be counted, so the sockets are asked
    // directly.
    ASSERT_TRUE(waitFor([&] { return mine->socket()->isConnectEnd() && theirs->socket()->isConnectEnd(); }));
    theirs->emitJoin();
    // Lets the join reach the first manager, where it waits for a listener when the server closes
    // the connection.
    support::pumpFor(std::chrono::milliseconds(200));
    control("POST", "disconnect", R"({"namespace":"battlePlayerCheck"})");
    ASSERT_TRUE(waitFor([&] { return !mine->socket()->isConnected(); }));

    RecordingListener& me = listen(mine);
    // The waiting join is gone: the close took its place, and the new listener hears of it within
    // listen itself, with no pumping in between.
    EXPECT_TRUE(me.heard.empty());
    EXPECT_EQ(me.closes, 1);
}

TEST_F(BattlePlayerCheckServerTest, HostileMemberListsGiveOnlyRealAvatarIds)
{
    DeviceCheckManager* mine = device(kOwnId, kOwnAvatar);
    RecordingListener& me = listen(mine);
    mine->connect();
    ASSERT_TRUE(waitFor([&] { return me.connects == 1; }));
    // A "members" value that is text or an array gives no ids. In a map, ids may be numbers or
    // numeric text and come out in key order, so "0" goes before "1" and before "x". Of the six
    // values in the fifth row, the word, the negative number, zero, null and the nested map are
    // dropped and 77 remains.
    const std::vector<std::pair<std::string, std::vector<std::uint32_t>>> cases {
        { R"({})", {} },
        { R"({"members":"2001"})", {} },
        { R"({"members":["2001","2002"]})", {} },
        { R"({"members":{"1":"2002","0":2001}})", { 2001, 2002 } },
        { R"({"members":{"0":"abc","1":-3,"2":0,"3":null,"4":{"id":5},"5":"77"}})", { 77 } },
        { R"({"members":{"x":"9","0":"8"}})", { 8, 9 } },
    };
    for (const auto& [payload, ids] : cases) {
        const int before = me.count("members");
        serverSends("battlePlayerCheck", "onSocketGetRoomMember", payload);
        // The list is reported even when empty. Waiting for the count to rise tells a new answer
        // from the one before, which matters as the first three cases all expect an empty list.
        ASSERT_TRUE(waitFor([&] { return me.count("members") == before + 1; })) << payload;
        EXPECT_EQ(me.members, ids) << payload;
    }
    // An unknown key, a key that is not text and an alive check without an avatar id: none of them
    // may reach the listener or cause a reply.
    serverSends("battlePlayerCheck", "onSocketSendEvent", R"({"event_key":"noSuchKey"})");
    serverSends("battlePlayerCheck", "onSocketSendEvent", R"({"event_key":5})");
    serverSends("battlePlayerCheck", "onSocketSendEvent", R"({"event_key":"aliveCheckPlayer"})");
    support::pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(me.count("join") + me.count("leave") + me.count("alive") + me.count("place"), 0);
    for (const auto& [event, payload] : received("battlePlayerCheck"))
        EXPECT_NE(event, "replyEvent") << "an alive check without an asker is not answered";
}

} // namespace
