/*
 * Pairs a ScaleTo with an instant action: showing comes first when opening, hiding or removing
 * comes last when closing, so the scaling is seen in both directions.
 */
#include "battle/view/BattleObjectAction.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

engine::Sequence* BattleObjectAction::openAction(float duration, float scale)
{
    return engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(duration, scale, scale));
}

engine::Sequence* BattleObjectAction::closeAction(float duration, float scaleY)
{
    return engine::Sequence::create(engine::ScaleTo::create(duration, 0.0f, scaleY), engine::Hide::create());
}

engine::Sequence* BattleObjectAction::removeAfterCloseAction(float duration, float scaleY)
{
    // Removal gives up the parent's reference, so a caller that still needs the node must hold its
    // own.
    return engine::Sequence::create(engine::ScaleTo::create(duration, 0.0f, scaleY), engine::RemoveSelf::create());
}
