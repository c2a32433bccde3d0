// The room protocol over a recording socket: the join sequence, the message
// formats, the invited chat room (never a modulo by zero), the forced
// download that stops the join, and a table of hostile peer messages for
// every event the client reads.

#include "room/RecordingSocket.h"
#include "room/RoomTestEnv.h"

#include "avatar/data/AvatarAppear.h"
#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "data/CompelDLVesionData.h"
#include "reward/data/MissionData.h"
#include "room/requests/RoomSocket.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace roomtest;

// One recorded call of onRoomEntryAvatar, with the arguments in the order the hook takes them,
// because the recorder fills it by position: a changed field order here needs the same change in
// its push_back. The appearance is kept as a flag telling whether a pointer came, so no test
// depends on how long that object lives.
struct Entry {
    std::uint32_t ownId, avatarId;
    std::string name;
    std::uint16_t rank;
    std::uint32_t total;
    bool appear;
    std::uint8_t equipKind;
    VariantMap guardian;
    std::uint8_t guildUnlock, guildEntry;
    std::string guildName;
    std::uint8_t partnerUnlock, partnerEntry;
    engine::Vec2 pos;
    std::uint8_t motion;
};

// Stands in for a walking room: what it would show on screen goes into entries and calls, and what
// it would send stays in the recording socket. A test feeds a message with receive() and then
// reads either side.
class RecordingRoom final : public RoomSocket {
public:
    RecordingRoom() { socket = RecordingSocket::create(); }
    engine::Vec2 getAvatarPos() override { return pos; }
    std::uint8_t getAvatarMotion() override { return motion; }
    void onRoomSocketReady() override { ++ready; }
    void onRoomEntryAvatar(std::uint32_t ownId, std::uint32_t avatarId, const std::string& name, std::uint16_t rank,
        std::uint32_t total, AvatarAppear* appear, std::uint8_t equipKind, const VariantMap& guardian,
        std::uint8_t guildUnlock, std::uint8_t guildEntry, const std::string& guildName, std::uint8_t partnerUnlock,
        std::uint8_t partnerEntry, const engine::Vec2& at, std::uint8_t code) override
    {
        // Braces fill Entry by position, and the pointer shrinks to a null check.
        entries.push_back({ ownId, avatarId, name, rank, total, appear != nullptr, equipKind, guardian, guildUnlock,
            guildEntry, guildName, partnerUnlock, partnerEntry, at, code });
    }
    // One greeting can cause two hooks, so the words "gain" and "total" keep them apart in the
    // shared list, which also preserves their order.
    void onRoomGetFriendPoint(std::uint32_t id, std::uint16_t points) override { calls.push_back("gain " + std::to_string(id) + " " + std::to_string(points)); }
    void onRoomSetSelfFriendPoint(std::uint32_t id, std::uint16_t total) override { calls.push_back("total " + std::to_string(id) + " " + std::to_string(total)); }
    void onRoomUpdateAvatarPos(std::uint32_t id, const engine::Vec2& at, std::uint8_t flip) override
    {
        // std::to_string prints a float with six decimals, so a position of zero reads "0.000000"
        // in the expected texts.
        calls.push_back("pos " + std::to_string(id) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " "
            + std::to_string(flip));
    }
    void onRoomUpdateAvatarMotion(std::uint32_t id, std::uint8_t code) override { calls.push_back("motion " + std::to_string(id) + " " + std::to_string(code)); }
    void onLeaveRoom(std::uint32_t id) override { calls.push_back("leave " + std::to_string(id)); }

    // The server's message by event name, as the socket would hand it.
    void receive(const std::string& event, const VariantMap& message) { socket->handlers.at(event)(socket.get(), message); }
    VariantMap lastSent(const std::string& event) const
    {
        // Searches from the newest message back, since one event may be sent several times in a
        // test. An event never sent gives an empty map, so a lookup then returns the caller's
        // default.
        for (auto it = socket->sent.rbegin(); it != socket->sent.rend(); ++it)
            if (it->first == event)
                return it->second;
        return {};
    }

    // Both coordinates are exact in binary, so their sent texts can be compared whole, as
    // "12.500000" and "-3.000000".
    engine::Vec2 pos { 12.5f, -3 };
    std::uint8_t motion { 7 };
    int ready { 0 };
    std::vector<Entry> entries;
    std::vector<std::string> calls;
    engine::RefPtr<RecordingSocket> socket;

protected:
    // The same socket answers for the lobby and the guild, so the namespace alone decides what
    // differs between them.
    Socket* findSocket(SocketNameSpace) override { return socket.get(); }
    bool hasSocket(SocketNameSpace) override { return true; }
    // Keeps the socket, so its log and sent messages stay readable.
    void dropSocket(SocketNameSpace) override { }
};

class RoomSocketTest : public RoomTestEnv {
protected:
    // Plays the socket's connect event by hand. The namespace is set first because the handling of
    // the later room answer depends on it.
    void connected(RecordingRoom& room, SocketNameSpace nameSpace = SocketNameSpace::Lobby)
    {
        room.setSocketNameSpace(nameSpace);
        room.onConnect(room.socket.get());
    }
};

// The join takes two round trips: getRoomId is answered by onSocketGetRoomId, which triggers
// joinRoom, and onSocketJoinRoom then supplies the name and reports the room ready.
TEST_F(RoomSocketTest, TheJoinRegistersTheHandlersAsksForTheRoomAndJoinsWithTheWalksDestination)
{
    RecordingRoom room;
    connected(room);
    EXPECT_EQ(room.socket->log, (std::vector<std::string> { "clearEvent", "getRoomId" }));
    // The eight are the events these tests feed in: the room id, the join, the avatar request, the
    // avatar data, position, motion, greeting and leaving.
    EXPECT_EQ(room.socket->handlers.size(), 8u);
    EXPECT_EQ(ServerResponse::getString(room.lastSent("getRoomId"), "room_name", "-"), "")
        << "an emit before the join carries an empty room name";

    room.receive("onSocketGetRoomId", { { "room_id", 25 }, { "compel_dl_ver", 1 } });
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 25u);
    EXPECT_EQ(UserData::getInstance()->getInviteRoomId(), 6u);
    const VariantMap join = room.lastSent("joinRoom");
    EXPECT_EQ(ServerResponse::getString(join, "room_id", ""), "25");
    EXPECT_EQ(ServerResponse::getString(join, "pos_x", ""), "12.500000");
    EXPECT_EQ(ServerResponse::getString(join, "pos_y", ""), "-3.000000");
    EXPECT_EQ(ServerResponse::getString(join, "motion", ""), "7");

    room.receive("onSocketJoinRoom", { { "room_name", "lobby_25" } });
    EXPECT_EQ(room.ready, 1);
    EXPECT_EQ(room.getRoomName(), "lobby_25");
    // The caller's own room_name is replaced, while its other members go out as given.
    room.emit("updateMotion", { { "room_name", "forged" }, { "motion", "2" } });
    EXPECT_EQ(ServerResponse::getString(room.lastSent("updateMotion"), "room_name", ""), "lobby_25")
        << "every emit carries the joined room's name";
    room.emitUpdatePos({ 1, 2 }, 1);
    EXPECT_EQ(ServerResponse::getString(room.lastSent("updatePos"), "flip_x", ""), "1");
    room.emitSendNice(1002, 3003);
    EXPECT_EQ(ServerResponse::getString(room.lastSent("sendNice"), "send_avatar_id", ""), "3003");

    // The requester's id comes back byte for byte, also when empty.
    for (const std::string& id : { std::string("abc-Q_9=="), std::string(), std::string("\xE3\x81\x82\"x") }) {
        room.receive("onSocketRequestAvatarData", { { "send_socket_id", id } });
        const VariantMap answer = room.lastSent("sendAvatarData");
        EXPECT_EQ(ServerResponse::getString(answer, "send_socket_id", "-"), id);
        EXPECT_EQ(ServerResponse::getString(answer, "pos_x", ""), "12.500000");
    }
    // A request without an id is still answered. The default "-" shows that the key is present and
    // empty, not absent.
    room.receive("onSocketRequestAvatarData", {});
    EXPECT_EQ(ServerResponse::getString(room.lastSent("sendAvatarData"), "send_socket_id", "-"), "");
}

TEST_F(RoomSocketTest, TheInvitedRoomNeverDividesByAMissingCount)
{
    struct Case {
        std::uint32_t room;
        std::uint16_t rooms;
        std::uint32_t invited;
    };
    // The result is room % rooms + 1, so it runs from 1 to the count: 25 % 10 + 1 = 6 and 9 % 10 +
    // 1 = 10. The largest id gives 5 + 1 = 6 without wrapping, and a count of 0 returns 0, which
    // no real count can produce.
    for (const Case& c : { Case { 25, 10, 6 }, Case { 0, 10, 1 }, Case { 9, 10, 10 }, Case { 25, 1, 1 },
             Case { 4294967295u, 10, 6 }, Case { 25, 0, 0 }, Case { 0, 0, 0 } })
        EXPECT_EQ(RoomSocket::inviteRoomIdOf(c.room, c.rooms), c.invited) << c.room << " % " << c.rooms;

    // A define download without the count reads 0: the join goes on with no invitation room.
    DefineUtil::getInstance()->setDefineContents(VariantMap {});
    RecordingRoom room;
    connected(room);
    room.receive("onSocketGetRoomId", { { "room_id", 25 } });
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 25u);
    EXPECT_EQ(UserData::getInstance()->getInviteRoomId(), 0u);
    EXPECT_EQ(ServerResponse::getString(room.lastSent("joinRoom"), "room_id", ""), "25");
}

TEST_F(RoomSocketTest, TheGuildRoomLeavesTheLobbyIdsAndANewerForcedDownloadStopsTheJoin)
{
    // Values unlike the 25 and 6 that a lobby join would store, so a write from the guild room
    // would show.
    UserData::getInstance()->setLobbyId(3);
    UserData::getInstance()->setInviteRoomId(4);
    RecordingRoom guild;
    connected(guild, SocketNameSpace::Guild);
    guild.receive("onSocketGetRoomId", { { "room_id", 25 }, { "compel_dl_ver", 1 } });
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 3u);
    EXPECT_EQ(UserData::getInstance()->getInviteRoomId(), 4u);
    EXPECT_EQ(ServerResponse::getString(guild.lastSent("joinRoom"), "room_id", ""), "25");

    RecordingRoom lobby;
    connected(lobby);
    // Version 1 let the joins above go on; 5 is newer and ends this one after the ids are stored.
    lobby.receive("onSocketGetRoomId", { { "room_id", 26 }, { "compel_dl_ver", 5 } });
    EXPECT_EQ(UserData::getInstance()->getLobbyId(), 26u) << "the ids are taken before the check";
    EXPECT_EQ(lobby.socket->log, (std::vector<std::string> { "clearEvent", "getRoomId" })) << "no joinRoom";
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 5);
}

TEST_F(RoomSocketTest, HostilePeerMessagesReadAsZeroOrEmptyAndNeverCrash)
{
    RecordingRoom room;
    connected(room);
    const float inf = std::numeric_limits<float>::infinity();
    // onSocketGetAvatarData: a table of malformed members.
    const std::vector<VariantMap> entries {
        {},
        { { "avatar_data", "not a map" }, { "guardian_data", 5 }, { "pos_x", "nan" }, { "pos_y", inf } },
        { { "avatar_data", VariantMap { { "own_id", "x" }, { "avatar_id", -1 }, { "avatar_name", 12 },
              { "rank", 70000 }, { "total_point", 1e300 }, { "appear_data", "x" }, { "equip_kind", 300 },
              { "guild_data", VariantVector { 1, 2 } }, { "partner_data", "y" } } },
            { "pos_x", "1e999" }, { "pos_y", "-7.5" }, { "motion", -3 } },
    };
    for (const VariantMap& message : entries)
        room.receive("onSocketGetAvatarData", message);
    // Even the empty message announces an avatar. This has to stop the test on failure, since
    // entries are indexed below.
    ASSERT_EQ(room.entries.size(), 3u);
    for (const Entry& entry : room.entries) {
        EXPECT_TRUE(entry.appear) << "an appearance to show is always made";
        // Covers "nan", a real infinity and "1e999", which is too large for a float.
        EXPECT_TRUE(std::isfinite(entry.pos.x) && std::isfinite(entry.pos.y));
        EXPECT_TRUE(entry.guardian.empty());
    }
    EXPECT_EQ(room.entries[0].avatarId, 0u);
    EXPECT_EQ(room.entries[0].pos, engine::Vec2(0, 0));
    const Entry& odd = room.entries[2];
    EXPECT_EQ(odd.ownId, 0u);
    // -1 wraps to 2^32 - 1 instead of reading as 0, unlike the text "x" in own_id.
    EXPECT_EQ(odd.avatarId, 4294967295u) << "ids are unsigned words";
    EXPECT_EQ(odd.name, "12");
    // Each coordinate is judged alone: the overflowing x becomes 0 while the valid y is kept.
    EXPECT_EQ(odd.pos, engine::Vec2(0, -7.5f));
    EXPECT_EQ(odd.guildName, "");

    // The other events, each with nothing and with the wrong kinds.
    const VariantMap junk { { "avatar_id", "abc" }, { "pos_x", "inf" }, { "pos_y", VariantMap {} },
        { "flip_x", "2" }, { "motion", 1e20 }, { "get_friend_pt", -5 }, { "self_avatar_id", "" },
        { "friend_pt_self", 99999999 }, { "mission_clear_cnt", "zz" } };
    // The empty message goes first and leaves five calls, indexes 0 to 4, because a greeting makes
    // two and a join none. Index 5 is therefore the junk position, whose flip of 2 passes through
    // unchanged.
    for (const VariantMap& message : { VariantMap {}, junk }) {
        room.receive("onSocketUpdateAvatarPos", message);
        room.receive("onSocketUpdateAvatarMotion", message);
        room.receive("onSocketSendNice", message);
        room.receive("onSocketLeaveRoom", message);
        room.receive("onSocketJoinRoom", message);
    }
    EXPECT_EQ(room.calls[0], "pos 0 0.000000 0.000000 0");
    EXPECT_EQ(room.calls[1], "motion 0 0");
    EXPECT_EQ(room.calls[2], "gain 0 0");
    EXPECT_EQ(room.calls[3], "total 0 0");
    EXPECT_EQ(room.calls[4], "leave 0");
    EXPECT_EQ(room.calls[5], "pos 0 0.000000 0.000000 2");
    EXPECT_EQ(room.getRoomName(), "") << "a join answer without a name joins no named room";
    EXPECT_EQ(MissionData::getMissionClearCnt(), 0) << "a text where the count stands writes nothing";
    // Absent points read as 0, which is in range, so this greeting is accepted and its count
    // stored.
    room.receive("onSocketSendNice", { { "mission_clear_cnt", 4 } });
    EXPECT_EQ(MissionData::getMissionClearCnt(), 4);
    room.receive("onSocketSendNice", { { "mission_clear_cnt", 0 } });
    EXPECT_EQ(MissionData::getMissionClearCnt(), 4) << "0 leaves the stored count as it was";

    room.receive("onSocketGetRoomId", { { "room_id", "junk" }, { "compel_dl_ver", "x" } });
    EXPECT_EQ(ServerResponse::getString(room.lastSent("joinRoom"), "room_id", ""), "0") << "joins room 0";
}

// Both point values are checked before anything is acted on, so one bad number also discards the
// good one and the mission count.
TEST_F(RoomSocketTest, AGreetingWhosePointsLeaveSixteenBitsIsDroppedWhole)
{
    RecordingRoom room;
    connected(room);
    // Values just outside and far outside 0 to 65535, then a fraction, a text with trailing
    // letters, a negative text and a boolean, none of which counts as a whole number in range.
    const std::vector<Variant> hostile { -1, 65536, 70000, 99999999, 1.5, "12a", "-3", true };
    for (const char* key : { "get_friend_pt", "friend_pt_self" }) {
        for (const Variant& value : hostile) {
            // Built anew each round, so exactly one member is bad; otherwise the first key's last
            // bad value would hide whether the second key is checked.
            VariantMap message { { "avatar_id", 3003 }, { "get_friend_pt", 10 }, { "self_avatar_id", 3003 },
                { "friend_pt_self", 40 }, { "mission_clear_cnt", 9 } };
            message[key] = value;
            room.receive("onSocketSendNice", message);
        }
    }
    EXPECT_EQ(room.calls, std::vector<std::string> {});
    EXPECT_EQ(MissionData::getMissionClearCnt(), 0) << "nothing of a dropped message is stored";

    // 65535 is the largest value accepted, and digits in a text count the same as a number.
    room.receive("onSocketSendNice", { { "avatar_id", 3003 }, { "get_friend_pt", "65535" }, { "self_avatar_id", 3003 },
        { "friend_pt_self", 65535 } });
    EXPECT_EQ(room.calls, (std::vector<std::string> { "gain 3003 65535", "total 3003 65535" }));
}

} // namespace
