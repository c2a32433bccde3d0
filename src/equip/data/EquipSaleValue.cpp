/*
 * Prices items for sale and decides which of them the sale list lets through. The two price
 * functions take the server's constants afresh at each call, and totals adds their results over a
 * list. needsReminder, isSellable and markOf hold no state either, so their answers depend only on
 * the arguments and the current constants.
 */
#include "equip/data/EquipSaleValue.h"

#include "equip/data/UserEquipment.h"

#include "data/Define.h"

std::int32_t EQUIP_SALE_MONEY(std::uint8_t rarity, std::uint16_t level)
{
    const Define d = DefineUtil::getDefine();
    // A rarity that matches none of the four keeps base 0, but the level steps are still added.
    std::int32_t base = 0;
    if (rarity == d.DEF_RARE_N)
        base = d.DEF_EQUIP_SALE_MONEY_N;
    else if (rarity == d.DEF_RARE_R)
        base = d.DEF_EQUIP_SALE_MONEY_R;
    else if (rarity == d.DEF_RARE_SR)
        base = d.DEF_EQUIP_SALE_MONEY_SR;
    else if (rarity == d.DEF_RARE_UR)
        base = d.DEF_EQUIP_SALE_MONEY_UR;
    // Levels start at 1; a level 0 from a damaged row would take a step off the base.
    const std::int32_t steps = level > 1 ? level - 1 : 0;
    // Level 5 pays the base plus four steps.
    return base + steps * static_cast<std::int32_t>(d.DEF_EQUIP_SALE_MONEY_UP);
}

std::int32_t EQUIP_SALE_RECYCLE_PT(std::uint8_t rarity, std::uint8_t equipKind, std::uint8_t purchaseFlg)
{
    const Define d = DefineUtil::getDefine();
    // Special equipment is ruled out first, whatever its rarity and purchase flag.
    if (equipKind == d.DEF_EQUIPMENT_SPECIAL)
        return 0;
    struct Row {
        std::uint8_t flag;
        std::uint16_t r, sr, ur;
    };
    const Row rows[] = {
        { d.DEF_PURCHASE_FLG_NORMAL, d.DEF_EQUIP_SALE_RECYCLE_PT_NORMAL_R, d.DEF_EQUIP_SALE_RECYCLE_PT_NORMAL_SR,
            d.DEF_EQUIP_SALE_RECYCLE_PT_NORMAL_UR },
        { d.DEF_PURCHASE_FLG_EVENT, d.DEF_EQUIP_SALE_RECYCLE_PT_EVENT_R, d.DEF_EQUIP_SALE_RECYCLE_PT_EVENT_SR,
            d.DEF_EQUIP_SALE_RECYCLE_PT_EVENT_UR },
        { d.DEF_PURCHASE_FLG_PAID, d.DEF_EQUIP_SALE_RECYCLE_PT_PAID_R, d.DEF_EQUIP_SALE_RECYCLE_PT_PAID_SR,
            d.DEF_EQUIP_SALE_RECYCLE_PT_PAID_UR },
    };
    // The flag picks the row and the rarity the column. Rarity N ends at the 0 inside the matching
    // row, an unlisted flag at the one after the loop.
    for (const Row& row : rows) {
        if (row.flag != purchaseFlg)
            continue;
        if (rarity == d.DEF_RARE_R)
            return row.r;
        if (rarity == d.DEF_RARE_SR)
            return row.sr;
        if (rarity == d.DEF_RARE_UR)
            return row.ur;
        return 0;
    }
    return 0;
}

EquipSaleValue::Totals EquipSaleValue::totals(const std::vector<UserEquipment*>& items)
{
    Totals sum;
    for (const UserEquipment* item : items) {
        // Null entries are skipped and add nothing to either sum.
        if (!item)
            continue;
        sum.gold += EQUIP_SALE_MONEY(item->getRareId(), item->getLv());
        sum.recyclePoint += EQUIP_SALE_RECYCLE_PT(item->getRareId(), item->getEquipKind(), item->getPurchaseFlg());
    }
    return sum;
}

bool EquipSaleValue::needsReminder(const std::vector<UserEquipment*>& items)
{
    // The comparison below relies on rarity ids rising with rarity.
    const std::uint8_t rare = DefineUtil::getDefine().DEF_RARE_R;
    for (const UserEquipment* item : items) {
        if (item && item->getRareId() >= rare)
            return true;
    }
    return false;
}

bool EquipSaleValue::isSellable(const Use& use, bool outfitList, bool selectionFull)
{
    const Define d = DefineUtil::getDefine();
    if (use.wornSlot == d.DEF_EQUIPMENT_MAIN_SLOT && use.equipKind != d.DEF_EQUIPMENT_ACCESSORY)
        return false;
    // A part that is also worn in a slot gets past this test, since only unworn ones are held back
    // here.
    if (use.wornSlot == 0 && use.inOutfit && outfitList)
        return false;
    if (use.favourite)
        return false;
    // Chosen items stay pickable in a full selection so that they can be taken out again.
    return use.selected || !selectionFull;
}

std::int8_t EquipSaleValue::markOf(std::uint8_t wornSlot, std::uint8_t cardCell, bool inOutfit)
{
    // Slot ids must stay within 127, or the signed result would run into the negative marks.
    if (wornSlot != 0)
        return static_cast<std::int8_t>(wornSlot);
    if (cardCell != 0)
        return -1;
    return inOutfit ? -2 : 0;
}
