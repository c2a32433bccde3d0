#pragma once

// What an avatar's or enemy's layer shows for a received action effect
// ("SubjectReceiveActionEffect"): the staging kinds 18 to 22 as status
// effects, 23 nothing, every other kind as an action effect.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectLayer.h"

#include "core/Variant.h"

namespace battleview {

// statusDone runs after a status effect (kind 22 always gets none), done
// after an action effect.
void showReceivedActionEffect(BattleSubjectLayer* layer, const VariantMap& payload,
    const BattleSubjectLayer::Callback& done, const BattleSubjectLayer::Callback& statusDone);

} // namespace battleview
