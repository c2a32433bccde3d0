#pragma once

// The featured rewards of a gacha or of a special event, grouped by page:
// the server's pick-up map holds, under decimal page numbers (a key that is
// no number counts as page 0), maps of pick-up entries; each entry becomes
// the record of its "type", and entries of another type, or whose record
// cannot be made, are left out. The pick-ups of a page come in the order of
// their keys (whole numbers first by value, then other keys by text), since
// the map itself has no order.
//
// Threads: main thread only.

#include "event/data/PickupBase.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <vector>

class PickupManager final : public engine::Node {
public:
    using PageMap = std::map<std::int8_t, std::vector<PickupBase*>>;

    // None when the map features nothing (no page holds a pick-up).
    static PickupManager* create(const VariantMap& map);

    PageMap getPicupMap() const { return m_pages; }

private:
    PickupManager() = default;
    const char* getDumpKind() const override { return "PickupManager"; }
    using engine::Node::init;
    bool init(const VariantMap& map);

    PageMap m_pages;
};
