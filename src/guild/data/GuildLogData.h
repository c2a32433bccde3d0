#pragma once

// The guild log's two pages: the news (GuildLogInfoData) and the letters of
// thanks (GuildLogThankData), each with the page it holds and the number of
// pages. Not stored; each page's answer replaces the last.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

// What both pages keep beside their entries.
class GuildLogPage {
public:
    virtual ~GuildLogPage() = default;
    virtual std::uint32_t getNowPage() const { return m_nowPage; }
    virtual void setNowPage(std::uint32_t page) { m_nowPage = page; }
    virtual std::uint32_t getPageMax() const { return m_pageMax; }
    virtual void setPageMax(std::uint32_t pages) { m_pageMax = pages; }

protected:
    GuildLogPage() = default;

private:
    std::uint32_t m_nowPage { 0 };
    std::uint32_t m_pageMax { 0 };
};

class GuildLogInfoData final : public GuildLogPage, public GuildSingleton<GuildLogInfoData> {
public:
    struct Data {
        std::uint32_t u_id { 0 };
        std::string text;
        // As the answer wrote it: "YYYY-MM-DD hh:mm:ss".
        std::string regist_date;
    };

    // The entries that are maps, highest id first.
    void setAllData(const VariantMap& map);
    std::vector<Data> getData() const { return m_list; }
    void setData(const std::vector<Data>& list) { m_list = list; }

private:
    friend class GuildSingleton<GuildLogInfoData>;
    GuildLogInfoData() = default;
    std::vector<Data> m_list;
};

class GuildLogThankData final : public GuildLogPage, public GuildSingleton<GuildLogThankData> {
public:
    struct Data {
        std::uint32_t u_id { 0 };
        std::string support_guild_name;
        std::uint32_t support_avatar_id { 0 };
        std::string support_own_name;
        std::uint8_t support_type { 0 };
        std::uint16_t nice_cnt { 0 };
        std::string regist_date;
        // No nice can be given any more.
        bool nice_closed { false };
    };

    // The entries that are maps, highest id first, none closed.
    void setAllData(const VariantMap& map);
    // The nice count of the entry of the map's "u_id", if the page holds it.
    void setNiceOneData(const VariantMap& map);
    // Closes the entries that reached the nice maximum and those of the given
    // ids (the player's answered letters); none is reopened.
    void changeNice(const std::vector<std::uint32_t>& answered);
    std::vector<Data> getData() const { return m_list; }
    void setData(const std::vector<Data>& list) { m_list = list; }

private:
    friend class GuildSingleton<GuildLogThankData>;
    GuildLogThankData() = default;
    std::vector<Data> m_list;
};
