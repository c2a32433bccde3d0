/*
 * Keeps the owned items in a map by item id behind a singleton created on first use. setAllData
 * rebuilds the map from an answer, turning each row into a record with setData. The readers return
 * copies, so changing a result leaves the store untouched.
 */
#include "reward/data/UserItem.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<UserItem>& instance()
{
    static std::unique_ptr<UserItem> item;
    return item;
}

} // namespace

UserItem* UserItem::getInstance()
{
    if (!instance())
        instance().reset(new UserItem());
    return instance().get();
}

// Pointers obtained from getInstance dangle after this; the next getInstance call starts with an
// empty list.
void UserItem::delInstance()
{
    instance().reset();
}

UserItemData UserItem::setData(const VariantMap& map)
{
    UserItemData item;
    // Assigning through the base reference fills only the ItemData part; the count belongs to the
    // derived record and is read separately.
    static_cast<ItemData&>(item) = setBaseData(map);
    item.num = ServerResponse::getIVal(map, "num", 0);
    return item;
}

void UserItem::setAllData(const VariantMap& map)
{
    m_items.clear();
    for (const auto& [key, value] : map) {
        UserItemData item = setData(ServerResponse::getMap(value));
        if (item.item_id != 0)
            m_items[item.item_id] = std::move(item);
    }
}

UserItemData UserItem::getData(std::uint32_t itemId) const
{
    const auto found = m_items.find(itemId);
    return found == m_items.end() ? UserItemData() : found->second;
}

std::vector<UserItemData> UserItem::getAllVectorData() const
{
    std::vector<UserItemData> items;
    items.reserve(m_items.size());
    for (const auto& [id, item] : m_items)
        items.push_back(item);
    return items;
}

std::vector<UserItemData> UserItem::getVectorKindFilterData(std::uint8_t kind, std::uint8_t detailKind) const
{
    std::vector<UserItemData> items;
    for (const auto& [id, item] : m_items) {
        if (item.kind == kind && (detailKind == 0 || item.detail_kind == detailKind))
            items.push_back(item);
    }
    // The map yields item id order, hence the sort. std::sort is not stable, so records the
    // comparator ranks equal may come in either order.
    std::sort(items.begin(), items.end(), ItemDataSortIdAsc());
    return items;
}
