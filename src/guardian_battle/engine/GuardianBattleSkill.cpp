/*
 * Turns a skill record into a node and resolves the hit moments of its run. The record's effects
 * and the shared setting's factors are read once when the skill is made; the caster is looked up
 * through the parent manager whenever it is needed. A hit moment walks the effects in order, finds
 * the entries each one reaches, decides hit or miss for them, and then passes each target to the
 * attack, heal or SP step. Those steps draw from the same list of values on the caster, so adding,
 * dropping or moving one draw changes every later result of the run.
 */
#include "guardian_battle/engine/GuardianBattleSkill.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleMath.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "battle/engine/BattleCommon.h"
#include "core/ServerResponse.h"
#include "data/DefineGuardianBattle.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

namespace {

using GuardianBattleMath::cutProduct;

// Passed to the target with an HP or SP change to tell it the kind; they are separate from the
// effect types that the definition numbers.
constexpr std::int32_t kKindAttack = 1;
constexpr std::int32_t kKindHeal = 2;
constexpr std::int32_t kKindSpDamage = 4;

} // namespace

GuardianBattleSkill* GuardianBattleSkill::create(const VariantMap& data)
{
    auto* skill = new GuardianBattleSkill();
    return engine::autoreleaseIfInitialised(skill, skill->init(data));
}

bool GuardianBattleSkill::init(const VariantMap& data)
{
    if (!Node::init())
        return false;
    const auto i = [&](const std::string& key) { return ServerResponse::getIVal(data, key, 0); };
    m_skillId = i("skill_id");
    if (m_skillId == 0)
        return false;
    m_setId = i("set_id");
    m_name = ServerResponse::getString(data, "name", "");
    m_attrId = static_cast<std::uint8_t>(i("attr_id"));
    m_strongType = static_cast<std::uint8_t>(i("strong_type"));
    m_sp = i("sp");
    m_motionType = i("motion_type");
    m_iconType = static_cast<std::uint8_t>(i("skill_icon"));
    m_dex = static_cast<std::uint16_t>(i("dex"));
    m_effects.clear();
    // Effects are numbered from 1 and the first missing or zero type ends the list: with effect_1
    // and effect_3 but no effect_2, only the first is kept.
    for (int number = 1;; ++number) {
        const std::string n = std::to_string(number);
        const std::int32_t type = i("effect_" + n);
        if (type == 0)
            break;
        m_effects.push_back({ static_cast<std::int8_t>(type), i("param_" + n), static_cast<std::int8_t>(i("range_" + n)) });
    }
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create());
    const GuardianBattleSetting::SkillSetting s = setting->getSkillSetting();
    // A missing coefficient reads 0, which would wipe out the damage against the strong type, so 0
    // becomes the neutral 1. The factors below stay as read, and a 0 there zeroes every product it
    // enters.
    m_strongTypeCoef = s.strongTypeCoef == 0.0f ? 1.0f : s.strongTypeCoef;
    m_atkCorrectionValue = s.atkCorrectionValue;
    m_attrMatch = s.attrMatch;
    m_attrStrength = s.attrStrength;
    m_attrWeek = s.attrWeek;
    m_critical = s.critical;
    return true;
}

GuardianBattleSkill::SkillEffectData GuardianBattleSkill::getMainSkillEffect() const
{
    return m_effects.empty() ? SkillEffectData {} : m_effects.front();
}

// Null until a manager has taken the skill and has a character itself; accuracy is then 0 and a
// hit moment does nothing.
GuardianBattleChar* GuardianBattleSkill::getCaster() const { return m_parentManager ? m_parentManager->getParentChar() : nullptr; }

std::uint16_t GuardianBattleSkill::getUseDex() const
{
    const GuardianBattleChar* caster = getCaster();
    if (!caster)
        return 0;
    if (caster->getDexSupport())
        return 1000;
    // Skill accuracy scaled by the caster's per mille dexterity: 800 with a caster at 500 and a
    // coefficient of 1 gives 400, so rolls 1 to 400 hit.
    const float dex = static_cast<float>(m_dex) * (static_cast<float>(caster->getDex()) / 1000.0f) * caster->getDexCoef();
    return GuardianBattleMath::truncated<std::uint16_t>(static_cast<double>(dex));
}

float GuardianBattleSkill::spread(std::int32_t value)
{
    // A drawn 250 leaves 50, so the factor is 1 - 0.050 = 0.950.
    return 1.0f + static_cast<float>(value % 200 - 100) / 1000.0f;
}

std::vector<std::int8_t> GuardianBattleSkill::affected(const SkillEffectData& effect, GuardianBattleChar& caster) const
{
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    const std::vector<std::int8_t> targets = caster.getRunSkillTarget();
    const GuardianBattleCharManager* chars = caster.getParentManager();
    std::vector<std::int8_t> entries;
    const auto addAll = [&](const GuardianBattleCharManager::CharMap& members) {
        for (const auto& [entryId, character] : members)
            entries.push_back(entryId);
    };
    // The definition's ranges are compared as unsigned bytes, so the stored signed byte is
    // converted back first.
    const auto range = static_cast<std::uint8_t>(effect.range);
    if (range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET) {
        if (!targets.empty())
            entries.push_back(targets.front());
    } else if (range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET_GROUP) {
        if (!targets.empty() && chars)
            addAll(chars->getCharMapGroup(targets.front()));
    } else if (range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN_GROUP) {
        if (chars)
            addAll(chars->getCharMapGroup(caster.getEntryId()));
    } else if (range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN) {
        entries.push_back(caster.getEntryId());
    } else if (range == d.DEF_GUARDIAN_BATTLE_SKILL_RANGE_ALL_GROUP) {
        if (chars)
            chars->loopChild([&](GuardianBattleChar* character) { entries.push_back(character->getEntryId()); });
    } else if (!targets.empty()) {
        entries.push_back(targets.front());
    }
    return entries;
}

void GuardianBattleSkill::skillHit()
{
    GuardianBattleChar* caster = getCaster();
    if (!caster)
        return;
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    GuardianBattleCharManager* chars = caster->getParentManager();
    std::map<std::int8_t, bool> hits;
    // Copied: a hit can end the run (a death) and change the skill's caster state.
    const std::vector<SkillEffectData> effects = m_effects;
    // Holds the skill until the loop ends, as a hit may lead to its release while this method
    // still runs.
    const engine::RefPtr<GuardianBattleSkill> keep(this);
    for (const SkillEffectData& effect : effects) {
        const std::vector<std::int8_t> entries = affected(effect, *caster);
        std::vector<std::pair<GuardianBattleChar*, bool>> targets;
        // All hit decisions of an effect are drawn before its first target is resolved. An attack
        // hitting two entries takes two decisions, then spread, critical and stand for the first,
        // then the same for the second.
        for (const std::int8_t entryId : entries) {
            GuardianBattleChar* target = entryId == caster->getEntryId() ? caster : (chars ? chars->getData(entryId) : nullptr);
            if (!target)
                continue;
            // A new entry starts as a miss, so the first effect that reaches it rolls. Heals use
            // up this draw too, though they ignore its result.
            bool& hit = hits[entryId];
            if (!hit)
                hit = roll(caster->runSkillRandPop()) <= getUseDex();
            targets.emplace_back(target, hit);
        }
        const auto type = static_cast<std::uint8_t>(effect.type);
        for (const auto& [target, hit] : targets) {
            if (type == d.DEF_GUARDIAN_BATTLE_SKILL_ATTACK)
                attack(*caster, *target, effect.param, hit);
            else if (type == d.DEF_GUARDIAN_BATTLE_SKILL_HEAL)
                heal(*caster, *target, effect.param);
            else if (type == d.DEF_GUARDIAN_BATTLE_SKILL_SP_ATTACK)
                spAttack(*caster, *target, effect.param, hit);
        }
    }
}

std::int32_t GuardianBattleSkill::attributeFactors(std::int32_t value, const GuardianBattleChar& caster, const GuardianBattleChar& target) const
{
    // Each factor is cut to an integer before the next: -105 with a match factor of 1.5 becomes
    // -157, and the compatibility factor works on that. A compatibility other than 3 or 1 changes
    // nothing.
    if (caster.getAttrId() == m_attrId)
        value = cutProduct(value, m_attrMatch);
    const std::uint8_t compatibility = BattleCommon::getAttrCompatibility(m_attrId, target.getAttrId());
    if (compatibility == 3)
        value = cutProduct(value, m_attrStrength);
    else if (compatibility == 1)
        value = cutProduct(value, m_attrWeek);
    return value;
}

void GuardianBattleSkill::attack(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param, bool hit)
{
    if (!hit) {
        target.setSkillMiss();
        return;
    }
    const float s = spread(caster.runSkillRandPop());
    // Damage is negative from here on, and the target receives it as a signed HP change.
    const float base = -(caster.getAtkPlus() * m_atkCorrectionValue) * s * static_cast<float>(param);
    std::int32_t damage = GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(base));
    damage = attributeFactors(damage, caster, target);
    if (target.getTribeId() == m_strongType)
        damage = cutProduct(damage, m_strongTypeCoef);
    const bool critical = roll(caster.runSkillRandPop()) <= caster.getCriticalRate();
    if (critical)
        damage = cutProduct(damage, m_critical);
    // The supports come after the critical, and the order matters because of the cuts: -3 times
    // 1.5 then 0.5 gives -4 and -2, the other way round -1 and -1.
    damage = cutProduct(damage, caster.getCoefAtkSupport(true));
    damage = cutProduct(damage, target.getCoefDefSupport(true));
    bool stand = false;
    // Damage cut to 0 takes no stand draw and sends no event, so the next target's draws start one
    // value earlier.
    if (damage < 0) {
        stand = roll(caster.runSkillRandPop()) < target.getStandRate();
        // The lowest damage has no positive twin: the cut saturates there.
        caster.emitListener(GuardianBattleEvent::kHitSkillAtk, VariantMap { { "damage", damage == INT32_MIN ? INT32_MAX : -damage } });
    }
    target.setSkillDamageHp(damage, static_cast<std::int8_t>(m_attrId), kKindAttack, critical, stand, caster.getRunSKillUnique());
}

void GuardianBattleSkill::heal(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param)
{
    const float h = spread(caster.runSkillRandPop());
    const float base = caster.getAtkPlus() * m_atkCorrectionValue * h * static_cast<float>(param);
    std::int32_t amount = GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(base));
    if (caster.getAttrId() == m_attrId)
        amount = cutProduct(amount, m_attrMatch);
    if (BattleCommon::getAttrCompatibility(m_attrId, target.getAttrId()) == 1)
        amount = cutProduct(amount, m_attrStrength);
    const bool critical = roll(caster.runSkillRandPop()) <= caster.getCriticalRate();
    if (critical)
        amount = cutProduct(amount, m_critical);
    target.setSkillDamageHp(amount, static_cast<std::int8_t>(m_attrId), kKindHeal, critical, false, caster.getRunSKillUnique());
}

void GuardianBattleSkill::spAttack(GuardianBattleChar& caster, GuardianBattleChar& target, std::int32_t param, bool hit)
{
    // A target that died earlier in the same hit moment counts as a miss, and no spread is drawn
    // for it.
    if (!hit || target.getDead()) {
        target.setSkillMiss();
        return;
    }
    const float h = spread(caster.runSkillRandPop());
    // The caster's attack plays no part: a param of 200 with a spread of 1 takes 200 SP before the
    // attribute factors.
    std::int32_t damage = GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(-(h * static_cast<float>(param))));
    damage = attributeFactors(damage, caster, target);
    target.setSkillDamageSp(damage, static_cast<std::int8_t>(m_attrId), kKindSpDamage, false);
}
