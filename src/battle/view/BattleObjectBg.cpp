#include "battle/view/BattleObjectBg.h"

#include "data/DefinePath.h"
#include "data/ResourceManager.h"

#include "engine/SpriteFrameCache.h"

std::string BattleObjectBg::getFrameName(std::uint32_t bgId)
{
    return getServerSheetFrame(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_BATTLE_BG, bgId, "battle_bg_");
}

std::string BattleObjectBg::getServerSheetFrame(
    const std::string& pathPrefix, std::uint32_t id, const std::string& framePrefix)
{
    const std::string n = std::to_string(id);
    if (!ResourceManager::getInstance()->addSpriteFrameFromServer(pathPrefix + n + "/" + n))
        return {};
    const std::string frame = framePrefix + n + ".png";
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) ? frame : std::string();
}
