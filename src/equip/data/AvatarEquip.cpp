/*
 * Keeps an avatar's worn items in two views that change together: a map by kind and slot, which
 * owns the entries, and an index by uid of plain pointers into it. The factories fill a manager
 * from stored data or from a saved set, and both ways end in setData(AvatarEquip*), the one place
 * that adds to the two views. Code that alters one view must alter the other, or getSlotId would
 * follow a stale pointer.
 */
#include "equip/data/AvatarEquip.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentSave.h"
#include "data/Define.h"

#include <new>

AvatarEquip* AvatarEquip::createWithIds(std::uint8_t equipKind, std::uint8_t slotId, std::uint32_t uid)
{
    auto* entry = new (std::nothrow) AvatarEquip();
    return entry ? engine::autoreleaseIfInitialised(entry, entry->init(equipKind, slotId, uid)) : nullptr;
}

AvatarEquip* AvatarEquip::create(const VariantMap& map)
{
    // The kind and the slot are cut to 8 bits, so a value of 257 would be stored as 1; the uid
    // keeps 32 bits.
    return createWithIds(static_cast<std::uint8_t>(ServerResponse::getIVal(map, "equip_kind", 0)),
        static_cast<std::uint8_t>(ServerResponse::getIVal(map, "slot_id", 0)),
        static_cast<std::uint32_t>(ServerResponse::getIVal(map, "equip_u_id", 0)));
}

bool AvatarEquip::init(std::uint8_t equipKind, std::uint8_t slotId, std::uint32_t uid)
{
    if (!engine::Node::init())
        return false;
    m_equipKind = equipKind;
    m_slotId = slotId;
    m_uid = uid;
    return true;
}

AvatarEquipManager* AvatarEquipManager::create()
{
    auto* manager = new (std::nothrow) AvatarEquipManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init()) : nullptr;
}

AvatarEquipManager* AvatarEquipManager::createWithAvatarId(std::uint32_t avatarId)
{
    AvatarEquipManager* manager = create();
    if (manager)
        manager->setDataMultiple(EquipmentData::readAvatarEquip(avatarId));
    return manager;
}

AvatarEquipManager* AvatarEquipManager::createWithNowAvatar()
{
    return createWithAvatarId(UserData::getInstance()->getAvatarId());
}

bool AvatarEquipManager::init()
{
    if (!engine::Node::init())
        return false;
    clear();
    return true;
}

AvatarEquipManager::~AvatarEquipManager()
{
    clear();
}

void AvatarEquipManager::setData(AvatarEquip* entry)
{
    if (!entry)
        return;
    // Holds the entry through the swap below, which may release the slot's previous holder,
    // possibly this same entry.
    engine::RefPtr<AvatarEquip> held(entry);
    Slots& slots = m_kinds[entry->getEquipKind()];
    const auto found = slots.find(entry->getSlotId());
    if (found != slots.end()) {
        // The index line goes only if it points at the entry being replaced. Several entries can
        // share a uid, as the empty slots of a saved set share 0: with slots 1 and 2 both at 0 the
        // index points at slot 2, and replacing slot 1 must leave that alone.
        const auto indexed = m_byUid.find(found->second->getUId());
        if (indexed != m_byUid.end() && indexed->second == found->second.get())
            m_byUid.erase(indexed);
    }
    slots[entry->getSlotId()] = held;
    m_byUid[entry->getUId()] = entry;
}

void AvatarEquipManager::setData(const VariantMap& map)
{
    setData(AvatarEquip::create(map));
}

void AvatarEquipManager::setDataMultiple(const VariantMap& map)
{
    for (const auto& [key, value] : map)
        setData(ServerResponse::getMap(value));
}

AvatarEquip* AvatarEquipManager::getData(std::uint8_t equipKind, std::uint8_t slotId) const
{
    const auto kind = m_kinds.find(equipKind);
    if (kind == m_kinds.end())
        return nullptr;
    const auto slot = kind->second.find(slotId);
    return slot == kind->second.end() ? nullptr : slot->second.get();
}

AvatarEquipManager::Slots AvatarEquipManager::getData(std::uint8_t equipKind) const
{
    const auto kind = m_kinds.find(equipKind);
    return kind == m_kinds.end() ? Slots {} : kind->second;
}

std::uint8_t AvatarEquipManager::getSlotId(std::uint32_t uid) const
{
    const auto found = m_byUid.find(uid);
    return found == m_byUid.end() ? 0 : found->second->getSlotId();
}

void AvatarEquipManager::clear()
{
    // The index goes first, because its pointers are valid only while m_kinds holds the entries.
    m_byUid.clear();
    m_kinds.clear();
}

AvatarEquipManager* AvatarEquipManager::createWithEquipSave(const EquipmentSaveData& set)
{
    AvatarEquipManager* worn = AvatarEquipManager::create();
    if (!worn)
        return nullptr;
    const Define define = DefineUtil::getDefine();
    // Gives the uid saved for a slot, or 0 when the set has none.
    auto at = [](const EquipmentSaveData::Slots& slots, std::uint8_t slot) {
        const auto found = slots.find(slot);
        return found == slots.end() ? 0u : found->second;
    };
    // Slots count from 1, since getSlotId uses 0 for "not worn". Empty slots get an entry as well,
    // so a lookup by kind and slot finds one with uid 0 instead of null.
    for (std::uint8_t slot = 1; slot <= define.DEF_MAX_EQUIP_SLOT; ++slot) {
        worn->setData(AvatarEquip::createWithIds(define.DEF_EQUIPMENT_WEAPON, slot, at(set.weapon, slot)));
        worn->setData(AvatarEquip::createWithIds(define.DEF_EQUIPMENT_CLOTHES, slot, at(set.clothes, slot)));
        worn->setData(AvatarEquip::createWithIds(define.DEF_EQUIPMENT_ACCESSORY, slot, at(set.accessory, slot)));
    }
    return worn;
}
