#pragma once

// The partner log page last fetched: its entries (largest id first), the
// page the server answered and the number of pages. An entry's date is kept
// as the server wrote it; monthDay reads the month and day from it.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PartnerLogInfoData final : public GuildSingleton<PartnerLogInfoData> {
public:
    struct Data {
        std::uint32_t u_id { 0 };
        std::string text;
        std::string regist_date;
    };

    virtual ~PartnerLogInfoData() = default;

    // Replaces the list with the map's entries (their keys mean nothing; an
    // entry that is no map is left out), sorted by viewSort.
    void setAllData(const VariantMap& map);
    // One entry's map; missing values read 0 or "".
    static Data setData(const VariantMap& map);
    static bool viewSort(const Data& first, const Data& second) { return first.u_id > second.u_id; }

    virtual std::vector<Data> getData() const { return m_data; }
    virtual void setData(std::vector<Data> data) { m_data = std::move(data); }
    virtual std::uint32_t getNowPage() const { return m_nowPage; }
    virtual void setNowPage(std::uint32_t page) { m_nowPage = page; }
    virtual std::uint32_t getPageMax() const { return m_pageMax; }
    virtual void setPageMax(std::uint32_t pages) { m_pageMax = pages; }

    // Month and day of "Y-M-D h:m:s"; none for a date without three numbers
    // before its first space.
    static std::optional<std::pair<int, int>> monthDay(const std::string& registDate);

private:
    friend class GuildSingleton<PartnerLogInfoData>;
    PartnerLogInfoData() = default;
    std::vector<Data> m_data;
    std::uint32_t m_nowPage { 0 };
    std::uint32_t m_pageMax { 0 };
};
