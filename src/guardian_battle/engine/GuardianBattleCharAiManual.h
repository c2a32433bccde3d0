#pragma once

// Guardians that take no decisions of their own: they act on the player's
// input (runSkillSetManual) and on a schedule of scripted actions by count
// time from the server ("ai_data" → "count_act": count → target and skill
// set id).
//
// Only the host requests a scheduled action: every client hears the same
// count, and a request from each would run the action once per client.
//
// The tutorial's variant always hits, keeps at least 1 HP, and falls only to
// a tag skill's hit (kind 3), shown as −9999.
//
// Threads: main thread only.

#include "guardian_battle/engine/GuardianBattleChar.h"

#include <cstdint>
#include <map>
#include <utility>

class GuardianBattleCharAiManual : public GuardianBattleChar {
public:
    struct ScheduledAction {
        std::int8_t target { 0 };
        std::int8_t setSkillId { 0 };
    };

    GuardianBattleCharAiManual() = default;

    void setData(const VariantMap& data) override;
    void aiUpdate() override { }

    const std::map<std::int32_t, ScheduledAction>& getCountAct() const { return m_countAct; }
    // What the listener runs on "CountTimeSet".
    void onCountTime(std::int32_t count);

private:
    void listenToCountTime();

    std::map<std::int32_t, ScheduledAction> m_countAct;
};

class GuardianBattleCharAiManualTutorial final : public GuardianBattleCharAiManual {
public:
    GuardianBattleCharAiManualTutorial() = default;

    void setData(const VariantMap& data) override;
    // 0 … the maximum, and never below 1.
    void setHp(std::int32_t hp, std::int32_t unique) override;
    void setSkillDamageHp(std::int32_t damage, std::int8_t attrId, std::int32_t effectKind, bool critical, bool stand,
        std::int32_t unique) override;
};
