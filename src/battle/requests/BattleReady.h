#pragma once

// The base of the pre-battle socket controllers (the waiting room and the
// ready download): a namespace's controller with the battle room, whose
// name every message carries as "room_name". The room is not retained:
// its owner keeps it alive as long as the controller.
//
// Threads: main thread only.

#include "core/SocketControllerBase.h"

class BattleRoom;

class BattleReady : public SocketControllerBase {
public:
    // Fails for a null room.
    virtual bool init(SocketNameSpace nameSpace, BattleRoom* room);
    using SocketControllerBase::init;

    BattleRoom* getBattleRoom() const { return m_room; }

protected:
    BattleReady() = default;

private:
    BattleRoom* m_room { nullptr };
};
