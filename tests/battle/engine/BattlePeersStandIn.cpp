/*
 * Defines the members of BattleConnect and BattleCharacter that the tests link against, all
 * working on two shared records, world() and channel(). createConnect makes the connection and
 * registers callbacks on the battle bus. An event emitted there runs through send, which records
 * it and passes it to the connection, and callbackReceiveSocket turns a received payload back into
 * a bus event by looking up its "bc4" name in the same table. World queries answer from fields a
 * test has set, while most world commands append a word to calls.
 */
#include "BattlePeersStandIn.h"

#include "battle/engine/BattleController.h"
#include "battle/engine/BattlePeers.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace standin {

// The record is built on first use and stays the same object for the whole run. reset assigns into
// it, so a reference taken before a reset still refers to the current world.
World& world()
{
    static World state;
    return state;
}

Channel& channel()
{
    static Channel state;
    return state;
}

void reset()
{
    world() = World();
    // This clears make as well, so a test that wants its own connection sets make after reset.
    // s_connection is not touched here; delInstance is what drops it.
    channel() = Channel();
}

} // namespace standin

namespace {

// One row ties a bus event to the name it is sent under (emit), the name it comes back under (on)
// and the mask it is delivered with. An empty emit marks an event that is received but not sent.
struct Method {
    std::string emit;
    std::string on;
    std::uint16_t mask;
};

// The on names are all different, so a received payload matches at most one row. Being a std::map,
// the table is walked in order of event name and not in the order written here.
const std::map<std::string, Method>& methods()
{
    static const std::map<std::string, Method> table {
        { "ConnectConnect", { "connect", "onConnect", 4 } },
        { "ConnectEnterRoom", { "enterRoom", "onSocketFinishedEnteringRoom", 134 } },
        { "ConnectEnterRoomOther", { "", "onSocketFinishedEnteringRoomOther", 132 } },
        { "ConnectStartQuest", { "1", "_1", 4 } },
        { "ConnectEndQuest", { "2", "_2", 4 } },
        { "ConnectStartWave", { "3", "_3", 4 } },
        { "ConnectEndWave", { "3_1", "_3_1", 4 } },
        { "ConnectSectionCheck", { "4", "_4", 4 } },
        { "ConnectActionAvatar", { "9", "_9", 128 } },
        { "ConnectSummonEnd", { "13", "_13", 4 } },
        { "ConnectReviveAvatar", { "20", "_20", 128 } },
        { "ConnectSyncPeriodicAll", { "24", "_24", 128 } },
        { "ConnectBattlePause", { "27", "_27", 4 } },
        { "ConnectBattleResume", { "28", "_28", 4 } },
        { "ConnectBattleSpeedChange", { "29", "_29", 12 } },
        { "ConnectCandidacyHost", { "candidacyHost", "onSocketCandidacyHost", 32 } },
        { "ConnectSetHelpRequest", { "setHelpRequest", "onSocketSetHelpRequest", 6 } },
    };
    return table;
}

// These three go out through emitEvent; the other events that have an emit name go through
// emitAll.
bool isDirect(const std::string& event)
{
    return event == "ConnectEnterRoom" || event == "ConnectCandidacyHost" || event == "ConnectSetHelpRequest";
}

BattleConnect* s_instance = nullptr;
// Holds a reference of its own besides the one the controller takes as parent, so the connection
// outlives its removal from the node tree until this is set to null.
engine::RefPtr<BattleConnectBase> s_connection;

// Takes the payload by value because it removes the event name and adds the room and routing keys
// before passing it on.
void send(VariantMap payload)
{
    const std::string event = ServerResponse::getString(payload, BattleRootEmitter::kEventNameKey, "");
    payload.erase(BattleRootEmitter::kEventNameKey);
    // Recorded before the checks below, so a test also sees events that had no connection to leave
    // by. sent and sentPayloads grow together: the same index belongs to the same event, and the
    // recorded payload has no "bc" keys yet.
    standin::channel().sent.push_back(event);
    standin::channel().sentPayloads.push_back(payload);
    const auto found = methods().find(event);
    if (found == methods().end() || found->second.emit.empty() || !s_connection)
        return;
    payload["room_name"] = s_connection->getRoomData() ? s_connection->getRoomData()->getRoomName() : std::string();
    payload["bc2"] = s_connection->getTimeKey();
    // For "ConnectStartWave" this sets "bc3" to "3" and "bc4" to "_3". A payload coming back with
    // "bc4" of "_3" is then found by callbackReceiveSocket and emitted as "ConnectStartWave" with
    // mask 4.
    payload["bc3"] = found->second.emit;
    payload["bc4"] = found->second.on;
    if (isDirect(event))
        s_connection->emitEvent(found->second.emit, payload);
    else
        s_connection->emitAll(found->second.emit, payload);
}

} // namespace

BattleConnect* BattleConnect::getInstance()
{
    if (!s_instance)
        s_instance = new BattleConnect();
    return s_instance;
}

void BattleConnect::delInstance()
{
    s_connection = nullptr;
    standin::channel().connection = nullptr;
    delete s_instance;
    s_instance = nullptr;
}

// Does nothing while a connection exists; recreateConnect is the way to replace one. A null
// controller is accepted and leaves the connection without a parent.
void BattleConnect::createConnect(BattleRoom* room, BattleCharacter* /*world*/, BattleController* controller)
{
    if (s_connection)
        return;
    s_connection = standin::channel().make ? standin::channel().make(room) : BattleConnectBase::create(room);
    standin::channel().connection = s_connection.get();
    if (!s_connection)
        return;
    if (controller)
        controller->addChild(s_connection.get());
    MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(1, 0));
    // As a child of the connection the listener lives and goes with it, so a recreated connection
    // gets a new listener and the callbacks are not doubled by this reference.
    s_connection->addChild(listener);
    for (const auto& [event, method] : methods()) {
        // This event carries no payload, so its callback has another signature than send. It still
        // adds an empty payload, which keeps sent and sentPayloads the same length.
        if (event == "ConnectConnect")
            listener->setCallBack(event, std::function<void()>([] {
                standin::channel().sent.emplace_back("ConnectConnect");
                standin::channel().sentPayloads.emplace_back();
                if (s_connection)
                    s_connection->connect(s_connection->getParent());
            }));
        else if (!method.emit.empty())
            listener->setCallBack(event, std::function<void(VariantMap)>(send));
    }
}

void BattleConnect::recreateConnect(BattleRoom* room, BattleCharacter* world, BattleController* controller)
{
    if (!s_connection)
        return;
    s_connection->removeFromParent();
    // Without this, createConnect would see an existing connection and return at once.
    s_connection = nullptr;
    createConnect(room, world, controller);
}

void BattleConnect::disConnect()
{
    if (s_connection)
        s_connection->disConnect(s_connection->getParent());
}

// Each payload is recorded first, including one that matches no row. A missing or empty "bc4" ends
// there, with nothing emitted on the bus.
void BattleConnect::callbackReceiveSocket(const VariantMap& payload)
{
    standin::channel().received.push_back(payload);
    const std::string on = ServerResponse::getString(payload, "bc4", "");
    for (const auto& [event, method] : methods()) {
        if (method.on == on && !on.empty()) {
            BattleRootEmitter::getInstance()->emitListener(event, payload, method.mask, 0);
            return;
        }
    }
}

// Gives every on name but "onConnect", 16 of the 17 rows, in order of event name: "_9" of
// ConnectActionAvatar comes first, then "_27".
std::vector<std::string> BattleConnect::getOnMethodNamePair() const
{
    std::vector<std::string> names;
    for (const auto& [event, method] : methods()) {
        if (method.on != "onConnect")
            names.push_back(method.on);
    }
    return names;
}

// ---- The world ----

BattleCharacter* BattleCharacter::create(BattleQuest* quest, BattleRoom* room)
{
    auto* world = new BattleCharacter();
    return engine::autoreleaseIfInitialised(world, world->init(quest, room));
}

bool BattleCharacter::init(BattleQuest* /*quest*/, BattleRoom* /*room*/)
{
    return Node::init();
}

void BattleCharacter::updateSyncRoomData() { standin::world().calls.emplace_back("sync"); }
void BattleCharacter::update(float /*dt*/) { ++standin::world().steps; }
void BattleCharacter::updateAlways(float /*dt*/) { }
std::uint16_t BattleCharacter::getEnemyWaveId() { return standin::world().waveId; }
bool BattleCharacter::isNowRareWave() { return standin::world().rareWave; }
// Both fields start at 1, so a fresh world is already on its last wave. A test that needs a
// further wave raises lastWave.
bool BattleCharacter::isNowEndWave() { return standin::world().waveId >= standin::world().lastWave; }
bool BattleCharacter::isNextRareWave() { return standin::world().nextRare; }
bool BattleCharacter::isNextBossWave() { return standin::world().nextBoss; }
bool BattleCharacter::isAliveEnemy() { return standin::world().aliveEnemy; }

bool BattleCharacter::isNpcAvatar(std::uint32_t avatarId)
{
    const auto& npcs = standin::world().npcs;
    return std::find(npcs.begin(), npcs.end(), avatarId) != npcs.end();
}

BattleAvatar* BattleCharacter::getMyAvatar() { return standin::world().myAvatar.get(); }

BattleAvatar* BattleCharacter::getCheckAliveAvatar(std::uint32_t avatarId)
{
    const auto found = standin::world().aliveAvatars.find(avatarId);
    return found == standin::world().aliveAvatars.end() ? nullptr : found->second.get();
}

std::uint8_t BattleCharacter::getNowPlayerNum() { return static_cast<std::uint8_t>(standin::world().players.size()); }
std::vector<std::string> BattleCharacter::getPlayerKey() { return standin::world().players; }
void BattleCharacter::emitSnapshotAll() { standin::world().calls.emplace_back("snapshot"); }

// After updatePlayerLeave(2002) the player "2002" is gone from players, getNowPlayerNum is one
// lower and isNpcAvatar(2002) is true. The id joins npcs even if it was not among the players.
void BattleCharacter::updatePlayerLeave(std::uint32_t avatarId)
{
    standin::World& state = standin::world();
    state.calls.push_back("leave:" + std::to_string(avatarId));
    std::erase(state.players, std::to_string(avatarId));
    state.npcs.push_back(avatarId);
}

void BattleCharacter::updatePlayerAlive(const std::vector<std::uint32_t>& avatarIds)
{
    // Keeps the number of ids and not the ids: two avatars give "alive:2".
    standin::world().calls.push_back("alive:" + std::to_string(avatarIds.size()));
}

void BattleCharacter::updateToSinglePlay()
{
    standin::World& state = standin::world();
    state.calls.emplace_back("single");
    const std::string own = std::to_string(UserData::getInstance()->getAvatarId());
    // Turns the other players into npcs before the list is cut down to the own avatar below. The
    // keys must be decimal numbers, since std::stoul throws on other text.
    for (const std::string& player : state.players) {
        if (player != own)
            state.npcs.push_back(static_cast<std::uint32_t>(std::stoul(player)));
    }
    state.players = { own };
}

void BattleCharacter::checkBattleStart() { standin::world().calls.emplace_back("checkBattleStart"); }
