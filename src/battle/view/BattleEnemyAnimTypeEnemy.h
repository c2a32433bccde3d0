#pragma once

// The monster rig: the enemy rig base over a monster figure, one size class
// each (small, middle, large), which chooses the scale, the sounds, the
// motions the file offers and, for large monsters, where things sit on the
// body, and one shape rig under each size (human, dog, bird, float), which
// joins the size rig with the figure's shape and so wears the monster's
// part images. The callback maps of the specials and the skill are built
// once.
//
// Threads: main thread only.

#include "battle/view/BattleEnemyAnim.h"
#include "battle/view/EnemyAnim.h"

#include <initializer_list>

class BattleEnemyAnimTypeEnemy : public BattleEnemyAnim, public virtual EnemyAnim {
public:
    // The size rig of the enemy's size; for a size the constants do not
    // name, or a size rig whose animation file is missing (told on stderr),
    // a rig with its callbacks but no animation, whose motions report what
    // their ends would on the next frame.
    static BattleEnemyAnimTypeEnemy* create(BattleEnemy* enemy);

    void scheduleUpdate() override;
    void playBattleMotionAppear() override;
    void playBattleMotionWait() override;
    void playBattleMotionRun() override;
    void playBattleMotionDamage() override;
    void playBattleMotionDown() override;
    void playBattleMotionFirstAction() override;
    void playBattleMotionSecondAction() override;
    void playBattleMotionFirstSkill() override;
    void playBattleMotionBurst() override;
    void playBattleMotionStamp() override;
    void playBattleMotionPulse() override;

    bool getFlipUsual() override { return false; }
    bool getFlipRight() override { return true; }
    bool getFlipLeft() override { return false; }
    void setFlipX(bool flip) override { AnimBase::setFlipX(flip); }
    bool isFlipped() override { return isFlipX(); }
    void pauseMotion() override { AnimBase::pauseMotion(); }
    float getBaseScale() override { return EnemyAnim::getBaseScale(); }
    using EnemyAnim::getBaseScale;
    engine::Vec2 getPointStatusIconGrant(engine::Node* node) override;

    // The motion filter, then the animation.
    void playMotion(const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;
    using AnimBase::playMotion;
    // Every section end clears the motion lock.
    void onAnimSectionEnd(int id, const std::string& label) override;

    bool init(BattleEnemy* enemy) override;
    using BattleEnemyAnim::init;
    using EnemyAnim::init;

protected:
    BattleEnemyAnimTypeEnemy() = default;
    // The size rigs: the base set-up, then the figure at the size's scale.
    bool initSize(BattleEnemy* enemy, float scale);

private:
    // Without an animation: the slots run in order on the next frame, the
    // lock released first; false when the rig has an animation.
    bool reportUnplayed(std::initializer_list<Slot> slots);

    CallbackMap m_skillStartCallbacks;
    CallbackMap m_skillEndCallbacks;
    CallbackMap m_burstStartCallbacks;
    CallbackMap m_burstEndCallbacks;
    CallbackMap m_stampStartCallbacks;
    CallbackMap m_stampEndCallbacks;
    CallbackMap m_pulseStartCallbacks;
    CallbackMap m_pulseEndCallbacks;
};

class BattleEnemyAnimTypeEnemySmall : public BattleEnemyAnimTypeEnemy, public virtual EnemyAnimSmall {
public:
    // The shape rig of the enemy's kind, or this size alone (its sprites
    // stay the file's own) for a kind the constants do not name.
    static BattleEnemyAnimTypeEnemySmall* create(BattleEnemy* enemy);
    bool init(BattleEnemy* enemy) override { return initSize(enemy, 1.3f); }
    using BattleEnemyAnimTypeEnemy::init;
    std::string getUsualAtkSe() override { return "Se/General/Battle/AtkGhostWeak.ogg"; }
    std::string getAppearSe() override { return "Se/General/Battle/GhostAppear.ogg"; }
    std::string getDownSe() override { return getAppearSe(); }

protected:
    BattleEnemyAnimTypeEnemySmall() = default;
};

class BattleEnemyAnimTypeEnemyMiddle : public BattleEnemyAnimTypeEnemy, public virtual EnemyAnimMiddle {
public:
    // The shape rig of the enemy's kind, or this size alone (its sprites
    // stay the file's own) for a kind the constants do not name.
    static BattleEnemyAnimTypeEnemyMiddle* create(BattleEnemy* enemy);
    bool init(BattleEnemy* enemy) override { return initSize(enemy, 1.3f); }
    using BattleEnemyAnimTypeEnemy::init;
    std::string getUsualAtkSe() override { return "Se/General/Battle/AtkGhostMedium.ogg"; }
    std::string getAppearSe() override { return "Se/General/Battle/BossGhostAppear.ogg"; }
    std::string getDownSe() override { return getAppearSe(); }

protected:
    BattleEnemyAnimTypeEnemyMiddle() = default;
};

class BattleEnemyAnimTypeEnemyLarge : public BattleEnemyAnimTypeEnemy, public virtual EnemyAnimLarge {
public:
    // The shape rig of the enemy's kind, or this size alone (its sprites
    // stay the file's own) for a kind the constants do not name.
    static BattleEnemyAnimTypeEnemyLarge* create(BattleEnemy* enemy);
    bool init(BattleEnemy* enemy) override { return initSize(enemy, 2.0f); }
    using BattleEnemyAnimTypeEnemy::init;
    std::string getUsualAtkSe() override { return "Se/General/Battle/AtkGhostMedium.ogg"; }
    std::string getAppearSe() override { return "Se/General/Battle/BossGhostAppear.ogg"; }
    std::string getDownSe() override { return getAppearSe(); }
    // A large body: effects in its middle, things above it lowered into it.
    engine::Vec2 getPointActionEffect(engine::Node* node) override;
    engine::Vec2 getPointCommentBalloon(engine::Node* node) override;
    engine::Vec2 getPointEnemySpAction(engine::Node* node) override;

protected:
    BattleEnemyAnimTypeEnemyLarge() = default;
};

// A size rig joined with the figure's shape of that size; it adds nothing
// else.
template <typename SizeRig, typename Shape>
class BattleEnemyAnimTypeEnemyShape final : public SizeRig, public virtual Shape {
public:
    static BattleEnemyAnimTypeEnemyShape* create(BattleEnemy* enemy)
    {
        auto* rig = new BattleEnemyAnimTypeEnemyShape();
        BattleEnemyAnim* base = rig;
        return engine::autoreleaseIfInitialised(rig, base->init(enemy));
    }

private:
    BattleEnemyAnimTypeEnemyShape() = default;
};

using BattleEnemyAnimTypeEnemySmallHuman = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemySmall, EnemyAnimSmallHuman>;
using BattleEnemyAnimTypeEnemySmallDog = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemySmall, EnemyAnimSmallDog>;
using BattleEnemyAnimTypeEnemySmallBird = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemySmall, EnemyAnimSmallBird>;
using BattleEnemyAnimTypeEnemySmallFloat = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemySmall, EnemyAnimSmallFloat>;
using BattleEnemyAnimTypeEnemyMiddleHuman = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyMiddle, EnemyAnimMiddleHuman>;
using BattleEnemyAnimTypeEnemyMiddleDog = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyMiddle, EnemyAnimMiddleDog>;
using BattleEnemyAnimTypeEnemyMiddleBird = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyMiddle, EnemyAnimMiddleBird>;
using BattleEnemyAnimTypeEnemyMiddleFloat = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyMiddle, EnemyAnimMiddleFloat>;
using BattleEnemyAnimTypeEnemyLargeHuman = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyLarge, EnemyAnimLargeHuman>;
using BattleEnemyAnimTypeEnemyLargeDog = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyLarge, EnemyAnimLargeDog>;
using BattleEnemyAnimTypeEnemyLargeBird = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyLarge, EnemyAnimLargeBird>;
using BattleEnemyAnimTypeEnemyLargeFloat = BattleEnemyAnimTypeEnemyShape<BattleEnemyAnimTypeEnemyLarge, EnemyAnimLargeFloat>;
