/*
 * Turns one stored record into a candidate node: create allocates it, and init copies the values
 * once into the fields that the getters return. No key is required, so a record without any still
 * gives a candidate, with zeros and an empty name.
 */
#include "quest/data/CpuSelectDataBase.h"

#include "avatar/data/AvatarAppear.h"
#include "core/ServerResponse.h"

namespace {

std::uint32_t readWord(const VariantMap& record, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(record, key, 0));
}

} // namespace

CpuSelectDataBase* CpuSelectDataBase::create(const VariantMap& record)
{
    auto* candidate = new CpuSelectDataBase();
    return engine::autoreleaseIfInitialised(candidate, candidate->init(record));
}

bool CpuSelectDataBase::init(const VariantMap& record)
{
    if (!engine::Node::init())
        return false;
    m_ownId = readWord(record, "own_id");
    m_avatarId = readWord(record, "avatar_id");
    m_npcId = readWord(record, "npc_id");
    // Narrowed after reading: a quest kind of 258 would be kept as 2.
    m_questKind = static_cast<std::uint8_t>(readWord(record, "quest_kind"));
    m_cpuIconKind = static_cast<std::uint8_t>(readWord(record, "cpu_icon_kind"));
    m_displayName = ServerResponse::getString(record, "name", std::string());
    m_rank = static_cast<std::uint16_t>(readWord(record, "rank"));
    m_atk = readWord(record, "atk");
    m_def = readWord(record, "def");
    m_equipKind = static_cast<std::uint8_t>(readWord(record, "equip_kind"));
    m_npcFlg = static_cast<std::uint8_t>(readWord(record, "npc_flg"));
    // Without the map the candidate has no appearance, rather than a default one.
    const auto found = record.find("appear_data");
    if (found != record.end() && found->second.isMap()) {
        m_avatarAppear = AvatarAppear::create(ServerResponse::getMap(found->second));
        // m_avatarAppear is a plain pointer; being a child is what keeps the appearance alive as
        // long as the candidate.
        if (m_avatarAppear)
            addChild(m_avatarAppear);
    }
    return true;
}
