/*
 * Loads the banner's animation with the caller's scale, id and listener; no section is started
 * here.
 */
#include "guardian_battle/staging/GuardianBattleDirectionAnim.h"

GuardianBattleDirectionAnim* GuardianBattleDirectionAnim::create(float scale, int id, anim::AnimListener* listener)
{
    auto* banner = new GuardianBattleDirectionAnim();
    return engine::autoreleaseIfInitialised(banner, banner->init(kFile, scale, id, listener));
}
