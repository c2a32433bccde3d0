#pragma once

// The least of an event's featured rewards: the "pickup_data" map as the
// event answer sent it, kept by the event record that made it. The gacha
// feature's own record and its view replace it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

class PickupManager final : public engine::Ref {
public:
    // Nothing for an empty map: the event features nothing.
    static PickupManager* create(const VariantMap& map);

    const VariantMap& getData() const { return m_data; }

private:
    PickupManager() = default;
    bool init(const VariantMap& map);

    VariantMap m_data;
};
