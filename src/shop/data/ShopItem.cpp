/*
 * Builds the shop list from a server map and filters it by sale period on request. Reading keeps
 * items outside their period too, because the filter runs at each getShopData call and an item can
 * come on sale without a new download.
 */
#include "shop/data/ShopItem.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"

#include <memory>

namespace {

std::unique_ptr<ShopItem>& instance()
{
    static std::unique_ptr<ShopItem> item;
    return item;
}

std::int64_t readJapanDate(const VariantMap& map, const char* key)
{
    return DateTime::toUnixTime64(ServerResponse::getString(map, key, std::string()), DateTime::TimeDiff::Japan);
}

} // namespace

ShopItem* ShopItem::getInstance()
{
    if (!instance())
        instance().reset(new ShopItem());
    return instance().get();
}

void ShopItem::delInstance()
{
    instance().reset();
}

ShopItemData ShopItem::setShopData(const VariantMap& map)
{
    ShopItemData item;
    // Assigns only the inherited part of the record; the shop's own fields are filled by the lines
    // that follow.
    static_cast<ItemData&>(item) = setBaseData(map);
    item.base_name = ServerResponse::getString(map, "base_name", std::string());
    item.base_num = ServerResponse::getIVal(map, "base_num", 0);
    item.base_id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "base_id", 0));
    item.start_date = readJapanDate(map, "start_date");
    item.end_date = readJapanDate(map, "end_date");
    return item;
}

void ShopItem::setAllData(const VariantMap& map)
{
    m_items.clear();
    for (const auto& [key, value] : map) {
        ShopItemData item = setShopData(ServerResponse::getMap(value));
        // Id 0 marks an entry without a usable id and is left out; of two entries with the same id
        // the later one stays.
        if (item.item_id != 0)
            m_items[item.item_id] = std::move(item);
    }
}

std::map<std::uint32_t, ShopItemData> ShopItem::getShopData() const
{
    // The result is a copy as of this moment, so a screen that stays open must ask again to see a
    // period begin or end.
    std::map<std::uint32_t, ShopItemData> onSale;
    for (const auto& [id, item] : m_items) {
        if (DateTime::checkDate(item.start_date, item.end_date))
            onSale.emplace(id, item);
    }
    return onSale;
}
