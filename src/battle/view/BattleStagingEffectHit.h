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
    static constexpr std::uint32_t kNoArrow = 0xFFFFFFFF;

    using BattlePooledStagingEffect::init;
    // Every fetch forgets the arrow shown, so the next setArrow draws it.
    bool init() override;
    // Draws the arrow of the weapon image from its downloaded sheet; the
    // animation's own arrow when the sheet or frame is missing.
    void setArrow(const std::uint32_t& weaponImgId);
    std::uint32_t getArrow() const { return m_arrow; }

private:
    friend class PoolObjectBase<BattleStagingEffectArrowHit>;
    BattleStagingEffectArrowHit() = default;

    std::uint32_t m_arrow { kNoArrow };
};

class BattleStagingEffectAttrHit
    : public BattlePooledStagingEffect<BattleStagingEffectAttrHit, BattleStagingEffectAttrBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    // The weak images, and the strong ones for an attribute other than 0.
    void replaceAttr(const std::uint8_t& attr) override;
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
    enum Kind : std::int32_t { None = 0, Ailment = 1, Buff = 2 };

    using BattlePooledStagingEffect::init;
    // Every fetch clears the kind, so set it after fetching.
    bool init() override;
    std::string getEffectSe() const override;
    // The ailment or buff images; another kind is stored and changes nothing.
    void setKind(const Kind& kind);
    Kind getKind() const { return m_kind; }
    // The fifteen images of the kind (none for another kind), then done.
    static void preload(std::uint8_t kind, const std::function<void()>& done);

private:
    friend class PoolObjectBase<BattleStagingEffectRelease>;
    BattleStagingEffectRelease() = default;

    Kind m_kind { None };
};

class BattleStagingEffectSkillHit final
    : public BattlePooledStagingEffect<BattleStagingEffectSkillHit, BattleStagingEffectAttrBase> {
public:
    using BattlePooledStagingEffect::init;
    bool init() override;
    // The weak images, and the topping ones for an attribute other than 0.
    void replaceAttr(const std::uint8_t& attr) override;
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
    // The weak images, and the topping and strong ones for an attribute
    // other than 0, on the sprites named after the set.
    void replaceAttr(const std::uint8_t& attr) override;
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
