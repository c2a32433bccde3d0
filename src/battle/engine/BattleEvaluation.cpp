/*
 * Keeps a battle's counters and cooperation flags, set up by init and then updated through small
 * setters.
 */
#include "battle/engine/BattleEvaluation.h"

#include "data/DefineBattle.h"

BattleEvaluation* BattleEvaluation::create(const std::string& key, std::uint8_t kind)
{
    auto* evaluation = new BattleEvaluation();
    return engine::autoreleaseIfInitialised(evaluation, evaluation->init(key, kind));
}

bool BattleEvaluation::init(const std::string& key, std::uint8_t kind)
{
    m_clearTime = 0;
    m_deadNum = 0;
    m_burstDefenceCnt = 0;
    m_tagSummonCnt = 0;
    // A null aggregate does not fail init; the other figures still work.
    m_pointAggregate = BattlePointAggregateData::create(key, kind);
    const DefineBattle define = DefineBattleUtil::getDefine();
    // These four keys are the whole set; the later methods change only their values.
    m_coopFlg = { { define.DEF_BATTLE_COOPERATION_COMBO, false }, { define.DEF_BATTLE_COOPERATION_SUMMON, false },
        { define.DEF_BATTLE_COOPERATION_BURST, false }, { define.DEF_BATTLE_COOPERATION_STAMP, false } };
    return true;
}

void BattleEvaluation::setCoopFlg(std::uint8_t kind)
{
    // Looked up with find, since operator[] would insert an unknown kind.
    const auto found = m_coopFlg.find(kind);
    if (found != m_coopFlg.end())
        found->second = true;
}

void BattleEvaluation::clearCoopFlg()
{
    // Only the values are reset; erasing the entries would make setCoopFlg ignore every kind.
    for (auto& [kind, flag] : m_coopFlg)
        flag = false;
}
