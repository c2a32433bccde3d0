/*
 * Builds a badge from its animation file, swaps in the pictures of the campaign and starts the
 * endless motion. The pictures are swapped before the motion starts, and a file that fails to load
 * ends the set-up before either step.
 */
#include "ui/LimitedTimeBadgeAnim.h"

#include "engine/Director.h"

LimitedTimeBadgeAnim* LimitedTimeBadgeAnim::create(std::int32_t type)
{
    auto* badge = new LimitedTimeBadgeAnim();
    return engine::autoreleaseIfInitialised(badge, badge->init(type));
}

bool LimitedTimeBadgeAnim::init(std::int32_t type)
{
    // At the content scale the file's pictures show at their own size.
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    const char* text = nullptr;
    switch (type) {
    case LimitedItem:
        text = "Flash/LimitedTimeBadge/TextTimeLimitedItem.png";
        break;
    case SuccessDouble:
        text = "Flash/LimitedTimeBadge/TextSuccessDouble.png";
        break;
    case EquipMoneyHalf:
        text = "Flash/LimitedTimeBadge/TextEquipMoneyHalf.png";
        break;
    default:
        break;
    }
    // Type 1 gets the green badge and its own text; a type such as 7 leaves the pointer null, so
    // neither part is replaced.
    if (text) {
        replaceSprite(kBadgePart, "Flash/LimitedTimeBadge/LimitedTimeBadgeGreen.png", false);
        replaceSprite(kTextPart, text, false);
    }
    playMotion("limitedtimebadge", RepeatAll, AnimCallback {}, AnimCallback {});
    return true;
}
