/*
 * Starts the socket controller first and takes the room and its name only on success.
 */
#include "battle/requests/BattleReady.h"

#include "battle/engine/BattleRoom.h"

bool BattleReady::init(SocketNameSpace nameSpace, BattleRoom* room)
{
    if (!room || !SocketControllerBase::init(nameSpace))
        return false;
    m_room = room;
    setRoomName(room->getRoomName());
    return true;
}
