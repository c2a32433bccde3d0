#pragma once

// The hits of a summoned guardian: a burst of six on each enemy hit (the
// single-target effect) or one explosion over the enemies' side (the
// all-target effect). Unlike the other stagings they drive the battle: each
// damage moment sends "AvatarSummonDamage" and the end sends
// "AvatarSummonEnd", for the summoning avatar given to playStart (none
// without one). Both are pooled; the subject is forgotten at the end, so a
// late animation report sends nothing. An effect taken off the scene before
// its end (its enemy's rig removed) still reports the damage moments it had
// left and the end, on the scene's next frame: the summoner acts again only
// after the end, and every client lands the summon's every hit.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "battle/engine/BattleSubject.h"

#include "ui/AnimBase.h"

#include "engine/Geometry.h"
#include "engine/RefPtr.h"

#include <string>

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

    BattleSubject* getSummonSubject() const { return m_subject.get(); }
    // Cut short: the reports it had left, on the running scene.
    void onExit() override;

    // Where a summon has no effect to show: the damage moments it would have
    // sent and its end, on host's next frame, so that the summoner acts
    // again and its hit still lands.
    static void reportWithoutEffect(engine::Node& host, BattleSubject* subject, int damages);

protected:
    BattleStagingSummonEffectBase() = default;
    using AnimBase::init;
    void setStartMotion(const std::string& motion) { m_startMotion = motion; }
    // The damage moments a whole play reports.
    void setDamageMoments(int count) { m_damageMoments = count; }
    // Stores the subject and shows the effect, busy until its end.
    void begin(BattleSubject* subject);

private:
    std::string m_startMotion;
    // Held while playing, so an effect cut short can still report for it.
    engine::RefPtr<BattleSubject> m_subject;
    int m_damageMoments { 1 };
    int m_damagesSent { 0 };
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
