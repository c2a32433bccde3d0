// The waiting room's socket events (the battleWait namespace) through its
// controller, with every callback set as the waiting-room screen sets them:
// joins, members' data, ready marks, the shared password, the quest rule,
// the departure check, the room state, dissolution and the start.

#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "core/Socket.h"
#include "core/SocketManager.h"

#include "engine/RefPtr.h"

#include <string>

VELMORA_FUZZ_TARGET(waiting_room_socket)
{
    FuzzSocketStage::stage();
    {
        engine::RefPtr<BattleRoom> room
            = BattleRoom::create(VariantMap { { "room_name", "wait1" }, { "host_id", 2001 }, { "entry_num", 2 } });
        engine::RefPtr<BattleReadyWaiting> waiting = BattleReadyWaiting::create(room.get());
        // What the screen does with each: keep the values it is handed.
        std::string text;
        std::size_t calls = 0;
        waiting->setJoinCallback([&](std::uint8_t order, std::uint32_t time) { calls += order + time; });
        waiting->setAvatarRequestCallback([&](const std::string& id) { text = id; });
        waiting->setAvatarCallback([&](const VariantMap& message) { calls += message.size(); });
        waiting->setAvatarPosCallback([&](std::uint32_t id, const engine::Vec2& at) { calls += id + int(at.x); });
        waiting->setAvatarMotionCallback([&](std::uint32_t id, std::uint8_t motion) { calls += id + motion; });
        waiting->setNiceCallback([&](std::uint32_t id, std::uint16_t points) { calls += id + points; });
        waiting->setReadyCallback([&](std::uint32_t id, bool ready) { calls += id + ready; });
        waiting->setAllReadyCallback([&](bool ready) { calls += ready; });
        waiting->setSharePassCallback([&](const std::string& pass) { text = pass; });
        waiting->setGetQuestRuleCallback([&](std::uint8_t rule) { calls += rule; });
        waiting->setDissolutionCallback([&] { ++calls; });
        waiting->setStartCallback([&](const VariantMap& message) { calls += message.size(); });
        waiting->setCheckDepartureCallback([&](std::uint8_t value) { calls += value; });
        waiting->setRoomStateCheckCallback([&](std::uint8_t value) { calls += value; });
        waiting->setRoomStateCheckErrorCallback([&] { ++calls; });
        waiting->connect(FuzzSocketStage::parent());
        Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::BattleWait);
        FuzzSocketStage::handshake(socket);
        FuzzSocketStage::feed(SocketNameSpace::BattleWait, data, size);
        waiting->disconnect();
        FuzzSocketStage::clear();
    }
    return 0;
}
