#pragma once

// The owned-equipment manager over "other_equip": another player's items
// while a screen shows them. Its rows carry the owner's avatar id, and the
// manager deletes that avatar's rows when it dies.
//
// Threads: main thread only.

#include "equip/data/UserEquipmentManager.h"

#include <cstdint>

class OtherEquipmentManager : public UserEquipmentManager {
public:
    static constexpr const char* kTable = "other_equip";
    enum OtherEquipKind : std::int32_t { Status = 2 };

    static OtherEquipmentManager* create(std::uint32_t avatarId, OtherEquipKind kind);
    using UserEquipmentManager::init;
    virtual bool init(std::uint32_t avatarId, OtherEquipKind kind);

    // "(" u_id, table_kind, avatar_id, the owned row's values from equip_id
    // through def_exceed_add ")"; empty for an item without a uid.
    std::string makeInsertStr(const VariantMap& item) const override;

    std::uint32_t getAvatarId() const { return m_avatarId; }
    OtherEquipKind getKind() const { return m_kind; }

    ~OtherEquipmentManager() override;

protected:
    OtherEquipmentManager() = default;
    const char* getDumpKind() const override { return "OtherEquipmentManager"; }

private:
    std::uint32_t m_avatarId = 0;
    OtherEquipKind m_kind = Status;
};
