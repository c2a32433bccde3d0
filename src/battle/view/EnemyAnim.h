#pragma once

// The animated figure of a monster: one downloaded animation file chosen by
// the monster's size, kind and motion id ("Enemy<size>_<kind>_<motion>" in
// the enemy motion folder of the writable directory), the monster's part
// images put on the file's placeholder sprites, its effects coloured by its
// attribute, and its motions by name. The size classes name, as their
// traits, the motions their files offer and the effects they colour; the
// shape classes (four under each size) know the part sprites of their
// skeleton. Every link is a virtual base, so a battle rig that joins a size
// rig and a shape holds one figure.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <string>

class EnemyBase;

class EnemyAnim : public virtual AnimBase {
public:
    // The figure of the record's size and kind (by the server's constants),
    // or a plain size class or figure for ids they do not name; nullptr when
    // its file cannot be loaded.
    static EnemyAnim* create(const EnemyBase& record, float scale);
    static EnemyAnim* create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale);

    // "Enemy%d_%d_%d" of size, kind and motion.
    static std::string makeAnimStrFileStr(std::uint8_t size, std::uint8_t kind, std::uint8_t motion);
    // The file's folder and the file below the writable directory; "" when
    // the path constant would lead outside it.
    static std::string makeAnimResourcePath(std::uint8_t size, std::uint8_t kind, std::uint8_t motion);
    static std::string makeAnimFilePath(std::uint8_t size, std::uint8_t kind, std::uint8_t motion);

    virtual void playMotionWait(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionAppear(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDown(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionShortAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionLongAttack(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionSkill(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    // Only the sizes whose files have them play these.
    virtual void playMotionWalk(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDamage(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionBurst(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionStamp(bool loop, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionPulse(bool loop, const CallbackMap& starts, const CallbackMap& ends);

    // Loads the file at the scale, puts the part images on, colours the
    // effects (not for attribute 0) and registers the attack and special
    // motions; false when the file cannot be loaded.
    virtual bool init(std::uint32_t imgId, std::uint8_t size, std::uint8_t kind, std::uint8_t motion,
        std::uint8_t attr, float scale);
    virtual void changeImage(std::uint32_t) { }
    // The size's effect rows in the attribute's colour.
    virtual void changeEffect(std::uint8_t attr);
    virtual float getBaseScale() const { return m_baseScale; }

    const std::string& getAnimName() const { return m_animName; }
    std::uint8_t getMotionId() const { return m_motionId; }

protected:
    EnemyAnim() = default;
    using AnimBase::init;
    // Builds, initialises and hands the figure to reference counting, or
    // destroys it.
    template <typename Figure>
    static Figure* buildFigure(Figure* figure, std::uint32_t imgId, std::uint8_t size, std::uint8_t kind,
        std::uint8_t motion, std::uint8_t attr, float scale);
    // The rows of the effect table that a size colours by the attribute.
    enum EffectRows : unsigned { Common = 1, Topping = 2, Ground = 4, Skill = 8, Entry = 16, Shadow = 32, Pulse = 64,
        LargeShadow = 128 };
    // What a size's file offers beyond the common motions, and the effects
    // it colours; a figure of no known size offers none of them.
    struct SizeTraits {
        bool walkAndDamage;
        // The sections of the specials ("combo_burst", "combo_stamp",
        // "combo_pulse": the section, its "_hit_eff" and its "_hit_dmg");
        // "" where the file has none.
        const char* burst;
        const char* stamp;
        const char* pulse;
        unsigned effects;
    };
    virtual const SizeTraits& getSizeTraits() const;
    // The size's create: the shape of the kind, or the plain size figure
    // that makePlain allocates for a kind the constants do not name.
    template <typename Size, typename MakePlain>
    static EnemyAnim* createOfSize(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale, MakePlain makePlain);
    void recolour(std::uint8_t attr, unsigned rows);

private:
    std::string m_animName;
    std::uint8_t m_motionId { 0 };
    float m_baseScale { 1.0f };
};

class EnemyAnimSmall : public virtual EnemyAnim {
public:
    static constexpr int kSheetDigit = 1;
    // The shape of the kind, or this size alone.
    static EnemyAnim* create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale);

protected:
    EnemyAnimSmall() = default;
    const SizeTraits& getSizeTraits() const override;
};

// Its stamp is made of the burst sections.
class EnemyAnimMiddle : public virtual EnemyAnim {
public:
    static constexpr int kSheetDigit = 2;
    static EnemyAnim* create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale);

protected:
    EnemyAnimMiddle() = default;
    const SizeTraits& getSizeTraits() const override;
};

class EnemyAnimLarge : public virtual EnemyAnim {
public:
    static constexpr int kSheetDigit = 3;
    static EnemyAnim* create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale);

protected:
    EnemyAnimLarge() = default;
    const SizeTraits& getSizeTraits() const override;
};

// One shape of one size, by its sheet digit (1 human, 2 dog, 3 bird, 4
// float): its part images from the sheet "img/enemy/<size>/<shape>/<id>/<id>"
// on the placeholders of its skeleton (a large one only for motion id 1),
// and, for the shapes with an attack effect sprite, that sprite in the
// attribute's colour before the size's effects.
template <typename Size, int Shape>
class EnemyAnimShape : public virtual Size {
public:
    static EnemyAnimShape* create(const std::uint32_t& imgId, const std::uint8_t& size, const std::uint8_t& kind,
        const std::uint8_t& motion, const std::uint8_t& attr, const float& scale);
    void changeImage(std::uint32_t imgId) override;
    void changeEffect(std::uint8_t attr) override;

protected:
    EnemyAnimShape() = default;
};

using EnemyAnimSmallHuman = EnemyAnimShape<EnemyAnimSmall, 1>;
using EnemyAnimSmallDog = EnemyAnimShape<EnemyAnimSmall, 2>;
using EnemyAnimSmallBird = EnemyAnimShape<EnemyAnimSmall, 3>;
using EnemyAnimSmallFloat = EnemyAnimShape<EnemyAnimSmall, 4>;
using EnemyAnimMiddleHuman = EnemyAnimShape<EnemyAnimMiddle, 1>;
using EnemyAnimMiddleDog = EnemyAnimShape<EnemyAnimMiddle, 2>;
using EnemyAnimMiddleBird = EnemyAnimShape<EnemyAnimMiddle, 3>;
using EnemyAnimMiddleFloat = EnemyAnimShape<EnemyAnimMiddle, 4>;
using EnemyAnimLargeHuman = EnemyAnimShape<EnemyAnimLarge, 1>;
using EnemyAnimLargeDog = EnemyAnimShape<EnemyAnimLarge, 2>;
using EnemyAnimLargeBird = EnemyAnimShape<EnemyAnimLarge, 3>;
using EnemyAnimLargeFloat = EnemyAnimShape<EnemyAnimLarge, 4>;

extern template class EnemyAnimShape<EnemyAnimSmall, 1>;
extern template class EnemyAnimShape<EnemyAnimSmall, 2>;
extern template class EnemyAnimShape<EnemyAnimSmall, 3>;
extern template class EnemyAnimShape<EnemyAnimSmall, 4>;
extern template class EnemyAnimShape<EnemyAnimMiddle, 1>;
extern template class EnemyAnimShape<EnemyAnimMiddle, 2>;
extern template class EnemyAnimShape<EnemyAnimMiddle, 3>;
extern template class EnemyAnimShape<EnemyAnimMiddle, 4>;
extern template class EnemyAnimShape<EnemyAnimLarge, 1>;
extern template class EnemyAnimShape<EnemyAnimLarge, 2>;
extern template class EnemyAnimShape<EnemyAnimLarge, 3>;
extern template class EnemyAnimShape<EnemyAnimLarge, 4>;
