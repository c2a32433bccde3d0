#pragma once

// The rig of an enemy that looks like a player avatar: the enemy rig base
// over the avatar-shaped rig base, one leaf per weapon kind, so that it
// moves, swings and casts like an avatar of its weapon while it reports its
// moments like every other enemy. A skill plays on its skill sub-rig, whose
// section ends do not clear the motion lock: the skill's end does.
//
// Threads: main thread only.

#include "battle/view/BattleAvatarAnimBase.h"
#include "battle/view/BattleEnemyAnim.h"

class BattleEnemyAnimTypeAvatar : public BattleEnemyAnim, public virtual BattleAvatarAnimBase {
public:
    // The leaf of the enemy's weapon kind; for a kind no weapon rig knows, a
    // rig that draws nothing.
    static BattleEnemyAnimTypeAvatar* create(BattleEnemy* enemy);

    void playBattleMotionAppear() override;
    void playBattleMotionWait() override;
    void playBattleMotionRun() override;
    void playBattleMotionDamage() override;
    void playBattleMotionDown() override;
    void playBattleMotionFirstAction() override;
    void playBattleMotionSecondAction() override;
    void playBattleMotionFirstSkill() override;

    bool getFlipUsual() override { return true; }
    bool getFlipRight() override { return false; }
    bool getFlipLeft() override { return true; }
    void setFlipX(bool flip) override { BattleAvatarAnimBase::setFlipX(flip); }
    bool isFlipped() override { return isFlipX(); }
    void pauseMotion() override { AnimBase::pauseMotion(); }
    // One answer for both bases.
    std::string getUsualAtkSe() override { return BattleAvatarAnimBase::getUsualAtkSe(); }
    std::uint8_t get5SkillSetEffect() override { return BattleAvatarAnimBase::get5SkillSetEffect(); }
    void callbackDownEnd(engine::Node* node, const std::string& label) override;

    // The motion filter, then the rig shown.
    void playMotion(const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;
    using AnimBase::playMotion;
    void onAnimSectionEnd(int id, const std::string& label) override;
    void scheduleUpdate() override { BattleSubjectAnim::scheduleUpdate(); }

    bool init(BattleEnemy* enemy) override;
    using BattleEnemyAnim::init;
    bool isDownStarted() const { return m_downStarted; }

protected:
    BattleEnemyAnimTypeAvatar() = default;
    using BattleAvatarAnimBase::init;
    // The leaves: the base, the weapon rig, the skill's sub-rig, the outfit.
    bool initWeapon(BattleEnemy* enemy, AvatarAnim::AnimKind kind, float scale);
    const char* getDumpKind() const override { return "BattleEnemyAnimTypeAvatar"; }

private:
    // False, showing nothing else, while a locked motion plays.
    bool showUsual();

    bool m_downStarted { false };
};

template <AvatarAnim::AnimKind Kind>
class BattleEnemyAnimTypeAvatarLeaf final : public BattleEnemyAnimTypeAvatar, public BattleAvatarAnimBaseLeaf<Kind> {
public:
    static BattleEnemyAnimTypeAvatarLeaf* create(BattleEnemy* enemy)
    {
        auto* rig = new BattleEnemyAnimTypeAvatarLeaf();
        return engine::autoreleaseIfInitialised(rig, rig->initWeapon(enemy, Kind, 1.0f));
    }
    std::string getUsualAtkSe() override { return BattleAvatarAnimBaseLeaf<Kind>::getUsualAtkSe(); }
    std::uint8_t get5SkillSetEffect() override { return BattleAvatarAnimBaseLeaf<Kind>::get5SkillSetEffect(); }

protected:
    const char* getDumpKind() const override { return BattleAvatarAnimBaseLeaf<Kind>::getDumpKind(); }

private:
    BattleEnemyAnimTypeAvatarLeaf() = default;
};

using BattleEnemyAnimTypeAvatarSword = BattleEnemyAnimTypeAvatarLeaf<1>;
using BattleEnemyAnimTypeAvatarSpear = BattleEnemyAnimTypeAvatarLeaf<2>;
using BattleEnemyAnimTypeAvatarAxe = BattleEnemyAnimTypeAvatarLeaf<3>;
using BattleEnemyAnimTypeAvatarBow = BattleEnemyAnimTypeAvatarLeaf<4>;
using BattleEnemyAnimTypeAvatarGun = BattleEnemyAnimTypeAvatarLeaf<5>;
using BattleEnemyAnimTypeAvatarThrow = BattleEnemyAnimTypeAvatarLeaf<6>;
using BattleEnemyAnimTypeAvatarCane = BattleEnemyAnimTypeAvatarLeaf<7>;
using BattleEnemyAnimTypeAvatarMusical = BattleEnemyAnimTypeAvatarLeaf<8>;
using BattleEnemyAnimTypeAvatarMedicine = BattleEnemyAnimTypeAvatarLeaf<9>;
