/*
 * Asks the sprite frame cache for the name first and hands it to Layout as a picture only when no
 * frame carries it.
 */
#include "battle/view/BattleFrameSprite.h"

#include "ui/Layout.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace battleview {

engine::Sprite* createFrameSprite(const std::string& name)
{
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr)
        return engine::Sprite::createWithSpriteFrameName(name);
    return Layout::createSpriteOrEmpty(name);
}

} // namespace battleview
