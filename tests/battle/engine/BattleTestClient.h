#pragma once

// Several battle clients in one test process. Each client has its own
// battle bus, message channel, account, room, world and connection; while it
// runs (a frame step, an event a test sends) the process is that client.
// BattleTestHub stands in for the real-time host in the process: it relays
// the channel's sends between the clients of one room as the server does.

#include "BattleTestSubject.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleLogWriter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BattleLogWriter;
class MyListener;

// The writable directory in memory (/dev/shm where there is one) for the
// test's lifetime: every switch of client stores the account, and a disk's
// flushes would make the frames crawl.
class BattleTestMemoryDir {
public:
    BattleTestMemoryDir();
    ~BattleTestMemoryDir();
    BattleTestMemoryDir(const BattleTestMemoryDir&) = delete;
    BattleTestMemoryDir& operator=(const BattleTestMemoryDir&) = delete;

private:
    std::string m_saved;
    std::string m_path;
};

class BattleTestClient {
public:
    BattleTestClient(std::uint32_t ownId, std::uint32_t avatarId);
    ~BattleTestClient();
    BattleTestClient(const BattleTestClient&) = delete;
    BattleTestClient& operator=(const BattleTestClient&) = delete;

    // Installs the client's bus, channel and account for its lifetime.
    class Scope {
    public:
        explicit Scope(BattleTestClient& client);
        ~Scope();

    private:
        BattleRootEmitter* m_bus;
        BattleConnect* m_channel;
        std::uint32_t m_ownId;
        std::uint32_t m_avatarId;
    };

    // The room, the world and the connection the factory makes, connected;
    // with sections, a section controller drives them instead, and the
    // connection connects when it enters its connection section.
    void build(const VariantMap& room, const std::vector<std::uint32_t>& entrants, const VariantMap& avatars,
        const VariantMap& enemies, const BattleConnect::Factory& factory, bool sections = false,
        BattleQuest* quest = nullptr);
    // The connection's step, then the controller's or else the world's.
    void step(float dt);
    void steps(int frames, float dt = 1.0f / 60);
    // An event on the bus of this client.
    void emit(const std::string& name, const VariantMap& payload, std::uint16_t mask = 1, std::uint32_t id = 0);

    std::uint32_t getAvatarId() const { return m_avatarId; }
    std::uint32_t getOwnId() const { return m_ownId; }
    BattleCharacter* world() const { return m_world.get(); }
    BattleRoom* room() const { return m_room.get(); }
    BattleConnect* channel() const { return m_channel; }
    BattleConnectBase* connection() const;
    // Null without sections.
    BattleController* sections() const { return m_sections.get(); }
    // "<filter>:<event> <key fields>" of every battle message delivered, in
    // order, and
    // "<actor>:<kind>:<seed>:<hits>" of every action applied.
    const std::vector<std::string>& delivered() const { return m_delivered; }
    const std::vector<std::string>& applied() const { return m_applied; }
    // Writes the client's battle log to path (ended by closeLog or the
    // client's end, as by its scene's); false when it cannot.
    bool startLog(const std::string& path);
    void closeLog();
    // The log's lines; without the "# " notes when played.
    std::vector<std::string> log(bool played = false) const;
    // Those of "<filter>:<event>".
    std::vector<std::string> delivered(const std::string& event) const;
    // Every payload of "<filter>:<event>", or of the event on any filter.
    std::vector<VariantMap> payloads(const std::string& event) const;

private:
    std::uint32_t m_ownId;
    std::uint32_t m_avatarId;
    BattleRootEmitter* m_bus { nullptr };
    BattleConnect* m_channel { nullptr };
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleCharacter> m_world;
    engine::RefPtr<engine::Node> m_controller;
    engine::RefPtr<BattleController> m_sections;
    std::vector<engine::RefPtr<MyListener>> m_recorders;
    std::vector<std::string> m_delivered;
    std::vector<std::pair<std::string, VariantMap>> m_payloads;
    std::vector<std::string> m_applied;
    engine::RefPtr<BattleLogWriter> m_log;
    std::string m_logPath;
};

// The real-time host inside the process. Sends reach the receivers'
// connection queues at once (a message without "bc2" under the empty key)
// with the sender's "avatar_id" where they have none; an individual
// message always with its true sender's.
class BattleTestHub {
public:
    // A connection of that client to this hub.
    BattleConnect::Factory factory(BattleTestClient& client);
    // Whether a client's sends reach the hub (a cut cable when false).
    void setLinked(std::uint32_t avatarId, bool linked);
    // Sees every message before it reaches the client of that avatar, may
    // change it, and answers how many copies arrive (0: lost, 2: doubled).
    using Tamper = std::function<int(std::uint32_t avatarId, VariantMap& message)>;
    void setTamper(Tamper tamper) { m_tamper = std::move(tamper); }
    // What each client sent, "<socket event>:<bc3>".
    const std::vector<std::string>& sent() const { return m_sent; }
    std::size_t count(const std::string& entry) const;

    struct Member;
    void send(Member& from, const std::string& event, VariantMap payload);

private:
    void deliver(Member& to, const std::string& on, const VariantMap& payload);

    std::vector<std::shared_ptr<Member>> m_members;
    std::vector<std::string> m_sent;
    Tamper m_tamper;
};

inline constexpr std::uint8_t kBattleTestVanguard = 31;
inline constexpr std::uint8_t kBattleTestRearguard = 32;
inline constexpr std::uint8_t kBattleTestWeapon = 61;
class BattleTestClient;
// A main weapon of attack 50 for every avatar of the client's world, ready
// every cooltime frames.
void battleTestArm(BattleTestClient& client, std::int32_t cooltime);
// The constants the battle reads (specialties, the weapon kind, the raid).
void battleTestDefines();
// Drops the pools, settings, constants, account and director a battle test used.
void battleTestRelease();

struct BattleTestAvatar {
    std::uint32_t id;
    std::uint8_t line;
    bool rear;
    bool npc = false;
    std::uint32_t hp = 100;
};
// The download's user map of these avatars.
VariantMap battleTestAvatars(const std::vector<BattleTestAvatar>& avatars);
// The players, then the computer's avatars, two to a line in that order
// (the first of a line in front).
VariantMap battleTestLines(const std::vector<std::uint32_t>& players, const std::vector<std::uint32_t>& npcs = {});

// Bit numbers of the monster's specials in the test constants.
constexpr int kBattleTestBurstOne = 1;
constexpr int kBattleTestBurstAll = 2;

struct BattleTestEnemy {
    // Number in the wave + wave × 1000 + 1.
    std::uint32_t id;
    std::uint32_t hp = 500;
    std::uint32_t atk = 40;
    std::uint16_t wave = 1;
    // Frames between the enemy's decisions on the host.
    std::int32_t cooltime = 60;
    // "special_attack": bits numbered by the battle constants.
    std::int32_t specials = 0;
};
// The waves of these enemies.
VariantMap battleTestWaves(const std::vector<BattleTestEnemy>& enemies);

// A delivered message's description for the logs.
std::string battleTestDescribe(const std::string& event, const VariantMap& payload);

// A test of several clients on one hub: the constants, the directory in
// memory, and the clients dropped with every battle singleton afterwards.
class BattleClientsTest : public ::testing::Test {
protected:
    void SetUp() override { battleTestDefines(); }
    void TearDown() override;

    // The room of the members, its host as given; every client applies the
    // quest start, so the first wave stands.
    BattleTestClient& add(std::uint32_t id, const std::vector<std::uint32_t>& members, std::uint32_t host,
        const VariantMap& avatars, const VariantMap& enemies, BattleQuest* quest = nullptr);
    // The client of that avatar (the first one for an unknown avatar).
    BattleTestClient& client(std::uint32_t id);
    void stepAll(int frames);
    // Records those events of the client on that filter and subject, until
    // the test ends.
    std::shared_ptr<BattleEventRecorder> record(BattleTestClient& client, std::uint16_t filter, std::uint32_t id,
        const std::vector<std::string>& names);

    BattleTestMemoryDir m_dir;
    BattleTestHub m_hub;
    std::vector<std::unique_ptr<BattleTestClient>> m_clients;
    std::vector<std::shared_ptr<BattleEventRecorder>> m_recorders;
};
