#pragma once

// The guild facilities' icons, from the guild download: per facility id,
// the ascending levels at which the facility's icon changes, and the icon of
// a facility at a level, as the guild lists and the facility screens show it.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GuildEquipmentImageData final : public GuildSingleton<GuildEquipmentImageData> {
public:
    // Empties the table; each key is a facility id in decimal, its value a
    // map whose values are levels, kept ascending. Keys that are no id and
    // values that are no map are left out.
    void setAllData(const VariantMap& map);
    // "Parts/Guild/" and the facility's icon with n, the number of its icon
    // levels up to the level (counted from the lowest, stopping at the first
    // above it); "Parts/Guild/" alone for an id that is no facility.
    std::string getImagePath(std::uint8_t facilityId, std::uint8_t level) const;

private:
    friend class GuildSingleton<GuildEquipmentImageData>;
    GuildEquipmentImageData() = default;
    std::map<std::uint8_t, std::vector<std::uint8_t>> m_levels;
};
