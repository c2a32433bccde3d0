/*
 * Turns the nested settings map into one typed record and answers the battle's lookups from it.
 * setData holds the received values within kRanges, then reads them group by group into a fresh
 * AllData, with readAvatar and readEnemy taking the two large groups, and replaces m_data in one
 * move at the end. Plain fields read 0 for a missing key, while tables leave the entry out, so
 * that a lookup can tell a sent 0 from nothing sent and answer its neutral default. The instance
 * is created on first use and holds an empty record until setData has run.
 */
#include "battle/engine/BattleSetting.h"

#include "battle/data/BattleValueRead.h"
#include "battle/engine/SettingRangeTable.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using battleread::real;
using battleread::u16;
using battleread::u8;

BattleSetting* s_instance = nullptr;

// Every value of the settings, with the range its readers hold it in: the
// width of its field (a -1 cut to 16 bits would be 65535 frames of spread),
// frames as whole 32-bit counts, factors as finite floats. Two need more:
// the speed button's factor speeds the battle up, by at most four times (0
// would stop it, a negative one run it backwards), and an energy maximum of
// 0 would make the energy skill ready without any energy.
using Kind = SettingRangeTable::Kind;
using namespace settingbound;
// A row gives the path of maps, the keys inside the last of them, how the value is read, and its
// lowest and highest value. The readers below narrow values to 8 or 16 bits, so a newly read key
// needs a row whose range fits its field.
const SettingRangeTable::Row kRanges[] = {
    { { "double_speed" }, { "1" }, Kind::Real, 1.0, 4.0 },
    { { "character" }, { "cooltime_rand" }, Kind::Whole, 0, kU16 },
    { { "character" }, { "damage_rand" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar" }, { "sp_heal_time", "vanguard_charge_time", "change_time" }, Kind::Whole, 0, kI32 },
    { { "avatar" },
        { "crit_sword", "crit_spear", "crit_axe", "crit_bow", "crit_gun", "crit_throw", "crit_cane", "crit_musical",
            "crit_medicine" },
        Kind::Whole, 0, kU16 },
    { { "avatar", "spec_cor_enemy_human" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "spec_cor_enemy_dog" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "spec_cor_enemy_bird" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "spec_cor_enemy_float" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "stamp_lottery_prob" }, { "0", "1", "2" }, Kind::Whole, 0, kU16 },
    { { "avatar" }, { "energy_max" }, Kind::Whole, 1, kU16 },
    { { "avatar" }, { "energy_add_max", "energy_add_clashing_base", "energy_add_damage", "energy_add_stamp", "combo_time",
                        "npc_skill" },
        Kind::Whole, 0, kU16 },
    { { "avatar" }, { "energy_add_combo_base", "combo_max" }, Kind::Whole, 0, kU8 },
    // An exponent, read as a whole number.
    { { "avatar" }, { "energy_add_combo_cor" }, Kind::Whole, kI32Low, kI32 },
    { { "avatar" },
        { "energy_add_clashing_small", "energy_add_clashing_middle", "energy_add_clashing_large", "dam_specialty",
            "dam_atk_attr", "dam_atk_type", "dam_atk_rand", "dam_atk_critical", "dam_heal_attr", "dam_heal_rand",
            "dam_heal_critical", "dam_guard", "dam_charge_action", "dam_charge_skill", "npc_cooltime" },
        Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "npc_auto_timing", "*" }, { "0" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "avatar", "npc_auto_timing", "*" }, { "1" }, Kind::Whole, 0, kU16 },
    { { "enemy" }, { "heal_min_prob", "heal_min_decay_time", "time_burst_charge", "time_burst_wait", "time_stamp_effect" },
        Kind::Whole, 0, kU16 },
    { { "enemy", "diff_atk" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "enemy", "diff_def" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "enemy", "burst" }, { "0", "1", "2" }, Kind::Whole, 0, kU16 },
    { { "enemy", "stamp" }, { "0", "1", "2" }, Kind::Whole, 0, kU16 },
    { { "enemy", "pulse" }, { "0", "1", "2" }, Kind::Whole, 0, kU16 },
    { { "enemy" }, { "dam_atk_attr", "dam_atk_rand", "dam_heal_attr", "dam_heal_rand" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "enemy", "dam_burst_mag_size" }, { "0", "1" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "enemy", "dam_burst_mag_diff" }, { "0", "1", "2" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "enemy", "dam_burst_reduce", "*" }, { "0", "1" }, Kind::Whole, 0, kU16 },
    { { "skill" }, { "match_heal", "match_status" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "ability" },
        { "every_wave_max", "every_wave_min", "ally_down_max", "ally_down_min", "enemy_down_max", "enemy_down_min" },
        Kind::Real, -kFloatMax, kFloatMax },
    { { "guardian_support" }, { "n", "n_max", "r", "r_max", "sr", "sr_max", "ur", "ur_max" }, Kind::Real, -kFloatMax,
        kFloatMax },
    { { "guardian_summon" },
        { "wait_time", "human_1", "human_2", "human_3", "dog_1", "dog_2", "dog_3", "bird_1", "bird_2", "bird_3", "float_1",
            "float_2", "float_3" },
        Kind::Whole, 0, kU16 },
};

// Times come in whole frames of 1/60 s.
float seconds(const VariantMap& map, std::string_view key)
{
    // The cast relies on the lower bound of 0 in kRanges: a negative count would turn into a huge
    // unsigned one. 90 frames give 1.5 seconds, and a missing key gives 0.
    return DateTime::frameToSecond(static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0)));
}

// A value the server sent: a number, or a text read as one. A missing key,
// or a map, list or null in its place, is none, so the lookups give their
// defaults instead of a 0 that would zero every formula it multiplies.
std::optional<float> sent(const VariantMap& map, std::string_view key)
{
    // NaN marks the missing case because any ordinary number, 0 and negative ones included, could
    // be a value the server really sent.
    const float value = ServerResponse::getFVal(map, key, std::numeric_limits<float>::quiet_NaN());
    return std::isnan(value) ? std::nullopt : std::optional<float>(value);
}

// Presence and value are read separately: sent only tells whether a number is there, and read then
// converts it to the type of the table. A sent 0 is therefore stored. When the name is missing, an
// entry already under the key stays as it was, so callers start from an empty table.
template <typename Value> void putSent(BattleSetting::Table<Value>& table, std::uint8_t key, const VariantMap& map,
    std::string_view name, Value (*read)(const VariantMap&, std::string_view))
{
    if (sent(map, name))
        table[key] = read(map, name);
}

void putReal(BattleSetting::Table<float>& table, std::uint8_t key, const VariantMap& map, std::string_view name)
{
    // The explicit <float> is needed: a lambda converts to the function pointer parameter only
    // when Value does not have to be deduced from it.
    putSent<float>(table, key, map, name, [](const VariantMap& from, std::string_view at) { return real(from, at); });
}

// The entries "0", "1", "2" of a small map, stored under three constants;
// an entry the map lacks is not stored.
BattleSetting::Table<float> threeByKey(const VariantMap& map, std::uint8_t first, std::uint8_t second, std::uint8_t third)
{
    // A map with "0" = 1.2 and "2" = 0.8 gives two entries, under first and third; a later lookup
    // of second finds nothing and falls back to its default.
    BattleSetting::Table<float> table;
    putReal(table, first, map, "0");
    putReal(table, second, map, "1");
    putReal(table, third, map, "2");
    return table;
}

std::array<std::uint16_t, 3> threeValues(const VariantMap& map)
{
    // Here the position in the array is the index, not a server constant, and a missing entry
    // reads 0 because an array cannot leave a place out.
    return { u16(map, "0"), u16(map, "1"), u16(map, "2") };
}

bool isMapAt(const VariantMap& map, const std::string& key)
{
    // An empty map passes this test, and the caller then stores an entry of zeros for it; only an
    // absent name or a value of another type is skipped.
    const auto it = map.find(key);
    return it != map.end() && it->second.isMap();
}

float lookupOr(const BattleSetting::Table<float>& table, std::uint8_t key, float missing)
{
    // The default stands for an absent key only; a stored 0 is returned as 0.
    const auto it = table.find(key);
    return it == table.end() ? missing : it->second;
}

// Fills the avatar group of the record. The table keys are the constants as define holds them
// during this call, so lookups must use the same constants.
void readAvatar(const VariantMap& avatar, const Define& define, BattleSetting::AllData& data)
{
    data.spHealTime = seconds(avatar, "sp_heal_time");
    data.vanguardChargeTime = seconds(avatar, "vanguard_charge_time");
    data.changeTime = seconds(avatar, "change_time");

    const std::pair<std::uint8_t, const char*> criticals[] = {
        { define.DEF_WEAPON_KIND_SWORD, "crit_sword" },
        { define.DEF_WEAPON_KIND_SPEAR, "crit_spear" },
        { define.DEF_WEAPON_KIND_AXE, "crit_axe" },
        { define.DEF_WEAPON_KIND_BOW, "crit_bow" },
        { define.DEF_WEAPON_KIND_GUN, "crit_gun" },
        { define.DEF_WEAPON_KIND_THROW, "crit_throw" },
        { define.DEF_WEAPON_KIND_CANE, "crit_cane" },
        { define.DEF_WEAPON_KIND_MUSICAL, "crit_musical" },
        { define.DEF_WEAPON_KIND_MEDICINE, "crit_medicine" },
    };
    // putSent never removes an entry, so the table is emptied first to hold nothing but this
    // download's values.
    data.weaponCritical.clear();
    for (const auto& [kind, key] : criticals)
        putSent<std::uint16_t>(data.weaponCritical, kind, avatar, key, &u16);

    const std::pair<std::uint8_t, const char*> enemyKinds[] = {
        { define.DEF_ENEMY_KIND_HUMAN, "spec_cor_enemy_human" },
        { define.DEF_ENEMY_KIND_DOG, "spec_cor_enemy_dog" },
        { define.DEF_ENEMY_KIND_BIRD, "spec_cor_enemy_bird" },
        { define.DEF_ENEMY_KIND_FLOAT, "spec_cor_enemy_float" },
    };
    data.specialtyCorrection.clear();
    for (const auto& [kind, key] : enemyKinds) {
        BattleSetting::Table<float> specialties = threeByKey(ServerResponse::getMap(avatar, key), define.DEF_SPECIALTY_VANGUARD,
            define.DEF_SPECIALTY_REARGUARD, define.DEF_SPECIALTY_HEAL);
        // A kind with none of its three values gets no inner table. The lookup would answer 1.0
        // either way, but the outer table then lists just the kinds the server sent something for.
        if (!specialties.empty())
            data.specialtyCorrection[kind] = std::move(specialties);
    }

    const VariantMap stamp = ServerResponse::getMap(avatar, "stamp_lottery_prob");
    data.stampLotteryProb.clear();
    // All three places are filled, so the index in the list equals the name: "0" = 10 and "2" = 30
    // give 10, 0, 30. Skipping the gap would move the last value to index 1.
    for (const char* key : { "0", "1", "2" })
        data.stampLotteryProb.push_back(u16(stamp, key));

    data.energyMax = u16(avatar, "energy_max");
    data.energyAddMax = u16(avatar, "energy_add_max");
    data.energyAddClashingBase = u16(avatar, "energy_add_clashing_base");
    data.energyAddClashingSize.clear();
    // These three lie directly in the avatar map under names of their own, not in a small map with
    // "0" to "2", so threeByKey does not apply.
    putReal(data.energyAddClashingSize, define.DEF_ENEMY_SIZE_SMALL, avatar, "energy_add_clashing_small");
    putReal(data.energyAddClashingSize, define.DEF_ENEMY_SIZE_MIDDLE, avatar, "energy_add_clashing_middle");
    putReal(data.energyAddClashingSize, define.DEF_ENEMY_SIZE_LARGE, avatar, "energy_add_clashing_large");
    data.energyAddDamage = u16(avatar, "energy_add_damage");
    data.energyAddStamp = u16(avatar, "energy_add_stamp");
    data.energyAddComboBase = u8(avatar, "energy_add_combo_base");
    // Read as an integer first: a fractional value loses its fraction.
    data.energyAddComboCor = static_cast<float>(ServerResponse::getIVal(avatar, "energy_add_combo_cor", 0));
    data.comboTime = u16(avatar, "combo_time");
    data.comboMax = u8(avatar, "combo_max");

    data.damSpecialty = real(avatar, "dam_specialty");
    data.damAtkAttr = real(avatar, "dam_atk_attr");
    data.damAtkType = real(avatar, "dam_atk_type");
    data.damAtkRand = real(avatar, "dam_atk_rand");
    data.damAtkCritical = real(avatar, "dam_atk_critical");
    data.damHealAttr = real(avatar, "dam_heal_attr");
    data.damHealRand = real(avatar, "dam_heal_rand");
    data.damHealCritical = real(avatar, "dam_heal_critical");
    data.damGuard = real(avatar, "dam_guard");
    data.damChargeAction = real(avatar, "dam_charge_action");
    data.damChargeSkill = real(avatar, "dam_charge_skill");

    data.npcSkill = u16(avatar, "npc_skill");
    data.npcCooltime = real(avatar, "npc_cooltime");
    // Named "0" .. "n-1" whatever order they arrive in; a name that is
    // missing, or no map, adds no entry.
    const VariantMap timing = ServerResponse::getMap(avatar, "npc_auto_timing");
    data.npcAutoTiming.clear();
    // Counting up the names keeps number order; walking the map by its text keys would not, since
    // "10" sorts before "2" as text. A skipped name closes the gap: with "0", "1" and "2" present
    // but "1" not a map, the entry "2" ends up at index 1.
    for (std::size_t i = 0; i < timing.size(); ++i) {
        const std::string name = std::to_string(i);
        if (!isMapAt(timing, name))
            continue;
        const VariantMap entry = ServerResponse::getMap(timing, name);
        // Within an entry, "0" is the threshold and "1" the value, matching the field order of
        // AutoChangeParam.
        data.npcAutoTiming.push_back({ real(entry, "0"), u16(entry, "1") });
    }
}

void readEnemy(const VariantMap& enemy, const Define& define, BattleSetting::AllData& data)
{
    data.enemyHealMinProb = u16(enemy, "heal_min_prob");
    data.enemyHealMinDecayTime = u16(enemy, "heal_min_decay_time");
    const std::uint8_t normal = define.DEF_QUEST_DIFFICULTY_NORMAL;
    const std::uint8_t hard = define.DEF_QUEST_DIFFICULTY_HARD;
    const std::uint8_t veryHard = define.DEF_QUEST_DIFFICULTY_VERY_HARD;
    // Entry "0" belongs to normal, "1" to hard and "2" to very hard. A difficulty outside these
    // three has no entry, and its lookup answers 1.0.
    data.enemyDiffAtk = threeByKey(ServerResponse::getMap(enemy, "diff_atk"), normal, hard, veryHard);
    data.enemyDiffDef = threeByKey(ServerResponse::getMap(enemy, "diff_def"), normal, hard, veryHard);
    // These three groups keep the positions "0" to "2" as array indexes; no difficulty constant is
    // involved.
    data.enemyBurst = threeValues(ServerResponse::getMap(enemy, "burst"));
    data.enemyStamp = threeValues(ServerResponse::getMap(enemy, "stamp"));
    data.enemyPulse = threeValues(ServerResponse::getMap(enemy, "pulse"));
    data.enemyTimeBurstCharge = u16(enemy, "time_burst_charge");
    data.enemyTimeBurstWait = u16(enemy, "time_burst_wait");
    data.enemyTimeStampEffect = u16(enemy, "time_stamp_effect");
    data.enemyDamAtkAttr = real(enemy, "dam_atk_attr");
    data.enemyDamAtkRand = real(enemy, "dam_atk_rand");
    data.enemyDamHealAttr = real(enemy, "dam_heal_attr");
    data.enemyDamHealRand = real(enemy, "dam_heal_rand");

    const VariantMap size = ServerResponse::getMap(enemy, "dam_burst_mag_size");
    data.enemyBurstMagSize.clear();
    // The two names start at the middle size, so "0" is middle and "1" is large. The small size
    // gets no entry here, and getEnemyBurstSizeBuf answers 1.0 for it.
    putReal(data.enemyBurstMagSize, define.DEF_ENEMY_SIZE_MIDDLE, size, "0");
    putReal(data.enemyBurstMagSize, define.DEF_ENEMY_SIZE_LARGE, size, "1");
    data.enemyBurstMagDiff = threeByKey(ServerResponse::getMap(enemy, "dam_burst_mag_diff"), normal, hard, veryHard);

    // Entry "i" under key i + 1: the key travels in burst messages, 0 meaning
    // none. A missing entry stays out: stored as zeros, its threshold would
    // win every roll and its factor of 0 cut every burst to 1.
    const VariantMap reduce = ServerResponse::getMap(enemy, "dam_burst_reduce");
    data.enemyBurstReduce.clear();
    // The limit keeps the key within 8 bits: the last index, 254, becomes key 255, while 255 would
    // become 256 and wrap to 0, the key that means none. Unlike the timing list above, a gap does
    // not shift the rest: without "1", the entry "2" still has key 3.
    for (std::size_t i = 0; i < reduce.size() && i < 255; ++i) {
        const std::string name = std::to_string(i);
        if (!isMapAt(reduce, name))
            continue;
        const VariantMap entry = ServerResponse::getMap(reduce, name);
        const std::uint16_t rate = u16(entry, "1");
        // A rate of 250 gives a factor of 0.25. The divisor must be a float, since whole-number
        // division would make every rate below 1000 a factor of 0.
        data.enemyBurstReduce[static_cast<std::uint8_t>(i + 1)] = { u16(entry, "0"), rate, rate / 1000.0f };
    }
}

} // namespace

BattleSetting* BattleSetting::getInstance()
{
    // Before setData the plain fields are 0, the speed factor among them, and the tables are
    // empty, so the lookups give their defaults.
    if (s_instance == nullptr)
        s_instance = new BattleSetting();
    return s_instance;
}

void BattleSetting::delInstance()
{
    // Pointers taken from getInstance earlier are invalid from here on, so callers fetch the
    // instance anew. Deleting when none exists does nothing.
    delete s_instance;
    s_instance = nullptr;
}

void BattleSetting::setData(const VariantMap& received)
{
    // Everything below must read from setting and not from received, because the narrowing reads
    // and the frame cast count on values already within range.
    const VariantMap setting = SettingRangeTable::held(received, kRanges, "BattleSetting");
    const Define define = DefineUtil::getDefine();
    // Starting from an empty record matters: guardianSupport is filled below without being
    // cleared, and an entry of an earlier download must not survive in it.
    AllData data;
    data.doubleSpeed = real(ServerResponse::getMap(setting, "double_speed"), "1");
    const VariantMap character = ServerResponse::getMap(setting, "character");
    data.cooltimeRand = u16(character, "cooltime_rand");
    data.damageRand = real(character, "damage_rand");
    readAvatar(ServerResponse::getMap(setting, "avatar"), define, data);
    readEnemy(ServerResponse::getMap(setting, "enemy"), define, data);

    const VariantMap skill = ServerResponse::getMap(setting, "skill");
    data.skillMatchHeal = real(skill, "match_heal");
    data.skillMatchStatus = real(skill, "match_status");

    const VariantMap ability = ServerResponse::getMap(setting, "ability");
    data.abilityEveryWaveMax = real(ability, "every_wave_max");
    data.abilityEveryWaveMin = real(ability, "every_wave_min");
    data.abilityAllyDownMax = real(ability, "ally_down_max");
    data.abilityAllyDownMin = real(ability, "ally_down_min");
    data.abilityEnemyDownMax = real(ability, "enemy_down_max");
    data.abilityEnemyDownMin = real(ability, "enemy_down_min");

    const VariantMap support = ServerResponse::getMap(setting, "guardian_support");
    const std::tuple<std::uint8_t, const char*, const char*> rarities[] = {
        { define.DEF_RARE_N, "n", "n_max" },
        { define.DEF_RARE_R, "r", "r_max" },
        { define.DEF_RARE_SR, "sr", "sr_max" },
        { define.DEF_RARE_UR, "ur", "ur_max" },
    };
    // A rarity the server sent neither value of has no entry (1.0); one of
    // the two missing reads 1.0 too, not a support that zeroes the attack.
    for (const auto& [rare, key, maxKey] : rarities) {
        // With only "n" sent as 1.2, the entry becomes 1.2 below the maximum level and 1.0 at it.
        const std::optional<float> value = sent(support, key);
        const std::optional<float> maxValue = sent(support, maxKey);
        // The test asks whether a value was sent, not whether it is nonzero, so a sent 0 is stored
        // and does apply.
        if (value || maxValue)
            data.guardianSupport[rare] = { value.value_or(1.0f), maxValue.value_or(1.0f) };
    }

    const VariantMap summon = ServerResponse::getMap(setting, "guardian_summon");
    data.guardianSummonWaitTime = u16(summon, "wait_time");
    // The order must match the layout of guardianSummon, three places for each kind: dog_2 belongs
    // at index 4. The loop runs to the size of the array, so this list needs at least as many
    // names.
    const char* const summonKeys[] = { "human_1", "human_2", "human_3", "dog_1", "dog_2", "dog_3", "bird_1", "bird_2",
        "bird_3", "float_1", "float_2", "float_3" };
    for (std::size_t i = 0; i < data.guardianSummon.size(); ++i)
        data.guardianSummon[i] = u16(summon, summonKeys[i]);

    // Until this line the lookups still answer from the previous record. Copies handed out by
    // getData are not changed by the move.
    m_data = std::move(data);
}

float BattleSetting::getWeaponCritical(std::uint8_t weaponKind) const
{
    const auto it = m_data.weaponCritical.find(weaponKind);
    return it == m_data.weaponCritical.end() ? 0.0f : static_cast<float>(it->second);
}

float BattleSetting::getAvatarSpecialtyBuf(std::uint8_t enemyKind, std::uint8_t specialty) const
{
    // Either miss gives 1.0: an enemy kind without a table, or a specialty missing from the table
    // of its kind.
    const auto it = m_data.specialtyCorrection.find(enemyKind);
    return it == m_data.specialtyCorrection.end() ? 1.0f : lookupOr(it->second, specialty, 1.0f);
}

float BattleSetting::getAvatarAddClashingEnergy(std::uint8_t enemySize) const
{
    return lookupOr(m_data.energyAddClashingSize, enemySize, 1.0f);
}

float BattleSetting::getEnemyDiffAtk(std::uint8_t difficulty) const
{
    return lookupOr(m_data.enemyDiffAtk, difficulty, 1.0f);
}

float BattleSetting::getEnemyDiffDef(std::uint8_t difficulty) const
{
    return lookupOr(m_data.enemyDiffDef, difficulty, 1.0f);
}

float BattleSetting::getEnemyBurstSizeBuf(std::uint8_t enemySize) const
{
    return lookupOr(m_data.enemyBurstMagSize, enemySize, 1.0f);
}

float BattleSetting::getEnemyBurstDiffBuf(std::uint8_t difficulty) const
{
    return lookupOr(m_data.enemyBurstMagDiff, difficulty, 1.0f);
}

float BattleSetting::getEnemyBurstReduce(std::uint8_t key) const
{
    // Key 0, which getBurstReduceKey answers when there are no reductions, is never stored, so it
    // comes out as 1.0 and leaves the burst unreduced.
    const auto it = m_data.enemyBurstReduce.find(key);
    return it == m_data.enemyBurstReduce.end() ? 1.0f : it->second.factor;
}

float BattleSetting::getGuardianSupport(std::uint8_t rareId, std::uint32_t lv, std::uint32_t lvMax) const
{
    const auto it = m_data.guardianSupport.find(rareId);
    if (it == m_data.guardianSupport.end())
        return 1.0f;
    // With a maximum of 10, level 9 takes value, and 10 or anything above takes maxValue. A
    // maximum of 0 takes maxValue at every level.
    return lv < lvMax ? it->second.value : it->second.maxValue;
}

std::uint8_t BattleSetting::getBurstReduceKey(int roll) const
{
    // The map walks its keys in ascending order and the first match wins, not the closest
    // threshold. With thresholds 700, 300 and 0 under keys 1, 2 and 3, a roll of 701 gives key 1,
    // a roll of 700 gives key 2 because the comparison is strict, and a roll of 300 gives key 3.
    // The thresholds therefore have to fall as the keys rise for later keys to be chosen.
    for (const auto& [key, reduce] : m_data.enemyBurstReduce) {
        if (reduce.threshold < roll)
            return key;
    }
    // Reached when no threshold lies below the roll: with 700 and 300 under keys 1 and 2, a roll
    // of 200 gives key 2. The empty check comes first because an empty map has no last entry to
    // read.
    return m_data.enemyBurstReduce.empty() ? 0 : m_data.enemyBurstReduce.rbegin()->first;
}
