#pragma once

// The maps of a list the server sent: a JSON array arrives as a map keyed
// "0", "1", ... (the answer reader turns every container into a map), so the
// entries are taken by ascending decimal key; a vector is taken in order.
// Entries that are no maps, and keys that are no decimal numbers, are left
// out.
//
// Threads: any thread.

#include "core/Variant.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::vector<VariantMap> gachaAnswerList(const Variant& value)
{
    std::vector<VariantMap> list;
    if (const VariantVector* vector = value.getVectorIf()) {
        for (const Variant& entry : *vector)
            if (const VariantMap* map = entry.getMapIf())
                list.push_back(*map);
        return list;
    }
    const VariantMap* map = value.getMapIf();
    if (!map)
        return list;
    std::vector<std::pair<std::uint64_t, const VariantMap*>> keyed;
    for (const auto& [key, entry] : *map) {
        std::uint64_t number = 0;
        const char* end = key.data() + key.size();
        const auto [last, error] = std::from_chars(key.data(), end, number);
        if (key.empty() || error != std::errc() || last != end || !entry.isMap())
            continue;
        keyed.emplace_back(number, &entry.getMap());
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, entry] : keyed)
        list.push_back(*entry);
    return list;
}

inline std::vector<VariantMap> gachaAnswerList(const VariantMap& answer, const std::string& key)
{
    const auto found = answer.find(key);
    return found == answer.end() ? std::vector<VariantMap>() : gachaAnswerList(found->second);
}
