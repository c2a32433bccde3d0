#pragma once

// One active occurrence of an occurred-effect base on one subject, with its
// clocks. Occurrences are pooled (BattleOccurredPool): the manager that
// activates one raises its pool use and lowers it on release, and the pool
// hands the object out again once the use is 0.
//
// The parameter keeps the whole unsigned 32-bit value of the hit (a
// gradual heal carries its heal per tick there).
//
// Threads: main thread only.

#include "battle/engine/BattleOccurredEffectBase.h"
#include "battle/view/PoolObjectBase.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleOccurredEffectManager;

class BattleOccurredEffect final : public engine::Ref, public PoolObjectBase<BattleOccurredEffect> {
public:
    // From the process-wide pool, initialised with base and param; nullptr
    // when the pool gives nothing.
    static BattleOccurredEffect* create(BattleOccurredEffectBase* base, std::uint32_t param);

    // Clears use, id, able, clocks, base, parameter and manager.
    bool init() override;
    bool init(BattleOccurredEffectBase* base, std::uint32_t param);
    // Remaining time = the base's time, next tick = the base's interval.
    void initCount();
    BattleOccurredEffectBase* getBase() const { return m_base; }
    std::uint32_t getEffectParam() const { return m_param; }
    std::uint16_t getTheId() const { return m_id; }
    void setTheId(std::uint16_t id) { m_id = id; }
    bool getAble() const { return m_able; }
    void setAble(bool able) { m_able = able; }

    // Source 1 (skill) or 4 (ailment).
    bool isReleasable() const;
    bool isAilment() const;
    bool isSkill() const;
    // One clock step: the tick (the manager's regular callback) when it
    // falls due, then the end (the manager's release) when time runs out.
    void updateOccuredEffect(float dt);

    BattleOccurredEffectManager* getManager() const { return m_manager; }
    void setManager(BattleOccurredEffectManager* manager) { m_manager = manager; }
    float getRemainingTime() const { return m_remainingTime; }
    float getTimeToNextTick() const { return m_timeToNextTick; }

private:
    friend class PoolObjectBase<BattleOccurredEffect>;
    BattleOccurredEffect() = default;

    std::uint16_t m_id { 0 };
    bool m_able { false };
    float m_remainingTime { 0.0f };
    float m_timeToNextTick { 0.0f };
    BattleOccurredEffectBase* m_base { nullptr };
    std::uint32_t m_param { 0 };
    BattleOccurredEffectManager* m_manager { nullptr };
};
