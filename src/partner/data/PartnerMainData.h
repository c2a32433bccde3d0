#pragma once

// The pair while the player has a partner: both members (who sent the
// partner request and who accepted it) with their appearance, worn
// equipment and guardian, the pair name, when the pair was formed and the
// state of a pending breakup. Refilled by the downloads that carry
// "partner_data"; while the player has no partner it keeps the last pair,
// so readers ask UserPartner::isEntryPartner first.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"
#include "equip/data/AvatarEquip.h"
#include "guardian/data/UserGuardian.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class BasePartnerMainData {
public:
    // One member. A copy shares the guardian and the equipment with the
    // record it was copied from; each holds a reference, so the objects live
    // while any copy does.
    struct PartnerUserData {
        std::uint32_t own_id { 0 };
        std::uint32_t avatar_id { 0 };
        std::string name;
        std::uint8_t equip_kind { 0 };
        engine::RefPtr<UserGuardian> guardian; // null when it could not be made
        engine::RefPtr<AvatarEquipManager> equipment;
        AvatarAppearanceData appearance;
        std::int32_t user_last_login_date { 0 }; // Unix seconds
        std::uint8_t user_rank { 0 };
        std::int32_t total_point { 0 };
    };

    struct Data {
        PartnerUserData request_user;
        PartnerUserData invite_user;
        std::uint32_t partner_id { 0 };
        std::string tag_name;
        std::uint32_t own_id_leave_request { 0 }; // 0: no breakup requested
        std::uint32_t avatar_id_leave_request { 0 };
        std::uint8_t leave_flg { 0 };
        std::int32_t regist_date { 0 }; // Unix seconds
        std::int32_t request_leave_date { 0 };
    };

    enum KindData : std::uint8_t { Own = 0, Partner = 1 };

    virtual ~BasePartnerMainData() = default;

    // Missing keys read 0, an empty text or an empty map.
    static Data setData(const VariantMap& map);
    static PartnerUserData setPartnerUserData(const VariantMap& map);
};

class PartnerMainData final : public BasePartnerMainData, public GuildSingleton<PartnerMainData> {
public:
    // Drops the old pair (and with it its members' objects) and parses map.
    void setAllData(const VariantMap& map);
    Data getData() const { return m_data; }
    void setData(const Data& data) { m_data = data; }
    // The player's own member (Own) or the partner (any other kind): the own
    // member is request_user when the player's account and avatar ids are
    // request_user's, else invite_user.
    PartnerUserData getAvatarKindData(std::uint8_t kind) const;

private:
    friend class GuildSingleton<PartnerMainData>;
    PartnerMainData() = default;
    Data m_data;
};
