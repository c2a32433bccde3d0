#pragma once

// The avatar side's layers: the base's map, per-frame update and section
// relay, and the layer of the player's own avatar, remembered when it is
// added.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectLayerManager.h"

class BattleAvatarManager;

class BattleAvatarLayerManager final : public BattleSubjectLayerManager {
public:
    static BattleAvatarLayerManager* create(BattleAvatarManager* manager);

    void addLayer(std::uint32_t id, BattleSubjectLayer* layer) override;
    // Kept when that layer is erased.
    BattleSubjectLayer* getMyLayer() const { return m_myLayer; }
    BattleAvatarManager* getAvatarManager() const { return m_avatarManager; }

private:
    BattleAvatarLayerManager() = default;
    using BattleSubjectLayerManager::init;
    bool init(BattleAvatarManager* manager);

    BattleAvatarManager* m_avatarManager { nullptr }; // not owned
    BattleSubjectLayer* m_myLayer { nullptr }; // not owned
};
