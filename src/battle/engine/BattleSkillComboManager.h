#pragma once

// The party's skill combo: the chain of avatars whose skills followed one
// another and the countdown that each new link restarts. When the countdown
// runs out this client asks the others to end the combo; the combo ends on
// every client once a majority of the players has asked, so that all close
// the same chain.
//
// Threads: main thread only.

#include "battle/engine/BattleEventSyncManager.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleAvatarManager;

class BattleSkillComboManager final : public engine::Node {
public:
    static BattleSkillComboManager* create(BattleAvatarManager* avatars);
    bool init(BattleAvatarManager* avatars);
    using engine::Node::init;

    // Counts down; at 0 emits this client's end request once.
    void update(float dt) override;
    // The end barrier's subjects become the current players.
    void setSubject();
    // A link by that avatar, unless it made the last one.
    void setCombo(std::uint32_t avatarId);
    // The chain's length in one byte.
    std::uint8_t getCombo() const { return static_cast<std::uint8_t>(m_chain.size()); }
    const std::vector<std::uint32_t>& getChain() const { return m_chain; }
    float getRemainingTime() const { return m_remainingTime; }
    // A player's request to end the combo, this client's or a peer's.
    void endComboRequest(std::uint32_t avatarId);

private:
    BattleSkillComboManager() = default;

    void callbackComboEnd(const std::string& key);

    // Not retained: the world owns both.
    BattleAvatarManager* m_avatars { nullptr };
    engine::RefPtr<BattleEventSyncManager> m_eventSync;
    float m_remainingTime { 0.0f };
    std::vector<std::uint32_t> m_chain;
};
