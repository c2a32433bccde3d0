/*
 * Loads the banner animation, defines two combined labels that each join a motion with its stop
 * section, and hands all picture replacements to replaceSprite as one list.
 */
#include "guardian_battle/staging/LvUpAnim.h"

#include <string>
#include <vector>

namespace {

constexpr int kFireworks = 19;

} // namespace

LvUpAnim* LvUpAnim::create(float scale)
{
    auto* anim = new LvUpAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init(scale));
}

bool LvUpAnim::init(float scale)
{
    if (!AnimBase::init(kFile, scale, 0, this))
        return false;
    setCombolabel(kComboLvUp, { kLvUp, kLvUpStop });
    setCombolabel(kComboGradeUp, { kGradeUp, kGradeUpStop });
    std::vector<ReplaceData> shared;
    for (int n = 1; n <= kFireworks; ++n) {
        // The first part carries no number: n = 1 gives LvUp_256x256.png and n = 2 gives
        // LvUp_256x256_2.png, while the pictures are numbered from 1.
        const std::string part = n == 1 ? std::string("LvUp/LvUp_256x256.png") : "LvUp/LvUp_256x256_" + std::to_string(n) + ".png";
        shared.push_back({ part, "Flash/General/Fireworks/" + std::to_string(n) + ".png" });
    }
    shared.push_back({ "LvUp/LvUp_512x512.png", "Flash/General/Effect/Ripple/2.png" });
    shared.push_back({ "LvUp/LvUp_1024x1024.png", "Flash/General/Effect/Ripple/3.png" });
    replaceSprite(shared, true);
    return true;
}
