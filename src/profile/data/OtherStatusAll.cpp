/*
 * Builds another player's status from one answer map and hangs each node it makes under itself, so
 * the plain member pointers last as long as the node. The status record comes first because the
 * owned equipment is created for its avatar id. A later reset refreshes that equipment in place.
 */
#include "profile/data/OtherStatusAll.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/UserAvatar.h"
#include "avatar/data/UserAvatarBase.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/OtherEquipmentManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"

namespace {

// Null passes through, so a part that could not be made leaves its member null.
template <class T> T* adopt(engine::Node* owner, T* child)
{
    if (child)
        owner->addChild(child);
    return child;
}

} // namespace

OtherStatusAll* OtherStatusAll::create(const VariantMap& map)
{
    auto* status = new OtherStatusAll();
    return engine::autoreleaseIfInitialised(status, status->init(map));
}

bool OtherStatusAll::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_status = adopt(this, UserAvatarStatusOther::create(ServerResponse::getMap(map, kStatusKey)));
    // The one part that must exist: without it there is no avatar id.
    if (!m_status)
        return false;
    m_equipment = adopt(this, OtherEquipmentManager::create(m_status->getAvatarId(), OtherEquipmentManager::Status));
    if (m_equipment)
        m_equipment->setDataMultiple(ServerResponse::getMap(map, kEquipKey));
    m_worn = adopt(this, AvatarEquipManager::create());
    if (m_worn)
        m_worn->setDataMultiple(ServerResponse::getMap(map, kAvatarEquipKey));
    m_appearance = AvatarAppearance::setData(ServerResponse::getMap(map, kAppearKey));
    m_guardian = adopt(this, UserGuardian::create());
    if (m_guardian)
        m_guardian->setData(ServerResponse::getMap(map, kGuardianKey));
    m_partner = adopt(this, UserAvatarView::create(ServerResponse::getMap(map, kPartnerKey)));
    return true;
}

// The manager object stays the same, so pointers to it remain good.
void OtherStatusAll::reset(const VariantMap& map)
{
    if (m_equipment)
        m_equipment->setDataMultiple(ServerResponse::getMap(map, kEquipKey));
}
