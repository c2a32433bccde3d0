#pragma once

// The item master: every item the game knows by id, and the items of each
// kind in id order. The login's "global_item" replaces it whole; nothing of
// it is stored locally.
//
// Threads: main thread only.

#include "reward/data/Item.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GlobalItem final : public Item {
public:
    static GlobalItem* getInstance();
    static void delInstance();

    // Empties both maps and refills them; a later record of an id replaces
    // the earlier, one without an id is left out, and each kind's group
    // ends in item id order.
    void setAllData(const VariantMap& map) override;
    // Null when the id is not in the master.
    const ItemData* getBaseData(std::uint32_t itemId) const;
    const std::map<std::uint32_t, ItemData>& getBaseAllData() const { return m_items; }
    // Asking for a kind without items makes its empty group.
    std::vector<const ItemData*> getKindData(std::int8_t kind);

    // "Parts/Thum/IconTamashi<colour><size>.png" of the five elements and
    // the three soul sizes; the empty text for any other pair.
    static std::string getSoulIconName(std::uint8_t attr, std::uint8_t size);

    GlobalItem(const GlobalItem&) = delete;
    GlobalItem& operator=(const GlobalItem&) = delete;

private:
    GlobalItem() = default;

    std::map<std::uint32_t, ItemData> m_items;
    std::map<std::int8_t, std::vector<const ItemData*>> m_kinds;
};
