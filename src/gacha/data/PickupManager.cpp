/*
 * Wraps a copy of a non-empty map in a reference-counted record; init refuses an empty map.
 */
#include "gacha/data/PickupManager.h"

PickupManager* PickupManager::create(const VariantMap& map)
{
    auto* pickup = new PickupManager();
    return engine::autoreleaseIfInitialised(pickup, pickup->init(map));
}

bool PickupManager::init(const VariantMap& map)
{
    if (map.empty())
        return false;
    m_data = map;
    return true;
}
