// The whole road of a multi-play battle against the stand-in server: two
// and three clients, each with its own account, socket, section controller,
// world and channel, go from the connection through the quest start into
// the battle, where every client applies the same actions in the same
// order; a client whose battle socket is cut goes on alone (looped back)
// and finishes its battle.

#include "BattleRoomServerFixture.h"

#include "battle/engine/BattleConnectMulti.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"

#include "core/ServerResponse.h"
#include "settings/Settings.h"

#include "support/MainLoopPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace battletest;

namespace {

namespace ev = BattleEventName;
using Section = BattleController::Section;

class BattleRoadServerTest : public BattleRoomServerFixture {
protected:
    // Avatars 10 (the host) and 20 in line 1, 30 and 40 in line 2; the
    // first count of 10, 20, 30 play, the others are the computer's. The
    // enemy is strong enough to outlast the test and never acts by itself.
    void startRoom(std::size_t count)
    {
        const std::vector<std::uint32_t> all { 10, 20, 30 };
        const std::vector<std::uint32_t> members(all.begin(), all.begin() + static_cast<long>(count));
        const VariantMap avatars = battleTestAvatars(
            { { 10, 1, false }, { 20, 1, true, count < 2 }, { 30, 2, false, count < 3 }, { 40, 2, true, true } });
        const VariantMap enemies = battleTestWaves({ { 1001, 1000000, 40, 1, 1000000 } });
        for (const std::uint32_t id : members) {
            m_clients.push_back(std::make_unique<BattleTestClient>(id + 1000, id));
            BattleTestClient& client = *m_clients.back();
            engine::Node* parent = m_layer.get();
            client.build(VariantMap { { "room_name", m_roomName }, { "host_id", 10 } }, members, avatars, enemies,
                // A battle turned single play gets the looped-back connection.
                [id, parent](BattleRoom* room) -> BattleConnectBase* {
                    return room->getToSinglePlay() ? BattleConnectBase::create(room)
                                                   : DeviceConnect::create(room, id + 1000, id, parent);
                },
                true);
            ASSERT_NE(client.sections(), nullptr);
            ASSERT_TRUE(client.startLog(m_dirPath + "road-" + std::to_string(id) + ".log"));
            ASSERT_EQ(client.connection()->getKind(), BattleConnectBase::Kind::Multi);
            client.emit(ev::SceneConnect, {}, 4);
            // Into the room one after another, as the waiting room brings them.
            ASSERT_TRUE(run([&] { return !client.delivered("4:ConnectEnterRoom").empty(); })) << id << " enters";
        }
    }

    // Every client's frame with every frame of the main loop; twice a
    // second each client's view ends the actions it plays.
    bool run(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return support::pumpUntil([&] {
            ++m_frames;
            for (const auto& client : m_clients) {
                client->step(1.0f / 60);
                if (m_frames % 30 == 0 && client->sections()->getNowSection() == Section::Battle)
                    for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
                        client->emit(ev::SubjectActionEnd, {}, 32, id);
            }
            return done();
        }, limit);
    }
    bool allIn(Section section) const
    {
        return std::all_of(m_clients.begin(), m_clients.end(),
            [section](const auto& client) { return client->sections()->getNowSection() == section; });
    }
    // The stagings that end each section on the way, on every client.
    bool reachBattle()
    {
        // Every avatar has appeared, then their bonus stagings end.
        for (const auto& client : m_clients) {
            for (const std::uint32_t id : { 10u, 20u, 30u, 40u })
                client->emit(ev::SubjectAppearEnd, VariantMap { { "subject_id", std::to_string(id) } }, 32, id);
            client->emit(ev::AvatarEffectBonusEndAll, {}, 32);
        }
        if (!run([&] { return allIn(Section::QuestStart); }))
            return false;
        for (const auto& client : m_clients)
            client->emit(ev::StagingDirectionWaveEnd, {}, 4);
        if (!run([&] { return allIn(Section::BattleStart); }))
            return false;
        for (const auto& client : m_clients)
            client->emit(ev::SubjectAppearEndAll, {}, 64);
        return run([&] { return allIn(Section::Battle); });
    }
    std::string dump() const
    {
        std::string out;
        for (const auto& client : m_clients) {
            out += "\nclient " + std::to_string(client->getAvatarId()) + " in section "
                + std::to_string(static_cast<int>(client->sections()->getNowSection())) + ":";
            for (const std::string& entry : client->applied())
                out += "\n  applied " + entry;
        }
        return out;
    }
    // Every client applies the first count actions, and the same ones in the same order.
    void expectAlike(std::size_t count)
    {
        ASSERT_TRUE(run([&] {
            return std::all_of(m_clients.begin(), m_clients.end(),
                [count](const auto& client) { return client->applied().size() >= count; });
        })) << "every client applies the actions" << dump();
        const std::vector<std::string>& host = m_clients.front()->applied();
        for (const auto& client : m_clients) {
            const std::vector<std::string>& mine = client->applied();
            EXPECT_TRUE(std::equal(host.begin(), host.begin() + static_cast<long>(count), mine.begin()))
                << client->getAvatarId() << dump();
        }
    }
    // What each client logged of the room's battle while it was in it (up to
    // its turn to single play) is the same, as far as both got: the one that
    // got less stopped at a line of the other's.
    void expectLogsAgree()
    {
        std::vector<std::vector<std::string>> logs;
        for (const auto& client : m_clients) {
            std::vector<std::string> lines;
            for (const std::string& line : client->log()) {
                if (line == "# single play from here")
                    break;
                if (line.rfind("# ", 0) != 0)
                    lines.push_back(line);
            }
            logs.push_back(lines);
        }
        for (std::size_t i = 1; i < logs.size(); ++i) {
            const std::size_t common = std::min(logs[0].size(), logs[i].size());
            EXPECT_TRUE(std::equal(logs[0].begin(), logs[0].begin() + static_cast<long>(common), logs[i].begin()))
                << m_clients[i]->getAvatarId() << dump();
            const std::vector<std::string> shared(logs[0].begin(), logs[0].begin() + static_cast<long>(common));
            // The section reports, room commands and notices differ by receiver: never logged.
            for (const std::string& line : logs[i])
                EXPECT_TRUE(line.rfind("message ConnectSectionCheck ", 0) != 0
                    && line.rfind("message ConnectEnterRoom", 0) != 0 && line.find(" bc7=") == std::string::npos)
                    << line;
            for (const char* kind : { "message ConnectActionAvatar ", "action 1/" })
                EXPECT_TRUE(std::any_of(shared.begin(), shared.end(),
                    [kind](const std::string& line) { return line.rfind(kind, 0) == 0; }))
                    << kind;
        }
    }
    // The stand-in server drops that avatar's battle socket.
    void cut(std::uint32_t avatarId)
    {
        const VariantMap sockets = ServerResponse::getMap(control("GET", "sockets"), "sockets");
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            const VariantMap session = ServerResponse::getMap(sockets, std::to_string(i));
            const VariantMap account = ServerResponse::getMap(session, "account");
            if (ServerResponse::getString(session, "namespace", "") == "battleMain"
                && ServerResponse::getIVal(account, "avatar_id", -1) == static_cast<int>(avatarId))
                control("POST", "disconnect",
                    R"({"namespace":"battleMain","socket":")" + ServerResponse::getString(session, "id", "") + "\"}");
        }
    }
    BattleTestClient& client(std::uint32_t id)
    {
        for (const auto& c : m_clients)
            if (c->getAvatarId() == id)
                return *c;
        return *m_clients.front();
    }

    int m_frames { 0 };
    std::string m_dirPath { settings::Settings::get(settings::Setting::WritableDir) };
};

TEST_F(BattleRoadServerTest, TwoClientsPlayTheSameBattleAndACutClientFinishesItAlone)
{
    startRoom(2);
    ASSERT_TRUE(reachBattle()) << dump();
    // The avatars act by themselves; the guest's actions go through the host.
    expectAlike(6);

    BattleTestClient& guest = client(20);
    cut(20);
    ASSERT_TRUE(run([&] { return guest.connection()->getKind() == BattleConnectBase::Kind::Single; }))
        << "the cut guest goes on alone";
    EXPECT_TRUE(guest.room()->getToSinglePlay());
    EXPECT_TRUE(guest.room()->getHostFlg());
    EXPECT_TRUE(guest.world()->isNpcAvatar(10));
    ASSERT_TRUE(run([&] { return guest.sections()->getNowSection() == Section::Battle; }));
    // Its actions loop back and apply.
    const std::size_t applied = guest.applied().size();
    ASSERT_TRUE(run([&] { return guest.applied().size() >= applied + 3; })) << dump();
    guest.emit(ev::SubjectDownEndAll, {}, 64);
    ASSERT_TRUE(run([&] { return guest.sections()->getNowSection() == Section::ClearEnd; })) << dump();
    EXPECT_TRUE(guest.sections()->isGameClear());

    expectLogsAgree();
    guest.closeLog();
    const std::vector<std::string> lines = guest.log();
    const auto note = std::find(lines.begin(), lines.end(), "# single play from here");
    ASSERT_NE(note, lines.end());
    // Alone, it logs its own battle on to the clear.
    EXPECT_TRUE(std::any_of(note, lines.end(), [](const std::string& line) { return line.rfind("action ", 0) == 0; }));
    EXPECT_TRUE(std::any_of(note, lines.end(), [](const std::string& line) { return line.rfind("clear: ", 0) == 0; }));
}

TEST_F(BattleRoadServerTest, ThreeClientsPlayTheSameBattle)
{
    startRoom(3);
    ASSERT_TRUE(reachBattle()) << dump();
    expectAlike(9);
    expectLogsAgree();
}

} // namespace
