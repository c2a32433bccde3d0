/*
 * Holds the active support ids as a flat list and builds the support catalogue as a node that
 * reads its stored file once, in init. Catalogue data goes from writeData to the file, from there
 * through readData and GuildSupportMasterDataBase::create into records, and then into one sorted
 * list per type. A node that already exists keeps its lists when the file is written again, so new
 * content needs a new node.
 */
#include "guild/data/GuildSupportData.h"

#include "guild/data/GuildAnswerRead.h"

#include "data/FileAsync.h"
#include "core/ServerResponse.h"

#include <algorithm>
#include <limits>

void GuildSupportData::setAllData(const VariantMap& map)
{
    m_ids.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf())
            m_ids.push_back(setData(*entry));
    }
}

std::uint32_t GuildSupportData::setData(const VariantMap& map) { return guildWord(map, "support_id"); }

bool GuildSupportData::isSupport(std::uint32_t id) const
{
    // A linear walk; an id held twice does not change the answer.
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

GuildSupportMasterDataBase GuildSupportMasterDataBase::create(const VariantMap& map)
{
    GuildSupportMasterDataBase record;
    record.guild_support_id = guildWord(map, "guild_support_id");
    record.img_id = guildWord(map, "img_id");
    record.sort_id = guildWord(map, "sort_id");
    record.name = ServerResponse::getString(map, "name", "");
    record.detail = ServerResponse::getString(map, "detail", "");
    record.effect_id = guildByte(map, "effect_id");
    record.param = static_cast<std::uint16_t>(ServerResponse::getIVal(map, "param", 0));
    record.support_type = guildByte(map, "support_type");
    record.price = guildWord(map, "price");
    return record;
}

std::string GuildSupportMasterDataBase::getImagePath() const
{
    static const char* const paths[] = {
        "Parts/Guild/GuildSupportIconFireUp.png",
        "Parts/Guild/GuildSupportIconWaterUp.png",
        "Parts/Guild/GuildSupportIconWoodUp.png",
        "Parts/Guild/GuildSupportIconLightUp.png",
        "Parts/Guild/GuildSupportIconDarkUp.png",
        "Parts/Guild/GuildSupportIconGoldUp.png",
        "Parts/Guild/GuildSupportIconExpUp.png",
        "Parts/Guild/GuildSupportIconGCUp.png",
    };
    // Ids start at 1 and the table at 0, so id 1 takes paths[0] and id 8 takes paths[7]. The lower
    // bound is needed because img_id is unsigned and 0 - 1 would wrap to a huge index. The table's
    // order is tied to the ids: a path inserted in the middle would shift those after it.
    return img_id >= 1 && img_id <= std::size(paths) ? paths[img_id - 1] : "";
}

bool GuildSupportMasterData::writeData(const VariantMap& map) { return guildStore(kFile, map); }

VariantMap GuildSupportMasterData::readData() { return FileAsync::getInstance()->readValueMap(kFile, true); }

GuildSupportMasterData* GuildSupportMasterData::create()
{
    auto* data = new GuildSupportMasterData();
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool GuildSupportMasterData::init()
{
    // The node base comes first; if it fails, the file is not read and no list is filled.
    if (!engine::Node::init())
        return false;
    const VariantMap stored = readData();
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, std::numeric_limits<std::uint32_t>::max())) {
        const GuildSupportMasterDataBase record = GuildSupportMasterDataBase::create(*entry.map);
        m_types[record.support_type].push_back(record);
    }
    // Stable, so equal sort ids keep the catalogue's order.
    for (auto& [type, records] : m_types) {
        // records is a reference, so the type's list is sorted in place inside m_types.
        std::stable_sort(records.begin(), records.end(),
            [](const GuildSupportMasterDataBase& a, const GuildSupportMasterDataBase& b) { return a.sort_id < b.sort_id; });
    }
    return true;
}

GuildSupportMasterData::Records GuildSupportMasterData::getGuildSupportMasterData(std::uint8_t type) const
{
    const auto found = m_types.find(type);
    return found == m_types.end() ? Records() : found->second;
}

const GuildSupportMasterDataBase* GuildSupportMasterData::getGuildSupportMasterData(
    std::uint8_t type, std::size_t index) const
{
    const auto found = m_types.find(type);
    if (found == m_types.end() || index >= found->second.size())
        return nullptr;
    // The pointer leads into m_types, so it is valid only while this node lives. With three
    // records, index 2 gives the last and 3 gives nullptr.
    return &found->second[index];
}
