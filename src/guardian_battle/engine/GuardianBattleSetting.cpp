#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr std::int64_t kI8 = std::numeric_limits<std::int8_t>::max();
constexpr std::int64_t kU8 = std::numeric_limits<std::uint8_t>::max();
constexpr std::int64_t kI16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kU16 = std::numeric_limits<std::uint16_t>::max();
constexpr std::int64_t kI32Low = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32 = std::numeric_limits<std::int32_t>::max();

// The whole values, each with the range its readers hold it in.
struct Whole {
    const char* section;
    const char* key;
    std::int64_t low;
    std::int64_t high;
};
constexpr Whole kWholes[] = {
    { "base", "countInit", 0, kU8 },
    { "base", "countFeaver", 0, kU8 },
    { "char", "spRecoveryFrame", 0, kI8 },
    { "char", "baseCritical", 0, kU16 },
    { "char", "baseStand", 0, kU16 },
    { "char", "standMax", 0, kI8 },
    { "char", "spMax", 0, kU16 },
    { "char", "spRecoverBase", kI32Low, kI32 },
    { "char", "coolTimeRand", 0, kU8 },
    { "cheer", "cheerOutputFrame", 0, kI16 },
    { "cheer", "decisionFrame", 0, kU16 },
    { "cheer", "apperReteInit", 0, kU16 },
    { "cheer", "apperReteInitLoop", 0, kU16 },
    { "cheer", "coefHp", kI32Low, kI32 },
    { "cheer", "coefSp", kI32Low, kI32 },
    { "cheer", "coefAtk", kI32Low, kI32 },
    { "cheer", "coefEmotionHp", kI32Low, kI32 },
    { "cheer", "coefEmotionSp", kI32Low, kI32 },
    { "cheer", "coefEmotionAtk", kI32Low, kI32 },
    { "cheer", "coefTimeAtk", 0, kU16 },
    { "cheer", "coefSpBulrred", kI32Low, kI32 },
    { "help", "recoveryInterval", 0, kI8 },
    { "help", "recoveryAmount", -kI8 - 1, kI8 },
    { "help", "helpPtMax", 0, kI8 },
    { "help", "defSupportCost", 0, kI8 },
    { "help", "atkSupportCost", 0, kI8 },
};

// The coefficients: finite numbers a float holds, and the tag chance (read
// as a number, held in a byte) within a byte.
struct Real {
    const char* section;
    const char* key;
    double low;
    double high;
};
constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr Real kReals[] = {
    { "char", "feaverSpCoef", -kFloatMax, kFloatMax },
    { "char", "feaverDamageCoef", -kFloatMax, kFloatMax },
    { "char", "coefCritical", -kFloatMax, kFloatMax },
    { "char", "coefStand", -kFloatMax, kFloatMax },
    { "char", "spRecoveryRate", -kFloatMax, kFloatMax },
    { "group", "tagGageNum1", -kFloatMax, kFloatMax },
    { "group", "tagGageNum2", -kFloatMax, kFloatMax },
    { "group", "tagGageNum3", -kFloatMax, kFloatMax },
    { "group", "tagAtkCoef", -kFloatMax, kFloatMax },
    { "group", "tagChanceFrame", 0, static_cast<double>(kU8) },
    { "skill", "atkCorrectionValue", -kFloatMax, kFloatMax },
    { "skill", "attrMatch", -kFloatMax, kFloatMax },
    { "skill", "attrStrength", -kFloatMax, kFloatMax },
    { "skill", "attrWeek", -kFloatMax, kFloatMax },
    { "skill", "critical", -kFloatMax, kFloatMax },
    { "skill", "strongTypeCoef", -kFloatMax, kFloatMax },
    { "help", "startCoef", -kFloatMax, kFloatMax },
};

// The maps of bounds to coefficients.
constexpr std::pair<const char*, const char*> kCoefficientMaps[] = {
    { "char", "motivationDexCoef" },
    { "help", "atkSupportCoef" },
    { "help", "defSupportCoef" },
};

// A number (or a number's whole text), finite and within low .. high.
bool isRealInRange(const Variant& value, double low, double high)
{
    double number = 0;
    switch (value.getType()) {
    case Variant::Type::Byte:
    case Variant::Type::Integer:
        number = ServerResponse::getIVal(value, 0);
        break;
    case Variant::Type::Float:
        number = static_cast<double>(value.getFloat());
        break;
    case Variant::Type::Double:
        number = value.getDouble();
        break;
    case Variant::Type::String: {
        const std::string& text = value.getString();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            return false;
        break;
    }
    default:
        return false;
    }
    return std::isfinite(number) && number >= low && number <= high;
}

// The value of a whole key, held within its range.
std::int32_t wholeOf(const VariantMap& section, const char* sectionName, const char* key)
{
    const std::int32_t value = ServerResponse::getIVal(section, key, 0);
    for (const Whole& whole : kWholes) {
        if (std::strcmp(whole.section, sectionName) == 0 && std::strcmp(whole.key, key) == 0)
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, whole.low, whole.high));
    }
    return value;
}

// A map of decimal keys to coefficients, ordered by the keys' numbers.
std::map<std::uint16_t, float> coefficientMap(const VariantMap& section, const char* key)
{
    std::map<std::uint16_t, float> coefficients;
    for (const auto& [text, value] : ServerResponse::getMap(section, key))
        coefficients[static_cast<std::uint16_t>(std::strtol(text.c_str(), nullptr, 10))] = ServerResponse::getFVal(value, 0.0f);
    return coefficients;
}

// The setting of the live SharedRead scopes, and how many there are.
struct Shared {
    engine::RefPtr<GuardianBattleSetting> setting;
    int scopes { 0 };
};

Shared& shared()
{
    static Shared state;
    return state;
}

GuardianBattleSetting* readStored()
{
    FileAsync* files = FileAsync::getInstance();
    return GuardianBattleSetting::create(files ? files->readValueMap(GuardianBattleSetting::kFileName, false) : VariantMap {});
}

} // namespace

GuardianBattleSetting* GuardianBattleSetting::create()
{
    if (GuardianBattleSetting* setting = shared().setting.get())
        return setting;
    return readStored();
}

GuardianBattleSetting::SharedRead::SharedRead()
{
    if (shared().scopes++ == 0)
        shared().setting = readStored();
}

GuardianBattleSetting::SharedRead::~SharedRead()
{
    if (--shared().scopes == 0)
        shared().setting = nullptr;
}

GuardianBattleSetting* GuardianBattleSetting::create(const VariantMap& map)
{
    auto* setting = new GuardianBattleSetting();
    return engine::autoreleaseIfInitialised(setting, setting->init(map));
}

bool GuardianBattleSetting::writeFile(const VariantMap& map)
{
    FileAsync* files = FileAsync::getInstance();
    return files && files->writeValueMap(kFileName, map, false);
}

bool GuardianBattleSetting::isDataInRange(const VariantMap& map)
{
    for (const Whole& whole : kWholes) {
        if (!ServerResponseRange::isInRange(ServerResponse::getMap(map, whole.section), whole.key, whole.low, whole.high))
            return false;
    }
    for (const Real& real : kReals) {
        const VariantMap section = ServerResponse::getMap(map, real.section);
        const auto found = section.find(real.key);
        if (found != section.end() && !isRealInRange(found->second, real.low, real.high))
            return false;
    }
    for (const auto& [sectionName, key] : kCoefficientMaps) {
        for (const auto& [bound, value] : ServerResponse::getMap(ServerResponse::getMap(map, sectionName), key)) {
            if (!ServerResponseRange::isInRange(Variant(bound), 0, kU16) || !isRealInRange(value, -kFloatMax, kFloatMax))
                return false;
        }
    }
    return true;
}

bool GuardianBattleSetting::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    const auto section = [&](const char* key) { return ServerResponse::getMap(map, key); };
    const auto f = [](const VariantMap& from, const char* key) { return ServerResponse::getFVal(from, key, 0.0f); };

    // Each whole value is held within its range, so that no reader's cast wraps it.
    const VariantMap base = section("base");
    m_base = static_cast<std::uint16_t>((wholeOf(base, "base", "countInit") & 0xFF) | ((wholeOf(base, "base", "countFeaver") & 0xFF) << 8));

    const VariantMap character = section("char");
    m_char.feaverSpCoef = f(character, "feaverSpCoef");
    m_char.feaverDamageCoef = f(character, "feaverDamageCoef");
    m_char.spRecoveryFrame = static_cast<std::uint8_t>(wholeOf(character, "char", "spRecoveryFrame"));
    m_char.baseCritical = static_cast<std::uint16_t>(wholeOf(character, "char", "baseCritical"));
    m_char.baseStand = static_cast<std::uint16_t>(wholeOf(character, "char", "baseStand"));
    m_char.coefCritical = f(character, "coefCritical");
    m_char.coefStand = f(character, "coefStand");
    m_char.standMax = static_cast<std::uint8_t>(wholeOf(character, "char", "standMax"));
    m_char.spMax = wholeOf(character, "char", "spMax");
    m_char.spRecoverBase = wholeOf(character, "char", "spRecoverBase");
    m_char.coolTimeRand = static_cast<std::uint8_t>(wholeOf(character, "char", "coolTimeRand"));
    m_char.spRecoveryRate = f(character, "spRecoveryRate");
    m_char.spRecoverFormula = ServerResponse::getString(character, "spRecoverFormula", "");
    m_char.motivationDexCoef = coefficientMap(character, "motivationDexCoef");

    const VariantMap cheer = section("cheer");
    m_cheer.cheerOutputFrame = static_cast<std::uint16_t>(wholeOf(cheer, "cheer", "cheerOutputFrame"));
    m_cheer.decisionFrame = static_cast<std::uint16_t>(wholeOf(cheer, "cheer", "decisionFrame"));
    m_cheer.apperReteInit = static_cast<std::uint16_t>(wholeOf(cheer, "cheer", "apperReteInit"));
    m_cheer.apperReteInitLoop = static_cast<std::uint16_t>(wholeOf(cheer, "cheer", "apperReteInitLoop"));
    m_cheer.coefHp = static_cast<float>(wholeOf(cheer, "cheer", "coefHp"));
    m_cheer.coefSp = static_cast<float>(wholeOf(cheer, "cheer", "coefSp"));
    m_cheer.coefAtk = static_cast<float>(wholeOf(cheer, "cheer", "coefAtk"));
    m_cheer.coefEmotionHp = static_cast<float>(wholeOf(cheer, "cheer", "coefEmotionHp"));
    m_cheer.coefEmotionSp = static_cast<float>(wholeOf(cheer, "cheer", "coefEmotionSp"));
    m_cheer.coefEmotionAtk = static_cast<float>(wholeOf(cheer, "cheer", "coefEmotionAtk"));
    m_cheer.coefTimeAtk = static_cast<std::uint16_t>(wholeOf(cheer, "cheer", "coefTimeAtk"));
    m_cheer.coefSpBulrred = wholeOf(cheer, "cheer", "coefSpBulrred");

    const VariantMap group = section("group");
    m_group.tagGageNum1 = f(group, "tagGageNum1");
    m_group.tagGageNum2 = f(group, "tagGageNum2");
    m_group.tagGageNum3 = f(group, "tagGageNum3");
    m_group.tagAtkCoef = f(group, "tagAtkCoef");
    m_group.tagChanceFrame = static_cast<std::uint8_t>(std::clamp(f(group, "tagChanceFrame"), 0.0f, static_cast<float>(kU8)));

    const VariantMap skill = section("skill");
    m_skill.atkCorrectionValue = f(skill, "atkCorrectionValue");
    m_skill.attrMatch = f(skill, "attrMatch");
    m_skill.attrStrength = f(skill, "attrStrength");
    m_skill.attrWeek = f(skill, "attrWeek");
    m_skill.critical = f(skill, "critical");
    m_skill.strongTypeCoef = f(skill, "strongTypeCoef");

    const VariantMap help = section("help");
    m_help.startCoef = f(help, "startCoef");
    m_help.recoveryInterval = static_cast<std::uint8_t>(wholeOf(help, "help", "recoveryInterval"));
    m_help.recoveryAmount = static_cast<std::int8_t>(wholeOf(help, "help", "recoveryAmount"));
    m_help.helpPtMax = static_cast<std::uint8_t>(wholeOf(help, "help", "helpPtMax"));
    m_help.defSupportCost = static_cast<std::uint8_t>(wholeOf(help, "help", "defSupportCost"));
    m_help.atkSupportCost = static_cast<std::uint8_t>(wholeOf(help, "help", "atkSupportCost"));
    m_help.atkSupportCoef = coefficientMap(help, "atkSupportCoef");
    m_help.defSupportCoef = coefficientMap(help, "defSupportCoef");
    return true;
}
