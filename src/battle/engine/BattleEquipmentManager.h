#pragma once

// What an avatar wears in battle, by equipment kind and slot, with the main
// (slot 1) item of each kind, and the totals the formulas read. Only weapon,
// clothes and accessory items are kept, each slot once.
//
// Threads: main thread only.

#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleEquipment.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class BattleEquipmentManager final : public engine::Node {
public:
    using SlotMap = std::map<std::uint8_t, engine::RefPtr<BattleEquipment>>;

    ENGINE_CREATE_FUNC(BattleEquipmentManager)
    // The avatar's equipment of the download: kind in decimal → item records.
    static BattleEquipmentManager* create(const VariantMap& equipment);
    // The three kinds, empty.
    bool init() override;
    // Each record of a kind entry that builds an owned item of that kind is
    // kept (addEquipment); the first item met in a slot keeps it.
    bool init(const VariantMap& equipment);

    // Keeps the item unless its kind is none of the three or its slot is
    // taken; false when it was dropped.
    bool addEquipment(BattleEquipment* equipment);

    SlotMap getWeapon() const;
    SlotMap getClothes() const;
    SlotMap getAccessoty() const;
    BattleEquipment* getMainWeapon() const { return m_mainWeapon; }
    BattleEquipment* getMainClothes() const { return m_mainClothes; }
    BattleEquipment* getMainAccessory() const { return m_mainAccessory; }

    std::uint32_t getTotalAtk(std::uint8_t equipKind) const;
    std::uint32_t getTotalDef(std::uint8_t equipKind) const;
    // Each item's value times its intimacy correction, the sum truncated
    // after every item.
    std::uint32_t getTotalIntimacyAtk(std::uint8_t equipKind) const;
    std::uint32_t getTotalIntimacyDef(std::uint8_t equipKind) const;
    // The weapons' attack, whose intimacy part the specialty factor scales
    // when the main weapon has the avatar's specialty, plus the intimacy
    // attack of clothes and accessories.
    std::uint32_t getAllAtk(std::uint8_t specialty) const;
    std::uint32_t getAllDef() const;
    // The settings' critical rate of the main weapon's kind; 0 without one.
    std::uint16_t getCriticalRate() const;
    // The usual action of the main weapon's specialty on that side of the
    // line (guard true: the rear); 3 without a main weapon.
    SubjectAction getAction(bool guard) const;
    // The SP cost factor of the main weapon's and main clothes' skills.
    void setSkillUseSpEffect(float factor);
    // Some item has an intimacy level above 1.
    bool isIntimacy() const;

private:
    BattleEquipmentManager() = default;

    using Value = std::uint32_t (BattleEquipment::*)() const;
    // With intimacy, each item's value times its correction, the sum
    // truncated after every item.
    std::uint32_t getTotal(std::uint8_t equipKind, Value value, bool intimacy) const;
    SlotMap getSlots(std::uint8_t equipKind) const;

    std::map<std::uint8_t, SlotMap> m_equipment;
    BattleEquipment* m_mainWeapon { nullptr };
    BattleEquipment* m_mainClothes { nullptr };
    BattleEquipment* m_mainAccessory { nullptr };
};
