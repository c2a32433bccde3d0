/*
 * Passes sheet, frame and image requests to the engine's shared caches and keeps no state of its
 * own.
 */
#include "anim/AnimSheets.h"

#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace anim::sheets {

bool loadSheet(const std::string& fullPath)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // False means either already loaded or failed to load, so the result alone does not tell
    // whether the sheet's frames are available.
    if (frames->isSpriteFramesWithFileLoaded(fullPath))
        return false;
    return frames->addSpriteFramesWithFile(fullPath);
}

void unloadSheet(const std::string& fullPath)
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(fullPath);
}

bool hasFrame(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

bool isImage(const std::string& fullPath)
{
    return engine::TextureCache::getInstance()->addImage(fullPath) != nullptr;
}

void keepTexture(engine::Texture2D* texture, const std::string& key)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Without this check, storing a texture again under its own key would first remove it from the
    // cache.
    if (cache->getTextureForKey(key) == texture)
        return;
    cache->removeTextureForKey(key);
    cache->addTexture(texture, key);
}

} // namespace anim::sheets
