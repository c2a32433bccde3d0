#pragma once

// The small panel beside an enemy: its HP bar, with its element icon and
// its attack-range icon resting on the bar's right end. Built hidden; it
// opens from zero width when the enemy has appeared, follows the enemy's
// HP (sliding on its own frame updates) and closes when its down motion
// ends.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectParameter.h"

class BattleEnemy;

namespace engine {
class Sprite;
}

class BattleEnemyParameter final : public BattleSubjectParameter {
public:
    static BattleEnemyParameter* create(BattleEnemy* enemy, BattleRoom* room);

    void update(float dt) override;
    // The displayed HP over the maximum, sliding.
    void setHp() override;
    BattleObjectGauge* getHpGauge() const override { return m_hpGauge; }
    engine::Node* getAttrIcon() const override;
    engine::Node* getTypeIcon() const override;

private:
    BattleEnemyParameter() = default;
    using BattleSubjectParameter::init;
    bool init(BattleEnemy* enemy, BattleRoom* room);
    void initListener();
    void refreshDebugText();

    BattleEnemy* m_enemy { nullptr }; // not owned
    engine::Sprite* m_attrIcon { nullptr }; // children
    engine::Sprite* m_typeIcon { nullptr };
    BattleObjectGauge* m_hpGauge { nullptr };
};
