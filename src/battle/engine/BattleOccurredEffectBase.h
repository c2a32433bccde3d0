#pragma once

// The definition of a modifier that a battle subject can carry for a while
// or for the rest of the battle (skill effects, abilities, awakenings,
// ailments, supports, guild equipment, bonuses). The records that own such
// a modifier embed this mix-in; each subject's occurred-effect manager turns
// it into active occurrences.
//
// Threads: main thread only.

#include <cstdint>

class BattleSubject;

// Where a modifier comes from.
enum class OccEffectSource : std::uint8_t {
    None = 0,
    Skill = 1,
    Ability = 2,
    Awakening = 3,
    Ailment = 4,
    GuardianSupport = 5,
    GuildSupport = 6,
    GuildEquipment = 7,
    PartnerBonus = 8,
    SpecialEventBonus = 9,
};

// When a latent modifier becomes active.
enum class OccEffectTiming : std::uint8_t {
    None = 0,
    Received = 1,
    BattleStart = 2,
    HpUpper = 3,
    HpLower = 4,
    Position = 5,
    EveryWave = 6,
    BossWave = 7,
    RareBossWave = 8,
    AllyDown = 9,
    EnemyKill = 10,
};

// What a modifier changes; the numbers travel in hits, so they never change.
enum class OccEffectKind : std::uint8_t {
    None = 0,
    MaxHpUp = 1,
    MaxHpDown = 2,
    AtkUp = 3,
    AtkDown = 4,
    DefUp = 5,
    DefDown = 6,
    SpdUp = 7,
    SpdDown = 8,
    FloatGuardianSupport = 9,
    FloatGuardianSupportDown = 10,
    MaxSpUp = 11,
    SpUseUp = 13,
    SpUseDown = 14,
    EnergyUp = 15,
    PartnerBonus = 16,
    CriticalRateUp = 18,
    CriticalRateDown = 19,
    CriticalDamageUp = 20,
    CriticalDamageDown = 21,
    ReceiveDamageUp = 22,
    ReceiveDamageDown = 23,
    ReceiveAttrDamageUp = 24,
    ReceiveAttrDamageDown = 25,
    AttrDamageUp = 28,
    AttrDamageDown = 29,
    Revival = 30,
    Regeneration = 31,
    Poison = 32,
    Paralysis = 33,
    Darkness = 34,
    Slow = 35,
    AilmentRelease = 36,
    StatusDownRelease = 38,
    StatusUpRelease = 39,
    // The status set-up reads some of the numbers above under what they do
    // there: the guardian support of the float tribe raises the maximum SP,
    // the guild's equipment the starting SP and energy, the partner bonus the
    // energy gains.
    MaxSpAdd = 9,
    MaxSpSub = 10,
    InitSp = 11,
    InitEnergy = 15,
    EnergyGainUp = 16,
    EnergyGainDown = 17,
};

class BattleOccurredEffectBase {
public:
    virtual ~BattleOccurredEffectBase() = default;

    virtual std::int32_t getEffectParamIntEnhance() { return 0; }
    virtual float getEffectParamFloatEnhance() { return 0.0f; }
    virtual bool isAbleConditional() { return false; }
    virtual bool isConditional() { return false; }
    virtual bool isAbleMatch(BattleSubject*, BattleSubject*, std::uint8_t, std::uint8_t) { return false; }
    virtual bool isMatch(BattleSubject*, BattleSubject*, std::uint8_t, std::uint8_t) { return false; }
    // Kinds 1, 3, 5, 7, 9, 14, 18, 20, 23, 25, 30, 31.
    virtual bool isBuffer();
    // Kinds 2, 4, 6, 8, 10, 13, 19, 21, 22, 24.
    virtual bool isDebuffer();
    // Every byte, the integer parameter and both times 0; the float parameter 1.
    virtual bool init();
    virtual bool getWithDeadline() { return m_withDeadline; }
    virtual bool getCanOverlap() { return m_canOverlap; }
    virtual OccEffectSource getOccEffectSource() { return m_source; }
    virtual OccEffectKind getOccEffectKind() { return m_kind; }
    virtual OccEffectTiming getOccEffectTiming() { return m_timing; }
    virtual float getOccEffectTime() { return m_time; }
    virtual float getOccEffectInterval() { return m_interval; }
    virtual std::int32_t getEffectParamInt() { return m_paramInt; }
    virtual float getEffectParamFloat() { return m_paramFloat; }

    void setWithDeadline(bool withDeadline) { m_withDeadline = withDeadline; }
    void setCanOverlap(bool canOverlap) { m_canOverlap = canOverlap; }
    void setOccEffectSource(OccEffectSource source) { m_source = source; }
    void setOccEffectKind(OccEffectKind kind) { m_kind = kind; }
    void setOccEffectTiming(OccEffectTiming timing) { m_timing = timing; }
    void setOccEffectTime(float seconds) { m_time = seconds; }
    void setOccEffectInterval(float seconds) { m_interval = seconds; }
    void setEffectParamInt(std::int32_t value) { m_paramInt = value; }
    void setEffectParamFloat(float value) { m_paramFloat = value; }

    static bool isAilmentKind(OccEffectKind kind);

private:
    bool m_withDeadline { false };
    bool m_canOverlap { false };
    OccEffectSource m_source { OccEffectSource::None };
    OccEffectKind m_kind { OccEffectKind::None };
    OccEffectTiming m_timing { OccEffectTiming::None };
    float m_time { 0.0f };
    float m_interval { 0.0f };
    std::int32_t m_paramInt { 0 };
    float m_paramFloat { 1.0f };
};
