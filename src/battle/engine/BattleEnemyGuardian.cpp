/*
 * Runs the shared enemy set-up first and reads the tribe id only once that has succeeded.
 */
#include "battle/engine/BattleEnemyGuardian.h"

#include "battle/data/BattleValueRead.h"

bool BattleEnemyGuardian::init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleEnemy::init(id, record, quest, room))
        return false;
    m_tribeId = battleread::u8(record, "tribe_id");
    return true;
}
