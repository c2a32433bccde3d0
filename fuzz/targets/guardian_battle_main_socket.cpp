// The guardian battle's main socket (guardianBattleMain) as the battle's
// controller hears it while a battle runs: the room's check-in, peers'
// batches and single items (supports, tag skills, shared functions),
// players who leave, host changes and errors. The first line picks the side,
// "host" or "guest" (entry 1 of four, the host or not); every later line is
// one message "EVENT JSON". After the messages every guardian's HP and SP and
// every player's help points stay within their maximums.

#include "FuzzBattleRanges.h"
#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "guardian_battle/GuardianBattleTestEnv.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleMainController.h"

#include "core/MyEmitter.h"
#include "core/Socket.h"
#include "core/SocketManager.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <string>

namespace {

// The battle view's events; the target sends none.
class FuzzViewEvents final : public MyEmitter {
public:
    FuzzViewEvents() = default;
};

} // namespace

VELMORA_FUZZ_TARGET(guardian_battle_main_socket)
{
    FuzzSocketStage::stage();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return 0;
    const bool host = text.compare(0, end, "host") == 0;
    UserData::getInstance()->setOwnId(gbtest::kOwnBase + 1);
    {
        const engine::RefPtr<GuardianBattleMainModel> model(GuardianBattleMainModel::create());
        FuzzSocketStage::parent()->addChild(model.get());
        model->setData(gbtest::startData(4, gbtest::kOwnBase + (host ? 1 : 2), 3));
        FuzzViewEvents viewEvents;
        viewEvents.init();
        const engine::RefPtr<GuardianBattleMainController> controller(
            GuardianBattleMainController::create(model.get(), &viewEvents, FuzzSocketStage::parent()));
        if (controller) {
            FuzzSocketStage::parent()->addChild(controller.get());
            controller->connect();
            if (Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::GuardianBattleMain))
                FuzzSocketStage::handshake(socket);
            const std::string messages = text.substr(end + 1);
            FuzzSocketStage::feed(SocketNameSpace::GuardianBattleMain,
                reinterpret_cast<const std::uint8_t*>(messages.data()), messages.size());
            FuzzBattleRanges::check(*model, "the battle's messages");
            controller->removeFromParentAndCleanup(true);
        }
        model->removeFromParentAndCleanup(true);
    }
    FuzzSocketStage::clear();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
