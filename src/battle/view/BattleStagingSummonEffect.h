#pragma once

// The hits of a summoned guardian: a burst of six on each enemy hit (the
// single-target effect) or one explosion over the enemies' side (the
// all-target effect). Unlike the other stagings they drive the battle: each
// damage moment sends "AvatarSummonDamage" and the end sends
// "AvatarSummonEnd", for the summoning avatar given to playStart (none
// without one). Both are pooled; the subject is forgotten at the end, so a
// late animation report sends nothing.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "ui/AnimBase.h"

#include "engine/Geometry.h"

#include <string>

class BattleSubject;

class BattleStagingSummonEffectBase : public AnimBase {
public:
    // Plays and sends nothing.
    virtual void playStart();
    // Plays the start motion once; its end is a damage moment and the end.
    virtual void playStart(BattleSubject* subject);
    // "AvatarSummonDamage" for the subject, when there is one.
    virtual void callbackDamage(engine::Node* node, const std::string& label);
    // "AvatarSummonEnd" to the subject's own listeners, then to the section
    // controller; then hidden and off the rig, free for its pool.
    virtual void callbackEnd(engine::Node* node, const std::string& label);

    BattleSubject* getSummonSubject() const { return m_subject; }

    // Where a summon has no effect to show: the damage moments it would have
    // sent and its end, on host's next frame, so that the summoner acts
    // again and its hit still lands.
    static void reportWithoutEffect(engine::Node& host, BattleSubject* subject, int damages);

protected:
    BattleStagingSummonEffectBase() = default;
    using AnimBase::init;
    void setStartMotion(const std::string& motion) { m_startMotion = motion; }
    // Stores the subject and shows the effect, busy until its end.
    void begin(BattleSubject* subject);

private:
    std::string m_startMotion;
    BattleSubject* m_subject { nullptr }; // not owned
};

class BattleStagingSummonEffectSingle final
    : public BattlePooledStagingEffect<BattleStagingSummonEffectSingle, BattleStagingSummonEffectBase> {
public:
    static BattleStagingSummonEffectSingle* create();
    static void preload();

    bool init() override;
    using BattleStagingSummonEffectBase::playStart;
    static constexpr int kBursts = 6;

    // The six bursts, each with its sound and a damage moment.
    void playStart(BattleSubject* subject) override;

private:
    friend class PoolObjectBase<BattleStagingSummonEffectSingle>;
    BattleStagingSummonEffectSingle() = default;
};

class BattleStagingSummonEffectAll final
    : public BattlePooledStagingEffect<BattleStagingSummonEffectAll, BattleStagingSummonEffectBase> {
public:
    static BattleStagingSummonEffectAll* create();
    static void preload();

    // One of the battle's pool at at on parent (z 21), started for the
    // summoner; without one, reportWithoutEffect.
    static void playOn(engine::Node& parent, BattleSubject* subject, const engine::Vec2& at);

    bool init() override;
    using BattleStagingSummonEffectBase::playStart;
    // With the explosion's sound.
    void playStart(BattleSubject* subject) override;

private:
    friend class PoolObjectBase<BattleStagingSummonEffectAll>;
    BattleStagingSummonEffectAll() = default;
};
