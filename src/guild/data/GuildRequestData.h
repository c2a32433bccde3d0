#pragma once

// The master's lists of players: those the guild invited
// (GuildEntryInviteData), those who asked to join it (GuildEntryRequestData,
// whose size is the guild button's badge) and the last search for players
// to invite (GuildEntryInviteSearchData, with that search's parameters and
// the rows an invitation failed to reach).
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseGuildEntryData {
public:
    struct Data {
        std::uint32_t own_id { 0 };
        std::uint32_t avatar_id { 0 };
        // Unix seconds.
        std::int32_t user_last_login_date { 0 };
        std::string user_name;
        std::uint8_t user_rank { 0 };
        std::string user_comment;
        AvatarAppearanceData user_avatar_appear_data;
        std::uint8_t guild_battle_stance_id { 0 };
        std::uint8_t guild_chat_stance_id { 0 };
        std::uint8_t guild_equipment_stance_id { 0 };
        // As the answer wrote it.
        std::string regist_date;
    };
    enum Sort : std::uint8_t {
        Answer = 0, // as the map yields its entries
        RegistDate = 1, // latest first, by the texts byte by byte
        LastLogin = 2, // latest first
    };

    virtual ~BaseGuildEntryData() = default;

    static Data readData(const VariantMap& map);
    // Rebuilds the list from the map's entries that are maps, in the order of
    // sort.
    void setAllData(const VariantMap& map, std::uint8_t sort);
    void deleteData() { m_list.clear(); }
    // For each position i, the first record of own id ownIds[i] and avatar id
    // avatarIds[i] goes, if there is one; pairs beyond the shorter list are
    // ignored.
    void deleteOwnIdData(const std::vector<std::uint32_t>& ownIds, const std::vector<std::uint32_t>& avatarIds);
    bool isData() const { return !m_list.empty(); }
    std::size_t getDataNum() const { return m_list.size(); }
    virtual std::vector<Data> getData() const { return m_list; }
    virtual void setData(const std::vector<Data>& list) { m_list = list; }

protected:
    BaseGuildEntryData() = default;

private:
    std::vector<Data> m_list;
};

class GuildEntryInviteData final : public BaseGuildEntryData, public GuildSingleton<GuildEntryInviteData> {
private:
    friend class GuildSingleton<GuildEntryInviteData>;
    GuildEntryInviteData() = default;
};

class GuildEntryRequestData final : public BaseGuildEntryData, public GuildSingleton<GuildEntryRequestData> {
private:
    friend class GuildSingleton<GuildEntryRequestData>;
    GuildEntryRequestData() = default;
};

class GuildEntryInviteSearchData final : public BaseGuildEntryData, public GuildSingleton<GuildEntryInviteSearchData> {
public:
    enum SearchType : std::int32_t { AvatarId = 0, Stance = 1 };


    virtual SearchType getSearchType() const { return m_searchType; }
    virtual void setSearchType(SearchType type) { m_searchType = type; }
    virtual std::string getSearchAvatarIdString() const { return m_searchAvatarId; }
    virtual void setSearchAvatarIdString(const std::string& id) { m_searchAvatarId = id; }
    virtual std::uint8_t getBattleStanceId() const { return m_battleStance; }
    virtual void setBattleStanceId(std::uint8_t id) { m_battleStance = id; }
    virtual std::uint8_t getChatStanceId() const { return m_chatStance; }
    virtual void setChatStanceId(std::uint8_t id) { m_chatStance = id; }
    virtual std::uint8_t getEquipmentStanceId() const { return m_equipmentStance; }
    virtual void setEquipmentStanceId(std::uint8_t id) { m_equipmentStance = id; }
    // Zero-based rows of this list whose invitation failed.
    virtual std::vector<std::uint32_t> getErrorIndexData() const { return m_errorRows; }
    virtual void setErrorIndexData(const std::vector<std::uint32_t>& rows) { m_errorRows = rows; }

private:
    friend class GuildSingleton<GuildEntryInviteSearchData>;
    GuildEntryInviteSearchData() = default;
    SearchType m_searchType { AvatarId };
    std::string m_searchAvatarId;
    std::uint8_t m_battleStance { 0 };
    std::uint8_t m_chatStance { 0 };
    std::uint8_t m_equipmentStance { 0 };
    std::vector<std::uint32_t> m_errorRows;
};
