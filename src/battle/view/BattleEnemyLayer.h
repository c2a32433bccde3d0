#pragma once

// The view of one enemy in a quest battle: its rig, its HP panel, its
// ailment effect, the aura while it charges a burst (large and middle
// monsters only) and the banner of its burst, stamp and pulse. Built hidden
// for every enemy of every wave before the battle; shown with the appear
// motion when its wave starts, hidden when its down motion ends. The base
// layer shows its damage, heals, icons and skill effects.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectLayer.h"

#include "engine/RefPtr.h"

#include <string>
#include <vector>

class BattleEnemy;
class BattleEnemyManager;
class BattleRoom;
class BattleStagingAura;
class BattleStagingEnemySpAction;

class BattleEnemyLayer final : public BattleSubjectLayer {
public:
    // nullptr when the rig or the panel cannot be built.
    static BattleEnemyLayer* create(BattleEnemy* enemy, BattleEnemyManager* manager, BattleRoom* room);
    // The image files create decodes for the enemy's rig and its burst's
    // aura, for loading them ahead.
    static std::vector<std::string> getImageFiles(BattleEnemy* enemy);

    void playEnemyBurst() override;
    void playEnemyStamp() override;
    void playEnemyPulse() override;
    // The rig walks home, then waits.
    void runRetire() override;
    void setCharaArea(const engine::Rect& area) override;
    // Hides the layer instead of the base's end of the down.
    void callbackDownEnd(MyEmitter* emitter, const VariantMap& payload) override;
    // Kinds 18 to 22 as status effects, 23 nothing, the rest as action
    // effects.
    void callbackReceiveActionEffect(MyEmitter* emitter, const VariantMap& payload) override;

    BattleEnemy* getEnemy() const { return m_enemy; }
    BattleStagingAura* getAura() const { return m_aura.get(); }
    BattleStagingEnemySpAction* getSpActionEffect() const { return m_spActionEffect.get(); }

private:
    BattleEnemyLayer();
    ~BattleEnemyLayer() override;
    using BattleSubjectLayer::init;
    bool init(BattleEnemy* enemy, BattleEnemyManager* manager, BattleRoom* room);
    void callbackAppear();
    void callbackBurstWaitStart();
    // The banner last taken while still on this rig, else a new one.
    BattleStagingEnemySpAction* addEnemySpAction();

    BattleEnemy* m_enemy { nullptr }; // not owned
    // Borrowed from the shared pool.
    engine::RefPtr<BattleStagingEnemySpAction> m_spActionEffect;
    engine::RefPtr<BattleStagingAura> m_aura;
};
