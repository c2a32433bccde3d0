#pragma once

// So far the least of the guild's request lists, as the login's download
// sends them, each replaced whole: the join requests to the player's guild
// (BaseGuildEntryData, with the flag its writer passes), the player's own
// requests to guilds (BaseGuildNotEntryData) and the number of guild
// invitations (GuildNotEntryInviteData). The guild feature's lists replace
// them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

#include <cstdint>

class BaseGuildEntryData final : public AnswerMapStore<BaseGuildEntryData> {
public:
    void setAllData(const VariantMap& map, bool flag)
    {
        store(map);
        m_flag = flag;
    }
    bool getFlag() const { return m_flag; }

private:
    friend class AnswerMapStore<BaseGuildEntryData>;
    BaseGuildEntryData() = default;
    bool m_flag { false };
};

class BaseGuildNotEntryData final : public AnswerMapStore<BaseGuildNotEntryData> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<BaseGuildNotEntryData>;
    BaseGuildNotEntryData() = default;
};

class GuildNotEntryInviteData final : public AnswerMapStore<GuildNotEntryInviteData> {
public:
    void setInviteCnt(std::uint32_t count) { m_count = count; }
    std::uint32_t getInviteCnt() const { return m_count; }

private:
    friend class AnswerMapStore<GuildNotEntryInviteData>;
    GuildNotEntryInviteData() = default;
    std::uint32_t m_count { 0 };
};
