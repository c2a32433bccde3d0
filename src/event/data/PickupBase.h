#pragma once

// One featured reward of a pick-up showcase, read from its entry map, in one
// of four kinds: an avatar wearing an outfit (1), an equipment card (2), an
// animated guardian (3), a guardian card with its skill and evolution line
// (4). Every kind carries the offsets and scale its page adds to its place.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BaseGuardian;
class EquipmentBase;

class PickupBase : public engine::Node {
public:
    enum class PickupKind : std::uint8_t {
        AvatarAnim = 1,
        EquipDetail = 2,
        GuardianAnim = 3,
        GuardianDetail = 4,
    };

    // The kind's record of the entry (by its "type"); none for another type.
    static PickupBase* createOfType(const VariantMap& entry);

    virtual PickupKind getKind() const = 0;
    // The centre of the column-th (from 1) of count equal columns of a page,
    // at half its height, with the pick-up's offsets added.
    engine::Vec2 placeOnPage(std::size_t column, std::size_t count, const engine::Size& page) const;

    float getAddScale() const { return m_addScale; }
    void setAddScale(float scale) { m_addScale = scale; }
    std::int32_t getAddY() const { return m_addY; }
    void setAddY(std::int32_t y) { m_addY = y; }
    std::int32_t getAddX() const { return m_addX; }
    void setAddX(std::int32_t x) { m_addX = x; }

    // The kind's own reading; the creators run it.
    bool initEntry(const VariantMap& entry) { return init(entry); }

protected:
    PickupBase() = default;
    using engine::Node::init;
    virtual bool init(const VariantMap& entry);

private:
    float m_addScale { 0 };
    std::int32_t m_addY { 0 };
    std::int32_t m_addX { 0 };
};

class PickupBaseAvatarAnim final : public PickupBase {
public:
    static PickupBaseAvatarAnim* create(const VariantMap& entry);
    PickupKind getKind() const override { return PickupKind::AvatarAnim; }

    const std::string& getMotion() const { return m_motion; }
    bool getFlip() const { return m_flip; }
    std::uint8_t getWeaponKind() const { return m_weaponKind; }
    const AvatarAppearanceData& getAppearance() const { return m_appearance; }

private:
    PickupBaseAvatarAnim() = default;
    const char* getDumpKind() const override { return "PickupBaseAvatarAnim"; }
    using engine::Node::init;
    bool init(const VariantMap& entry) override;

    std::string m_motion;
    bool m_flip { false };
    std::uint8_t m_weaponKind { 0 };
    AvatarAppearanceData m_appearance;
};

class PickupBaseEquipDetail final : public PickupBase {
public:
    static PickupBaseEquipDetail* create(const VariantMap& entry);
    PickupKind getKind() const override { return PickupKind::EquipDetail; }

    EquipmentBase* getEquip() const { return m_equip.get(); }

    ~PickupBaseEquipDetail() override;

private:
    PickupBaseEquipDetail() = default;
    const char* getDumpKind() const override { return "PickupBaseEquipDetail"; }
    using engine::Node::init;
    bool init(const VariantMap& entry) override;

    engine::RefPtr<EquipmentBase> m_equip;
};

class PickupBaseGuardianAnim final : public PickupBase {
public:
    static PickupBaseGuardianAnim* create(const VariantMap& entry);
    PickupKind getKind() const override { return PickupKind::GuardianAnim; }

    const std::string& getMotion() const { return m_motion; }
    bool getFlip() const { return m_flip; }
    BaseGuardian* getGuardian() const { return m_guardian; }

private:
    PickupBaseGuardianAnim() = default;
    const char* getDumpKind() const override { return "PickupBaseGuardianAnim"; }
    using engine::Node::init;
    bool init(const VariantMap& entry) override;

    std::string m_motion;
    bool m_flip { false };
    BaseGuardian* m_guardian { nullptr }; // a child
};

class PickupBaseGuardianDetail final : public PickupBase {
public:
    static PickupBaseGuardianDetail* create(const VariantMap& entry);
    PickupKind getKind() const override { return PickupKind::GuardianDetail; }

    BaseGuardian* getGuardian() const { return m_guardian; }
    const std::string& getDetail() const { return m_detail; }
    const std::string& getSkillName() const { return m_skillName; }
    std::int32_t getLv() const { return m_lv; }
    // Children too, in the order of their keys "1", "2", ...
    const std::vector<BaseGuardian*>& getEvolveView() const { return m_evolveView; }
    const std::vector<std::string>& getSkillData() const { return m_skillData; }

private:
    PickupBaseGuardianDetail() = default;
    const char* getDumpKind() const override { return "PickupBaseGuardianDetail"; }
    using engine::Node::init;
    bool init(const VariantMap& entry) override;

    BaseGuardian* m_guardian { nullptr }; // a child
    std::string m_detail;
    std::string m_skillName;
    std::int32_t m_lv { 0 };
    std::vector<BaseGuardian*> m_evolveView;
    std::vector<std::string> m_skillData;
};
