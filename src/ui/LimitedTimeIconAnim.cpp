/*
 * Loads the icon's animation file at the content scale and, only if that succeeds, starts its one
 * motion, repeating without callbacks.
 */
#include "ui/LimitedTimeIconAnim.h"

#include "engine/Director.h"

LimitedTimeIconAnim* LimitedTimeIconAnim::create()
{
    auto* icon = new LimitedTimeIconAnim();
    return engine::autoreleaseIfInitialised(icon, icon->init());
}

bool LimitedTimeIconAnim::init()
{
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    playMotion("limitedtimeicon", RepeatAll, AnimCallback {}, AnimCallback {});
    return true;
}
