// The walking room's socket events (the lobby's namespace) through the room
// screen itself (RoomCommon, on a running scene): the room id and join
// answers, the other avatars' data and the figures made from it, walks,
// motions, likes and leaves; the room is drawn at the end. The room stands
// in the walking room's tests' world.

#include "FuzzDrawStage.h"
#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "core/CryptoTestKeys.h"
#include "room/RoomTestEnv.h"

#include "core/Socket.h"
#include "core/SocketManager.h"
#include "room/screens/RoomCommon.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <string>

namespace {

class FuzzRoom final : public RoomCommon {
public:
    static FuzzRoom* create()
    {
        auto* room = new FuzzRoom();
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return engine::autoreleaseIfInitialised(
            room, room->init(SocketNameSpace::Lobby, engine::Rect(0, 0, size.width, size.height - 220), 0));
    }
    void onChatMessage(std::uint32_t, const std::string&) override { }
    void onChatStamp(std::uint32_t, std::uint32_t, bool) override { }
};

// The walking room's tests' world: the package, the avatar rig's motion
// table, the own player with a stored avatar, the room's constants. The
// socket rig's key stays on the search paths beside the package's.
class RoomRig final : public roomtest::RoomTestEnv {
public:
    void setUp()
    {
        SetUp();
        engine::FileUtils::getInstance()->addSearchPath(coretest::CryptoTestKeys::get().publicKeyDir(), true);
    }

private:
    void TestBody() override { }
};

} // namespace

VELMORA_FUZZ_TARGET(room_socket)
{
    FuzzSocketStage::stage();
    static RoomRig* rig = [] {
        auto* made = new RoomRig();
        made->setUp();
        return made;
    }();
    (void)rig;
    const engine::RefPtr<FuzzRoom> room = FuzzRoom::create();
    if (!room)
        fuzzFinding("the room screen did not build");
    engine::Director::getInstance()->getRunningScene()->addChild(room.get());
    room->connectStart();
    Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::Lobby);
    FuzzSocketStage::handshake(socket);
    FuzzSocketStage::feed(SocketNameSpace::Lobby, data, size);
    FuzzDrawStage::draw();
    room->removeFromParent();
    FuzzSocketStage::clear();
    return 0;
}
