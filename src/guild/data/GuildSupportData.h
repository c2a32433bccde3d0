#pragma once

// The guild support: the supports active now (GuildSupportData, the ids of
// "guild_support_data") and the catalogue (GuildSupportMasterData, built
// from the stored "GSMDa.plist", the answer's "guild_support_master_data"
// as sent), grouped by support type, each type in ascending sort id.
//
// The catalogue's keys are positions in decimal; as the other guild lists,
// the records are taken in key order, one after another, so a gap, a stray
// key or a huge one leaves neither an empty slot nor a write outside a list.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GuildSupportData final : public GuildSingleton<GuildSupportData> {
public:
    // Empties the list, then appends each entry's "support_id" (0 when
    // absent) in the map's order; entries that are no map are left out.
    void setAllData(const VariantMap& map);
    static std::uint32_t setData(const VariantMap& map);
    bool isSupport(std::uint32_t id) const;
    const std::vector<std::uint32_t>& getData() const { return m_ids; }

private:
    friend class GuildSingleton<GuildSupportData>;
    GuildSupportData() = default;
    std::vector<std::uint32_t> m_ids;
};

// One support of the catalogue; numbers missing read 0, texts empty.
struct GuildSupportMasterDataBase {
    std::uint32_t guild_support_id { 0 };
    std::uint32_t img_id { 0 };
    std::uint32_t sort_id { 0 };
    std::string name;
    std::string detail;
    std::uint8_t effect_id { 0 };
    std::uint16_t param { 0 };
    std::uint8_t support_type { 0 };
    std::uint32_t price { 0 };

    static GuildSupportMasterDataBase create(const VariantMap& map);
    // The icon of the image id 1 to 8; "" for any other.
    std::string getImagePath() const;
};

class GuildSupportMasterData final : public engine::Node {
public:
    static constexpr const char* kFile = "GSMDa.plist";
    using Records = std::vector<GuildSupportMasterDataBase>;

    static bool writeData(const VariantMap& map);
    static VariantMap readData();
    static GuildSupportMasterData* create();

    // A copy of the type's list; empty for a type without records.
    Records getGuildSupportMasterData(std::uint8_t type) const;
    // The record at that place of the type's list; none past its end.
    const GuildSupportMasterDataBase* getGuildSupportMasterData(std::uint8_t type, std::size_t index) const;
    const std::map<std::uint8_t, Records>& getGuildSupportMasterData() const { return m_types; }

private:
    GuildSupportMasterData() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildSupportMasterData"; }
    std::map<std::uint8_t, Records> m_types;
};
