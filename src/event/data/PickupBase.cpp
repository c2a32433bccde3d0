/*
 * Builds the pick-up nodes of an event or gacha page from server entries. The type in an entry
 * selects one of four kinds, whose create method makes the object and fills it through a shared
 * helper. Each kind's init first runs the base init, which reads the common scale and offsets, and
 * then reads its own fields, stopping at the first part it cannot do without. Guardians are held
 * as child nodes, so they live as long as the pick-up keeps them.
 */
#include "event/data/PickupBase.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "equip/data/EquipmentBase.h"
#include "guardian/data/BaseGuardian.h"

namespace {

template <class Kind> Kind* createKind(Kind* pickup, const VariantMap& entry)
{
    PickupBase* base = pickup;
    return engine::autoreleaseIfInitialised(pickup, base->initEntry(entry));
}

// A guardian record of the map, kept alive as a child of the pick-up.
BaseGuardian* childGuardian(engine::Node* owner, const VariantMap& map)
{
    // An empty map still yields a guardian; only a failed creation gives null. The kinds store the
    // bare pointer, which is valid only while the guardian stays a child, so the pick-up's
    // children must not be removed while those pointers are in use.
    BaseGuardian* guardian = BaseGuardian::create();
    if (!guardian)
        return nullptr;
    guardian->setData(map);
    owner->addChild(guardian);
    return guardian;
}

} // namespace

PickupBase* PickupBase::createOfType(const VariantMap& entry)
{
    switch (ServerResponse::getIVal(entry, "type", 0)) {
    case static_cast<int>(PickupKind::AvatarAnim):
        return PickupBaseAvatarAnim::create(entry);
    case static_cast<int>(PickupKind::EquipDetail):
        return PickupBaseEquipDetail::create(entry);
    case static_cast<int>(PickupKind::GuardianAnim):
        return PickupBaseGuardianAnim::create(entry);
    case static_cast<int>(PickupKind::GuardianDetail):
        return PickupBaseGuardianDetail::create(entry);
    default:
        // A missing type is read as 0. A type without a case here gives null, so the caller has to
        // test the result, and a new kind needs its own case.
        return nullptr;
    }
}

bool PickupBase::init(const VariantMap& entry)
{
    if (!engine::Node::init())
        return false;
    m_addScale = ServerResponse::getFVal(entry, "scale", 0);
    m_addX = ServerResponse::getIVal(entry, "x", 0);
    m_addY = ServerResponse::getIVal(entry, "y", 0);
    return true;
}

engine::Vec2 PickupBase::placeOnPage(std::size_t column, std::size_t count, const engine::Size& page) const
{
    // Columns count from 1, and each pick-up is centred in its share of the width. On a 600 by 400
    // page with two pick-ups a share is 300, so column 1 lies at x 150 and column 2 at x 450, both
    // at y 200, before the entry's offsets are added. Column 0 would land at -150. A count of 0
    // gives a share of 0 instead of a division by zero.
    const float width = count == 0 ? 0 : page.width / static_cast<float>(count);
    return { width * static_cast<float>(column) - width * 0.5f + static_cast<float>(m_addX),
        page.height * 0.5f + static_cast<float>(m_addY) };
}

PickupBaseAvatarAnim* PickupBaseAvatarAnim::create(const VariantMap& entry)
{
    return createKind(new PickupBaseAvatarAnim(), entry);
}

bool PickupBaseAvatarAnim::init(const VariantMap& entry)
{
    if (!PickupBase::init(entry))
        return false;
    m_motion = ServerResponse::getString(entry, "motion", "");
    m_flip = ServerResponse::getBool(entry, "flip", false);
    m_weaponKind = static_cast<std::uint8_t>(ServerResponse::getIVal(entry, "weapon_kind", 0));
    m_appearance = AvatarAppearance::setData(ServerResponse::getMap(entry, "appearance"));
    return true;
}

PickupBaseEquipDetail* PickupBaseEquipDetail::create(const VariantMap& entry)
{
    return createKind(new PickupBaseEquipDetail(), entry);
}

PickupBaseEquipDetail::~PickupBaseEquipDetail()
{
    // The equipment is missing when init stopped early, and the destructor runs for such an object
    // too.
    if (m_equip)
        m_equip->releaseProperties();
}

bool PickupBaseEquipDetail::init(const VariantMap& entry)
{
    if (!PickupBase::init(entry))
        return false;
    m_equip = EquipmentBase::create(ServerResponse::getMap(entry, "equip"));
    return m_equip != nullptr;
}

PickupBaseGuardianAnim* PickupBaseGuardianAnim::create(const VariantMap& entry)
{
    return createKind(new PickupBaseGuardianAnim(), entry);
}

bool PickupBaseGuardianAnim::init(const VariantMap& entry)
{
    if (!PickupBase::init(entry))
        return false;
    m_motion = ServerResponse::getString(entry, "motion", "");
    m_flip = ServerResponse::getBool(entry, "flip", false);
    m_guardian = childGuardian(this, ServerResponse::getMap(entry, "guardian"));
    return m_guardian != nullptr;
}

PickupBaseGuardianDetail* PickupBaseGuardianDetail::create(const VariantMap& entry)
{
    return createKind(new PickupBaseGuardianDetail(), entry);
}

bool PickupBaseGuardianDetail::init(const VariantMap& entry)
{
    if (!PickupBase::init(entry))
        return false;
    m_guardian = childGuardian(this, ServerResponse::getMap(entry, "guardian"));
    if (!m_guardian)
        return false;
    const VariantMap detail = ServerResponse::getMap(entry, "detail");
    m_detail = ServerResponse::getString(detail, "detail", "");
    m_skillName = ServerResponse::getString(detail, "name", "");
    m_lv = ServerResponse::getIVal(detail, "lv", 0);
    // Both lists end at their first missing key.
    const VariantMap evolve = ServerResponse::getMap(entry, "evolve_view");
    // Keys start at 1: with "1", "2" and "4" present, the loop stops at 3 and "4" is never read. A
    // guardian that cannot be created is skipped, so a position in the list need not match its
    // key.
    for (int key = 1;; ++key) {
        const auto found = evolve.find(std::to_string(key));
        if (found == evolve.end())
            break;
        if (BaseGuardian* guardian = childGuardian(this, ServerResponse::getMap(found->second)))
            m_evolveView.push_back(guardian);
    }
    const VariantMap skills = ServerResponse::getMap(entry, "skill_data");
    // Keys start at 0 here. An entry that is not a string is stored as an empty one and not
    // skipped, which keeps each position equal to its key.
    for (int key = 0;; ++key) {
        const auto found = skills.find(std::to_string(key));
        if (found == skills.end())
            break;
        m_skillData.push_back(found->second.isString() ? found->second.getString() : std::string());
    }
    return true;
}
