/*
 * Builds avatar records from server maps in layers. The base init fills the shared fields through
 * readInt, and the view and slot inits call it first and stop if it fails. Both then get their
 * appearance from addAppear, which attaches it to the record, so the m_appear pointers refer to a
 * child of the same node.
 */
#include "avatar/data/UserAvatarBase.h"

#include "avatar/data/AvatarAppear.h"
#include "core/ServerResponse.h"

namespace {

std::int32_t readInt(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

} // namespace

UserAvatarBase* UserAvatarBase::createWithId(std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* record = new UserAvatarBase();
    return engine::autoreleaseIfInitialised(record, record->initWithId(ownId, avatarId));
}

bool UserAvatarBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // The ids pass through a signed 32-bit read, so a value of -1 is stored as 4294967295.
    m_ownId = static_cast<std::uint32_t>(readInt(map, "own_id"));
    m_avatarId = static_cast<std::uint32_t>(readInt(map, "avatar_id"));
    m_name = ServerResponse::getString(map, "name", std::string());
    m_sexId = static_cast<std::uint8_t>(readInt(map, "sex_id"));
    m_voiceId = static_cast<std::uint8_t>(readInt(map, "voice_id"));
    m_rank = static_cast<std::uint16_t>(readInt(map, "rank"));
    m_birthView = readInt(map, "birth_view_flg") != 0;
    return true;
}

bool UserAvatarBase::initWithId(std::uint32_t ownId, std::uint32_t avatarId)
{
    // The empty map sets every field to its default. The ids must follow this call, since init
    // would write 0 over them.
    if (!init(VariantMap {}))
        return false;
    m_ownId = ownId;
    m_avatarId = avatarId;
    return true;
}

std::string UserAvatarBase::findAppearKey(const VariantMap& map)
{
    // Only presence counts here: a key that is present wins over the later ones whatever its value
    // holds.
    for (const char* key : { "appear_data", "appearance_data", "avatar_appear_data" }) {
        if (map.find(key) != map.end())
            return key;
    }
    return std::string();
}

AvatarAppear* UserAvatarBase::addAppear(engine::Node* owner, const VariantMap& map)
{
    const std::string key = findAppearKey(map);
    if (key.empty())
        return nullptr;
    AvatarAppear* appear = AvatarAppear::create(ServerResponse::getMap(map, key));
    if (appear)
        owner->addChild(appear);
    return appear;
}

UserAvatarView* UserAvatarView::create(const VariantMap& map)
{
    auto* record = new UserAvatarView();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool UserAvatarView::init(const VariantMap& map)
{
    if (!UserAvatarBase::init(map))
        return false;
    m_appear = addAppear(this, map);
    return true;
}

UserAvatarSlot* UserAvatarSlot::create(const VariantMap& map)
{
    auto* record = new UserAvatarSlot();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool UserAvatarSlot::init(const VariantMap& map)
{
    if (!UserAvatarBase::init(map))
        return false;
    // Narrowing keeps the low bits only: a slot_id of 257 is stored as 1.
    m_slotId = static_cast<std::uint8_t>(readInt(map, "slot_id"));
    m_point = static_cast<std::uint32_t>(readInt(map, "point"));
    m_releaseRank = static_cast<std::uint16_t>(readInt(map, "release_rank"));
    m_equipKind = static_cast<std::uint8_t>(readInt(map, "equip_kind"));
    m_totalPoint = static_cast<std::uint32_t>(readInt(map, "total_point"));
    // Tests the stored 16-bit rank, so it must come after the assignment above.
    if (m_releaseRank == 0)
        m_appear = addAppear(this, map);
    return true;
}
