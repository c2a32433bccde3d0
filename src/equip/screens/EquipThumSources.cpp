/*
 * Turns equipment store records into the plain values that thumbnails draw; the two lookups keep
 * only a manager pointer and ask it again on each call, so they answer with what the store holds
 * at that moment.
 */
#include "equip/screens/EquipThumSources.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"

Thum::EquipValues EquipThumSources::valuesOf(const UserEquipment& item)
{
    Thum::EquipValues values;
    values.imageId = item.getImgId();
    values.equipKind = item.getEquipKind();
    values.attr = item.getAttrId();
    values.rarity = item.getRareId();
    values.kind = item.getKind();
    values.level = item.getLv();
    values.favourite = item.getFavoriteFlg() != 0;
    values.attack = item.getAtk();
    values.defence = item.getDef();
    values.cost = item.getCost();
    return values;
}

Thum::WornLookup EquipThumSources::wornLookup(AvatarEquipManager* worn)
{
    return [worn](std::uint8_t equipKind, std::uint8_t slotId) -> std::optional<std::uint64_t> {
        // A null manager and an empty slot give the same answer, no uid.
        AvatarEquip* entry = worn ? worn->getData(equipKind, slotId) : nullptr;
        if (!entry)
            return std::nullopt;
        return entry->getUId();
    };
}

Thum::OwnedLookup EquipThumSources::ownedLookup(UserEquipmentManager* owned)
{
    return [owned](std::uint64_t uid) -> std::optional<Thum::EquipValues> {
        // An item whose uid is 0 counts as absent, so callers get nullopt rather than blank
        // values.
        UserEquipment* item = owned ? owned->getData(static_cast<std::uint32_t>(uid)) : nullptr;
        if (!item || item->getUId() == 0)
            return std::nullopt;
        return valuesOf(*item);
    };
}
