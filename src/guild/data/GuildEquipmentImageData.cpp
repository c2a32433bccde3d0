/*
 * Turns the downloaded levels into one sorted list per facility and numbers an icon by how many of
 * those levels a facility has reached. The lookup relies on the order the fill leaves behind.
 */
#include "guild/data/GuildEquipmentImageData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <algorithm>

void GuildEquipmentImageData::setAllData(const VariantMap& map)
{
    m_levels.clear();
    for (const GuildKeyedEntry& facility : guildKeyedEntries(map, 0, 255)) {
        std::vector<std::uint8_t>& levels = m_levels[static_cast<std::uint8_t>(facility.key)];
        for (const auto& [key, value] : *facility.map)
            levels.push_back(static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0)));
        // getImagePath stops at the first level above the one asked for, so an unsorted list would
        // give too low a number.
        std::sort(levels.begin(), levels.end());
    }
}

std::string GuildEquipmentImageData::getImagePath(std::uint8_t facilityId, std::uint8_t level) const
{
    const Define d = DefineUtil::getDefine();
    const char* name = nullptr;
    if (facilityId == d.DEF_GUILD_EQUIPMENT_GYM_ID)
        name = "GuildEquipmentIconGym";
    else if (facilityId == d.DEF_GUILD_EQUIPMENT_CAFE_ID)
        name = "GuildEquipmentIconCafe";
    else if (facilityId == d.DEF_GUILD_EQUIPMENT_TRAINING_ID)
        name = "GuildEquipmentIconTraining";
    else if (facilityId == d.DEF_GUILD_EQUIPMENT_SPIRITUAL_ID)
        name = "GuildEquipmentIconSpiritual";
    if (name == nullptr)
        return "Parts/Guild/";
    std::size_t shown = 0;
    if (const auto found = m_levels.find(facilityId); found != m_levels.end()) {
        for (const std::uint8_t changeAt : found->second) {
            // A level equal to the change level already counts. With changes at 1, 5 and 10, level
            // 7 counts two and shows icon 2; a facility without a list shows icon 0.
            if (changeAt > level)
                break;
            ++shown;
        }
    }
    return std::string("Parts/Guild/") + name + std::to_string(shown) + ".png";
}
