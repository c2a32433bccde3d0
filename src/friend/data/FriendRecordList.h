#pragma once

// The list behind the friend singletons: one record per entry of the
// answer's map, in the map's order, each held by the list until the next
// replacement. An entry that is not a map, or whose record cannot be built,
// is left out.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <vector>

template <typename Record>
class FriendRecordList {
public:
    // A copy; the records are shared, not copied.
    std::vector<Record*> getList() const
    {
        std::vector<Record*> list;
        list.reserve(m_records.size());
        for (const engine::RefPtr<Record>& record : m_records)
            list.push_back(record.get());
        return list;
    }

protected:
    void replaceRecords(const VariantMap& map)
    {
        std::vector<engine::RefPtr<Record>> records;
        for (const auto& [key, entry] : map) {
            if (!entry.isMap())
                continue;
            if (Record* record = Record::create(entry.getMap()))
                records.emplace_back(record);
        }
        m_records.swap(records);
    }

    template <typename Before> void sortRecords(Before before)
    {
        std::stable_sort(m_records.begin(), m_records.end(),
            [&](const engine::RefPtr<Record>& a, const engine::RefPtr<Record>& b) { return before(a.get(), b.get()); });
    }

    std::vector<engine::RefPtr<Record>> m_records;
};
