/*
 * Picks one action, or a wait, for a computer-run guardian each time aiUpdate is called. setData
 * must come first: it loads the per-thousand rates and clears the history that later decisions
 * read. From there aiUpdate narrows the skills to affordable candidates, settles the kind, then
 * the target, then the skill, and the derived types steer it through virtual hooks. Randomness
 * comes through draws(), so the number and order of draws is part of the behaviour: an added or
 * dropped draw changes the later decisions of a repeatable source.
 */
#include "guardian_battle/engine/GuardianBattleCharAi.h"

#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "battle/engine/BattleCommon.h"
#include "core/ServerResponse.h"
#include "data/DefineGuardianBattle.h"


#include <algorithm>
#include <string>

namespace {

using SkillKind = GuardianBattleCharAiDecide::SkillKind;

std::string text(std::int32_t value) { return std::to_string(value); }

// HP in per cent of the maximum, cut; exact in whole numbers.
std::int32_t hpPercent(const GuardianBattleChar& character)
{
    // Cutting means a hurt ally never reads as 100: 199 of 200 HP gives 99, which chooseHeal still
    // counts as wounded. A maximum of zero gives 0 rather than a division by zero.
    return character.getHpMax() == 0 ? 0 : static_cast<std::int32_t>(character.getHp()) * 100 / character.getHpMax();
}

// Unlike hpPercent this keeps small differences: 995 and 999 of 1000 HP are both 99 per cent
// there, but distinct here.
float hpShare(const GuardianBattleChar& character)
{
    return character.getHpMax() == 0 ? 0.0f : static_cast<float>(character.getHp()) / static_cast<float>(character.getHpMax());
}

std::int16_t rate(const VariantMap& ai, const char* key)
{
    // Clamped before the cast, so 40000 becomes 32767 instead of wrapping to a negative rate. The
    // + 0 keeps the bounds plain int, since std::clamp needs one type for its arguments.
    return static_cast<std::int16_t>(std::clamp(ServerResponse::getIVal(ai, key, 0), INT16_MIN + 0, INT16_MAX + 0));
}

std::int8_t sign(const VariantMap& ai, const char* key)
{
    // The callers use only the sign, so the clamp has to preserve it: a bare cast would turn 200
    // into -56 and reverse the preference.
    return static_cast<std::int8_t>(std::clamp(ServerResponse::getIVal(ai, key, 0), INT8_MIN + 0, INT8_MAX + 0));
}

// One step of the heal chance: it applies when the lowest ally HP is at most hpLimit per cent, and
// passes on a roll of at most rate in 1000.
struct HealRow {
    std::int32_t hpLimit;
    std::int32_t rate;
};
// Limits rise while rates fall, so the first row that fits sets the real chance: 15 per cent HP
// heals on 700 rolls in 1000, 60 per cent on 300. A new row must keep this order for that to hold.
constexpr HealRow kHealTable[] = { { 20, 700 }, { 50, 500 }, { 70, 300 }, { 99, 100 } };

} // namespace

// ---- The shared procedure ----

GuardianBattleCharAiDecide::SkillKind GuardianBattleCharAiDecide::kindOf(const GuardianBattleSkill& skill)
{
    // The main effect is read only after this check. None keeps a skill out of the candidates in
    // aiUpdate.
    if (!skill.hasEffect())
        return SkillKind::None;
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    const auto type = static_cast<std::uint8_t>(skill.getMainSkillEffect().type);
    if (type == d.DEF_GUARDIAN_BATTLE_SKILL_ATTACK)
        return SkillKind::Attack;
    if (type == d.DEF_GUARDIAN_BATTLE_SKILL_HEAL)
        return SkillKind::Heal;
    if (type == d.DEF_GUARDIAN_BATTLE_SKILL_SP_ATTACK)
        return SkillKind::SpAttack;
    return SkillKind::None;
}

GuardianBattleDrawSource& GuardianBattleCharAiDecide::draws() const
{
    const GuardianBattleMainModel* model = getModel();
    // Without a model the engine's own generator serves, so callers need no null check.
    return model ? model->getDrawSource() : GuardianBattleDrawSource::engineDraws();
}

// With the test r <= rate, a rate of 0 never passes, 1000 always does and 250 passes one time in
// four.
std::int32_t GuardianBattleCharAiDecide::roll() const { return draws().uniformInt(1, 1000); }

// Defined here and not in the header, so other source files can't instantiate it by themselves.
template <typename T> void GuardianBattleCharAiDecide::shuffle(std::vector<T>& items) const
{
    // Fisher and Yates over the battle's draws, the same on every library.
    for (std::size_t index = items.size(); index > 1; --index) {
        // The range includes the item's own place, which an even shuffle needs. A list of n items
        // takes n - 1 draws; an empty or single one takes none.
        const auto other = static_cast<std::size_t>(draws().uniformInt(0, static_cast<std::int32_t>(index - 1)));
        std::swap(items[index - 1], items[other]);
    }
}

void GuardianBattleCharAiDecide::setData(const VariantMap& data)
{
    // The base goes first so that readAiData works on a character whose base data is set; Balance
    // walks the skill manager there.
    GuardianBattleChar::setData(data);
    const VariantMap ai = ServerResponse::getMap(data, "ai_data");
    m_waitRate = rate(ai, "wait_rate");
    m_waitRateAttrWeek = rate(ai, "wait_rate_attr_week");
    m_attrRefRate = rate(ai, "attr_ref_rate");
    m_history.clear();
    readAiData(ai);
}

std::vector<GuardianBattleChar*> GuardianBattleCharAiDecide::livingEnemies() const
{
    std::vector<GuardianBattleChar*> enemies;
    if (const GuardianBattleCharManager* chars = getParentManager()) {
        for (const auto& [entryId, character] : chars->getCharMapGroupElse(getEntryId())) {
            if (!character->getDead())
                enemies.push_back(character);
        }
    }
    return enemies;
}

std::vector<GuardianBattleChar*> GuardianBattleCharAiDecide::livingAllies() const
{
    std::vector<GuardianBattleChar*> allies;
    if (const GuardianBattleCharManager* chars = getParentManager()) {
        for (const auto& [entryId, character] : chars->getCharMapGroup(getEntryId())) {
            if (!character->getDead())
                allies.push_back(character);
        }
    }
    return allies;
}

// Rolls only when somebody is hurt; with no allies or all at full HP it returns false without a
// draw.
bool GuardianBattleCharAiDecide::chooseHeal(const std::vector<GuardianBattleChar*>& allies)
{
    std::int32_t lowest = 100;
    for (const GuardianBattleChar* ally : allies)
        lowest = std::min(lowest, hpPercent(*ally));
    if (lowest >= 100)
        return false;
    const std::int32_t r = roll();
    bool chosen = false;
    // No early exit: at 15 per cent and a roll of 400 both the 700 and the 500 row match, and each
    // leaves a debug entry. The result is the same.
    for (const HealRow& row : kHealTable) {
        if (lowest <= row.hpLimit && r <= row.rate) {
            setDebugQue("回復経緯:" + text(lowest) + "<" + text(row.hpLimit) + "(" + text(r) + "/" + text(row.rate) + ")");
            chosen = true;
        }
    }
    return chosen;
}

// Shuffling first makes ties fall at random; equality is judged on the cut per cent. Null only
// when no ally is alive.
GuardianBattleChar* GuardianBattleCharAiDecide::pickHealTarget() const
{
    std::vector<GuardianBattleChar*> allies = livingAllies();
    shuffle(allies);
    GuardianBattleChar* target = nullptr;
    for (GuardianBattleChar* ally : allies) {
        if (!target || hpPercent(*ally) <= hpPercent(*target))
            target = ally;
    }
    return target;
}

GuardianBattleChar* GuardianBattleCharAiDecide::pickEnemy(SkillKind /*kind*/)
{
    const std::vector<GuardianBattleChar*> enemies = livingEnemies();
    if (enemies.empty())
        return nullptr;
    setDebugQue("ターゲット-ランダム");
    return enemies[static_cast<std::size_t>(draws().uniformInt(0, static_cast<std::int32_t>(enemies.size()) - 1))];
}

// The caller passes its roll in, so threeWayChoice can split one roll into bands. candidates must
// not be empty, as front() is taken unchecked.
GuardianBattleSkill* GuardianBattleCharAiDecide::attributeChoice(
    std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target, std::int32_t r)
{
    shuffle(candidates);
    if (r > m_attrRefRate) {
        setDebugQue("スキル選択-ランダム");
        return candidates.front();
    }
    for (GuardianBattleSkill* skill : candidates) {
        // A result of 3 means the first attribute beats the second. As the list is shuffled, the
        // first match is a random one among the fitting skills.
        if (BattleCommon::getAttrCompatibility(skill->getAttrId(), target.getAttrId()) == 3) {
            setDebugQue("スキル選択-属性参照");
            return skill;
        }
    }
    shuffle(candidates);
    setDebugQue("スキル選択-rand:属参失敗");
    return candidates.front();
}

GuardianBattleSkill* GuardianBattleCharAiDecide::chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target)
{
    return attributeChoice(std::move(candidates), target, roll());
}

GuardianBattleChar* GuardianBattleCharAiDecide::attributeTarget(std::int16_t targetRefAttr)
{
    std::vector<GuardianBattleChar*> enemies = livingEnemies();
    if (enemies.empty())
        return nullptr;
    shuffle(enemies);
    // A rate of 0 skips the roll altogether, so it uses one draw fewer than a rate that fails.
    if (targetRefAttr == 0 || roll() > targetRefAttr) {
        setDebugQue("ターゲット-ランダム");
        return enemies.front();
    }
    for (GuardianBattleChar* enemy : enemies) {
        if (BattleCommon::getAttrCompatibility(getAttrId(), enemy->getAttrId()) == 3) {
            setDebugQue("ターゲット-属性有利");
            return enemy;
        }
    }
    setDebugQue("ターゲット-?ランダム");
    return enemies.front();
}

// One roll serves three adjoining bands. With an attribute rate of 400 and spRefRate of 300, rolls
// 1 to 400 go by attribute, 401 to 700 by cost and the rest at random. Rates that add up to 1000
// or more leave no random band.
GuardianBattleSkill* GuardianBattleCharAiDecide::threeWayChoice(
    std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target, std::int16_t spRefRate, CostLean lean)
{
    const std::int32_t r = roll();
    if (r <= m_attrRefRate)
        return attributeChoice(std::move(candidates), target, r);
    if (r <= m_attrRefRate + spRefRate) {
        // Large sorts dearest first, the other two cheapest first. The stable sort leaves equal
        // costs in their incoming order, so the pick doesn't depend on the library.
        std::stable_sort(candidates.begin(), candidates.end(), [lean](const GuardianBattleSkill* a, const GuardianBattleSkill* b) {
            return lean == CostLean::Large ? a->getSp() > b->getSp() : a->getSp() < b->getSp();
        });
        if (lean == CostLean::Large) {
            setDebugQue("スキル選択-気力参照:多い");
            return candidates.front();
        }
        if (lean == CostLean::Small) {
            setDebugQue("スキル選択-気力参照:少ない");
            return candidates.front();
        }
        // Handled apart because the draw below starts at 2 and would have an upper bound of 1.
        if (candidates.size() == 1) {
            setDebugQue("スキル選択-シングル");
            return candidates.front();
        }
        // Second or third cheapest: costs 10, 20, 30 and 40 give 20 or 30. With two candidates it
        // is the dearer one.
        const std::int32_t k = draws().uniformInt(2, static_cast<std::int32_t>(std::min<std::size_t>(candidates.size(), 3)));
        setDebugQue("スキル選択-2~3多い");
        return candidates[static_cast<std::size_t>(k - 1)];
    }
    shuffle(candidates);
    setDebugQue("スキル選択-ランダム");
    return candidates.front();
}

void GuardianBattleCharAiDecide::aiUpdate()
{
    // Set before any return, so a wait costs the same cool time as a skill.
    setCoolTime(nextCoolTime());
    setDebugQueReset();

    const std::int32_t waitRoll = roll();
    // Strictly less, so a rate of 300 waits on rolls 1 to 299.
    if (waitRoll < m_waitRate) {
        setDebugQue("待機-通常:" + text(waitRoll) + "/" + text(m_waitRate));
        return;
    }
    GuardianBattleSkillManager* skills = getSkillManager();
    const GuardianBattleSkillManager::SkillMap all = skills ? skills->getAllData() : GuardianBattleSkillManager::SkillMap {};
    std::vector<GuardianBattleSkill*> usable;
    for (const auto& [setId, skill] : all) {
        if (skill->getSp() <= static_cast<std::int32_t>(getSp()))
            usable.push_back(skill);
    }
    if (usable.empty()) {
        setDebugQue("待機-スキルなし");
        return;
    }

    std::map<SkillKind, std::vector<GuardianBattleSkill*>> candidates;
    // The newest entry is at the front. Waits are not recorded, so a pause doesn't break the
    // streak; only a run of another kind does.
    const bool spStreak = m_history.size() >= 2 && m_history[0].kind == SkillKind::SpAttack && m_history[1].kind == SkillKind::SpAttack;
    for (GuardianBattleSkill* skill : usable) {
        const SkillKind kind = kindOf(*skill);
        if (kind == SkillKind::None || excludes(*skill) || (kind == SkillKind::SpAttack && spStreak))
            continue;
        candidates[kind].push_back(skill);
    }
    const std::size_t attacks = candidates[SkillKind::Attack].size();
    const std::size_t spAttacks = candidates[SkillKind::SpAttack].size();

    SkillKind kind = SkillKind::None;
    // The heal roll comes first and only if a heal skill is left; when it fails, the attack kinds
    // are still open.
    if (!candidates[SkillKind::Heal].empty() && chooseHeal(livingAllies())) {
        kind = SkillKind::Heal;
        setDebugQue("技タイプ-回復");
    } else if (spAttacks > 0
        && draws().uniformInt(1, static_cast<std::int32_t>(attacks + spAttacks)) <= static_cast<std::int32_t>(spAttacks)) {
        kind = SkillKind::SpAttack;
        setDebugQue("技タイプ-気力攻撃");
    } else if (attacks > 0) {
        kind = SkillKind::Attack;
        setDebugQue("技タイプ-攻撃");
    } else {
        setDebugQue("待機-スキルなし2");
        return;
    }

    GuardianBattleChar* target = nullptr;
    if (kind == SkillKind::Heal) {
        target = pickHealTarget();
        if (target)
            setDebugQue("ターゲット-HP%低い");
    } else {
        // The target is settled before the skill, because chooseSkill compares attributes with it.
        target = pickEnemy(kind);
        if (!target) {
            setDebugQue("待機-ターゲットなし");
            return;
        }
    }
    if (!target) {
        setDebugQue("?~エラー");
        return;
    }

    // Heals pass through the same chooser, with the ally as target. The list is never empty here,
    // since its kind was picked for having candidates.
    GuardianBattleSkill* chosen = chooseSkill(candidates[kind], *target);
    if (!chosen) {
        setDebugQue("待機-エラー");
        return;
    }

    if (BattleCommon::getAttrCompatibility(chosen->getAttrId(), target->getAttrId()) == 1) {
        // Searches all skills, even those too dear or excluded this time. A guardian whose
        // non-heal skills share the chosen attribute has nothing better to wait for and goes
        // ahead.
        const bool other = std::any_of(all.begin(), all.end(), [&](const auto& entry) {
            return entry.second->hasEffect() && kindOf(*entry.second) != SkillKind::Heal && entry.second->getAttrId() != chosen->getAttrId();
        });
        if (other) {
            const std::int32_t r = roll();
            if (r <= m_waitRateAttrWeek) {
                setDebugQue("待機-属性不一致:" + text(m_waitRateAttrWeek) + "/" + text(r));
                return;
            }
        }
    }

    // From here on the action is certain; the waits above leave history, use counts and SP
    // untouched.
    onRun(*chosen);
    m_history.push_front({ chosen->getSetId(), kind });
    if (m_history.size() > kHistoryMax)
        m_history.pop_back();
    // Can't fall below zero, as only skills costing at most the current SP were let in: 80 SP less
    // a cost of 30 shares 50.
    shareFuncRun(5, VariantMap { { "sp", static_cast<std::int32_t>(getSp()) - chosen->getSp() } });
    setDebugQue("発動スキル-" + chosen->getSkillName());
    // The set id is narrowed to eight bits, so ids must not exceed 127.
    runSkillSet(static_cast<std::int8_t>(chosen->getSetId()), { target->getEntryId() });
}

// ---- Balance ----

void GuardianBattleCharAiBalance::readAiData(const VariantMap& /*ai*/)
{
    // Each skill starts at zero rather than absent, so unused ones pull down the average in
    // excludes.
    m_useCounts.clear();
    if (GuardianBattleSkillManager* skills = getSkillManager()) {
        for (const auto& [setId, skill] : skills->getAllData())
            m_useCounts[skill->getSetId()] = 0;
    }
}

bool GuardianBattleCharAiBalance::excludes(const GuardianBattleSkill& skill) const
{
    // Since waits add no history, the last skill stays barred until a different one has run.
    if (!getHistory().empty() && getHistory().front().setId == skill.getSetId())
        return true;
    std::int32_t others = 0;
    std::int32_t sum = 0;
    std::int32_t own = 0;
    for (const auto& [setId, count] : m_useCounts) {
        if (setId == skill.getSetId()) {
            own = count;
            continue;
        }
        ++others;
        sum += count;
    }
    // Whole-number division cuts: others used 2 and 3 times average 2, so this skill is allowed at
    // 3 uses and barred at 4.
    const std::int32_t average = others == 0 ? 0 : sum / others;
    return own > average + 1;
}

void GuardianBattleCharAiBalance::onRun(const GuardianBattleSkill& skill)
{
    std::int16_t& count = m_useCounts[skill.getSetId()];
    // Stops at the maximum, as a wrap to negative would make the most used skill look unused.
    if (count < INT16_MAX)
        ++count;
}

// ---- MainAttr and MainMidium ----

void GuardianBattleCharAiMainAttr::readAiData(const VariantMap& ai) { m_targetRefAttr = rate(ai, "target_ref_attr"); }

// Goes by the guardian's own attribute, not a skill's, for both attack kinds.
GuardianBattleChar* GuardianBattleCharAiMainAttr::pickEnemy(SkillKind /*kind*/) { return attributeTarget(m_targetRefAttr); }

void GuardianBattleCharAiMainMidium::readAiData(const VariantMap& ai)
{
    m_spRefRate = rate(ai, "sp_ref_rate");
    m_targetRefAttr = rate(ai, "target_ref_attr");
}

GuardianBattleChar* GuardianBattleCharAiMainMidium::pickEnemy(SkillKind /*kind*/) { return attributeTarget(m_targetRefAttr); }

GuardianBattleSkill* GuardianBattleCharAiMainMidium::chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target)
{
    return threeWayChoice(std::move(candidates), target, m_spRefRate, CostLean::Midium);
}

// ---- MainLarge and MainSmall ----

void GuardianBattleCharAiMainCost::readAiData(const VariantMap& ai)
{
    m_spRefRate = rate(ai, "sp_ref_rate");
    m_targetRefSp = sign(ai, "target_ref_sp");
    m_targetRefHp = sign(ai, "target_ref_hp");
}

// Plain attacks compare HP share, SP attacks the raw SP. A positive lean takes the highest, a
// negative the lowest, zero a random enemy. With a negative lean, 60 of 200 HP is taken before 50
// of 100.
GuardianBattleChar* GuardianBattleCharAiMainCost::pickEnemy(SkillKind kind)
{
    std::vector<GuardianBattleChar*> enemies = livingEnemies();
    if (enemies.empty())
        return nullptr;
    shuffle(enemies);
    const bool byHp = kind != SkillKind::SpAttack;
    const std::int8_t lean = byHp ? m_targetRefHp : m_targetRefSp;
    if (lean == 0) {
        setDebugQue("ターゲット-ランダム");
        return enemies.front();
    }
    const auto value = [byHp](const GuardianBattleChar* c) { return byHp ? hpShare(*c) : static_cast<float>(c->getSp()); };
    GuardianBattleChar* target = enemies.front();
    for (GuardianBattleChar* enemy : enemies) {
        // Strict comparisons keep the earlier enemy on a tie, and the shuffle above makes that a
        // random one.
        if (lean > 0 ? value(enemy) > value(target) : value(enemy) < value(target))
            target = enemy;
    }
    // m_lean changes only the debug wording here, not the target.
    if (byHp)
        setDebugQue(lean > 0 ? "ターゲット-HP多い" : (m_lean == CostLean::Large ? "ターゲット-HP少ない" : "ターゲット-HP低い"));
    else
        setDebugQue(lean > 0 ? "ターゲット-SP多い" : "ターゲット-SP少ない");
    return target;
}

GuardianBattleSkill* GuardianBattleCharAiMainCost::chooseSkill(std::vector<GuardianBattleSkill*> candidates, const GuardianBattleChar& target)
{
    return threeWayChoice(std::move(candidates), target, m_spRefRate, m_lean);
}
