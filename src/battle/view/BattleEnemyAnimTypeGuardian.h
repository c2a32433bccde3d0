#pragma once

// The rig of a guardian fighting on the enemy side: the enemy rig base
// over the guardian figure, the enemy motions mapped on the figure's
// labels. It has no specials: burst, stamp and pulse show nothing.
//
// Threads: main thread only.

#include "battle/view/BattleEnemyAnim.h"

#include "guardian/GuardianAnim.h"

class BattleEnemyAnimTypeGuardian final : public BattleEnemyAnim, public GuardianAnim {
public:
    static BattleEnemyAnimTypeGuardian* create(BattleEnemy* enemy);

    void playBattleMotionAppear() override;
    void playBattleMotionWait() override;
    void playBattleMotionRun() override;
    void playBattleMotionDamage() override;
    void playBattleMotionDown() override;
    void playBattleMotionFirstAction() override;
    void playBattleMotionSecondAction() override;
    void playBattleMotionFirstSkill() override;

    bool getFlipUsual() override { return false; }
    bool getFlipRight() override { return true; }
    bool getFlipLeft() override { return false; }
    void setFlipX(bool flip) override { AnimBase::setFlipX(flip); }
    bool isFlipped() override { return isFlipX(); }
    void pauseMotion() override { AnimBase::pauseMotion(); }
    engine::Vec2 getPointStatusIconGrant(engine::Node* node) override;
    std::string getAppearSe() override { return "Se/General/Battle/GhostAppear.ogg"; }
    std::string getDownSe() override { return getAppearSe(); }
    std::string getUsualAtkSe() override { return "Se/General/Battle/AtkGhostWeak.ogg"; }

    // The motion filter ("combo_label_down" is its down), then the figure.
    void playMotion(const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;
    using AnimBase::playMotion;
    void onAnimSectionEnd(int id, const std::string& label) override;

    bool init(BattleEnemy* enemy) override;
    using BattleEnemyAnim::init;

private:
    BattleEnemyAnimTypeGuardian() = default;

    CallbackMap m_skillStartCallbacks;
    CallbackMap m_skillEndCallbacks;
};
