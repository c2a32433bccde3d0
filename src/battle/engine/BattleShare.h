#pragma once

// The battle's store of staging objects shared by every avatar and enemy
// view: a target marker for each side, made empty on first use. The staging
// pools join it with the staging effects; the battle controller and the
// result screen call delInstance when the battle is over.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>

class BattleShare final {
public:
    static BattleShare* getInstance();
    // final, then the singleton is gone.
    static void delInstance();

    // Lets every held object go.
    void final();

    // By side (1 avatars, 2 enemies); nullptr for any other side or while
    // none is set.
    engine::Node* getShareTarget(std::uint8_t themselves) const;
    void setShareTarget(std::uint8_t themselves, engine::Node* target);

private:
    BattleShare() = default;

    engine::RefPtr<engine::Node> m_avatarTarget;
    engine::RefPtr<engine::Node> m_enemyTarget;
};
