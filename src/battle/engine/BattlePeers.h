#pragma once

// The battle world and the channel facade, as far as the section controller
// and the connections call them. The classes themselves are built beside
// these (world frame and messages, message channel); their headers take the
// place of this one.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleAvatar;
class BattleController;
class BattleQuest;
class BattleRoom;

class BattleCharacter : public engine::Node {
public:
    static BattleCharacter* create(BattleQuest* quest, BattleRoom* room);
    bool init(BattleQuest* quest, BattleRoom* room);
    using Node::init;

    // The room's host and its computer-controlled avatars.
    void updateSyncRoomData();
    // The battle section's step; one staging job.
    void update(float dt) override;
    void updateAlways(float dt);

    std::uint16_t getEnemyWaveId();
    bool isNowRareWave();
    bool isNowEndWave();
    bool isNextRareWave();
    bool isNextBossWave();
    bool isAliveEnemy();
    bool isNpcAvatar(std::uint32_t avatarId);
    BattleAvatar* getMyAvatar();
    // The avatar while it has HP left or is about to be revived, else null.
    BattleAvatar* getCheckAliveAvatar(std::uint32_t avatarId);
    std::uint8_t getNowPlayerNum();
    // The human players' avatar ids as texts.
    std::vector<std::string> getPlayerKey();
    // "ConnectSyncPeriodicAll" with the whole world.
    void emitSnapshotAll();

    void updatePlayerLeave(std::uint32_t avatarId);
    void updatePlayerAlive(const std::vector<std::uint32_t>& avatarIds);
    void updateToSinglePlay();
    void checkBattleStart();
};

class BattleConnect final {
public:
    static BattleConnect* getInstance();
    static void delInstance();

    // A connection for the room under the controller, and the send path on
    // bus filter 1.
    void createConnect(BattleRoom* room, BattleCharacter* world, BattleController* controller);
    // A new connection after the room has turned single play.
    void recreateConnect(BattleRoom* room, BattleCharacter* world, BattleController* controller);
    void disConnect();
    // A received message, from the connection's frame step.
    void callbackReceiveSocket(const VariantMap& payload);
    // The socket events of the messages that can be received.
    std::vector<std::string> getOnMethodNamePair() const;
};
