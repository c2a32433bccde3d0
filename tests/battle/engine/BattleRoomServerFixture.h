#pragma once

// Battle clients of one room against the stand-in server: the server's
// fixture, the battle's constants, the writable directory in memory, a room
// name of its own per test, and the clients dropped with every battle
// singleton before the engine goes.

#include "BattleServerFixture.h"
#include "BattleTestClient.h"

#include <memory>
#include <string>
#include <vector>

namespace battletest {

class BattleRoomServerFixture : public BattleServerFixture {
protected:
    void SetUp() override
    {
        BattleServerFixture::SetUp();
        battleTestDefines();
        static int nextRoom = 1;
        m_roomName = "battle-room-" + std::to_string(nextRoom++);
    }
    void releaseClients() override
    {
        m_clients.clear();
        battleTestRelease();
    }

    BattleTestMemoryDir m_dir;
    std::vector<std::unique_ptr<BattleTestClient>> m_clients;
    std::string m_roomName;
};

} // namespace battletest
