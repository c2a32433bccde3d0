#pragma once

// A battle subject of a chosen side and id whose attributes, critical rate
// and abilities to act a test sets, and a recorder of the events that reach
// one channel of the battle bus, for the engine's tests.

#include "battle/engine/BattleSubject.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MyListener;

class BattleTestSubject final : public BattleSubject {
public:
    static BattleTestSubject* create(std::uint8_t themselves, std::uint32_t subjectId);

    std::uint8_t getThemselves() override { return m_themselves; }
    std::uint32_t getSubjectId() override { return m_subjectId; }
    void updateCommon(float) override { }
    void updateMyself(float) override { }
    std::uint8_t getWeaponAttr() override { return weaponAttr; }
    std::uint8_t getDefenceAttr() override { return defenceAttr; }
    std::uint8_t getClothesAttr() override { return clothesAttr; }
    std::uint8_t getAccessoryAttr() override { return accessoryAttr; }
    std::uint16_t getCriticalRate() override { return criticalRate; }
    std::uint32_t getPatron() override { return patron; }
    bool canUsualAction() override { return canAct; }
    // Both lines unless told to stand in one by its guard flag.
    bool isVanguard() override { return !lined || !getGuard(); }
    bool isRearguard() override { return !lined || getGuard(); }
    bool canFirstSkill() override { return canAct; }
    // One seeded draw among enemies 1 to 3.
    std::uint32_t getTargetEnemyUsualAttack(BattleSubjectManager*) override
    {
        return static_cast<std::uint32_t>(getRandomizer()->get(1, 3));
    }

    // As a subject whose revival effect has armed itself.
    void markToRevival() { setToRevival(true); }

    std::uint8_t weaponAttr { 0 };
    std::uint8_t defenceAttr { 0 };
    std::uint8_t clothesAttr { 0 };
    std::uint8_t accessoryAttr { 0 };
    std::uint16_t criticalRate { 0 };
    std::uint32_t patron { 0 };
    bool canAct { false };
    bool lined { false };

private:
    BattleTestSubject() = default;

    std::uint8_t m_themselves { 0 };
    std::uint32_t m_subjectId { 0 };
};

// Records (name, payload) of the listed events on the emitter of (filter, id).
class BattleEventRecorder final {
public:
    BattleEventRecorder(std::uint16_t filter, std::uint32_t subjectId, const std::vector<std::string>& names);
    ~BattleEventRecorder();

    std::vector<std::string> names() const;
    const std::vector<std::pair<std::string, VariantMap>>& events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    engine::RefPtr<MyListener> m_listener;
    std::vector<std::pair<std::string, VariantMap>> m_events;
};
