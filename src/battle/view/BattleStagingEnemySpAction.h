#pragma once

// The stagings of an enemy's special actions, both pooled and silent. The
// banner on an enemy's rig announces its burst, stamp or pulse with the
// action's image and hides at the end of its motion, staying on the rig for
// the next special action. The pulse effect loops on an avatar's rig while
// the avatar is under a pulse, until it is stopped; stopped, it stays hidden
// on the rig. Busy while in the scene.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

class BattleStagingEnemyPulse final : public BattlePooledStagingEffect<BattleStagingEnemyPulse, AnimBase> {
public:
    // Loads once per object; later calls answer true at once.
    bool init() override;
    // "start" from its beginning, looping.
    void playStart();
    void playStop();

private:
    friend class PoolObjectBase<BattleStagingEnemyPulse>;
    BattleStagingEnemyPulse() = default;
};

class BattleStagingEnemySpAction final : public BattlePooledStagingEffect<BattleStagingEnemySpAction, AnimBase> {
public:
    static constexpr const char* kBannerSprite = "Battle/EnemyAction/EnemyAction_168x103_2.png";

    // Loads once per object, hidden; later calls answer true at once.
    bool init() override;
    void playBurst();
    void playStamp();
    void playPulse();
    // The end of the motion's last section.
    void callbackHide();

private:
    friend class PoolObjectBase<BattleStagingEnemySpAction>;
    BattleStagingEnemySpAction() = default;
    void playBanner(const char* motion, const char* image);
};
