#pragma once

// What the tests make of the battle world and the channel facade: a world
// whose answers a test sets, and a channel that sends every event of its
// table to all members through the connection (no host relay) and delivers
// what the connection receives on the bus by its on method's mask. Both
// record what they were given.

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleConnectBase.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin {

struct World {
    std::uint16_t waveId { 1 };
    std::uint16_t lastWave { 1 };
    bool rareWave { false };
    bool nextRare { false };
    bool nextBoss { false };
    bool aliveEnemy { true };
    std::vector<std::string> players;
    std::vector<std::uint32_t> npcs;
    // The avatars getMyAvatar and getCheckAliveAvatar answer with.
    engine::RefPtr<BattleAvatar> myAvatar;
    std::map<std::uint32_t, engine::RefPtr<BattleAvatar>> aliveAvatars;
    // What the controller told the world, in order ("leave:2002", "single", ...).
    std::vector<std::string> calls;
    int steps { 0 };
};
World& world();

struct Channel {
    // Every payload given to the receive path, and every bus event sent.
    std::vector<VariantMap> received;
    std::vector<std::string> sent;
    std::vector<VariantMap> sentPayloads;
    // The connection of the last createConnect or recreateConnect.
    BattleConnectBase* connection { nullptr };
    // Makes the connection; the default is BattleConnectBase::create.
    BattleConnectBase* (*make)(BattleRoom* room) { nullptr };
};
Channel& channel();

// A fresh world and channel.
void reset();

} // namespace standin
