#pragma once

// The base of every enemy rig: avatar-shaped enemies, monsters and
// guardian-shaped enemies. It fixes what the enemy layer asks of a rig and
// how a rig reports the moments of a motion (hit effect, damage, end) on
// the battle bus through its enemy; the concrete rigs draw. Every concrete
// rig passes each motion request through the same filter: nothing while
// the motion lock is set (an action, skill or special attack must not be
// cut into), nothing for the section already playing, and at 0 HP nothing
// but the down motion. The end of any section of the rig's own animation
// clears the lock.
//
// Threads: main thread only (the view's calls and the section callbacks).

#include "battle/view/BattleSubjectAnim.h"

#include "ui/AnimBase.h"

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

class BattleEnemy;

class BattleEnemyAnim : public BattleSubjectAnim {
public:
    // By the enemy's animation type: avatar-shaped, guardian-shaped, or a
    // monster for any other; nullptr when the rig's set-up fails.
    static BattleEnemyAnim* create(BattleEnemy* enemy);
    // The image files of the figure create builds (an avatar-shaped enemy's
    // usual and skill motions, a monster's figure), for loading them ahead;
    // a guardian-shaped one loads its own.
    static std::vector<std::string> getImageFiles(BattleEnemy* enemy);

    virtual void pauseMotion() { }
    virtual void setFlipX(bool) { }
    // The animation's flip now; each kind of rig answers for its figure.
    virtual bool isFlipped() { return false; }
    // The flags of the rig's getFlip… answers, through setFlipX.
    void setFlipUsual() override { setFlipX(getFlipUsual()); }
    void setFlipReverse() override { setFlipX(!isFlipped()); }
    void setFlipRight() override { setFlipX(getFlipRight()); }
    void setFlipLeft() override { setFlipX(getFlipLeft()); }
    virtual float getBaseScale() { return 1.0f; }
    virtual bool init(BattleEnemy* enemy);
    using BattleSubjectAnim::init;
    // Sound paths; "" plays nothing.
    virtual std::string getAppearSe() { return {}; }
    virtual std::string getDownSe() { return {}; }
    virtual std::string getUsualAtkSe() { return {}; }
    // The staging of a five-hit skill's finish.
    virtual std::uint8_t get5SkillSetEffect() { return 5; }

    // Section callbacks, bound to the rig's slots.
    virtual void callbackAppearEnd(engine::Node* node, const std::string& label);
    virtual void callbackDownEnd(engine::Node* node, const std::string& label);
    virtual void callbackDamageEnd(engine::Node* node, const std::string& label);
    virtual void callbackShortActionEffect(engine::Node* node, const std::string& label);
    virtual void callbackLongActionEffect(engine::Node* node, const std::string& label);
    virtual void callbackActionDamage(engine::Node* node, const std::string& label);
    virtual void callbackShortAttackEnd(engine::Node* node, const std::string& label);
    virtual void callbackLongAttackEnd(engine::Node* node, const std::string& label);
    virtual void callbackSkillEffect(engine::Node* node, const std::string& label);
    virtual void callbackSkillEffectAll(engine::Node* node, const std::string& label);
    virtual void callbackSkillDamage(engine::Node* node, const std::string& label);
    virtual void callback5SkillEffect(engine::Node* node, const std::string& label);
    virtual void callback5SkillEffectLast(engine::Node* node, const std::string& label);
    virtual void callback5SkillEffectSet(engine::Node* node, const std::string& label);
    virtual void callbackSkillEnd(engine::Node* node, const std::string& label);
    virtual void callbackBurstEffect(engine::Node* node, const std::string& label);
    virtual void callbackBurstDamage(engine::Node* node, const std::string& label);
    virtual void callbackBurstEnd(engine::Node* node, const std::string& label);
    virtual void callbackStampEffect(engine::Node* node, const std::string& label);
    virtual void callbackStampDamage(engine::Node* node, const std::string& label);
    virtual void callbackStampEnd(engine::Node* node, const std::string& label);
    virtual void callbackPulseEffect(engine::Node* node, const std::string& label);
    virtual void callbackPulseDamage(engine::Node* node, const std::string& label);
    virtual void callbackPulseEnd(engine::Node* node, const std::string& label);

    virtual bool getMotionLock() const { return m_motionLock; }
    virtual void setMotionLock(bool lock) { m_motionLock = lock; }
    BattleEnemy* getEnemy() const { return m_enemy; }

protected:
    BattleEnemyAnim() = default;
    ~BattleEnemyAnim() override;

    using Slot = void (BattleEnemyAnim::*)(engine::Node*, const std::string&);
    // A section callback that calls the slot of this rig (virtually).
    AnimBase::AnimCallback bind(Slot slot);
    // The filter: whether a request for name may play, the section playing
    // and the rig's down motion given.
    bool passesFilter(const std::string& name, const std::string& playing, const std::string& downMotion);
    void playSe(const std::string& path) const;
    void emitAllAlly(const std::string& name, VariantMap payload = {});
    void emitMyself(const std::string& name);

private:
    BattleEnemy* m_enemy { nullptr }; // not owned
    bool m_motionLock { false };
};
