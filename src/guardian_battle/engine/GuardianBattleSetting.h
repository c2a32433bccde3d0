#pragma once

// The numbers that tune one guardian battle, from the start data's
// "guardian_battle_setting" map, stored as "GuarBSDa.plist" so that every
// battle object reads the same ones. A missing section or key reads 0 (an
// empty formula, no coefficients).
//
// The help section is read from "help" ("startCoef", "recoveryInterval",
// "recoveryAmount", "helpPtMax", "defSupportCost", "atkSupportCost"): every
// value starts at 0, so each client holds the same numbers. Its
// "atkSupportCoef" and "defSupportCoef" maps (patron bound in decimal to
// coefficient) are the supports' coefficients; without them a support that
// the player paid for would change nothing.
//
// Every value is held within what its readers keep it in (a stand maximum
// in a signed byte, an SP maximum in 16 bits unsigned, a support cost in a
// signed byte): `isDataInRange` tells a map that passes, and `init` holds
// each value of any map within its range, so a stored map cannot wrap one
// (SettingRangeTable, as the quest battle's settings; the table is in the source).
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class GuardianBattleSetting final : public engine::Node {
public:
    static constexpr const char* kFileName = "GuarBSDa.plist";

    struct CheerSetting {
        std::uint16_t cheerOutputFrame { 0 };
        std::uint16_t decisionFrame { 0 };
        std::uint16_t apperReteInit { 0 };
        std::uint16_t apperReteInitLoop { 0 };
        float coefHp { 0 };
        float coefSp { 0 };
        float coefAtk { 0 };
        float coefEmotionHp { 0 };
        float coefEmotionSp { 0 };
        float coefEmotionAtk { 0 };
        std::uint16_t coefTimeAtk { 0 };
        std::int32_t coefSpBulrred { 0 };
    };
    struct HelpSetting {
        float startCoef { 0 };
        std::uint8_t recoveryInterval { 0 };
        std::int8_t recoveryAmount { 0 };
        std::uint8_t helpPtMax { 0 };
        std::uint8_t defSupportCost { 0 };
        std::uint8_t atkSupportCost { 0 };
        // Ascending by patron bound.
        std::map<std::uint16_t, float> atkSupportCoef;
        std::map<std::uint16_t, float> defSupportCoef;
    };
    struct CharSetting {
        float feaverSpCoef { 0 };
        float feaverDamageCoef { 0 };
        std::uint8_t spRecoveryFrame { 0 };
        std::uint16_t baseCritical { 0 };
        std::uint16_t baseStand { 0 };
        float coefCritical { 0 };
        float coefStand { 0 };
        std::uint8_t standMax { 0 };
        std::int32_t spMax { 0 };
        std::int32_t spRecoverBase { 0 };
        std::string spRecoverFormula;
        std::uint8_t coolTimeRand { 0 };
        float spRecoveryRate { 0 };
        std::map<std::uint16_t, float> motivationDexCoef;
    };
    struct SkillSetting {
        float atkCorrectionValue { 0 };
        float attrMatch { 0 };
        float attrStrength { 0 };
        float attrWeek { 0 };
        float critical { 0 };
        float strongTypeCoef { 0 };
    };
    struct GroupSetting {
        float tagGageNum1 { 0 };
        float tagGageNum2 { 0 };
        float tagGageNum3 { 0 };
        float tagAtkCoef { 0 };
        std::uint8_t tagChanceFrame { 0 };
    };

    // From the stored map; while a SharedRead lives, the one it read.
    static GuardianBattleSetting* create();
    static GuardianBattleSetting* create(const VariantMap& map);
    static bool writeFile(const VariantMap& map);
    // Whether every whole value of the map is a whole number within its
    // range, every coefficient a finite number and every coefficient map's
    // key a bound of 0 to 65535; a missing section or key passes (it reads 0).
    static bool isDataInRange(const VariantMap& map);

    // The stored map read once for every object made while it lives: the
    // start data makes an object (guardian, skill, player) per record, each
    // reading the setting, so a long setting and many records would read
    // and parse it again for every one. Scopes nest; the outermost reads.
    class SharedRead final {
    public:
        SharedRead();
        ~SharedRead();
        SharedRead(const SharedRead&) = delete;
        SharedRead& operator=(const SharedRead&) = delete;
    };

    using Node::init;
    bool init(const VariantMap& map);

    CheerSetting getCheerSetting() const { return m_cheer; }
    HelpSetting getHelpSetting() const { return m_help; }
    CharSetting getCharSetting() const { return m_char; }
    // Count init in the low byte, count fever in the high one.
    std::uint16_t getBaseSetting() const { return m_base; }
    SkillSetting getSkillSetting() const { return m_skill; }
    GroupSetting getGroupSetting() const { return m_group; }

private:
    GuardianBattleSetting() = default;
    const char* getDumpKind() const override { return "GuardianBattleSetting"; }

    CheerSetting m_cheer;
    HelpSetting m_help;
    CharSetting m_char;
    std::uint16_t m_base { 0 };
    SkillSetting m_skill;
    GroupSetting m_group;
};
