#pragma once

// The balance values of one quest battle, from the "setting" map of the
// settings download, handed to setData before the battle. Readers call a
// lookup or copy the whole record (getData). The battle controller's
// destructor calls delInstance, so each battle starts from its own download.
//
// Keys of the tables are the server's constants (weapon kinds, enemy kinds
// and sizes, specialties, difficulties, rarities), read at setData; a missing
// group or key reads 0. Every value is first held within the range its
// readers keep it in (SettingRangeTable; the table is in the source), each
// held value logged: an integer never wraps in its field, a factor is a
// finite float, the speed factor lies within 1 .. 4 and the energy maximum
// is at least 1, also when missing. A table holds only the entries the
// server sent (a value that is no number counts as none), so a missing
// entry, an empty table or a missing group gives each lookup its default.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class BattleSetting final {
public:
    struct AutoChangeParam {
        float threshold { 0.0f };
        std::uint16_t value { 0 };
    };
    struct BurstReduceParam {
        std::uint16_t threshold { 0 };
        std::uint16_t rate { 0 };
        float factor { 0.0f }; // rate / 1000
    };
    struct RareParam {
        float value { 0.0f }; // below the maximum level
        float maxValue { 0.0f }; // at the maximum level
    };
    template <typename Value> using Table = std::map<std::uint8_t, Value>;

    struct AllData {
        // Battle speed and character group.
        float doubleSpeed { 0.0f };
        std::uint16_t cooltimeRand { 0 };
        float damageRand { 0.0f };

        // Avatar group; the three times in seconds.
        float spHealTime { 0.0f };
        float vanguardChargeTime { 0.0f };
        float changeTime { 0.0f };
        Table<std::uint16_t> weaponCritical; // by weapon kind
        Table<Table<float>> specialtyCorrection; // by enemy kind, then specialty
        std::vector<std::uint16_t> stampLotteryProb;
        std::uint16_t energyMax { 0 };
        std::uint16_t energyAddMax { 0 };
        std::uint16_t energyAddClashingBase { 0 };
        Table<float> energyAddClashingSize; // by enemy size
        std::uint16_t energyAddDamage { 0 };
        std::uint16_t energyAddStamp { 0 };
        std::uint8_t energyAddComboBase { 0 };
        float energyAddComboCor { 0.0f };
        std::uint16_t comboTime { 0 };
        std::uint8_t comboMax { 0 };
        float damSpecialty { 0.0f };
        float damAtkAttr { 0.0f };
        float damAtkType { 0.0f };
        float damAtkRand { 0.0f };
        float damAtkCritical { 0.0f };
        float damHealAttr { 0.0f };
        float damHealRand { 0.0f };
        float damHealCritical { 0.0f };
        float damChargeAction { 0.0f };
        float damChargeSkill { 0.0f };
        float damGuard { 0.0f };
        std::uint16_t npcSkill { 0 };
        float npcCooltime { 0.0f };
        std::vector<AutoChangeParam> npcAutoTiming;

        // Enemy group.
        std::uint16_t enemyHealMinProb { 0 };
        std::uint16_t enemyHealMinDecayTime { 0 };
        Table<float> enemyDiffAtk; // by difficulty
        Table<float> enemyDiffDef;
        std::array<std::uint16_t, 3> enemyBurst {};
        std::array<std::uint16_t, 3> enemyStamp {};
        std::array<std::uint16_t, 3> enemyPulse {};
        std::uint16_t enemyTimeBurstCharge { 0 };
        std::uint16_t enemyTimeBurstWait { 0 };
        std::uint16_t enemyTimeStampEffect { 0 };
        float enemyDamAtkAttr { 0.0f };
        float enemyDamAtkRand { 0.0f };
        float enemyDamHealAttr { 0.0f };
        float enemyDamHealRand { 0.0f };
        Table<float> enemyBurstMagSize; // by enemy size
        Table<float> enemyBurstMagDiff; // by difficulty
        Table<BurstReduceParam> enemyBurstReduce; // keys from 1

        // Skill group.
        float skillMatchHeal { 0.0f };
        float skillMatchStatus { 0.0f };

        // Ability group, maximum first in each pair.
        float abilityEveryWaveMax { 0.0f };
        float abilityEveryWaveMin { 0.0f };
        float abilityAllyDownMax { 0.0f };
        float abilityAllyDownMin { 0.0f };
        float abilityEnemyDownMax { 0.0f };
        float abilityEnemyDownMin { 0.0f };

        Table<RareParam> guardianSupport; // by rarity

        std::uint16_t guardianSummonWaitTime { 0 };
        // human_1..3, dog_1..3, bird_1..3, float_1..3.
        std::array<std::uint16_t, 12> guardianSummon {};
    };

    static BattleSetting* getInstance();
    static void delInstance();

    void setData(const VariantMap& setting);
    AllData getData() const { return m_data; }
    // Read each frame by the speed factor, so it skips the record copy.
    float getDoubleSpeed() const { return m_data.doubleSpeed; }

    // 0 when the kind has no entry.
    float getWeaponCritical(std::uint8_t weaponKind) const;
    // These answer 1.0 when a key has no entry.
    float getAvatarSpecialtyBuf(std::uint8_t enemyKind, std::uint8_t specialty) const;
    float getAvatarAddClashingEnergy(std::uint8_t enemySize) const;
    float getEnemyDiffAtk(std::uint8_t difficulty) const;
    float getEnemyDiffDef(std::uint8_t difficulty) const;
    float getEnemyBurstSizeBuf(std::uint8_t enemySize) const;
    float getEnemyBurstDiffBuf(std::uint8_t difficulty) const;
    float getEnemyBurstReduce(std::uint8_t key) const;
    // The rarity's value below the maximum level, its at-maximum value from
    // the maximum level on.
    float getGuardianSupport(std::uint8_t rareId, std::uint32_t lv, std::uint32_t lvMax) const;
    template <typename Guardian> float getGuardianSupport(const Guardian& guardian) const
    {
        return getGuardianSupport(guardian.getRareId(), guardian.getLv(), guardian.getLvMax());
    }
    // The burst-defence choice for a roll of get (1, 1000): the first key,
    // ascending, whose threshold is below the roll; else the highest key
    // (0 when there are no reductions).
    std::uint8_t getBurstReduceKey(int roll) const;

private:
    BattleSetting() = default;

    AllData m_data;
};
