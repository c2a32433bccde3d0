/*
 * Runs several battle clients in one process by swapping the process-wide bus, channel and account
 * to those of the client that is acting, and relays messages between them through an in-memory
 * hub. A client's emit goes through its hub connection to the hub's send, which picks the
 * receivers and queues a callback on each receiver's connection; that callback reaches the
 * receiver's channel when its own step runs. Recorders on the client's bus turn what arrives into
 * text and payload lists for tests to compare. Constants must be defined before clients are built,
 * and clients must be gone before the shared singletons are dropped.
 */
#include "BattleTestClient.h"

#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleSetting.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Every battle message the channel can deliver, by the filters it reaches.
constexpr const char* kMessages[] = { "ConnectConnect", "ConnectEnterRoom", "ConnectEnterRoomOther",
    "ConnectStartQuest", "ConnectEndQuest", "ConnectStartWave", "ConnectEndWave", "ConnectSectionCheck",
    "ConnectChangeRequest", "ConnectChangeResponse", "ConnectChangeRun", "ConnectChangeCancel",
    "ConnectActionAvatar", "ConnectComboEndRequest", "ConnectSummonStart", "ConnectSummonTimeOut",
    "ConnectSummonEnd", "ConnectVanguardCharge", "ConnectActionEnemy", "ConnectBurstTargetEnemy",
    "ConnectBurstEnemy", "ConnectBurstWarning", "ConnectBurstDefence", "ConnectReviveAvatar", "ConnectSyncRequest",
    "ConnectSyncParam", "ConnectSyncComplete", "ConnectSyncPeriodicAll", "ConnectSyncPeriodicAvatar",
    "ConnectSyncPeriodicEnemy", "ConnectBattlePause", "ConnectBattleResume", "ConnectBattleSpeedChange",
    "ConnectCandidacyHost", "ConnectConfluenceNotice", "ConnectConfluenceComplete", "ConnectSetHelpRequest" };
// The build step attaches one listener per filter here, and the number becomes the prefix of its
// entries, as in "64:ConnectEndWave". A message that reaches two of these filters is therefore
// recorded twice.
constexpr std::uint16_t kRecordedFilters[] = { 4, 8, 32, 64, 128 };

// The connection end of the hub. Every emit is handed to the hub's send with the socket event's
// name, and the hub alone decides who receives it.
class HubConnect final : public BattleConnectBase {
public:
    static HubConnect* create(BattleTestHub* hub, std::shared_ptr<BattleTestHub::Member> member, BattleRoom* room)
    {
        auto* connection = new HubConnect();
        connection->m_hub = hub;
        connection->m_member = std::move(member);
        return engine::autoreleaseIfInitialised(connection, connection->init(room));
    }
    // Steps come from the test, not the scheduler; the connection is
    // reported on a later frame, as a socket's would be.
    void connect(engine::Node*) override
    {
        setCallbackQueue(getTimeKey(), [this]() { callbackOnConnect(); });
    }
    void emitAll(const std::string&, const VariantMap& payload) override { m_hub->send(*m_member, "emitAll", payload); }
    void emitBroadcast(const std::string&, const VariantMap& payload) override
    {
        m_hub->send(*m_member, "emitBroadcast", payload);
    }
    void emitIndividual(const std::string&, const VariantMap& payload, std::uint32_t avatarId) override
    {
        // The payload is const, so the receiver is added to a copy. It is written as decimal text
        // because send compares it with the text of each member's avatar id.
        VariantMap individual = payload;
        individual[BattleConnect::SendAvatarId] = std::to_string(avatarId);
        m_hub->send(*m_member, "emitIndividual", individual);
    }
    void emitEvent(const std::string& method, const VariantMap& payload) override
    {
        m_hub->send(*m_member, method, payload);
    }

    // A client gone from the test leaves the hub's room with its connection.
    ~HubConnect() override;

private:
    HubConnect() = default;
    // Not owned: the hub must outlive any connection that can still emit.
    BattleTestHub* m_hub { nullptr };
    // Shared with the hub's list and the factory's closure, so the destructor can still reach the
    // record whichever of them goes first.
    std::shared_ptr<BattleTestHub::Member> m_member;
};

} // namespace

// One client as the hub sees it. It exists from the call to factory on, before there is a
// connection, and stays in the hub's list after the connection is gone.
struct BattleTestHub::Member {
    std::uint32_t avatarId { 0 };
    std::uint32_t ownId { 0 };
    // Cuts both directions: send stops after logging, and deliver drops what is addressed to this
    // member.
    bool linked { true };
    // Not owned. Null until the factory has run and again after the connection's destructor, and
    // deliver skips the member while it is null.
    BattleConnectBase* connection { nullptr };
};

HubConnect::~HubConnect()
{
    // The factory may already have stored a newer connection for this member; the comparison keeps
    // a late destructor of the old one from clearing it.
    if (m_member && m_member->connection == this)
        m_member->connection = nullptr;
}

// Appends the listed keys in the order of the list, not of the payload, so equal messages give
// equal text. Only string values appear: host_id "7" and avatar_id "5" give "ConnectSyncParam
// host_id=7 avatar_id=5", while a host_id held as a number is left out.
std::string battleTestDescribe(const std::string& event, const VariantMap& payload)
{
    std::string text = event;
    for (const char* key : { "bc2", "bc9", "action_avatar_id", "action_enemy_id", "revive_avatar_id", "host_id",
             "avatar_id" }) {
        const auto it = payload.find(key);
        if (it != payload.end() && it->second.isString())
            text += std::string(" ") + key + "=" + it->second.getString();
    }
    return text;
}

BattleTestMemoryDir::BattleTestMemoryDir()
    : m_saved(settings::Settings::get(settings::Setting::WritableDir))
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
        ? std::filesystem::path("/dev/shm")
        : std::filesystem::temp_directory_path(error);
    std::string pattern = (base / "velmora-battle-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, hence the mutable string. On failure m_path
    // stays empty, which tells the destructor that nothing was switched.
    if (::mkdtemp(pattern.data()) == nullptr)
        return;
    m_path = pattern + "/";
    // Dropped before the setting changes, so that no stored defaults object from the old directory
    // is carried into the new one; the cached file lookups are purged for the same reason.
    engine::UserDefault::delInstance();
    settings::Settings::set(settings::Setting::WritableDir, m_path);
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

BattleTestMemoryDir::~BattleTestMemoryDir()
{
    if (m_path.empty())
        return;
    engine::UserDefault::delInstance();
    settings::Settings::set(settings::Setting::WritableDir, m_saved);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    std::error_code ignored;
    // The error code form reports a failed removal without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(m_path, ignored);
}

// Needs a client whose world exists, since the world is used without a check. Each avatar gets an
// equipment manager of its own, so a test can call this again after build to replace the cooltime
// of 60 set there.
void battleTestArm(BattleTestClient& client, std::int32_t cooltime)
{
    const BattleTestClient::Scope scope(client);
    for (const auto& [id, avatar] : client.world()->getAvatarManager()->getAll()) {
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kBattleTestWeapon;
        weapon.slotId = 1;
        // A rear-guard weapon behind, so that both rows attack.
        weapon.specialty = avatar->getGuard() ? kBattleTestRearguard : kBattleTestVanguard;
        weapon.atk = 50;
        weapon.atkCooltime = cooltime;
        equipment->addEquipment(BattleEquipment::create(weapon));
        avatar->setEquipment(equipment);
    }
}

void battleTestDefines()
{
    // The specialty and weapon values are the same constants battleTestArm puts into its weapons;
    // change them in one place only through those names, or the weapons no longer match what the
    // battle looks up.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kBattleTestVanguard },
        { "DEF_SPECIALTY_REARGUARD", kBattleTestRearguard }, { "DEF_SPECIALTY_HEAL", 33 }, { "DEF_EQUIPMENT_WEAPON", kBattleTestWeapon },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 }, { "DEF_QUEST_FLG_RAID", 3 },
        { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX", 4 } });
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", 1 },
        { "DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR", 2 }, { "DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN", 3 },
        { "DEF_BATTLE_ENEMY_SP_ATTACK_BURST", kBattleTestBurstOne }, { "DEF_BATTLE_ENEMY_SP_ATTACK_BURST_ALL", kBattleTestBurstAll },
        { "DEF_BATTLE_ENEMY_SP_ATTACK_STAMP", 3 }, { "DEF_BATTLE_ENEMY_SP_ATTACK_PULSE", 4 },
        { "DEF_BATTLE_ENEMY_SP_ATTACK_PULSE_ALL", 5 } });
}

// Keys each record by the avatar's id in decimal, so a repeated id overwrites the earlier record.
// The own_id of id + 1000 must agree with the account that BattleClientsTest::add gives its
// client: avatar 5 belongs to 1005 in both.
VariantMap battleTestAvatars(const std::vector<BattleTestAvatar>& avatars)
{
    VariantMap records;
    for (const BattleTestAvatar& a : avatars)
        records[std::to_string(a.id)] = VariantMap { { "avatar_id", static_cast<std::int32_t>(a.id) },
            { "own_id", static_cast<std::int32_t>(a.id + 1000) }, { "sort_id", static_cast<std::int32_t>(a.id % 256) },
            { "status",
                VariantMap { { "hp_max", static_cast<std::int32_t>(a.hp) }, { "sp_max", 100 }, { "line", a.line },
                    { "guard", a.rear ? 1 : 0 }, { "npc_flg", a.npc ? 1 : 0 } } } };
    return records;
}

VariantMap battleTestLines(const std::vector<std::uint32_t>& players, const std::vector<std::uint32_t>& npcs)
{
    std::vector<BattleTestAvatar> avatars;
    for (const std::uint32_t id : players)
        avatars.push_back(BattleTestAvatar { id, 0, false });
    for (const std::uint32_t id : npcs)
        avatars.push_back(BattleTestAvatar { id, 0, false, true });
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        avatars[i].line = static_cast<std::uint8_t>(i / 2 + 1);
        avatars[i].rear = i % 2 == 1;
    }
    return battleTestAvatars(avatars);
}

VariantMap battleTestWaves(const std::vector<BattleTestEnemy>& enemies)
{
    VariantMap waves;
    for (const BattleTestEnemy& e : enemies) {
        const std::string wave = std::to_string(e.wave);
        if (waves.count(wave) == 0)
            waves[wave] = VariantMap { { "view_wave", e.wave }, { "data", VariantMap {} } };
        // Both maps are copies, so the new member shows up only once "data" is put back into the
        // record and the record into the waves, as the end of the loop does.
        VariantMap record = waves[wave].getMap();
        VariantMap members = ServerResponse::getMap(record, "data");
        // The enemy's id is its number in the wave + wave × 1000 + 1.
        members[std::to_string(e.id - e.wave * 1000u - 1u)] = VariantMap { { "enemy_id", static_cast<std::int32_t>(e.id) },
            { "cool_time", e.cooltime }, { "hp_max", static_cast<std::int32_t>(e.hp) },
            { "atk", static_cast<std::int32_t>(e.atk) }, { "special_attack", e.specials } };
        record["data"] = members;
        waves[wave] = record;
    }
    return waves;
}

// Each exchange installs the client's object and keeps the one it displaced. Scopes can therefore
// nest, as when build calls battleTestArm: the inner one puts back exactly what the outer one had
// installed.
BattleTestClient::Scope::Scope(BattleTestClient& client)
    : m_bus(BattleRootEmitter::exchangeInstance(client.m_bus))
    , m_channel(BattleConnect::exchangeInstance(client.m_channel))
    , m_ownId(UserData::getInstance()->getOwnId())
    , m_avatarId(UserData::getInstance()->getAvatarId())
{
    UserData::getInstance()->setOwnId(client.m_ownId);
    UserData::getInstance()->setAvatarId(client.m_avatarId);
}

BattleTestClient::Scope::~Scope()
{
    UserData::getInstance()->setOwnId(m_ownId);
    UserData::getInstance()->setAvatarId(m_avatarId);
    BattleConnect::exchangeInstance(m_channel);
    BattleRootEmitter::exchangeInstance(m_bus);
}

BattleTestClient::BattleTestClient(std::uint32_t ownId, std::uint32_t avatarId)
    : m_ownId(ownId)
    , m_avatarId(avatarId)
{
    // A bus and a channel of its own: made while none is current.
    BattleRootEmitter* bus = BattleRootEmitter::exchangeInstance(nullptr);
    // Both slots are emptied before either getInstance call, so each call creates a new object
    // instead of returning one that belongs to another client.
    BattleConnect* channel = BattleConnect::exchangeInstance(nullptr);
    m_bus = BattleRootEmitter::getInstance();
    m_channel = BattleConnect::getInstance();
    // Putting the earlier pair back takes the new pair out of the slots without deleting it. From
    // here only m_bus and m_channel refer to it, until the destructor deletes it.
    BattleConnect::exchangeInstance(channel);
    BattleRootEmitter::exchangeInstance(bus);
}

// The order matters. The scope makes this client current, so the two delInstance calls delete its
// own channel and bus and not another client's. The log, the recorders and the world let go first,
// and the autorelease pool is cleared while the bus still exists, so objects dying there can still
// use it. The scope then puts the previous client back.
BattleTestClient::~BattleTestClient()
{
    const Scope scope(*this);
    m_log = nullptr;
    m_recorders.clear();
    if (m_world && m_world->isRunning())
        m_world->onExit();
    if (m_controller)
        m_controller->removeAllChildren();
    // With sections both pointers hold the same controller, so both must be cleared to release it.
    m_sections = nullptr;
    m_controller = nullptr;
    m_world = nullptr;
    m_room = nullptr;
    BattleConnect::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
    BattleRootEmitter::delInstance();
}

// Assembles the client in dependent order: room, world, recorders, weapons, then the connection.
// If the room or the world cannot be made it returns early, leaving no recorders and no connection
// factory, and the caller is not told.
void BattleTestClient::build(const VariantMap& room, const std::vector<std::uint32_t>& entrants,
    const VariantMap& avatars, const VariantMap& enemies, const BattleConnect::Factory& factory, bool sections,
    BattleQuest* quest)
{
    const Scope scope(*this);
    m_room = BattleRoom::create(room);
    if (m_room)
        m_room->setEntrant(entrants);
    m_world = BattleCharacter::create(quest, m_room.get(), avatars, enemies);
    if (!m_room || !m_world)
        return;
    m_world->setActionAppliedCallback([this](const BattleCharacter::AppliedAction& action) {
        // Themselves 1, subject 5, action 2, seed 9 and hits 3 and 4 give "1/5:2:9:3,4,"; without
        // hits the text ends at the last colon. Two clients that applied the same actions can be
        // compared entry by entry.
        std::string text = std::to_string(action.themselves) + "/" + std::to_string(action.subjectId) + ":"
            + std::to_string(action.action) + ":" + std::to_string(action.seed) + ":";
        for (const std::uint32_t value : action.hits)
            text += std::to_string(value) + ",";
        m_applied.push_back(text);
    });
    // The listeners are in place before the world enters and before a connection is made, so
    // messages caused by either are recorded too.
    for (const std::uint16_t filter : kRecordedFilters) {
        MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, 0));
        m_recorders.emplace_back(listener);
        for (const char* event : kMessages)
            listener->setCallBack(event, [this, filter, event](VariantMap payload) {
                // The two lists grow together, one entry each per message. This one carries the
                // described fields, the other the bare "<filter>:<event>" with the whole payload.
                // The captured event pointer stays valid because it points to a string literal.
                m_delivered.push_back(std::to_string(filter) + ":" + battleTestDescribe(event, payload));
                m_payloads.emplace_back(std::to_string(filter) + ":" + event, payload);
            });
    }
    // A main weapon each, so that usual attacks land.
    battleTestArm(*this, 60);
    // The world runs as it does in the battle scene, so the pooled hit lists
    // its subjects hold stay busy. Its timed steps run when a test steps the
    // director inside the client's scope.
    m_world->onEnter();
    // Has to come before createConnect and before the section controller is made, so that the
    // channel builds hub connections.
    m_channel->setConnectFactory(factory);
    if (sections) {
        m_sections = BattleController::create(m_room.get(), nullptr, m_world.get(), nullptr);
        m_controller = m_sections.get();
        return;
    }
    // Without a section controller a bare node takes its place for createConnect, and step updates
    // the world directly.
    m_controller = engine::Node::create();
    if (!m_controller)
        return;
    m_channel->setQuestStartCheck([]() { return true; });
    m_channel->createConnect(m_room.get(), m_world.get(), m_controller.get());
    m_channel->callbackEmitConnect();
}

BattleConnectBase* BattleTestClient::connection() const { return m_channel->getConnect(); }

// The path is kept even when the writer cannot be made, and log reads from it. The scope makes the
// writer start on this client's bus.
bool BattleTestClient::startLog(const std::string& path)
{
    const Scope scope(*this);
    m_logPath = path;
    m_log = BattleLogWriter::create(path, m_room.get(), m_world.get());
    return m_log != nullptr;
}

void BattleTestClient::closeLog()
{
    const Scope scope(*this);
    m_log = nullptr;
    // The writer goes, as with its scene, once nothing holds it.
    engine::AutoreleasePool::getInstance()->clear();
}

// Reopens the file on each call; a file that cannot be opened gives an empty list. Only lines
// starting with "# ", space included, count as notes.
std::vector<std::string> BattleTestClient::log(bool played) const
{
    std::vector<std::string> lines;
    std::ifstream in(m_logPath);
    for (std::string line; std::getline(in, line);)
        if (!played || line.rfind("# ", 0) != 0)
            lines.push_back(line);
    return lines;
}

// The connection goes first, so what it changes is visible to the world's update in the same
// frame. With sections the early return keeps the world from being updated a second time here.
// There may be no connection yet, hence the check.
void BattleTestClient::step(float dt)
{
    const Scope scope(*this);
    if (connection() != nullptr)
        connection()->update(dt);
    if (m_sections) {
        m_sections->update(dt);
        return;
    }
    if (m_world) {
        m_world->update(dt);
        m_world->updateAlways(dt);
    }
}

void BattleTestClient::steps(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        step(dt);
}

void BattleTestClient::emit(const std::string& name, const VariantMap& payload, std::uint16_t mask, std::uint32_t id)
{
    const Scope scope(*this);
    BattleRootEmitter::getInstance()->emitListener(name, payload, mask, id);
}

// Matches the whole name or the name followed by a space, so "8:ConnectEnterRoom" does not also
// collect "8:ConnectEnterRoomOther".
std::vector<std::string> BattleTestClient::delivered(const std::string& event) const
{
    std::vector<std::string> out;
    for (const std::string& entry : m_delivered)
        if (entry == event || entry.rfind(event + " ", 0) == 0)
            out.push_back(entry);
    return out;
}

// A bare "ConnectEndWave" is compared with the part after the colon, so a message recorded on two
// filters comes back twice; "64:ConnectEndWave" narrows it to one.
std::vector<VariantMap> BattleTestClient::payloads(const std::string& event) const
{
    std::vector<VariantMap> out;
    for (const auto& [key, payload] : m_payloads)
        if (key == event || key.substr(key.find(':') + 1) == event)
            out.push_back(payload);
    return out;
}

// Registers the client at once, but the hub drops messages to it until the returned function has
// made its connection. Each call adds another member, so call it once per client. The function
// keeps a plain pointer to the hub.
BattleConnect::Factory BattleTestHub::factory(BattleTestClient& client)
{
    auto member = std::make_shared<Member>();
    member->avatarId = client.getAvatarId();
    member->ownId = client.getOwnId();
    m_members.push_back(member);
    return [this, member](BattleRoom* room) -> BattleConnectBase* {
        BattleConnectBase* connection = HubConnect::create(this, member, room);
        member->connection = connection;
        return connection;
    };
}

void BattleTestHub::setLinked(std::uint32_t avatarId, bool linked)
{
    for (const auto& member : m_members)
        if (member->avatarId == avatarId)
            member->linked = linked;
}

std::size_t BattleTestHub::count(const std::string& entry) const
{
    return static_cast<std::size_t>(std::count(m_sent.begin(), m_sent.end(), entry));
}

void BattleTestHub::deliver(Member& to, const std::string& on, const VariantMap& payload)
{
    if (!to.linked || to.connection == nullptr)
        return;
    VariantMap message = payload;
    message[BattleConnect::OnMethodName] = on;
    // The tamper function works on this receiver's copy, after the method name is set, so it can
    // change even that without touching what others receive. The time key is read afterwards and
    // follows its changes too.
    const int copies = m_tamper ? m_tamper(to.avatarId, message) : 1;
    // The callback looks up the current channel only when it runs. That is the receiver's own,
    // because its connection is updated inside its scope in step.
    for (int i = 0; i < copies; ++i)
        to.connection->setCallbackQueue(ServerResponse::getString(message, BattleConnect::TimeKey, ""),
            [message]() { BattleConnect::getInstance()->callbackReceiveSocket(message); });
}

// Takes the payload by value because the sender's ids are added to it before it is passed on. An
// event that none of the branches knows is logged but delivered to nobody.
void BattleTestHub::send(Member& from, const std::string& event, VariantMap payload)
{
    // Logged before the link is checked, so a cut client's attempts still show in sent and count.
    m_sent.push_back(event + ":" + ServerResponse::getString(payload, BattleConnect::EmitMethodName, ""));
    if (!from.linked)
        return;
    // An individual message always gets its real sender. Other events keep an avatar_id they
    // already carry, which lets a client send on behalf of another avatar.
    if (event == "emitIndividual" || payload.count("avatar_id") == 0)
        payload["avatar_id"] = std::to_string(from.avatarId);
    if (payload.count("own_id") == 0)
        payload["own_id"] = std::to_string(from.ownId);
    const std::string on = ServerResponse::getString(payload, BattleConnect::OnMethodName, "");
    const std::string receiver = ServerResponse::getString(payload, BattleConnect::SendAvatarId, "");
    // A copy, so that a tamper function that registers another client during delivery cannot
    // invalidate the loops below.
    const std::vector<std::shared_ptr<Member>> members = m_members;
    if (event == "emitAll" || event == "emitBroadcast" || event == "emitIndividual") {
        for (const auto& member : members) {
            // A broadcast skips the sender by identity, an individual message skips everyone whose
            // avatar id differs, and emitAll skips nobody, so its sender receives it too.
            if ((event == "emitBroadcast" && member.get() == &from)
                || (event == "emitIndividual" && std::to_string(member->avatarId) != receiver))
                continue;
            deliver(*member, on, payload);
        }
        return;
    }
    if (event == "enterRoom") {
        for (const auto& member : members)
            deliver(*member,
                member.get() == &from ? "onSocketFinishedEnteringRoom" : "onSocketFinishedEnteringRoomOther", payload);
        return;
    }
    // These commands come back to every member, the sender included, under the paired answer name.
    for (const auto& [command, answer] : { std::pair { "candidacyHost", "onSocketCandidacyHost" },
             std::pair { "confluenceNotice", "onSocketConfluenceNotice" },
             std::pair { "confluenceComplete", "onSocketConfluenceComplete" },
             std::pair { "setHelpRequest", "onSocketSetHelpRequest" } })
        if (event == command)
            for (const auto& member : members)
                deliver(*member, answer, payload);
}

void battleTestRelease()
{
    // The pool goes first, so that objects still waiting in it are released while the singletons
    // they may use exist. Without the rest, state would leak into the next test in the process.
    engine::AutoreleasePool::getInstance()->clear();
    BattleOccurredPool::delInstance();
    BattleAffectPool::delInstance();
    BattleSetting::delInstance();
    DefineUtil::delInstance();
    DefineBattleUtil::delInstance();
    UserData::delInstance();
    engine::Director::delInstance();
}

// Runs before the fixture's members are destroyed. Recorders go before the clients whose buses
// they listen on, and clients before the singletons, because a client's destructor switches the
// account and would otherwise bring UserData back after its release.
void BattleClientsTest::TearDown()
{
    m_recorders.clear();
    m_clients.clear();
    battleTestRelease();
}

BattleTestClient& BattleClientsTest::add(std::uint32_t id, const std::vector<std::uint32_t>& members,
    std::uint32_t host, const VariantMap& avatars, const VariantMap& enemies, BattleQuest* quest)
{
    // Held by pointer, so references returned by earlier calls stay valid when the vector grows.
    m_clients.push_back(std::make_unique<BattleTestClient>(id + 1000, id));
    BattleTestClient& client = *m_clients.back();
    client.build(VariantMap { { "room_name", "room7" }, { "host_id", static_cast<std::int32_t>(host) } }, members,
        avatars, enemies, m_hub.factory(client), false, quest);
    client.emit("SceneQuestStart", {}, 128);
    // The enemies' clocks start with the battle section.
    client.emit("SceneBattle", {}, 64);
    return client;
}

// Needs at least one added client, as the fallback takes the front of the list.
BattleTestClient& BattleClientsTest::client(std::uint32_t id)
{
    for (const auto& c : m_clients)
        if (c->getAvatarId() == id)
            return *c;
    return *m_clients.front();
}

// All clients advance one frame before any starts the next, in the order they were added. A
// message from the first client can reach the second within the same frame, while a reply waits at
// least until the first client's next step.
void BattleClientsTest::stepAll(int frames)
{
    for (int i = 0; i < frames; ++i)
        for (const auto& c : m_clients)
            c->step(1.0f / 60);
}

std::shared_ptr<BattleEventRecorder> BattleClientsTest::record(BattleTestClient& client, std::uint16_t filter,
    std::uint32_t id, const std::vector<std::string>& names)
{
    // The recorder must be constructed inside the scope to attach to this client's bus. The
    // fixture keeps a reference, so it goes on recording even if the test drops the returned
    // pointer.
    const BattleTestClient::Scope scope(client);
    auto recorder = std::make_shared<BattleEventRecorder>(filter, id, names);
    m_recorders.push_back(recorder);
    return recorder;
}
