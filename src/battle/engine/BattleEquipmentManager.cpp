/*
 * Sorts an avatar's items by kind and slot and derives its attack, defence, critical rate and
 * usual action from them. Items enter through addEquipment, which also notes the one in slot 1 as
 * the main item of its kind. The main pointers refer to items kept in m_equipment, so the two have
 * to be reset together. Totals run over all slots of a kind, while the critical rate and the
 * action depend on the main weapon alone.
 */
#include "battle/engine/BattleEquipmentManager.h"

#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"

#include "core/ServerResponse.h"

#include "data/Define.h"

namespace {

constexpr std::uint8_t kMainSlot = 1;

} // namespace

BattleEquipmentManager* BattleEquipmentManager::create(const VariantMap& equipment)
{
    auto* manager = new BattleEquipmentManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(equipment));
}

bool BattleEquipmentManager::init()
{
    if (!engine::Node::init())
        return false;
    const Define define = DefineUtil::getDefine();
    m_equipment.clear();
    // Indexing creates an empty slot map, so the three kinds are present even when nothing is
    // worn.
    m_equipment[define.DEF_EQUIPMENT_WEAPON];
    m_equipment[define.DEF_EQUIPMENT_CLOTHES];
    m_equipment[define.DEF_EQUIPMENT_ACCESSORY];
    m_mainWeapon = m_mainClothes = m_mainAccessory = nullptr;
    return true;
}

bool BattleEquipmentManager::init(const VariantMap& equipment)
{
    if (!init())
        return false;
    for (const auto& [key, records] : equipment) {
        // The kind is the entry's key, kept in one byte as every client keeps it.
        const auto kind = static_cast<std::uint8_t>(ServerResponse::getIVal(Variant(std::string(key)), 0));
        if (!records.isMap())
            continue;
        for (const auto& [name, record] : records.getMap()) {
            if (!record.isMap())
                continue;
            BattleEquipment* item = BattleEquipment::create(record.getMap());
            // The item's own kind has to agree with the key it was listed under, and an id of 0
            // means it is not owned; otherwise it is left out and loading goes on.
            if (item != nullptr && item->getEquipKind() == kind && item->getUId() != 0)
                addEquipment(item);
        }
    }
    return true;
}

BattleEquipmentManager::SlotMap BattleEquipmentManager::getSlots(std::uint8_t equipKind) const
{
    // Returns a copy, so changing it does not touch the worn items. An unknown kind gives an empty
    // map.
    const auto it = m_equipment.find(equipKind);
    return it != m_equipment.end() ? it->second : SlotMap {};
}

BattleEquipmentManager::SlotMap BattleEquipmentManager::getWeapon() const
{
    return getSlots(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
}

BattleEquipmentManager::SlotMap BattleEquipmentManager::getClothes() const
{
    return getSlots(DefineUtil::getDefine().DEF_EQUIPMENT_CLOTHES);
}

BattleEquipmentManager::SlotMap BattleEquipmentManager::getAccessoty() const
{
    return getSlots(DefineUtil::getDefine().DEF_EQUIPMENT_ACCESSORY);
}

void BattleEquipmentManager::setSkillUseSpEffect(float factor)
{
    // Accessories are not reached by this factor, not even the main one.
    for (BattleEquipment* item : { m_mainWeapon, m_mainClothes }) {
        if (item != nullptr && item->getSkill() != nullptr)
            item->getSkill()->setUseSpEffect(factor);
    }
}

bool BattleEquipmentManager::isIntimacy() const
{
    for (const auto& [kind, slots] : m_equipment) {
        for (const auto& [slot, item] : slots) {
            // Levels 0 and 1 both count as no intimacy; one item at 2 or more is enough.
            if (item->getIntimacyLv() > 1)
                return true;
        }
    }
    return false;
}

bool BattleEquipmentManager::addEquipment(BattleEquipment* equipment)
{
    if (equipment == nullptr)
        return false;
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = equipment->getEquipKind();
    BattleEquipment** main = nullptr;
    if (kind == define.DEF_EQUIPMENT_WEAPON)
        main = &m_mainWeapon;
    else if (kind == define.DEF_EQUIPMENT_CLOTHES)
        main = &m_mainClothes;
    else if (kind == define.DEF_EQUIPMENT_ACCESSORY)
        main = &m_mainAccessory;
    else
        return false;
    // emplace does not replace: the first item in a slot stays and a second one is refused.
    // Unknown kinds have returned by now, so the index cannot add a new kind.
    if (!m_equipment[kind].emplace(equipment->getSlotId(), equipment).second)
        return false;
    // Set only after the item was stored, so a main pointer never refers to a refused item.
    if (equipment->getSlotId() == kMainSlot)
        *main = equipment;
    return true;
}

// value selects the getter to sum, which lets the four public totals share this loop.
std::uint32_t BattleEquipmentManager::getTotal(std::uint8_t equipKind, Value value, bool intimacy) const
{
    std::uint32_t total = 0;
    const auto it = m_equipment.find(equipKind);
    if (it == m_equipment.end())
        return 0;
    for (const auto& [slot, item] : it->second) {
        const std::uint32_t amount = (item.get()->*value)();
        // The running total is truncated after each item, not once at the end. Two items of 5 with
        // a correction of 1.5 give 7, then 7 + 7.5 = 14.5, so 14 and not 15.
        total = intimacy ? battleamount::truncate(static_cast<float>(total)
                               + static_cast<float>(amount) * item->getIntimacyCorrection())
                         : total + amount;
    }
    return total;
}

std::uint32_t BattleEquipmentManager::getTotalAtk(std::uint8_t equipKind) const
{
    return getTotal(equipKind, &BattleEquipment::getAtk, false);
}

std::uint32_t BattleEquipmentManager::getTotalDef(std::uint8_t equipKind) const
{
    return getTotal(equipKind, &BattleEquipment::getDef, false);
}

std::uint32_t BattleEquipmentManager::getTotalIntimacyAtk(std::uint8_t equipKind) const
{
    return getTotal(equipKind, &BattleEquipment::getAtk, true);
}

std::uint32_t BattleEquipmentManager::getTotalIntimacyDef(std::uint8_t equipKind) const
{
    return getTotal(equipKind, &BattleEquipment::getDef, true);
}

std::uint32_t BattleEquipmentManager::getAllAtk(std::uint8_t specialty) const
{
    const Define define = DefineUtil::getDefine();
    const std::uint32_t total = getTotalAtk(define.DEF_EQUIPMENT_WEAPON);
    std::uint32_t b = total;
    float c = 1.0f;
    if (m_mainWeapon != nullptr) {
        c = m_mainWeapon->getIntimacyCorrection();
        if (m_mainWeapon->getSpecialty() == specialty)
            b = battleamount::truncate(static_cast<float>(total) * BattleSetting::getInstance()->getData().damSpecialty);
    }
    // The weapons' part comes to total + b × (c − 1). With a total of 100, a specialty factor of 2
    // and a correction of 1.5, a matching specialty gives 100 + 300 − 200 = 200, and any other 100
    // + 150 − 100 = 150. At a correction of 1 the specialty changes nothing. Only the main
    // weapon's correction counts here, while clothes and accessories each use their own.
    const float all = static_cast<float>(total) + static_cast<float>(b) * c - static_cast<float>(b)
        + static_cast<float>(getTotalIntimacyAtk(define.DEF_EQUIPMENT_CLOTHES))
        + static_cast<float>(getTotalIntimacyAtk(define.DEF_EQUIPMENT_ACCESSORY));
    return battleamount::truncate(all);
}

std::uint32_t BattleEquipmentManager::getAllDef() const
{
    const Define define = DefineUtil::getDefine();
    // Unlike in getAllAtk, each weapon's own correction applies, and each of the three sums is
    // truncated before they are added.
    return getTotalIntimacyDef(define.DEF_EQUIPMENT_WEAPON) + getTotalIntimacyDef(define.DEF_EQUIPMENT_CLOTHES)
        + getTotalIntimacyDef(define.DEF_EQUIPMENT_ACCESSORY);
}

std::uint16_t BattleEquipmentManager::getCriticalRate() const
{
    if (m_mainWeapon == nullptr)
        return 0;
    return static_cast<std::uint16_t>(battleamount::truncate(BattleSetting::getInstance()->getWeaponCritical(m_mainWeapon->getKind())));
}

SubjectAction BattleEquipmentManager::getAction(bool guard) const
{
    if (m_mainWeapon == nullptr)
        return SubjectAction::GuardOnly;
    const Define define = DefineUtil::getDefine();
    const std::uint8_t specialty = m_mainWeapon->getSpecialty();
    if (!guard)
        return specialty == define.DEF_SPECIALTY_HEAL ? SubjectAction::UsualAttackSecond : SubjectAction::UsualAttack;
    // From here guard is true. A healing weapon heals in this case but gives UsualAttackSecond
    // without guard. A specialty matching none of the three ends in GuardOnly, the same answer as
    // having no main weapon.
    if (specialty == define.DEF_SPECIALTY_REARGUARD)
        return SubjectAction::UsualAttack;
    if (specialty == define.DEF_SPECIALTY_HEAL)
        return SubjectAction::UsualHeal;
    if (specialty == define.DEF_SPECIALTY_VANGUARD)
        return SubjectAction::UsualNone;
    return SubjectAction::GuardOnly;
}
