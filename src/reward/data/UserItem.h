#pragma once

// The player's owned items. Built so far: the owned list as the answers send
// it, by item id ("item_id", unsigned 32-bit) with the owned count "num",
// replaced whole by setAllData (the common update's "appli_update_item" and
// the item requests). The item master fields join when the item screens are
// built; until then a record is kept as the answer's map.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>

class UserItem final {
public:
    static UserItem* getInstance();
    static void delInstance();

    // Empties the owned list, then stores every entry's record under its
    // "item_id" (keys of the map are ignored; a later record of the same id
    // replaces the earlier; a record without an id is left out).
    void setAllData(const VariantMap& map);
    // The owned record of the id; the empty map when not owned.
    VariantMap getData(std::uint32_t itemId) const;
    // The owned count "num" of the id; 0 when not owned.
    std::int32_t getNum(std::uint32_t itemId) const;
    const std::map<std::uint32_t, VariantMap>& getAllData() const { return m_items; }

    UserItem(const UserItem&) = delete;
    UserItem& operator=(const UserItem&) = delete;

private:
    UserItem() = default;

    std::map<std::uint32_t, VariantMap> m_items;
};
