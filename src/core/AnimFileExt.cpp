/*
 * Keeps the sprite-frame cache and the animation cache in step for one animation path.
 */
#include "core/AnimFileExt.h"

#include "anim/AnimCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

std::shared_ptr<const anim::AnimData> LoadAnimFileExt(const std::string& path)
{
    const std::string sheet = anim::AnimCache::sheetPathFor(path);
    // The sheet is optional: without one the animation is still loaded. Its frames are added
    // before the load.
    if (engine::FileUtils::getInstance()->isFileExist(sheet))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    return anim::AnimCache::getInstance()->load(path);
}

void UnloadAnimFileExt(const std::string& path)
{
    // Derived again from the path, so pass the same path as for loading.
    const std::string sheet = anim::AnimCache::sheetPathFor(path);
    if (engine::FileUtils::getInstance()->isFileExist(sheet))
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    anim::AnimCache::getInstance()->unload(path);
}
