/*
 * Dresses five status effects from one compile-time table that gives each leaf type its animation,
 * placeholder prefix and numbered images. Both init and preload build their paths from that table,
 * so the images put in the texture cache are the ones the sprites take later. Init loads the
 * animation through the base first and swaps sprites only once that has worked.
 */
#include "battle/view/BattleStagingEffectStatus.h"

#include "ui/Layout.h"

#include "engine/Director.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {

struct StatusLook {
    const char* file;
    const char* spritePrefix; // sprite n: prefix ".png", then prefix "_n.png"
    const char* imageFolder; // image n: folder "n.png"
    // Images run from 1 to count; 0 leaves the animation's own sprites alone.
    int count;
};

// The last branch takes every leaf not named above it, so a new leaf without its own branch gets
// the LumoEnergyUp look.
template <typename Leaf> constexpr StatusLook lookOf()
{
    if constexpr (std::is_same_v<Leaf, BattleStagingEffectStatusUp>)
        return { "Battle/Effect/StatusSkill/AttackUp/AttackUp.sam", "AttackUp_256x256",
            "Flash/Battle/Effect/StatusSkill/Up/", 24 };
    else if constexpr (std::is_same_v<Leaf, BattleStagingEffectStatusDown>)
        return { "Battle/Effect/StatusSkill/AttackDown/AttackDown.sam", "AttackDown_256x256",
            "Flash/Battle/Effect/StatusSkill/Down/", 24 };
    else if constexpr (std::is_same_v<Leaf, BattleStagingEffectStatusHate>)
        return { "Battle/Effect/StatusSkill/DanceNote/DanceNote.sam", "", "", 0 };
    else if constexpr (std::is_same_v<Leaf, BattleStagingEffectStatusCharge>)
        return { "Battle/Effect/StatusSkill/Charge/Charge.sam", "Charge_400x500",
            "Flash/Battle/Effect/StatusSkill/Charge/", 5 };
    else
        return { "Battle/Effect/LumoEnergyUp/LumoEnergyUp.sam", "LumoEnergyUp_137x55",
            "Flash/Battle/Effect/LumoEnergyUp/", 1 };
}

std::vector<std::string> imagesOf(const StatusLook& look)
{
    std::vector<std::string> images;
    for (int n = 1; n <= look.count; ++n)
        images.push_back(std::string(look.imageFolder) + std::to_string(n) + ".png");
    return images;
}

} // namespace

template <typename Leaf> bool BattleStagingEffectStatusLeaf<Leaf>::init()
{
    constexpr StatusLook look = lookOf<Leaf>();
    // At the content scale, so the animation shows at its own size.
    if (!BattleStagingEffectBase::init(look.file, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    std::vector<AnimBase::ReplaceData> list;
    const std::vector<std::string> images = imagesOf(look);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string prefix = look.spritePrefix;
        // The first placeholder has no number: AttackUp_256x256.png takes Up/1.png, and i = 1
        // gives AttackUp_256x256_2.png with Up/2.png.
        list.push_back({ i == 0 ? prefix + ".png" : prefix + "_" + std::to_string(i + 1) + ".png", images[i] });
    }
    if (!list.empty())
        this->replaceSprite(list, true);
    return true;
}

template <typename Leaf> void BattleStagingEffectStatusLeaf<Leaf>::preload(const std::function<void()>& done)
{
    Layout::setTextureCacheMulti(imagesOf(lookOf<Leaf>()), done);
}

// The member bodies stand only in this file, so a new leaf needs its line here or its users fail
// to link.
template class BattleStagingEffectStatusLeaf<BattleStagingEffectStatusUp>;
template class BattleStagingEffectStatusLeaf<BattleStagingEffectStatusDown>;
template class BattleStagingEffectStatusLeaf<BattleStagingEffectStatusHate>;
template class BattleStagingEffectStatusLeaf<BattleStagingEffectStatusCharge>;
template class BattleStagingEffectStatusLeaf<BattleStagingEffectStatusEnergyUp>;
