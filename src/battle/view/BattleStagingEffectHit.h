#pragma once

// The hit family: the one-shot effects shown on one target when an action
// lands (weapon hit, arrow hit, attribute hit, skill hit, heal, drain, cure,
// skill scope, and the five-target skill hits of six weapons), each pooled
// by its kind, and the two unpooled variants of the guardian battle. The
// attribute members take their sound from their attribute; the preloaders
// put the images that recolouring swaps in into the texture cache.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"
#include "battle/view/BattleStagingEffectBase.h"

#include <cstdint>
#include <functional>
#include <string>

class BattleStagingEffectNormalHit final
    : public BattlePooledStagingEffect<BattleStagingEffectNormalHit, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    // The four usual-hit images.
    static void preload(const std::function<void()>& done);

private:
    friend class PoolObjectBase<BattleStagingEffectNormalHit>;
    BattleStagingEffectNormalHit() = default;
};

class BattleStagingEffectArrowHit final
    : public BattlePooledStagingEffect<BattleStagingEffectArrowHit, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;

private:
    friend class PoolObjectBase<BattleStagingEffectArrowHit>;
    BattleStagingEffectArrowHit() = default;
};

class BattleStagingEffectAttrHit
    : public BattlePooledStagingEffect<BattleStagingEffectAttrHit, BattleStagingEffectAttrBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    // Plays "last" instead of "start", with the strong attribute sound.
    virtual void playLast(std::function<void()> callback);
    // The weak and strong images of the attribute.
    static void preload(const std::uint8_t& attr, const std::function<void()>& done);

protected:
    friend class PoolObjectBase<BattleStagingEffectAttrHit>;
    BattleStagingEffectAttrHit() = default;
};

class BattleStagingEffectRecover
    : public BattlePooledStagingEffect<BattleStagingEffectRecover, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    std::string getEffectSe() const override;

protected:
    friend class PoolObjectBase<BattleStagingEffectRecover>;
    BattleStagingEffectRecover() = default;
};

class BattleStagingEffectAbsorb final
    : public BattlePooledStagingEffect<BattleStagingEffectAbsorb, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    std::string getEffectSe() const override;

private:
    friend class PoolObjectBase<BattleStagingEffectAbsorb>;
    BattleStagingEffectAbsorb() = default;
};

class BattleStagingEffectRelease final
    : public BattlePooledStagingEffect<BattleStagingEffectRelease, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    // Every fetch clears the cure kind, so set it after fetching.
    bool init() override;
    std::string getEffectSe() const override;
    std::uint8_t getCureKind() const { return m_cureKind; }
    void setCureKind(std::uint8_t kind) { m_cureKind = kind; }
    // Nothing to load for a kind; done at once.
    static void preload(std::uint8_t kind, const std::function<void()>& done);

private:
    friend class PoolObjectBase<BattleStagingEffectRelease>;
    BattleStagingEffectRelease() = default;

    std::uint8_t m_cureKind { 0 };
};

class BattleStagingEffectSkillHit final
    : public BattlePooledStagingEffect<BattleStagingEffectSkillHit, BattleStagingEffectAttrBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    // The topping and weak images of the attribute.
    static void preload(const std::uint8_t& attr, const std::function<void()>& done);

private:
    friend class PoolObjectBase<BattleStagingEffectSkillHit>;
    BattleStagingEffectSkillHit() = default;
};

class BattleStagingEffectScope final
    : public BattlePooledStagingEffect<BattleStagingEffectScope, BattleStagingEffectBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;

private:
    friend class PoolObjectBase<BattleStagingEffectScope>;
    BattleStagingEffectScope() = default;
};

// The five-target skill hit; each leaf names its animation before init.
class BattleStagingEffect5Set : public BattleStagingEffectAttrBase {
public:
    using BattleStagingEffectAttrBase::init;
    // "Battle/Effect/Hit/" N "/" N ".sam" of the name the leaf set.
    bool init() override;
    // The topping, weak and strong images of the attribute.
    static void preload(const std::uint8_t& attr, const std::function<void()>& done);

protected:
    BattleStagingEffect5Set() = default;
    void setSamName(std::string name) { m_samName = std::move(name); }

private:
    std::string m_samName;
};

template <typename Leaf> class BattleStagingEffect5Leaf : public BattlePooledStagingEffect<Leaf, BattleStagingEffect5Set> {
public:
    using BattleStagingEffect5Set::init;
    bool init() override
    {
        this->setSamName(Leaf::kSamName);
        return BattleStagingEffect5Set::init();
    }

protected:
    BattleStagingEffect5Leaf() = default;
};

#define VELMORA_FIVE_SET_LEAF(Name, Sam)                                                                               \
    class Name final : public BattleStagingEffect5Leaf<Name> {                                                         \
    public:                                                                                                            \
        static constexpr const char* kSamName = Sam;                                                                   \
                                                                                                                       \
    private:                                                                                                           \
        friend class PoolObjectBase<Name>;                                                                             \
        Name() = default;                                                                                              \
    };

VELMORA_FIVE_SET_LEAF(BattleStagingEffect5BowSet, "5skillArrowHitEffSet")
VELMORA_FIVE_SET_LEAF(BattleStagingEffect5GunSet, "5skillGunHitEffSet")
VELMORA_FIVE_SET_LEAF(BattleStagingEffect5ThrowSet, "5skillThrowHitEffSet")
VELMORA_FIVE_SET_LEAF(BattleStagingEffect5CaneSet, "5skillRodHitEffSet")
VELMORA_FIVE_SET_LEAF(BattleStagingEffect5MusicalSet, "5skillGuitarHitEffSet")
VELMORA_FIVE_SET_LEAF(BattleStagingEffect5MedicineSet, "5skillMedicineHitEffSet")

#undef VELMORA_FIVE_SET_LEAF

// The guardian battle's attribute hit and heal, outside the pools: loaded on
// every init and not named as staging effects.
class GuardianBattleStagingEffectAttrHit final : public BattleStagingEffectAttrHit {
public:
    ENGINE_CREATE_FUNC(GuardianBattleStagingEffectAttrHit)
    using BattleStagingEffectAttrHit::init;
    bool init() override;

private:
    GuardianBattleStagingEffectAttrHit() = default;
};

class GuardianBattleStagingEffectRecover final : public BattleStagingEffectRecover {
public:
    ENGINE_CREATE_FUNC(GuardianBattleStagingEffectRecover)
    using BattleStagingEffectRecover::init;
    bool init() override;

private:
    GuardianBattleStagingEffectRecover() = default;
};
