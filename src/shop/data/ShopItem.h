#pragma once

// The items on sale in the shop: each item's master fields with the bundle
// it sells and its sale period. "shop_list" (the login, the shop's list
// answer) replaces it whole; nothing of it is stored locally.
//
// Threads: main thread only.

#include "reward/data/Item.h"

#include <cstdint>
#include <map>
#include <string>

class ShopItemData : public ItemData {
public:
    std::string base_name;
    std::int32_t base_num = 0;
    std::uint32_t base_id = 0;
    // Unix times of the sale period, read as Japan time; both 0: always on
    // sale. 64-bit: a period may end after 2038.
    std::int64_t start_date = 0;
    std::int64_t end_date = 0;
};

class ShopItem final : public Item {
public:
    static ShopItem* getInstance();
    static void delInstance();

    void setAllData(const VariantMap& map) override;
    static ShopItemData setShopData(const VariantMap& map);
    // Only the items whose sale period holds the server's time now; the
    // others stay in the list for later.
    std::map<std::uint32_t, ShopItemData> getShopData() const;
    const std::map<std::uint32_t, ShopItemData>& getAllData() const { return m_items; }

    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;

private:
    ShopItem() = default;

    std::map<std::uint32_t, ShopItemData> m_items;
};
