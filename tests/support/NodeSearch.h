#pragma once

// The first node of a kind at or under a node, depth first.

#include "engine/Node.h"

namespace support {

template <typename Kind>
Kind* findKind(engine::Node* node)
{
    if (!node)
        return nullptr;
    if (auto* found = dynamic_cast<Kind*>(node))
        return found;
    for (engine::Node* child : node->getChildren())
        if (Kind* found = findKind<Kind>(child))
            return found;
    return nullptr;
}

} // namespace support
