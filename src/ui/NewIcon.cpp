/*
 * Builds the icon on AnimBase and starts its motion at once, so a created icon is already playing.
 */
#include "ui/NewIcon.h"

NewIcon* NewIcon::create(float scale, AnimType type)
{
    auto* icon = new NewIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init(scale, type));
}

bool NewIcon::init(float scale, AnimType type)
{
    setCombolabel("comboNewIcon", { "NewIcon_start", "NewIcon_repeat" });
    if (!AnimBase::init(kFile, scale))
        return false;
    setMotionPath("NewIcon/");
    // Type 0 plays the combo, start then repeat; 1 and 2 go straight to the repeat.
    playMotion(type == OpenAndLoop ? "comboNewIcon" : "NewIcon_repeat", RepeatLast, AnimCallback {}, AnimCallback {});
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}
