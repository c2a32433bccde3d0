#pragma once

// The computer controls of battle guardians. One decision procedure serves
// the five deciding types; each type states its own filters, targets and
// skill choice:
//   Balance     no repeat of the last skill, no overused skill; a random
//               enemy; the two-way skill choice (attribute or random);
//   MainAttr    aims at an enemy its attribute beats; the two-way choice;
//   MainMidium  aims as MainAttr; the three-way choice, a middling cost;
//   MainLarge   aims by HP share and SP; the three-way choice, the costliest;
//   MainSmall   aims as MainLarge; the three-way choice, the cheapest.
// Every type: a wait roll, the usable skills by SP, no third SP attack in a
// row, the heal table, the attribute-disadvantage wait, and the run.
//
// The host alone decides; its rolls, orders and picks come from the
// battle's draw source (the engine's generator unless another is set) and
// reach the guests as the skill run.
//
// Threads: main thread only.

#include "guardian_battle/engine/GuardianBattleChar.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class GuardianBattleDrawSource;
class GuardianBattleSkill;

class GuardianBattleCharAiDecide : public GuardianBattleChar {
public:
    enum class SkillKind { None, Attack, Heal, SpAttack };
    struct HistoryEntry {
        std::int32_t setId { 0 };
        SkillKind kind { SkillKind::None };
    };
    static constexpr std::size_t kHistoryMax = 5;

    void setData(const VariantMap& data) override;
    void aiUpdate() override;

    const std::deque<HistoryEntry>& getHistory() const { return m_history; }

    static SkillKind kindOf(const GuardianBattleSkill& skill);

protected:
    GuardianBattleCharAiDecide() = default;

    // A roll of 1 to 1000, and a random order, from the battle's draws.
    GuardianBattleDrawSource& draws() const;
    std::int32_t roll() const;
    template <typename T> void shuffle(std::vector<T>& items) const;
    std::vector<GuardianBattleChar*> livingEnemies() const;
    std::vector<GuardianBattleChar*> livingAllies() const;

    // The type's own candidate filters (after the SP attack streak).
    virtual bool excludes(const GuardianBattleSkill& /*skill*/) const { return false; }
    // The target of an attack or SP attack; null waits.
    virtual GuardianBattleChar* pickEnemy(SkillKind kind);
    // The skill within the chosen kind.
    virtual GuardianBattleSkill* chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target);
    virtual void readAiData(const VariantMap& /*ai*/) { }
    virtual void onRun(const GuardianBattleSkill& /*skill*/) { }

    // The candidates in random order: with r at most the attribute
    // reference rate the first that beats the target, else the first.
    GuardianBattleSkill* attributeChoice(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target, std::int32_t r);
    // MainAttr and MainMidium: an enemy the guardian's attribute beats.
    GuardianBattleChar* attributeTarget(std::int16_t targetRefAttr);
    // The three-way choice; the SP-cost band sorted by cost.
    enum class CostLean { Large, Midium, Small };
    GuardianBattleSkill* threeWayChoice(
        std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target, std::int16_t spRefRate, CostLean lean);

private:
    GuardianBattleChar* pickHealTarget() const;
    bool chooseHeal(const std::vector<GuardianBattleChar*>& allies);

    std::int16_t m_waitRate { 0 };
    std::int16_t m_waitRateAttrWeek { 0 };
    std::int16_t m_attrRefRate { 0 };
    std::deque<HistoryEntry> m_history;
};

class GuardianBattleCharAiBalance final : public GuardianBattleCharAiDecide {
public:
    GuardianBattleCharAiBalance() = default;
    const std::map<std::int32_t, std::int16_t>& getUseCounts() const { return m_useCounts; }

protected:
    bool excludes(const GuardianBattleSkill& skill) const override;
    void readAiData(const VariantMap& ai) override;
    void onRun(const GuardianBattleSkill& skill) override;

private:
    std::map<std::int32_t, std::int16_t> m_useCounts;
};

class GuardianBattleCharAiMainAttr final : public GuardianBattleCharAiDecide {
public:
    GuardianBattleCharAiMainAttr() = default;

protected:
    void readAiData(const VariantMap& ai) override;
    GuardianBattleChar* pickEnemy(SkillKind kind) override;

private:
    std::int16_t m_targetRefAttr { 0 };
};

class GuardianBattleCharAiMainMidium final : public GuardianBattleCharAiDecide {
public:
    GuardianBattleCharAiMainMidium() = default;

protected:
    void readAiData(const VariantMap& ai) override;
    GuardianBattleChar* pickEnemy(SkillKind kind) override;
    GuardianBattleSkill* chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target) override;

private:
    std::int16_t m_spRefRate { 0 };
    std::int16_t m_targetRefAttr { 0 };
};

// MainLarge and MainSmall: the HP and SP rules, and a cost lean.
class GuardianBattleCharAiMainCost : public GuardianBattleCharAiDecide {
protected:
    explicit GuardianBattleCharAiMainCost(CostLean lean)
        : m_lean(lean)
    {
    }
    void readAiData(const VariantMap& ai) override;
    GuardianBattleChar* pickEnemy(SkillKind kind) override;
    GuardianBattleSkill* chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target) override;

private:
    CostLean m_lean;
    std::int16_t m_spRefRate { 0 };
    std::int8_t m_targetRefSp { 0 };
    std::int8_t m_targetRefHp { 0 };
};

class GuardianBattleCharAiMainLarge final : public GuardianBattleCharAiMainCost {
public:
    GuardianBattleCharAiMainLarge()
        : GuardianBattleCharAiMainCost(CostLean::Large)
    {
    }
};

class GuardianBattleCharAiMainSmall final : public GuardianBattleCharAiMainCost {
public:
    GuardianBattleCharAiMainSmall()
        : GuardianBattleCharAiMainCost(CostLean::Small)
    {
    }
};
