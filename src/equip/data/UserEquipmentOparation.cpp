/*
 * Adds one worn item's stats and cost to a running total that the caller owns. Nothing is reset
 * here, so the caller starts from a fresh total and calls once per worn item.
 */
#include "equip/data/UserEquipmentOparation.h"

#include "equip/data/UserEquipment.h"

#include "data/Define.h"

void UserEquipmentOparation::addTotalEquipStatus(TotalEquipStatusData& total, const UserEquipment* item, bool main)
{
    if (!item)
        return;
    const Define define = DefineUtil::getDefine();
    const auto count = [main](std::int32_t stat) {
        return main ? stat : static_cast<std::int32_t>(EquipmentData::getSubCorrectionStatus(static_cast<std::uint32_t>(stat)));
    };
    const std::int32_t atk = count(item->getAtk());
    const std::int32_t def = count(item->getDef());
    const std::int32_t hp = count(item->getHp());
    const std::int32_t sp = count(item->getSp());
    // Cost is added uncorrected, also for a sub slot. Other kinds add their stats but no cost.
    if (item->getEquipKind() == define.DEF_EQUIPMENT_WEAPON)
        total.weaponCost += item->getCost();
    else if (item->getEquipKind() == define.DEF_EQUIPMENT_CLOTHES)
        total.clothesCost += item->getCost();
    else if (item->getEquipKind() == define.DEF_EQUIPMENT_ACCESSORY)
        total.accessoryCost += item->getCost();
    total.atk += atk;
    total.def += def;
    total.hp += hp;
    total.sp += sp;
    // Sums the corrected figures, so total stays equal to atk, def, hp and sp together.
    total.total += atk + def + hp + sp;
}
