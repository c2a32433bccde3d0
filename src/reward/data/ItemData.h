#pragma once

// One item's master record, and the owned record with its count. Copied by
// value; read from answer maps whose missing keys read 0 or the empty text.
//
// Threads: any thread (plain records).

#include "engine/Ref.h"

#include <cstdint>
#include <string>

class ItemData : public engine::Ref {
public:
    ItemData() = default;
    ItemData(const ItemData&) = default;
    ItemData(ItemData&&) noexcept = default;
    ItemData& operator=(const ItemData&) = default;
    ItemData& operator=(ItemData&&) noexcept = default;
    ~ItemData() override = default;

    std::uint32_t item_id = 0;
    std::uint32_t img_id = 0;
    std::uint8_t frame_id = 0;
    std::uint32_t sort_id = 0;
    std::string name;
    // Each backslash-n of the answer is a line break here.
    std::string detail;
    std::uint8_t kind = 0;
    // For souls the size grade: 1 small, 2 large, 3 extra large.
    std::uint8_t detail_kind = 0;
    std::uint8_t personality = 0;
    std::uint8_t attr_id = 0;
    std::uint8_t rising_value = 0;
    std::uint8_t shop_flg = 0;
    std::int32_t price = 0;
};

class UserItemData : public ItemData {
public:
    std::int32_t num = 0;
};

// Sort id ascending; records of equal sort id in no fixed order.
struct ItemDataSortIdAsc {
    bool operator()(const ItemData& a, const ItemData& b) const { return a.sort_id < b.sort_id; }
};
