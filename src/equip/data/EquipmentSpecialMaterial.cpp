/*
 * Builds a thumbnail in two steps: getThumImagePath() has the material's sheet loaded and names
 * the frame, then getThumImage() takes that frame from the shared cache.
 */
#include "equip/data/EquipmentSpecialMaterial.h"

#include "data/Define.h"
#include "data/ResourceManager.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

std::string EquipmentSpecialMaterial::getThumImagePath(std::uint32_t materialId)
{
    const std::string id = std::to_string(materialId);
    const std::string sheet
        = "img/avatar/" + std::to_string(DefineUtil::getDefine().DEF_EQUIPMENT_SPECIAL) + "/" + id + "/" + id;
    // For material 12 and a special kind of 9 the sheet is "img/avatar/9/12/12" and the frame
    // "avatar_12.png". The sheet has to be in before the frame can be found by name.
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return {};
    return "avatar_" + id + ".png";
}

engine::Sprite* EquipmentSpecialMaterial::getThumImage(std::uint32_t materialId)
{
    const std::string name = getThumImagePath(materialId);
    if (name.empty())
        return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}
