#pragma once

// The recommended sites as records: each entry of a map (id, sort id, name,
// detail, address), highest sort id first. Nothing fills it today: the
// menu shows the list as a web page (ExtLinkListScene).
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

struct ExtLinkData {
    std::uint16_t ext_link_Id { 0 };
    std::uint16_t sort_id { 0 };
    std::string name;
    std::string detail;
    std::string url;
};

struct ExtLinkDataSortIdDesc {
    bool operator()(const ExtLinkData& a, const ExtLinkData& b) const { return a.sort_id > b.sort_id; }
};

class ExtLink final {
public:
    static ExtLink* getInstance();
    static void delInstance();

    // Clears the list, then reads every entry that is a map (missing or
    // unreadable numbers 0, missing texts empty); equal sort ids stay in
    // the order the entries are read.
    void setExtLinkData(const VariantMap& map);
    const std::vector<ExtLinkData>& getList() const { return m_list; }

    ExtLink(const ExtLink&) = delete;
    ExtLink& operator=(const ExtLink&) = delete;

private:
    ExtLink() = default;

    std::vector<ExtLinkData> m_list;
};
