/*
 * Turns a server map into a sorted list of link records held by one lazily created object. Each
 * call of setExtLinkData rebuilds the list from nothing.
 */
#include "shop/data/ExtLink.h"

#include "core/ServerResponse.h"

#include <algorithm>

namespace {

ExtLink* s_instance = nullptr;

// Numbers outside the field's 16 bits read 0, as a missing one does.
std::uint16_t readId(const VariantMap& map, const char* key)
{
    const std::int64_t value = ServerResponse::getIVal(map, key, 0);
    // The range is checked before the cast, which would otherwise wrap 65537 to 1, a valid-looking
    // id.
    return value < 0 || value > 0xFFFF ? 0 : static_cast<std::uint16_t>(value);
}

} // namespace

ExtLink* ExtLink::getInstance()
{
    if (!s_instance)
        s_instance = new ExtLink();
    return s_instance;
}

void ExtLink::delInstance()
{
    delete s_instance;
    // Cleared so that the next getInstance builds a new, empty object; pointers taken earlier are
    // dead from here on.
    s_instance = nullptr;
}

void ExtLink::setExtLinkData(const VariantMap& map)
{
    m_list.clear();
    for (const auto& [key, value] : map) {
        if (!value.isMap())
            continue;
        const VariantMap& entry = value.getMap();
        ExtLinkData data;
        data.ext_link_Id = readId(entry, "ext_link_Id");
        data.sort_id = readId(entry, "sort_id");
        data.name = ServerResponse::getString(entry, "name", "");
        data.detail = ServerResponse::getString(entry, "detail", "");
        data.url = ServerResponse::getString(entry, "url", "");
        m_list.push_back(std::move(data));
    }
    // Sort ids 3, 7, 3 end up as 7, 3, 3, the two 3s in the order read.
    std::stable_sort(m_list.begin(), m_list.end(), ExtLinkDataSortIdDesc());
}
