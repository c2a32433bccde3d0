#pragma once

// Another player's status as one cached get_other_status answer: the status
// record, the owned and worn equipment, the appearance, the main guardian
// and the partner. Every object member hangs under the node, which owns it.
// A missing key reads as an empty map; the equipment managers are left out
// when they cannot be made (the owned one needs the avatar's database).
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <string_view>

class AvatarEquipManager;
class UserAvatarStatusOther;
class UserAvatarView;
class UserEquipmentManager;
class UserGuardian;

class OtherStatusAll : public engine::Node {
public:
    // The six keys of the answer, in the order the fields are built.
    static constexpr const char* kStatusKey = "status_data";
    static constexpr const char* kEquipKey = "equip_data";
    static constexpr std::string_view kAvatarEquipKey = AnswerFieldRegistry::kAvatarEquipData;
    static constexpr const char* kAppearKey = "appear_data";
    static constexpr const char* kGuardianKey = "guardian_data";
    static constexpr const char* kPartnerKey = "partner_data";
    static constexpr std::string_view kKeys[]
        = { kStatusKey, kEquipKey, kAvatarEquipKey, kAppearKey, kGuardianKey, kPartnerKey };

    static OtherStatusAll* create(const VariantMap& map);
    virtual bool init(const VariantMap& map);
    // Applies the map's "equip_data" to the owned equipment again; nothing
    // else is read.
    virtual void reset(const VariantMap& map);

    virtual UserAvatarStatusOther* getStatus() const { return m_status; }
    virtual UserEquipmentManager* getUserEquipmant() const { return m_equipment; }
    virtual AvatarEquipManager* getEquipData() const { return m_worn; }
    virtual AvatarAppearanceData getAppearData() const { return m_appearance; }
    virtual UserGuardian* getGuardianData() const { return m_guardian; }
    virtual UserAvatarView* getPartnerAvatarData() const { return m_partner; }

protected:
    using engine::Node::init;
    OtherStatusAll() = default;
    const char* getDumpKind() const override { return "OtherStatusAll"; }

private:
    UserAvatarStatusOther* m_status { nullptr };
    UserEquipmentManager* m_equipment { nullptr };
    AvatarEquipManager* m_worn { nullptr };
    AvatarAppearanceData m_appearance;
    UserGuardian* m_guardian { nullptr };
    UserAvatarView* m_partner { nullptr };
};
