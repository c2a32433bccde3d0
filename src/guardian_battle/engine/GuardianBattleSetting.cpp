/*
 * Turns the stored map of battle numbers into typed sections that the engine reads. One table of
 * ranges serves two purposes: isDataInRange refuses a map that breaks it, while init forces the
 * values into it before narrowing them to small integers. The create without arguments reads the
 * stored file on each call, unless a SharedRead scope is alive; then every caller gets the one
 * setting read when the outermost scope began.
 */
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "battle/engine/SettingRangeTable.h"

#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <cstdlib>
#include <utility>

namespace {

using Kind = SettingRangeTable::Kind;
using namespace settingbound;

// Each value with the range its readers hold it in; the coefficients are
// finite numbers a float holds, and the tag chance (read as a number, held
// in a byte) lies within a byte.
const SettingRangeTable::Row kRanges[] = {
    { { "base" }, { "countInit", "countFeaver" }, Kind::Whole, 0, kU8 },
    { { "char" }, { "spRecoveryFrame", "standMax" }, Kind::Whole, 0, kI8 },
    { { "char" }, { "baseCritical", "baseStand", "spMax" }, Kind::Whole, 0, kU16 },
    { { "char" }, { "spRecoverBase" }, Kind::Whole, kI32Low, kI32 },
    { { "char" }, { "coolTimeRand" }, Kind::Whole, 0, kU8 },
    { { "char" }, { "feaverSpCoef", "feaverDamageCoef", "coefCritical", "coefStand", "spRecoveryRate" }, Kind::Real,
        -kFloatMax, kFloatMax },
    { { "cheer" }, { "cheerOutputFrame" }, Kind::Whole, 0, kI16 },
    { { "cheer" }, { "decisionFrame", "apperReteInit", "apperReteInitLoop", "coefTimeAtk" }, Kind::Whole, 0, kU16 },
    { { "cheer" }, { "coefHp", "coefSp", "coefAtk", "coefEmotionHp", "coefEmotionSp", "coefEmotionAtk", "coefSpBulrred" },
        Kind::Whole, kI32Low, kI32 },
    { { "group" }, { "tagGageNum1", "tagGageNum2", "tagGageNum3", "tagAtkCoef" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "group" }, { "tagChanceFrame" }, Kind::Real, 0, kU8 },
    { { "skill" }, { "atkCorrectionValue", "attrMatch", "attrStrength", "attrWeek", "critical", "strongTypeCoef" },
        Kind::Real, -kFloatMax, kFloatMax },
    { { "help" }, { "startCoef" }, Kind::Real, -kFloatMax, kFloatMax },
    { { "help" }, { "recoveryInterval", "helpPtMax", "defSupportCost", "atkSupportCost" }, Kind::Whole, 0, kI8 },
    { { "help" }, { "recoveryAmount" }, Kind::Whole, -kI8 - 1, kI8 },
};

// The maps of bounds to coefficients.
constexpr std::pair<const char*, const char*> kCoefficientMaps[] = {
    { "char", "motivationDexCoef" },
    { "help", "atkSupportCoef" },
    { "help", "defSupportCoef" },
};

// A map of decimal keys to coefficients, ordered by the keys' numbers.
std::map<std::uint16_t, float> coefficientMap(const VariantMap& section, const char* key)
{
    // Keys are compared as numbers, so "9" comes before "10", which text order would reverse. Keys
    // that give the same number, such as "7" and "07", share one place and the one read last
    // stays. A key without leading digits counts as 0.
    std::map<std::uint16_t, float> coefficients;
    for (const auto& [text, value] : ServerResponse::getMap(section, key))
        coefficients[static_cast<std::uint16_t>(std::strtol(text.c_str(), nullptr, 10))] = ServerResponse::getFVal(value, 0.0f);
    return coefficients;
}

// The setting of the live SharedRead scopes, and how many there are.
struct Shared {
    // This reference keeps the setting alive between the calls of create for as long as a scope
    // lasts.
    engine::RefPtr<GuardianBattleSetting> setting;
    // Scopes may nest; the setting is read when this leaves 0 and dropped when it returns to 0.
    int scopes { 0 };
};

Shared& shared()
{
    // One state for the whole program, built on first use, so it doesn't depend on the order in
    // which other statics are set up.
    static Shared state;
    return state;
}

GuardianBattleSetting* readStored()
{
    FileAsync* files = FileAsync::getInstance();
    // With no FileAsync the setting is built from an empty map, so callers needn't handle that
    // case separately.
    return GuardianBattleSetting::create(files ? files->readValueMap(GuardianBattleSetting::kFileName, false) : VariantMap {});
}

} // namespace

GuardianBattleSetting* GuardianBattleSetting::create()
{
    // A plain pointer is handed out while the scope owns the object; a caller that needs it after
    // the scope has to hold its own reference.
    if (GuardianBattleSetting* setting = shared().setting.get())
        return setting;
    return readStored();
}

GuardianBattleSetting::SharedRead::SharedRead()
{
    // Only the step from 0 to 1 reads the file. An inner scope raises the count to 2 and goes on
    // using the setting already read.
    if (shared().scopes++ == 0)
        shared().setting = readStored();
}

GuardianBattleSetting::SharedRead::~SharedRead()
{
    // An inner scope's end merely lowers the count. When the last one ends the shared reference
    // goes, and the next create reads the file again.
    if (--shared().scopes == 0)
        shared().setting = nullptr;
}

GuardianBattleSetting* GuardianBattleSetting::create(const VariantMap& map)
{
    auto* setting = new GuardianBattleSetting();
    return engine::autoreleaseIfInitialised(setting, setting->init(map));
}

// Writing doesn't touch a setting already read: inside a SharedRead scope, create goes on giving
// the old values until the last scope has ended. The answer is false when there is no FileAsync.
bool GuardianBattleSetting::writeFile(const VariantMap& map)
{
    FileAsync* files = FileAsync::getInstance();
    return files && files->writeValueMap(kFileName, map, false);
}

// Judges the map without changing it, unlike init, which brings stray values into range and goes
// on.
bool GuardianBattleSetting::isDataInRange(const VariantMap& map)
{
    if (!SettingRangeTable::isInRange(map, kRanges))
        return false;
    for (const auto& [sectionName, key] : kCoefficientMaps) {
        // The coefficient maps have free keys, so they can't be rows of the table and are walked
        // here. The key is checked as well as the value, because coefficientMap narrows it to 16
        // bits.
        for (const auto& [bound, value] : ServerResponse::getMap(ServerResponse::getMap(map, sectionName), key)) {
            if (!ServerResponseRange::isInRange(Variant(bound), 0, kU16)
                || !SettingRangeTable::isValueInRange(value, Kind::Real, -kFloatMax, kFloatMax))
                return false;
        }
    }
    return true;
}

bool GuardianBattleSetting::init(const VariantMap& stored)
{
    if (!Node::init())
        return false;
    // Each value is held within its range, so that no reader's cast wraps it.
    const VariantMap map = SettingRangeTable::held(stored, kRanges, "GuardianBattleSetting");
    // A missing key reads as 0 in all of these helpers, so an incomplete section still gives
    // defined values.
    const auto whole = [](const VariantMap& from, const char* key) { return ServerResponse::getIVal(from, key, 0); };
    const auto section = [&](const char* key) { return ServerResponse::getMap(map, key); };
    const auto f = [](const VariantMap& from, const char* key) { return ServerResponse::getFVal(from, key, 0.0f); };

    const VariantMap base = section("base");
    // Two counts packed into 16 bits: countInit in the low byte, countFeaver in the high one. For
    // example, 90 and 30 give 90 + 30 × 256 = 7770. Whoever unpacks it has to keep this order.
    m_base = static_cast<std::uint16_t>((whole(base, "countInit") & 0xFF) | ((whole(base, "countFeaver") & 0xFF) << 8));

    const VariantMap character = section("char");
    m_char.feaverSpCoef = f(character, "feaverSpCoef");
    m_char.feaverDamageCoef = f(character, "feaverDamageCoef");
    m_char.spRecoveryFrame = static_cast<std::uint8_t>(whole(character, "spRecoveryFrame"));
    m_char.baseCritical = static_cast<std::uint16_t>(whole(character, "baseCritical"));
    m_char.baseStand = static_cast<std::uint16_t>(whole(character, "baseStand"));
    m_char.coefCritical = f(character, "coefCritical");
    m_char.coefStand = f(character, "coefStand");
    m_char.standMax = static_cast<std::uint8_t>(whole(character, "standMax"));
    m_char.spMax = whole(character, "spMax");
    m_char.spRecoverBase = whole(character, "spRecoverBase");
    m_char.coolTimeRand = static_cast<std::uint8_t>(whole(character, "coolTimeRand"));
    m_char.spRecoveryRate = f(character, "spRecoveryRate");
    m_char.spRecoverFormula = ServerResponse::getString(character, "spRecoverFormula", "");
    // Kept as an ordered map, so a reader can search the bounds by number.
    m_char.motivationDexCoef = coefficientMap(character, "motivationDexCoef");

    const VariantMap cheer = section("cheer");
    m_cheer.cheerOutputFrame = static_cast<std::uint16_t>(whole(cheer, "cheerOutputFrame"));
    m_cheer.decisionFrame = static_cast<std::uint16_t>(whole(cheer, "decisionFrame"));
    m_cheer.apperReteInit = static_cast<std::uint16_t>(whole(cheer, "apperReteInit"));
    m_cheer.apperReteInitLoop = static_cast<std::uint16_t>(whole(cheer, "apperReteInitLoop"));
    // The cheer coefficients are stored as whole numbers but held as floats. A float is exact for
    // whole numbers up to 16777216; beyond that the low digits are rounded, so 16777217 becomes
    // 16777216.
    m_cheer.coefHp = static_cast<float>(whole(cheer, "coefHp"));
    m_cheer.coefSp = static_cast<float>(whole(cheer, "coefSp"));
    m_cheer.coefAtk = static_cast<float>(whole(cheer, "coefAtk"));
    m_cheer.coefEmotionHp = static_cast<float>(whole(cheer, "coefEmotionHp"));
    m_cheer.coefEmotionSp = static_cast<float>(whole(cheer, "coefEmotionSp"));
    m_cheer.coefEmotionAtk = static_cast<float>(whole(cheer, "coefEmotionAtk"));
    m_cheer.coefTimeAtk = static_cast<std::uint16_t>(whole(cheer, "coefTimeAtk"));
    m_cheer.coefSpBulrred = whole(cheer, "coefSpBulrred");

    const VariantMap group = section("group");
    m_group.tagGageNum1 = f(group, "tagGageNum1");
    m_group.tagGageNum2 = f(group, "tagGageNum2");
    m_group.tagGageNum3 = f(group, "tagGageNum3");
    m_group.tagAtkCoef = f(group, "tagAtkCoef");
    // Read as a real number and then cut, so 12.9 becomes 12. The cast relies on the table's range
    // of 0 to a byte's maximum, since converting a float outside the target's range is undefined.
    m_group.tagChanceFrame = static_cast<std::uint8_t>(f(group, "tagChanceFrame"));

    const VariantMap skill = section("skill");
    m_skill.atkCorrectionValue = f(skill, "atkCorrectionValue");
    m_skill.attrMatch = f(skill, "attrMatch");
    m_skill.attrStrength = f(skill, "attrStrength");
    m_skill.attrWeek = f(skill, "attrWeek");
    m_skill.critical = f(skill, "critical");
    m_skill.strongTypeCoef = f(skill, "strongTypeCoef");

    const VariantMap help = section("help");
    m_help.startCoef = f(help, "startCoef");
    m_help.recoveryInterval = static_cast<std::uint8_t>(whole(help, "recoveryInterval"));
    // The one signed value of this section: a negative amount is allowed and makes each recovery
    // take points away.
    m_help.recoveryAmount = static_cast<std::int8_t>(whole(help, "recoveryAmount"));
    // The field could hold 255, but the table stops the maximum and the costs at a signed byte's
    // limit, because GuardianBattlePlayer keeps its points and costs in signed bytes. Widening the
    // range here means widening those fields too.
    m_help.helpPtMax = static_cast<std::uint8_t>(whole(help, "helpPtMax"));
    m_help.defSupportCost = static_cast<std::uint8_t>(whole(help, "defSupportCost"));
    m_help.atkSupportCost = static_cast<std::uint8_t>(whole(help, "atkSupportCost"));
    m_help.atkSupportCoef = coefficientMap(help, "atkSupportCoef");
    m_help.defSupportCoef = coefficientMap(help, "defSupportCoef");
    return true;
}
