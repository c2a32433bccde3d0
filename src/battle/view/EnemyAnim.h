#pragma once

// The animated figure of a monster: one downloaded animation file chosen by
// the monster's size, kind and motion id ("Enemy<size>_<kind>_<motion>" in
// the enemy motion folder of the writable directory) and the monster's
// motions by name. The size classes add the motions their files offer. So
// far the figure shows the file's own sprites: the monster's part images
// and the recolouring by attribute come with the enemy animation rigs.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <string>

class EnemyAnim : public virtual AnimBase {
public:
    // "Enemy%d_%d_%d" of size, kind and motion.
    static std::string makeAnimName(std::uint8_t size, std::uint8_t kind, std::uint8_t motion);
    // The file below the writable directory; "" when the path constant would
    // lead outside it.
    static std::string makeAnimFilePath(const std::string& animName);

    virtual void playMotionWait(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionAppear(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDown(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionShortAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionLongAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionSkill(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    // Only the sizes whose files have them play these.
    virtual void playMotionWalk(bool, const CallbackMap&, const CallbackMap&) { }
    virtual void playMotionDamage(bool, const CallbackMap&, const CallbackMap&) { }
    virtual void playMotionBurst(bool, const CallbackMap&, const CallbackMap&) { }
    virtual void playMotionStamp(bool, const CallbackMap&, const CallbackMap&) { }
    virtual void playMotionPulse(bool, const CallbackMap&, const CallbackMap&) { }

    // Loads the file at the scale and registers the attack motions; false
    // when it cannot be loaded.
    virtual bool init(std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion,
        std::uint8_t attr, float scale);
    virtual void changeImage(std::uint32_t) { }
    virtual void changeEffect(std::uint8_t) { }
    virtual float getBaseScale() const { return m_baseScale; }

    const std::string& getAnimName() const { return m_animName; }
    std::uint8_t getMotionId() const { return m_motionId; }

protected:
    EnemyAnim() = default;
    using AnimBase::init;

private:
    std::string m_animName;
    std::uint8_t m_motionId { 0 };
    float m_baseScale { 1.0f };
};

class EnemyAnimSmall : public virtual EnemyAnim {
public:
    void playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;

protected:
    EnemyAnimSmall() = default;
};

// Its stamp is made of the burst sections.
class EnemyAnimMiddle : public virtual EnemyAnim {
public:
    void playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    bool init(std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr,
        float scale) override;

protected:
    EnemyAnimMiddle() = default;
    using EnemyAnim::init;
};

class EnemyAnimLarge : public virtual EnemyAnim {
public:
    void playMotionBurst(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    void playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends) override;
    bool init(std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion, std::uint8_t attr,
        float scale) override;

protected:
    EnemyAnimLarge() = default;
    using EnemyAnim::init;
};
