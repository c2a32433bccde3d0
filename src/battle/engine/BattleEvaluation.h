#pragma once

// The figures one quest battle is judged by, which the result request sends:
// the clear time, how often the player went down, enemy bursts defended, tag
// summons, which of the four kinds of cooperation took place (kinds from
// the battle constants) and the battle's special-event point aggregate.
//
// Threads: main thread only.

#include "battle/engine/BattlePointAggregateData.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class BattleEvaluation final : public engine::Ref {
public:
    // key: the room name; kind: the quest flag.
    static BattleEvaluation* create(const std::string& key, std::uint8_t kind);
    bool init(const std::string& key, std::uint8_t kind);

    void addElapsedTime(std::int32_t seconds) { m_clearTime += seconds; }
    std::int32_t getClearTime() const { return m_clearTime; }
    void addDeadNum(std::uint8_t count) { m_deadNum = static_cast<std::uint8_t>(m_deadNum + count); }
    std::uint8_t getDeadNum() const { return m_deadNum; }
    void addBurstDefenceCnt() { ++m_burstDefenceCnt; }
    std::uint8_t getBurstDefenceCnt() const { return m_burstDefenceCnt; }
    void addTagSummonCnt() { ++m_tagSummonCnt; }
    std::uint8_t getTagSummonCnt() const { return m_tagSummonCnt; }

    // A kind that is not one of the four is ignored.
    void setCoopFlg(std::uint8_t kind);
    void clearCoopFlg();
    std::map<std::uint8_t, bool> getCoopFlg() const { return m_coopFlg; }
    // Null when it could not be made.
    BattlePointAggregateData* getBattlePointAggregateData() const { return m_pointAggregate.get(); }

private:
    BattleEvaluation() = default;

    std::int32_t m_clearTime { 0 };
    std::uint8_t m_deadNum { 0 };
    std::uint8_t m_burstDefenceCnt { 0 };
    std::uint8_t m_tagSummonCnt { 0 };
    std::map<std::uint8_t, bool> m_coopFlg;
    engine::RefPtr<BattlePointAggregateData> m_pointAggregate;
};
