/*
 * Turns a server ability record into effects and answers when they apply. BattleAbility::init
 * makes up to two BattleAbilityEffect objects, and each one maps the server's numbers to a kind, a
 * timing and a match. The match ends up in one of two fields: m_ableMatch is tested by isAbleMatch
 * when the effect is to be activated, m_match by isMatch at a hit. Both tests compare against
 * m_matchParam and use attributeOf when the caller gives no parameter.
 */
#include "battle/engine/BattleAbility.h"

#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"

#include "core/Calculation.h"
#include "data/DefineBattle.h"

#include <string>
#include <utility>

namespace {

// Builds the numbered key of one effect: "param_" with 2 gives "param_2".
std::string keyOf(const char* word, int n) { return word + std::to_string(n); }

} // namespace

BattleAbilityEffect* BattleAbilityEffect::create(const VariantMap& data, int n)
{
    auto* effect = new BattleAbilityEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(data, n));
}

// Fails when "effect_n" is missing or 0, before any other field is written.
bool BattleAbilityEffect::init(const VariantMap& data, int n)
{
    BattleOccurredEffectBase::init();
    const std::int32_t effect = ServerResponse::getIVal(data, keyOf("effect_", n), 0);
    if (effect == 0)
        return false;
    const std::uint16_t param = battleread::u16(data, keyOf("param_", n));
    const std::int32_t timing = ServerResponse::getIVal(data, keyOf("timing_", n), 0);
    m_timingParam = battleread::u16(data, keyOf("timing_param_", n));
    m_match = battleread::u8(data, keyOf("match_", n));
    m_ableMatch = 0;
    m_matchParam = battleread::u32(data, keyOf("match_param_", n));
    setOccEffectSource(OccEffectSource::Ability);
    // Stored before the kind is chosen, because this factor decides between the up and the down
    // kind of the row.
    setEffectParamFloat(Calculation::ratePerThousandToPercent(param));

    const DefineBattle define = DefineBattleUtil::getDefine();
    // Rows in order: where two constants share a value the first wins.
    const std::pair<std::uint8_t, std::pair<OccEffectKind, OccEffectKind>> kinds[] = {
        { define.DEF_BATTLE_ABILITY_HP, { OccEffectKind::MaxHpUp, OccEffectKind::MaxHpDown } },
        { define.DEF_BATTLE_ABILITY_ATK, { OccEffectKind::AtkUp, OccEffectKind::AtkDown } },
        { define.DEF_BATTLE_ABILITY_DEF, { OccEffectKind::DefUp, OccEffectKind::DefDown } },
        { define.DEF_BATTLE_ABILITY_SP_USE, { OccEffectKind::SpUseUp, OccEffectKind::SpUseDown } },
        { define.DEF_BATTLE_ABILITY_CRITICAL, { OccEffectKind::CriticalRateUp, OccEffectKind::CriticalRateDown } },
        { define.DEF_BATTLE_ABILITY_CRITICAL_DAMAGE,
            { OccEffectKind::CriticalDamageUp, OccEffectKind::CriticalDamageDown } },
        { define.DEF_BATTLE_ABILITY_DAMAGE, { OccEffectKind::ReceiveDamageUp, OccEffectKind::ReceiveDamageDown } },
        { define.DEF_BATTLE_ABILITY_ATTR_DAMAGE,
            { OccEffectKind::ReceiveAttrDamageUp, OccEffectKind::ReceiveAttrDamageDown } },
    };
    // An effect number outside the table gets None for both directions, and the effect is still
    // created.
    const auto upDown = battleread::firstRow(kinds, effect, std::pair { OccEffectKind::None, OccEffectKind::None });
    // A factor of exactly 1.0 counts as up.
    setOccEffectKind(getEffectParamFloat() >= 1.0f ? upDown.first : upDown.second);
    // Moves the match to the activation side for every kind but attribute damage. At most one of
    // m_match and m_ableMatch is therefore non-zero, which keeps isConditional and isAbleMatch
    // from testing the same match twice.
    if (effect != define.DEF_BATTLE_ABILITY_ATTR_DAMAGE) {
        m_ableMatch = m_match;
        m_match = 0;
    }

    // The rare-boss wave has no server constant: its row keeps the value 0,
    // so a record sent without a timing gets it, unless a constant higher in
    // the table was also left at 0.
    constexpr std::uint8_t kRareBossWaveConstant = 0;
    const std::pair<std::uint8_t, OccEffectTiming> timings[] = {
        { define.DEF_BATTLE_ABILITY_TIMING_START, OccEffectTiming::BattleStart },
        { define.DEF_BATTLE_ABILITY_TIMING_HP_UPPER, OccEffectTiming::HpUpper },
        { define.DEF_BATTLE_ABILITY_TIMING_HP_LOWER, OccEffectTiming::HpLower },
        { define.DEF_BATTLE_ABILITY_TIMING_POSITION, OccEffectTiming::Position },
        { define.DEF_BATTLE_ABILITY_TIMING_EVERY_WAVE, OccEffectTiming::EveryWave },
        { define.DEF_BATTLE_ABILITY_TIMING_BOSS, OccEffectTiming::BossWave },
        { kRareBossWaveConstant, OccEffectTiming::RareBossWave },
        { define.DEF_BATTLE_ABILITY_TIMING_PARTY_DOWN, OccEffectTiming::AllyDown },
        { define.DEF_BATTLE_ABILITY_TIMING_ENEMY_DOWN, OccEffectTiming::EnemyKill },
    };
    // A timing number found in no row gives None, and isAbleConditional then depends on the match
    // alone.
    setOccEffectTiming(battleread::firstRow(timings, timing, OccEffectTiming::None));
    const OccEffectTiming occTiming = getOccEffectTiming();
    // Waves, fallen allies and felled enemies can come again and again, so effects with these
    // timings may be active several times over; the other timings do not stack.
    setCanOverlap(occTiming == OccEffectTiming::EveryWave || occTiming == OccEffectTiming::AllyDown
        || occTiming == OccEffectTiming::EnemyKill);
    return true;
}

bool BattleAbilityEffect::isAbleConditional()
{
    return m_ableMatch != 0 || getOccEffectTiming() != OccEffectTiming::None;
}

bool BattleAbilityEffect::isConditional() { return m_match != 0; }

// Gives 0 both for an unknown match kind and for a missing subject, so callers must treat 0 as no
// attribute rather than compare it with the parameter.
std::uint8_t BattleAbilityEffect::attributeOf(BattleSubject* subject, std::uint8_t matchKind)
{
    if (subject == nullptr || matchKind == 0)
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (matchKind == define.DEF_BATTLE_ABILITY_MATCH_WEAPON_ATTR)
        return subject->getWeaponAttr();
    if (matchKind == define.DEF_BATTLE_ABILITY_MATCH_CLOTHES_ATTR)
        return subject->getClothesAttr();
    if (matchKind == define.DEF_BATTLE_ABILITY_MATCH_ACC_ATTR)
        return subject->getAccessoryAttr();
    return 0;
}

// Tests in steps: the asked match kind must be this effect's, then the HP or position timing must
// hold, then the match itself. A match kind of 0 asks for no particular kind and passes the first
// step.
bool BattleAbilityEffect::isAbleMatch(BattleSubject* subject, BattleSubject*, std::uint8_t matchKind,
    std::uint8_t matchParam)
{
    if (matchKind != 0 && matchKind != m_ableMatch)
        return false;
    const OccEffectTiming timing = getOccEffectTiming();
    if (timing == OccEffectTiming::HpUpper || timing == OccEffectTiming::HpLower
        || timing == OccEffectTiming::Position) {
        if (subject == nullptr)
            return false;
        // The parameter is per mille of the maximum: 500 with a maximum of 2000 gives 1000 HP.
        // Having exactly 1000 satisfies both the upper and the lower timing.
        const float share = static_cast<float>(subject->getMaxHp()) * static_cast<float>(m_timingParam) / 1000.0f;
        const auto hp = static_cast<float>(subject->getNowHp());
        if (timing == OccEffectTiming::HpUpper && !(hp >= share))
            return false;
        if (timing == OccEffectTiming::HpLower && !(hp <= share))
            return false;
        // Here the parameter is a flag: non-zero requires getGuard to be true, 0 requires it to be
        // false.
        if (timing == OccEffectTiming::Position && subject->getGuard() != (m_timingParam != 0))
            return false;
    }
    if (matchKind == 0 && m_ableMatch == 0)
        return true;
    // A field match has no attribute of the subject to fall back on, so it needs the caller's
    // field id; without one it fails.
    if (m_ableMatch == DefineBattleUtil::getDefine().DEF_BATTLE_ABILITY_MATCH_FIELD)
        return matchParam != 0 && matchParam == m_matchParam;
    // The argument is one byte and m_matchParam is 32 bits wide, so a record value above 255 is
    // matched by no caller.
    if (matchParam != 0)
        return matchParam == m_matchParam;
    const std::uint8_t attribute = attributeOf(subject, m_ableMatch);
    return attribute != 0 && attribute == m_matchParam;
}

// A given parameter wins over the subject's attribute, and the match kind is then not looked at.
// With parameter 0 the attribute named by m_match is compared, and an attribute of 0 never
// matches.
bool BattleAbilityEffect::isMatch(BattleSubject* subject, BattleSubject*, std::uint8_t, std::uint8_t matchParam)
{
    if (matchParam != 0)
        return matchParam == m_matchParam;
    const std::uint8_t attribute = attributeOf(subject, m_match);
    return attribute != 0 && attribute == m_matchParam;
}

BattleAbility* BattleAbility::create(const VariantMap& data)
{
    auto* ability = new BattleAbility();
    return engine::autoreleaseIfInitialised(ability, ability->init(data));
}

bool BattleAbility::init(const VariantMap& data)
{
    if (!AbilityBase::init(data))
        return false;
    m_effects.clear();
    // The id is read by the base's init, so this test has to follow it. The effects are already
    // cleared, and a failed init leaves none behind.
    if (getAbilityId() == 0)
        return false;
    // The two slots are independent: a record with only "effect_2" still gives one effect, stored
    // first in the list.
    for (int n = 1; n <= 2; ++n) {
        if (BattleAbilityEffect* effect = BattleAbilityEffect::create(data, n))
            m_effects.emplace_back(effect);
    }
    return true;
}
