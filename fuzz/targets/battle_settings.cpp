// The quest battle's settings answer ("battle/get_setting.php"), opened as
// Connect opens it and handed to the request's success path, which fills
// BattleSetting from its "setting" map. When it took the answer, every value is one its readers
// can work with: the speed factor within 1 .. 4, an energy maximum of at
// least 1, every factor a finite float, and each whole number the answer
// sent where a field of a narrower width takes it held at its bound, never
// cut to the field's width.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleSetting.h"
#include "battle/requests/BattleDownloadSetting.h"

#include "core/ServerResponse.h"

#include "engine/AutoreleasePool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// Receives the two ends of the settings request without any screen behind it. The success hook
// leaves a mark in finished and the error hook leaves none, so a refused answer and one that
// reached no hook look the same to the target: in both cases there is no setting to check.
class FuzzBattleDownloadSetting final : public BattleDownloadSetting {
public:
    void onErrorBattleDownloadSetting(std::int16_t) override { }
    void onFinishedBattleDownloadSetting() override { finished = true; }
    bool finished { false };
};

using Data = BattleSetting::AllData;

// Reports a value that is an infinity or not a number. The text in what is all that tells one
// factor from another in the report.
void checkFinite(float value, const std::string& what)
{
    if (!std::isfinite(value))
        fuzzFinding("battle settings: " + what + " is not a finite float");
}

// Walks the float values of the settings copy: first the single fields, then the tables, whose
// size depends on the answer. An empty table passes, as its loop has nothing to visit. A float
// field added to the settings is covered only once it is added here too.
void checkFactors(const Data& data)
{
    // Each value is paired with a name for the report. The "enemy" prefix keeps apart keys that
    // occur on both sides, such as dam_atk_attr.
    const std::pair<float, const char*> factors[] = {
        { data.damageRand, "damage_rand" }, { data.spHealTime, "sp_heal_time" },
        { data.vanguardChargeTime, "vanguard_charge_time" }, { data.changeTime, "change_time" },
        { data.energyAddComboCor, "energy_add_combo_cor" }, { data.damSpecialty, "dam_specialty" },
        { data.damAtkAttr, "dam_atk_attr" }, { data.damAtkType, "dam_atk_type" }, { data.damAtkRand, "dam_atk_rand" },
        { data.damAtkCritical, "dam_atk_critical" }, { data.damHealAttr, "dam_heal_attr" },
        { data.damHealRand, "dam_heal_rand" }, { data.damHealCritical, "dam_heal_critical" },
        { data.damChargeAction, "dam_charge_action" }, { data.damChargeSkill, "dam_charge_skill" },
        { data.damGuard, "dam_guard" }, { data.npcCooltime, "npc_cooltime" },
        { data.enemyDamAtkAttr, "enemy dam_atk_attr" }, { data.enemyDamAtkRand, "enemy dam_atk_rand" },
        { data.enemyDamHealAttr, "enemy dam_heal_attr" }, { data.enemyDamHealRand, "enemy dam_heal_rand" },
        { data.skillMatchHeal, "match_heal" }, { data.skillMatchStatus, "match_status" },
        { data.abilityEveryWaveMax, "every_wave_max" }, { data.abilityEveryWaveMin, "every_wave_min" },
        { data.abilityAllyDownMax, "ally_down_max" }, { data.abilityAllyDownMin, "ally_down_min" },
        { data.abilityEnemyDownMax, "enemy_down_max" }, { data.abilityEnemyDownMin, "enemy_down_min" },
    };
    for (const auto& [value, name] : factors)
        checkFinite(value, name);
    // The braced list needs its five tables to be of one type, and it holds copies of them. A
    // table of another type therefore gets a loop of its own, as those below do.
    for (const auto& table : { data.energyAddClashingSize, data.enemyDiffAtk, data.enemyDiffDef, data.enemyBurstMagSize,
             data.enemyBurstMagDiff }) {
        for (const auto& [key, value] : table)
            checkFinite(value, "a table's factor");
    }
    // Two levels deep: the outer key picks a kind, and the inner map holds the factors that are
    // checked.
    for (const auto& [kind, specialties] : data.specialtyCorrection) {
        for (const auto& [key, value] : specialties)
            checkFinite(value, "a specialty correction");
    }
    // The value and its maximum are separate floats, so one can be finite while the other is not.
    for (const auto& [rare, support] : data.guardianSupport) {
        checkFinite(support.value, "a guardian support");
        checkFinite(support.maxValue, "a guardian support");
    }
    for (const BattleSetting::AutoChangeParam& timing : data.npcAutoTiming)
        checkFinite(timing.threshold, "an npc_auto_timing threshold");
    for (const auto& [key, reduce] : data.enemyBurstReduce)
        checkFinite(reduce.factor, "a burst reduction");
}

// Whole numbers sent as integers, read back as the field holds them: the
// sent number held within the field's range, not cut to its low bits.
void checkWholes(const VariantMap& setting, const Data& data)
{
    // One row ties a key of the answer to the field it fills. read returns 64 bits whatever the
    // field's width, so that fields of different widths compare with the sent number without
    // another cut.
    struct Whole {
        const char* group;
        const char* key;
        std::int64_t low;
        std::int64_t high;
        std::function<std::int64_t(const Data&)> read;
    };
    // The bounds are those of the field's width, 255 or 65535, with 0 below. energy_max alone
    // starts at 1, so a sent 0 is expected to read 1. A row must change together with the width of
    // its field.
    const Whole wholes[] = {
        { "character", "cooltime_rand", 0, 65535, [](const Data& d) { return d.cooltimeRand; } },
        { "avatar", "energy_max", 1, 65535, [](const Data& d) { return d.energyMax; } },
        { "avatar", "energy_add_max", 0, 65535, [](const Data& d) { return d.energyAddMax; } },
        { "avatar", "energy_add_combo_base", 0, 255, [](const Data& d) { return d.energyAddComboBase; } },
        { "avatar", "combo_time", 0, 65535, [](const Data& d) { return d.comboTime; } },
        { "avatar", "combo_max", 0, 255, [](const Data& d) { return d.comboMax; } },
        { "avatar", "npc_skill", 0, 65535, [](const Data& d) { return d.npcSkill; } },
        { "enemy", "heal_min_prob", 0, 65535, [](const Data& d) { return d.enemyHealMinProb; } },
        { "enemy", "time_burst_charge", 0, 65535, [](const Data& d) { return d.enemyTimeBurstCharge; } },
        { "guardian_summon", "wait_time", 0, 65535, [](const Data& d) { return d.guardianSummonWaitTime; } },
    };
    for (const Whole& whole : wholes) {
        const VariantMap* group = ServerResponse::findMap(setting, whole.group);
        // Without the group the iterator is only a placeholder. The next test asks for the group
        // first, so the placeholder is neither compared nor followed.
        const auto found = group ? group->find(whole.key) : VariantMap::const_iterator();
        if (!group || found == group->end() || found->second.getType() != Variant::Type::Integer)
            continue;
        // For cooltime_rand a sent 70000 is expected to read 65535, where a cut to 16 bits would
        // give 4464; a sent -5 is expected to read 0. Values of another type than integer were
        // skipped above, as this rule covers whole numbers alone.
        const std::int64_t expected = std::clamp<std::int64_t>(found->second.getInt(), whole.low, whole.high);
        if (whole.read(data) != expected)
            fuzzFinding(std::string("battle settings: ") + whole.group + "." + whole.key + " sent "
                + std::to_string(found->second.getInt()) + " reads " + std::to_string(whole.read(data)));
    }
}

} // namespace

// Takes one answer through the download, then compares the settings it left behind with the answer
// itself. The instance is dropped before and after, so that one input's settings are not taken for
// the next one's.
VELMORA_FUZZ_TARGET(battle_settings)
{
    FuzzAnswers::stage();
    FuzzAnswers::stageDefines();
    // Kept for the whole run, because checkWholes needs the numbers as sent after the download has
    // read them.
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size)));
    // Has to come before the download: fields left from an earlier input would otherwise be
    // checked as if this answer had set them.
    BattleSetting::delInstance();
    FuzzBattleDownloadSetting download;
    // The hooks have to run within this call, since finished is read right after it.
    download.callbackBattleDownloadSetting(answer);
    // A battle starts only from an answer the download took.
    if (!download.finished) {
        BattleSetting::delInstance();
        return 0;
    }
    // A copy, so the checks below all look at the same values.
    const Data held = BattleSetting::getInstance()->getData();
    const float speed = BattleCommon::getBattleSpeed(1);
    // Written as a negated range so that a speed that is not a number is reported too: both
    // comparisons are false for it, and speed < 1 || speed > 4 would let it through. The second
    // half asks that the factor a battle gets is the one the settings hold.
    if (!(speed >= 1.0f && speed <= 4.0f) || held.doubleSpeed != speed)
        fuzzFinding("battle settings: the speed button's factor " + std::to_string(speed) + " is outside 1 .. 4");
    if (held.energyMax < 1)
        fuzzFinding("battle settings: an energy maximum of 0 makes the energy skill always ready");
    checkFactors(held);
    // The "setting" map is read again from the answer, as it is the source of the expected
    // numbers.
    checkWholes(ServerResponse::getMap(answer, "setting"), held);
    BattleSetting::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
