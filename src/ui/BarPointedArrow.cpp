/*
 * Builds a pointer whose picture is a pulsing arrow sprite. BarPointedBase's init obtains the
 * sprite through createAnim and calls setAnimState, which lets placePicture set the offset and
 * then turns the sprite to match. moveAction acts on the pointer node, so the pulse on the sprite
 * runs on meanwhile.
 */
#include "ui/BarPointedArrow.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

BarPointedArrowAnim* BarPointedArrowAnim::create()
{
    auto* arrow = new BarPointedArrowAnim();
    return engine::autoreleaseIfInitialised(arrow, arrow->initArrow());
}

bool BarPointedArrowAnim::initArrow()
{
    // A missing picture still points: an empty sprite.
    if (!initWithFile(kImage) && !Sprite::init())
        return false;
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1, 1.05f), engine::ScaleTo::create(1, 1))));
    return true;
}

BarPointedArrow* BarPointedArrow::create(float angle, float distance)
{
    auto* arrow = new BarPointedArrow();
    return engine::autoreleaseIfInitialised(arrow, arrow->init(angle, distance));
}

void BarPointedArrow::setAnimState(float angle, float distance, float)
{
    // At angle 90 and distance 10 the picture sits 43 to the right, and its quarter turn makes it
    // point back left.
    const int whole = placePicture(angle, distance);
    if (engine::Node* picture = getPicture())
        picture->setRotation(static_cast<float>(whole));
}

void BarPointedArrow::moveAction(const engine::Vec2& target, float duration)
{
    // Read once here, so that each round returns to the same point.
    const engine::Vec2 start = getPosition();
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::Show::create(),
        engine::DelayTime::create(0.3f), engine::MoveTo::create(duration, target), engine::Hide::create(),
        engine::DelayTime::create(0.2f), engine::Place::create(start))));
}
