#pragma once

// Guilds as the server describes them to outsiders: the guilds that invited
// the player (GuildNotEntryInviteData), those the player asked to join
// (GuildNotEntryRequestData) and the last guild search's result
// (GuildNotEntryRequestSearchData). The guild battle rankings hold their
// guilds in the same record.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildSingleton.h"

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseGuildNotEntryData {
public:
    struct Data : GuildSummary {
        AvatarAppearanceData guild_master_avatar_appear_data;
        std::uint32_t battle_now_gp { 0 };
        std::uint32_t battle_total_gp { 0 };
        std::uint32_t battle_total_medal { 0 };
        std::vector<BaseGuildMemberData::MemberData> guild_member_data;
        std::uint32_t battle_rank { 0 };
        std::uint32_t battle_now_kill_cnt { 0 };
        std::uint32_t battle_total_kill_cnt { 0 };
    };

    virtual ~BaseGuildNotEntryData() = default;

    // One guild map (missing keys 0 or empty).
    static Data setData(const VariantMap& map);
    // Replaces the list by the entries of a map keyed by positions in
    // decimal, in the order of their keys; entries whose key is no position
    // or whose value is no map are left out, so the list has no empty slot
    // whatever keys the server sent.
    virtual void setAllData(const VariantMap& map);
    virtual std::vector<Data> getData() const { return m_list; }
    virtual void setData(const std::vector<Data>& list) { m_list = list; }
    bool isData() const { return !m_list.empty(); }
    std::size_t getDataNum() const { return m_list.size(); }

protected:
    BaseGuildNotEntryData() = default;

private:
    std::vector<Data> m_list;
};

class GuildNotEntryInviteData final : public BaseGuildNotEntryData, public GuildSingleton<GuildNotEntryInviteData> {
public:

    // The list, and the invite count set to its size.
    void setAllData(const VariantMap& map) override;
    // The footer's badge while the player has no guild; the login sets it
    // alone, so it may differ from the list's size until the next fill.
    std::uint32_t getInviteCnt() const { return m_inviteCnt; }
    void setInviteCnt(std::uint32_t count) { m_inviteCnt = count; }

private:
    friend class GuildSingleton<GuildNotEntryInviteData>;
    GuildNotEntryInviteData() = default;
    std::uint32_t m_inviteCnt { 0 };
};

class GuildNotEntryRequestData final : public BaseGuildNotEntryData, public GuildSingleton<GuildNotEntryRequestData> {
private:
    friend class GuildSingleton<GuildNotEntryRequestData>;
    GuildNotEntryRequestData() = default;
};

class GuildNotEntryRequestSearchData final : public BaseGuildNotEntryData, public GuildSingleton<GuildNotEntryRequestSearchData> {
public:

    // The recruitment type the last join request reported.
    std::uint8_t getRecruitmentType() const { return m_recruitmentType; }
    void setRecruitmentType(std::uint8_t type) { m_recruitmentType = type; }

private:
    friend class GuildSingleton<GuildNotEntryRequestSearchData>;
    GuildNotEntryRequestSearchData() = default;
    std::uint8_t m_recruitmentType { 0 };
};
