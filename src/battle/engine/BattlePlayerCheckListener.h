#pragma once

// The screen side of the presence check: holds (retains) the presence
// manager and is its listener. The callbacks do nothing unless a screen
// overrides them.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class BattlePlayerCheckManager;

class BattlePlayerCheckListener {
public:
    virtual ~BattlePlayerCheckListener();

    // The place this screen answers to a member's progress question.
    virtual std::uint8_t getPlayerCheckProgressPlace() { return 0; }
    virtual void callbackConnected() { }
    virtual void callbackPlayerJoin(const VariantMap& /*payload*/) { }
    virtual void callbackPlayerLeave(const VariantMap& /*payload*/) { }
    virtual void callbackPlayerAlive(const VariantMap& /*payload*/) { }
    virtual void callbackPlayerPlace(const VariantMap& /*payload*/) { }
    // The presence socket closed, or this player was kicked.
    virtual void callbackPlayerClose() { }
    virtual void callbackGetRoomMember(const std::vector<std::uint32_t>& /*avatarIds*/) { }

    bool init(BattlePlayerCheckManager* manager);
    // Retains the new manager and listens to it; lets the previous one go.
    void setPlayerCheckManager(BattlePlayerCheckManager* manager);
    BattlePlayerCheckManager* getPlayerCheckManager() const { return m_playerCheckManager.get(); }
    // Listens to the held manager again.
    void setPlayerCheckListener();
    // Stops listening without letting the manager go (handing it on).
    void resetPlayerCheckListener();

    BattlePlayerCheckListener(const BattlePlayerCheckListener&) = delete;
    BattlePlayerCheckListener& operator=(const BattlePlayerCheckListener&) = delete;

protected:
    BattlePlayerCheckListener() = default;

private:
    engine::RefPtr<BattlePlayerCheckManager> m_playerCheckManager;
};
