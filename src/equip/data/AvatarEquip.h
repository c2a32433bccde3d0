#pragma once

// What an avatar wears: `AvatarEquip` one worn entry (equipment kind, slot,
// owned item uid), `AvatarEquipManager` the avatar's entries by kind and
// slot and by uid, built from the stored worn-equipment map ("AEDa<avatar
// id>.plist", the answers' kAvatarEquipData as they come) or a server map
// of the same form. A later entry of a kind and slot replaces the earlier,
// whose uid then is no longer worn.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

struct EquipmentSaveData;

class AvatarEquip : public engine::Node {
public:
    static AvatarEquip* createWithIds(std::uint8_t equipKind, std::uint8_t slotId, std::uint32_t uid);
    // "equip_kind", "slot_id" and "equip_u_id", 0 when missing.
    static AvatarEquip* create(const VariantMap& map);
    using engine::Node::init;
    virtual bool init(std::uint8_t equipKind, std::uint8_t slotId, std::uint32_t uid);
    virtual std::uint8_t getEquipKind() const { return m_equipKind; }
    virtual std::uint8_t getSlotId() const { return m_slotId; }
    virtual std::uint32_t getUId() const { return m_uid; }

protected:
    AvatarEquip() = default;

private:
    std::uint8_t m_equipKind = 0;
    std::uint8_t m_slotId = 0;
    std::uint32_t m_uid = 0;
};

class AvatarEquipManager : public engine::Node {
public:
    using Slots = std::map<std::uint8_t, engine::RefPtr<AvatarEquip>>;

    static AvatarEquipManager* create();
    static AvatarEquipManager* createWithAvatarId(std::uint32_t avatarId);
    static AvatarEquipManager* createWithNowAvatar();
    // The fifteen entries of a saved set (uid 0 for a slot it lacks), for previews.
    static AvatarEquipManager* createWithEquipSave(const EquipmentSaveData& set);

    bool init() override;

    void setData(AvatarEquip* entry);
    void setData(const VariantMap& map);
    void setDataMultiple(const VariantMap& map);
    // Null when the kind or the slot has no entry.
    AvatarEquip* getData(std::uint8_t equipKind, std::uint8_t slotId) const;
    // A copy of the kind's slots; empty when none.
    Slots getData(std::uint8_t equipKind) const;
    // The slot the item is worn in; 0 when it is not worn.
    std::uint8_t getSlotId(std::uint32_t uid) const;
    void clear();

    ~AvatarEquipManager() override;

protected:
    AvatarEquipManager() = default;

private:
    std::map<std::uint8_t, Slots> m_kinds;
    std::map<std::uint32_t, AvatarEquip*> m_byUid;
};
