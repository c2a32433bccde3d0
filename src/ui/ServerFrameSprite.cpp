/*
 * Turns a frame of a downloaded sheet into a sprite, or copies it onto an existing one, stopping
 * at the first step that fails.
 */
#include "ui/ServerFrameSprite.h"

#include "data/ResourceManager.h"
#include "ui/Layout.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

engine::Sprite* ServerFrameSprite::create(const std::string& sheet, const std::string& frame)
{
    // The sheet's frames must be registered before the cache is asked for one by name.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return nullptr;
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return found != nullptr ? engine::Sprite::createWithSpriteFrame(found) : nullptr;
}

void ServerFrameSprite::replaceTexture(engine::Sprite* placeholder, const std::string& sheet, const std::string& frame)
{
    engine::Sprite* picture = create(sheet, frame);
    if (picture == nullptr)
        return;
    engine::Sprite* rendered = Layout::makeRenderSprite(picture);
    if (rendered == nullptr || rendered->getTexture() == nullptr)
        return;
    placeholder->setTexture(rendered->getTexture());
    // The old rect would cut the wrong part out of the new texture.
    placeholder->setTextureRect(rendered->getTextureRect());
}
