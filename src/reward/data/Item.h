#pragma once

// The item lists' common ground: reading one master record from an answer
// map, and the drawings every list of items shares (the thumbnail, the
// letter stationery picture, the list cell). GlobalItem, UserItem and
// ShopItem derive from it; each fills itself from its answer map.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "reward/data/ItemData.h"

#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class Node;
class Sprite;
}

class Item {
public:
    virtual ~Item() = default;

    // Every entry of the answer map is one record (the keys are ignored).
    virtual void setAllData(const VariantMap& map) = 0;

    static ItemData setBaseData(const VariantMap& map);

    static engine::Sprite* getItemThumImg(const ItemData& item);
    static engine::Sprite* getItemThumImg(std::uint32_t imageId, std::uint8_t frameId);
    // The mount picture at once; the stationery's own picture replaces it
    // when its pack arrives and holds it.
    static engine::Sprite* getItemStationeryImg(std::uint32_t id);
    // An owned item's list cell on the item frame of the size: thumbnail,
    // name plate, detail text and count.
    static engine::Node* getItemInfoCellImage(const UserItemData& item, const engine::Size& size);

protected:
    Item() = default;
};
