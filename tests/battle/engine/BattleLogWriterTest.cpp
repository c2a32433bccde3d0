// The battle log of two clients of one room on the test hub: clients that
// apply the same battle write the same lines but for their "# " notes; a
// doubled message or another seed shows at the line where it was applied.

#include "BattleTestClient.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleLogWriter.h"

#include "core/ServerResponse.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace ev = BattleEventName;

bool hasPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// A host-stamped message as every member receives it (not its notice or an answer).
bool isFullMessage(const VariantMap& message, const char* on)
{
    return ServerResponse::getString(message, BattleConnect::OnMethodName, "") == on
        && message.count(BattleConnect::ReplyEventKey) != 0 && message.count(BattleConnect::ReplyRequireFlg) == 0
        && message.count(BattleConnect::ReplyFlg) == 0;
}

class BattleLogWriterTest : public BattleClientsTest {
protected:
    // Host 10 and guest 20 in line 1; enemy 1001 in wave 1 and 2001 in wave
    // 2, strong enough to stand. Nothing acts by itself: every action is the
    // test's. Each client logs to its own file.
    void startRoom()
    {
        const VariantMap avatars = battleTestLines({ 10, 20 });
        const VariantMap waves
            = battleTestWaves({ { 1001, 3000, 30, 1, 1000000 }, { 2001, 3000, 30, 2, 1000000 } });
        for (const std::uint32_t id : { 10u, 20u }) {
            BattleTestClient& c = add(id, { 10, 20 }, 10, avatars, waves);
            battleTestArm(c, 1000000);
        }
        for (const auto& c : m_clients)
            ASSERT_TRUE(c->startLog(settings::Settings::get(settings::Setting::WritableDir) + "battle-"
                + std::to_string(c->getAvatarId()) + ".log"));
    }
    std::uint32_t enemy() const
    {
        return m_clients.front()->world()->getEnemyManager()->getBattleEnemy().begin()->first;
    }
    // Each player acts for its avatar and the host for the enemy; every
    // client applies the three actions, then lands their hits.
    void playRound(int round)
    {
        const std::uint32_t target = enemy();
        const std::string seed = std::to_string(200000 + round * 10);
        for (const auto& c : m_clients)
            c->emit(ev::ConnectActionAvatar,
                VariantMap { { "action_avatar_id", std::to_string(c->getAvatarId()) }, { "action", "1" },
                    { "target_ally", std::to_string(c->getAvatarId()) }, { "target_enemy", std::to_string(target) },
                    { "sp", "0" }, { "en", "0" }, { "seed", seed } });
        client(10).emit(ev::ConnectActionEnemy,
            VariantMap { { "action_enemy_id", std::to_string(target) }, { "action", "1" }, { "target_ally", "0" },
                { "target_enemy", round % 2 == 0 ? "10" : "20" }, { "seed", seed } });
        m_expected += m_clients.size() + 1;
        for (int frame = 0; frame < 600 && !allApplied(); ++frame)
            stepAll(1);
        ASSERT_TRUE(allApplied()) << "round " << round;
        for (const auto& c : m_clients) {
            for (const auto& other : m_clients)
                c->emit(ev::SubjectActionDamage, VariantMap { { "subject_id", std::to_string(other->getAvatarId()) } },
                    BattleRootEmitter::kFilterAvatar, 0);
            c->emit(ev::SubjectActionDamage, VariantMap { { "subject_id", std::to_string(target) } },
                BattleRootEmitter::kFilterEnemy, 0);
            for (const auto& other : m_clients)
                c->emit(ev::SubjectActionEnd, {}, BattleRootEmitter::kFilterAvatar, other->getAvatarId());
            c->emit(ev::SubjectActionEnd, {}, BattleRootEmitter::kFilterEnemy, target);
        }
    }
    bool allApplied() const
    {
        return std::all_of(m_clients.begin(), m_clients.end(),
            [this](const auto& c) { return c->applied().size() >= m_expected; });
    }
    // The host ends the wave for every client; then the next wave, or the clear.
    void endWave(bool last)
    {
        const std::string wave = std::to_string(client(10).world()->getEnemyWaveId());
        client(10).emit(ev::ConnectEndWave, VariantMap { { "_1", wave } });
        // Its whole state right after, as the section controller sends it.
        {
            const BattleTestClient::Scope scope(client(10));
            client(10).world()->emitSnapshotAll();
        }
        for (int frame = 0; frame < 600 && !allEnded(); ++frame)
            stepAll(1);
        ASSERT_TRUE(allEnded()) << "wave " << wave;
        for (const auto& c : m_clients) {
            c->emit(ev::SceneWaveEnd, {}, 0xFFFE);
            c->emit(last ? ev::SceneClear : ev::SceneWaveReady, {}, 0xFFFE);
        }
        ++m_endedWaves;
        if (last)
            return;
        // The host starts the next wave once its staging is over; the ended
        // wave's state goes with that start.
        client(10).emit(ev::ConnectStartWave, VariantMap { { "_1", std::to_string(m_endedWaves + 1) } });
        for (int frame = 0; frame < 600 && !allStarted(); ++frame)
            stepAll(1);
        ASSERT_TRUE(allStarted()) << "wave " << m_endedWaves + 1;
    }
    bool allStarted() const
    {
        return std::all_of(m_clients.begin(), m_clients.end(),
            [this](const auto& c) { return c->delivered("4:ConnectStartWave").size() >= m_endedWaves; });
    }
    // The wave's end and the host's state of it, on every client.
    bool allEnded() const
    {
        return std::all_of(m_clients.begin(), m_clients.end(), [this](const auto& c) {
            const std::vector<std::string> lines = c->log();
            const auto synced = std::count_if(lines.begin(), lines.end(),
                [](const std::string& line) { return line.rfind("message ConnectSyncPeriodicAll ", 0) == 0; });
            return c->delivered("4:ConnectEndWave").size() > m_endedWaves
                && static_cast<std::size_t>(synced) > m_endedWaves;
        });
    }
    // The index of the first line in which the two lists differ.
    static std::size_t firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    }

    std::size_t m_expected { 0 };
    std::size_t m_endedWaves { 0 };
};

TEST_F(BattleLogWriterTest, TwoClientsOfOneBattleWriteTheSameLinesButTheirNotes)
{
    ASSERT_NO_FATAL_FAILURE(startRoom());
    for (int round = 1; round <= 4; ++round) {
        ASSERT_NO_FATAL_FAILURE(playRound(round));
        if (round == 2) {
            // A hit that only the guest lands as the wave falls (the enemy's
            // blow before its fall there, after it on the host).
            const BattleTestClient::Scope scope(client(20));
            client(20).world()->getAvatarManager()->getAvatar(10)->getStatus()->subHp(7);
        }
        if (round % 2 == 0) {
            ASSERT_NO_FATAL_FAILURE(endWave(round == 4));
        }
    }
    for (const std::uint32_t id : { 10u, 20u })
        client(id).closeLog();

    const std::vector<std::string> host = client(10).log();
    const std::vector<std::string> guest = client(20).log();
    EXPECT_EQ(client(10).log(true), client(20).log(true));
    for (const char* prefix : { "message ConnectActionAvatar ", "message ConnectActionEnemy ", "action 1/10:1:",
             "action 1/20:1:", "action 2/1001:1:", "action 2/2001:1:", "message ConnectEndWave ",
             "message ConnectStartWave ", "clear: a10 hp=" })
        EXPECT_TRUE(hasPrefix(client(10).log(true), prefix)) << prefix;
    // The wave's state, the host's on every client.
    EXPECT_TRUE(hasPrefix(client(10).log(true), "wave 1 end: a10 hp="));
    EXPECT_EQ(host.front().rfind("# battle start: avatar 10 host yes", 0), 0u) << host.front();
    EXPECT_EQ(guest.front().rfind("# battle start: avatar 20 host no", 0), 0u) << guest.front();
    EXPECT_EQ(host.back(), "# battle end");
    // The fight left marks in the wave's state, and no clock in the compared lines.
    for (const std::string& line : host)
        if (line.rfind("wave 1 end:", 0) == 0) {
            EXPECT_EQ(line.find("e1001 hp=3000 "), std::string::npos) << line;
        }
    for (const std::string& line : client(10).log(true)) {
        EXPECT_EQ(line.find("bc3="), std::string::npos) << line;
        // A full message, never its notice.
        if (line.rfind("message ConnectAction", 0) == 0) {
            EXPECT_NE(line.find(" seed="), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("room_name="), std::string::npos) << line;
    }
}

struct TamperCase {
    const char* what;
    // Copies of the guest's first host-stamped avatar action, which it may change.
    int (*tamper)(VariantMap& message);
    const char* expected;
};

class BattleLogTamperTest : public BattleLogWriterTest, public testing::WithParamInterface<TamperCase> { };

TEST_P(BattleLogTamperTest, AMessageAppliedDifferentlyShowsAtItsLine)
{
    ASSERT_NO_FATAL_FAILURE(startRoom());
    bool done = false;
    m_hub.setTamper([&done](std::uint32_t to, VariantMap& message) {
        if (to != 20 || done || !isFullMessage(message, "_9"))
            return 1;
        done = true;
        return GetParam().tamper(message);
    });
    ASSERT_NO_FATAL_FAILURE(playRound(1));
    ASSERT_TRUE(done);
    const std::vector<std::string> host = client(10).log(true);
    const std::vector<std::string> guest = client(20).log(true);
    const std::size_t at = firstDifference(guest, host);
    ASSERT_LT(at, guest.size());
    EXPECT_EQ(guest[at].rfind("message ConnectActionAvatar ", 0), 0u) << guest[at];
    EXPECT_NE(guest[at].find(GetParam().expected), std::string::npos) << guest[at];
}

INSTANTIATE_TEST_SUITE_P(Faults, BattleLogTamperTest,
    testing::Values(TamperCase { "doubled", [](VariantMap&) { return 2; }, "message ConnectActionAvatar " },
        TamperCase { "anotherSeed",
            [](VariantMap& message) {
                message["seed"] = "777777";
                return 1;
            },
            "seed=777777" }),
    [](const testing::TestParamInfo<TamperCase>& info) { return std::string(info.param.what); });

TEST_F(BattleLogWriterTest, TheHostChangeAndSinglePlayAreNotesOfTheClientThatSawThem)
{
    ASSERT_NO_FATAL_FAILURE(startRoom());
    ASSERT_NO_FATAL_FAILURE(playRound(1));
    // The host's client goes; the guest claims the host role.
    m_clients.erase(m_clients.begin());
    BattleTestClient& guest = client(20);
    {
        const BattleTestClient::Scope scope(guest);
        guest.world()->updatePlayerLeave(10);
    }
    for (int frame = 0; frame < 300 && guest.room()->getHostId() != 20; ++frame)
        stepAll(1);
    ASSERT_EQ(guest.room()->getHostId(), 20u);
    {
        const BattleTestClient::Scope scope(guest);
        guest.room()->setToSinglePlay(true);
        guest.world()->updateToSinglePlay();
    }
    guest.emit(ev::ToSinglePlay, {}, 2);
    ASSERT_NO_FATAL_FAILURE(playRound(2));
    guest.closeLog();

    const std::vector<std::string> lines = guest.log();
    const auto at = [&lines](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    ASSERT_LT(at("# host is now 20"), static_cast<long>(lines.size()));
    ASSERT_LT(at("# single play from here"), static_cast<long>(lines.size()));
    EXPECT_LT(at("# host is now 20"), at("# single play from here"));
    // The battle goes on in the log after the notes.
    EXPECT_TRUE(hasPrefix(
        std::vector<std::string>(lines.begin() + at("# single play from here"), lines.end()), "action 1/20:1:"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "# host is now 20"), 1);
}

TEST_F(BattleLogWriterTest, AFileThatCannotBeWrittenGivesOneErrorLineAndTheBattleGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(startRoom());
    BattleTestClient& host = client(10);
    const std::string dir = settings::Settings::get(settings::Setting::WritableDir);
    struct Case {
        std::string path;
        bool opens;
    };
    const Case cases[] = { { dir + "no-such-folder/battle.log", false }, { dir, false }, { "/dev/full", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const BattleTestClient::Scope scope(host);
        testing::internal::CaptureStderr();
        engine::RefPtr<BattleLogWriter> writer(BattleLogWriter::create(c.path, host.room(), host.world()));
        if (writer)
            writer->writeLine("action 1/10:1:1:");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(writer != nullptr, c.opens);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("[BattleLogWriter] cannot"), std::string::npos) << errors;
        if (writer) {
            EXPECT_FALSE(writer->isOpen());
        }
    }
    // The world still reports to the log before and to the test's own record.
    ASSERT_NO_FATAL_FAILURE(playRound(1));
    EXPECT_TRUE(hasPrefix(host.log(true), "action 1/10:1:"));
}

TEST(BattleLogWriterLineTest, AMessageIsOneLineWhateverItsFieldsHold)
{
    VariantMap nested;
    nested["b"] = 2;
    nested["a"] = "x y";
    VariantMap reversed;
    reversed["a"] = "x y";
    reversed["b"] = 2;
    const VariantMap envelope { { "bc2", "1200" }, { "bc3", "9" }, { "bc4", "_9" }, { "bc9", "9_1200_1" },
        { "room_name", "room7" } };
    const auto line = [&envelope](VariantMap fields) {
        for (const auto& [key, value] : envelope)
            fields[key] = value;
        return BattleLogWriter::describeMessage("ConnectActionAvatar", fields);
    };
    EXPECT_EQ(line({ { "seed", "5" }, { "action", "1" } }), "message ConnectActionAvatar 1200 action=1 seed=5");
    EXPECT_EQ(line({ { "m", nested } }), line({ { "m", reversed } }));

    // Hostile texts stay on their line and apart from each other.
    const std::vector<Variant> values { "a\nb", "a\rb", "a b", "a=b", "a,b", "a%0Ab", "{a=b}", "[1]", "~", "#",
        std::string("a\0b", 3), "\xE3\x83\x88", "", Variant(), 5, "5x", VariantVector { "1", "2" }, 1.5f };
    std::set<std::string> seen;
    for (const Variant& value : values) {
        const std::string text = line({ { "f", value } });
        EXPECT_EQ(text.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << text;
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
    EXPECT_EQ(BattleLogWriter::escape("k=v x\n%"), "k%3Dv%20x%0A%25");
}

} // namespace
