#pragma once

// What a battle leaves in the process: its data, settings, shared effects,
// items, event bus and sound. Tests that run a battle drop it at their end.

#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "reward/data/UserItem.h"

namespace battletest {

inline void dropBattleState()
{
    BattleUtil::delInstance();
    BattleSetting::delInstance();
    BattleShare::delInstance();
    UserItem::delInstance();
    BattleRootEmitter::delInstance();
    SoundManager::delInstance();
    qiv::AudioEngine::destroyInstance();
}

} // namespace battletest
