#pragma once

// Whether a screen shows a texture: a sprite at or under the node draws it.

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace support {

inline bool showsTexture(engine::Node* node, const engine::Texture2D* texture)
{
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture() == texture)
        return true;
    for (engine::Node* child : node->getChildren())
        if (showsTexture(child, texture))
            return true;
    return false;
}

} // namespace support
