#pragma once

// The stamp looping on an avatar's rig: the ban stamp while its line change
// is sealed, the change stamp while it holds a change request. Each repeats
// its last section until playEnd, which leaves it hidden (paused) on the rig
// until it is played again. Pooled and silent.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

#include <string>

class BattleStagingStamp final : public BattlePooledStagingEffect<BattleStagingStamp, AnimBase> {
public:
    // A fixed factor, not the content scale.
    static constexpr float kScale = 0.8f;

    // Loads once per object, hidden; the pool calls it at every hand-out.
    bool init() override;
    void playStamp();
    void playChange();
    void playStart(const std::string& motion);
    void playEnd();
    // Playing the change motion.
    bool isPlayChange() const;

private:
    friend class PoolObjectBase<BattleStagingStamp>;
    BattleStagingStamp() = default;
};
