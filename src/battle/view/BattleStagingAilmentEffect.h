#pragma once

// Two marks that belong to one subject layer each (not pooled): the looping
// mark of a subject under poison, paralysis, darkness or slowness, and the
// glow behind a large or middle-sized monster charging its burst, which
// hides itself after one play.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>

class BattleStagingAilmentEffect final : public AnimBase {
public:
    using AnimBase::playMotion;

    static BattleStagingAilmentEffect* create(float scale);

    void playMotionPoison();
    void playMotionParalysis();
    void playMotionDarkness();
    void playMotionSlow();
    // By the server's ailment constants; another kind plays nothing.
    void playMotionAilment(std::uint8_t kind);

    // Shown while playing, hidden while paused.
    void playMotion(const std::string& name, bool loop, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;
    void pauseMotion() override;

private:
    BattleStagingAilmentEffect() = default;
    using AnimBase::init;
    bool init(float scale);
};

class BattleStagingAura final : public AnimBase {
public:
    static constexpr const char* kAnimFile = "Battle/Effect/Aura/Aura.sam";

    static BattleStagingAura* create(float scale);

    // Plays "start" once from its beginning, then hides.
    void playStart();
    void callbackPlayEnd();

private:
    BattleStagingAura() = default;
    using AnimBase::init;
    bool init(float scale);
};
