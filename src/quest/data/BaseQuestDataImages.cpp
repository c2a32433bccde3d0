// The world map and banner images of BaseQuestData, from downloaded packs.

#include "quest/data/BaseQuestData.h"

#include "data/ResourceManager.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds sprites from sheets that ResourceManager fetches into the sprite frame cache. The world
// map and the banner both go through this helper to getServerFrameSprite, which answers null
// instead of failing, so each caller handles a missing picture itself. The map works in three
// passes: name the sheets and prefetch their textures, create the tiles and note their sizes, then
// place them once the sizes are known.
engine::Sprite* frameSprite(const std::string& sheet, const std::string& frame)
{
    return BaseQuestData::getServerFrameSprite(sheet, frame);
}

} // namespace

engine::Sprite* BaseQuestData::getServerFrameSprite(const std::string& sheet, const std::string& frame)
{
    // The sheet has to be added before the frame is looked up, because the lookup below searches
    // the frame cache by name only.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return nullptr;
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

engine::Node* BaseQuestData::getWorldImg(std::uint32_t mapId)
{
    const std::string id = std::to_string(mapId);
    std::array<std::string, 4> sheets;
    std::vector<std::string> textures;
    for (int i = 0; i < 4; ++i) {
        // Tile numbers start at 1: map 7 reads img/map/7/7_1 to img/map/7/7_4, and the frame in
        // the first sheet is map_7_1.png.
        sheets[i] = "img/map/" + id + "/" + id + "_" + std::to_string(i + 1);
        if (std::string texture = ResourceManager::getInstance()->spriteFrameTexture(sheets[i]); !texture.empty())
            textures.push_back(std::move(texture));
    }
    // The four large tiles decode side by side rather than one after another
    // in this frame.
    engine::TextureCache::getInstance()->prefetchImages(textures);
    engine::Node* map = engine::Node::create();
    std::array<engine::Sprite*, 4> tiles {};
    std::array<engine::Size, 4> sizes {};
    for (int i = 0; i < 4; ++i) {
        const std::string tile = std::to_string(i + 1);
        tiles[i] = frameSprite(sheets[i], "map_" + id + "_" + tile + ".png");
        if (!tiles[i])
            continue;
        // With the anchor at the top left, each position set below names the tile's upper left
        // corner, y growing upwards.
        tiles[i]->setAnchorPoint({ 0, 1 });
        sizes[i] = tiles[i]->getContentSize();
        map->addChild(tiles[i]);
    }
    const float width = sizes[0].width + sizes[1].width;
    const float height = sizes[0].height + sizes[2].height;
    map->setContentSize({ width, height });
    // Four tiles of 512 by 512 give a 1024 by 1024 map with corners at (0, 1024), (512, 1024), (0,
    // 512) and (512, 512).
    const std::array<engine::Vec2, 4> places { engine::Vec2(0, height), engine::Vec2(width - sizes[1].width, height),
        engine::Vec2(0, sizes[2].height), engine::Vec2(width - sizes[3].width, sizes[3].height) };
    for (int i = 0; i < 4; ++i) {
        if (tiles[i])
            tiles[i]->setPosition(places[i]);
    }
    return map;
}

engine::Sprite* BaseQuestData::getWorldBannerImg(std::uint32_t bannerId)
{
    const std::string id = std::to_string(bannerId);
    const std::string frame = "world_banner_" + id + ".png";
    if (engine::Sprite* sprite = frameSprite("img/world/banner/" + id + "/" + id, frame))
        return sprite;
    // Without a usable sheet the banner may still exist as a single file under the writable path,
    // named like the frame.
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + "img/world/banner/" + id + "/" + frame;
    if (!engine::FileUtils::getInstance()->isFileExist(file))
        return nullptr;
    return engine::Sprite::create(file);
}
