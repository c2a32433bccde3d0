/*
 * Puts the shared actions together from the engine's basic ones. Nothing moves until the caller
 * runs the result on a node, except that createExpansion changes its node at once.
 */
#include "ui/ActionWrap.h"

#include "engine/Node.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

engine::FiniteTimeAction* callIfSet(const ActionWrap::Callback& callback)
{
    // The lambda holds its own copy of the callback, so the caller's may be gone when the action
    // ends.
    return engine::CallFunc::create([callback] {
        if (callback)
            callback();
    });
}

} // namespace

engine::FiniteTimeAction* ActionWrap::createDelayCallFunc(float delay, const Callback& callback)
{
    return engine::Sequence::create(engine::DelayTime::create(delay), callIfSet(callback));
}

engine::Action* ActionWrap::createRoopExpansion(float scale)
{
    // Both targets are absolute, so rounds do not add up: a scale of 2 swings between 2.3 and 2.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.15f * scale), engine::ScaleTo::create(0.5f, scale)));
}

engine::FiniteTimeAction* ActionWrap::createRotateAppear()
{
    // The turn is relative: 630 degrees is one full turn and 270 more, so a node set to 90
    // beforehand ends at 720, facing front.
    engine::FiniteTimeAction* appear = engine::Spawn::create(engine::RotateBy::create(0.8f, engine::Vec3(630, 0, 0)),
        engine::FadeIn::create(0.8f), engine::ScaleTo::create(0.8f, 1));
    return engine::Sequence::create(appear, engine::ScaleBy::create(0.2f, 1.3f), engine::ScaleTo::create(0.2f, 1),
        engine::ScaleBy::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1));
}

engine::FiniteTimeAction* ActionWrap::createPopTreasure(
    float height, float duration, float scale, const Callback& callback)
{
    // Two opposite relative moves bring the node back to where it started.
    engine::FiniteTimeAction* jump = engine::Sequence::create(engine::MoveBy::create(duration / 2, engine::Vec2(0, height)),
        engine::MoveBy::create(duration / 2, engine::Vec2(0, -height)));
    return engine::Sequence::create(engine::ScaleTo::create(0, 0.1f),
        engine::Spawn::create(engine::ScaleTo::create(duration, scale), jump), callIfSet(callback));
}

engine::FiniteTimeAction* ActionWrap::createExpansion(engine::Node* node, float duration, const Callback& callback)
{
    float scaleX = 1;
    float scaleY = 1;
    if (node != nullptr) {
        // The scale is read before it is zeroed; a call on a node already at 0 would take 0 as the
        // target.
        scaleX = node->getScaleX();
        scaleY = node->getScaleY();
        node->setScale(0);
    }
    return engine::Sequence::create(engine::ScaleTo::create(duration, scaleX, scaleY), callIfSet(callback));
}

engine::FiniteTimeAction* ActionWrap::createReducing(float duration, const Callback& callback)
{
    return engine::Sequence::create(engine::ScaleTo::create(duration, 0), callIfSet(callback));
}
