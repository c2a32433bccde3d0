/*
 * Turns the server's nested pick-up map into child records grouped by page. init sorts a page's
 * entries with keyBefore, has PickupBase::createOfType build records from those that are maps, and
 * files them under the page number. A page enters m_pages with its first record, so an empty
 * m_pages means that nothing was made and init fails.
 */
#include "event/data/PickupManager.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Whole-number keys by value first, then the others by text.
bool keyBefore(const std::string& a, const std::string& b)
{
    // A key counts as a number when from_chars consumes it whole: "2" sorts before "10" by value,
    // while "10a" stops early and goes after both as text.
    auto number = [](const std::string& key, long long& value) {
        const char* end = key.data() + key.size();
        const auto [last, error] = std::from_chars(key.data(), end, value);
        return !key.empty() && error == std::errc() && last == end;
    };
    long long x = 0;
    long long y = 0;
    const bool aNumber = number(a, x);
    const bool bNumber = number(b, y);
    if (aNumber != bNumber)
        return aNumber;
    return aNumber ? x < y : a < b;
}

} // namespace

PickupManager* PickupManager::create(const VariantMap& map)
{
    auto* manager = new PickupManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(map));
}

bool PickupManager::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    for (const auto& [pageKey, page] : map) {
        const VariantMap* entries = page.getMapIf();
        if (!entries)
            continue;
        std::vector<const std::pair<const std::string, Variant>*> ordered;
        for (const auto& entry : *entries)
            ordered.push_back(&entry);
        std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return keyBefore(a->first, b->first); });
        const auto pageNumber = static_cast<std::int8_t>(std::atoi(pageKey.c_str()));
        for (const auto* entry : ordered) {
            const VariantMap* fields = entry->second.getMapIf();
            PickupBase* pickup = fields ? PickupBase::createOfType(*fields) : nullptr;
            if (!pickup)
                continue;
            // m_pages holds plain pointers; being children of this node keeps the records alive.
            addChild(pickup);
            m_pages[pageNumber].push_back(pickup);
        }
    }
    return !m_pages.empty();
}
