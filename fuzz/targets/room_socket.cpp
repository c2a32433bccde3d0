// The walking room's socket events (the lobby's namespace): the room id and
// join answers, the other avatars' data, walks, motions, likes and leaves,
// as the room's handlers get them from the socket.

#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "avatar/data/AvatarAppear.h"
#include "core/Socket.h"
#include "core/SocketManager.h"
#include "room/requests/RoomSocket.h"

namespace {

class FuzzRoom final : public RoomSocket {
public:
    engine::Vec2 getAvatarPos() override { return { 120, 80 }; }
    std::uint8_t getAvatarMotion() override { return 1; }
};

} // namespace

VELMORA_FUZZ_TARGET(room_socket)
{
    FuzzSocketStage::stage();
    {
        FuzzRoom room;
        room.setSocketNameSpace(SocketNameSpace::Lobby);
        room.connectRoom(FuzzSocketStage::parent());
        Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::Lobby);
        FuzzSocketStage::handshake(socket);
        FuzzSocketStage::feed(socket, data, size);
        FuzzSocketStage::clear();
    }
    return 0;
}
