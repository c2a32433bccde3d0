/*
 * Dresses a shared hit animation in the pictures of one attribute. Tables of sprite runs describe
 * which numbered placeholders take which numbered pictures; replaceAttr turns them into
 * replacements, and preload turns the same tables into a list of textures to load beforehand. The
 * strong form adds one more run on top of the normal ones.
 */
#include "battle/view/BattleStagingEffectAllSkill.h"

#include "ui/Layout.h"

#include "engine/Director.h"

#include <string>
#include <vector>

namespace {

struct SpriteRun {
    const char* placeholder; // after the animation name
    const char* folder;
    int count;
    int firstSprite; // the number of the first placeholder replaced
};

// Placeholder N + suffix (numbered from _2 on) by folder + D + "/k.png".
const SpriteRun kNormalRuns[] = {
    { "_400x300", "Vfx/Ball/", 8, 1 },
    { "_500x400", "Vfx/Ground/", 6, 1 },
    { "_400x400", "Vfx/Topping/", 4, 1 },
};
// The strong form's sprites 5 to 10 of the 400 by 400 run take the smoke.
const SpriteRun kSmogRun = { "_400x400", "Vfx/Smog/", 6, 5 };

std::vector<AnimBase::ReplaceData> replacements(const std::string& name, std::uint8_t attr, const SpriteRun& run)
{
    std::vector<AnimBase::ReplaceData> list;
    const std::string folder = run.folder + std::to_string(attr) + "/";
    for (int k = 1; k <= run.count; ++k) {
        // For the name AllskillHitSword and attribute 3, the first ball pair is
        // AllskillHitSword_400x300.png with Vfx/Ball/3/1.png. The smoke run starts at sprite 5, so
        // k = 1 pairs _400x400_5.png with Vfx/Smog/3/1.png and k = 6 ends at _400x400_10.png.
        const int sprite = run.firstSprite + k - 1;
        const std::string suffix = sprite == 1 ? std::string() : "_" + std::to_string(sprite);
        list.push_back({ name + run.placeholder + suffix + ".png", folder + std::to_string(k) + ".png" });
    }
    return list;
}

std::vector<std::string> images(std::uint8_t attr, const SpriteRun& run)
{
    std::vector<std::string> paths;
    // Must build the same paths as replacements, or preload would load files that replaceAttr does
    // not use.
    const std::string folder = run.folder + std::to_string(attr) + "/";
    for (int k = 1; k <= run.count; ++k)
        paths.push_back(folder + std::to_string(k) + ".png");
    return paths;
}

} // namespace

bool BattleStagingEffectAllSkill::init()
{
    // Stored first because it names both folder and file below, and later prefixes each
    // placeholder in replaceAttr. The virtual call gives the leaf's own name.
    m_animationName = getSamFileName();
    const float scale = 2.0f * engine::Director::getInstance()->getContentScaleFactor();
    return BattleStagingEffectAttrBase::init(
        "Battle/Effect/AllSkill/" + m_animationName + "/" + m_animationName + ".sam", scale);
}

void BattleStagingEffectAllSkill::replaceAttr(const std::uint8_t& attr)
{
    std::vector<ReplaceData> list;
    for (const SpriteRun& run : kNormalRuns) {
        const std::vector<ReplaceData> part = replacements(m_animationName, attr, run);
        list.insert(list.end(), part.begin(), part.end());
    }
    replaceSprite(list, true);
}

void BattleStagingEffectAllSkill::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    std::vector<std::string> paths;
    for (const SpriteRun& run : kNormalRuns) {
        const std::vector<std::string> part = images(attr, run);
        paths.insert(paths.end(), part.begin(), part.end());
    }
    Layout::setTextureCacheMulti(paths, done);
}

void BattleStagingEffectAllSkillStrong::replaceAttr(const std::uint8_t& attr)
{
    BattleStagingEffectAllSkill::replaceAttr(attr);
    // The normal topping run ends at sprite 4 and the smoke begins at 5, so neither overwrites the
    // other.
    replaceSprite(replacements(getAnimationName(), attr, kSmogRun), true);
}

void BattleStagingEffectAllSkillStrong::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    // Copied because the second load starts from a callback, when the caller's reference may no
    // longer be valid.
    const std::uint8_t value = attr;
    BattleStagingEffectAllSkill::preload(value, [value, done] { Layout::setTextureCacheMulti(images(value, kSmogRun), done); });
}
