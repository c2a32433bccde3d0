#pragma once

// The player's owned items with their counts, by item id. Every answer's
// kUserItem (the login, the common update, rewards, purchases, results)
// replaces the whole list; nothing of it is stored locally.
//
// Threads: main thread only.

#include "reward/data/Item.h"

#include <cstdint>
#include <map>
#include <vector>

class UserItem final : public Item {
public:
    static UserItem* getInstance();
    static void delInstance();

    // Empties the owned list, then stores every entry under its item id (a
    // later record of the same id replaces the earlier; one without an id,
    // or that is no map, is left out).
    void setAllData(const VariantMap& map) override;
    static UserItemData setData(const VariantMap& map);
    // The empty record (id 0, count 0) when the item is not owned.
    UserItemData getData(std::uint32_t itemId) const;
    // The owned count; 0 when not owned.
    std::int32_t getNum(std::uint32_t itemId) const { return getData(itemId).num; }
    std::map<std::uint32_t, UserItemData> getAllData() const { return m_items; }
    // In item id order.
    std::vector<UserItemData> getAllVectorData() const;
    // The owned items of the kind (and of the detail kind, when it is not 0),
    // by sort id.
    std::vector<UserItemData> getVectorKindFilterData(std::uint8_t kind, std::uint8_t detailKind) const;

    UserItem(const UserItem&) = delete;
    UserItem& operator=(const UserItem&) = delete;

private:
    UserItem() = default;

    std::map<std::uint32_t, UserItemData> m_items;
};
