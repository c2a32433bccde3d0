#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <cstdlib>

namespace {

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

bool GuardianBattleSetting::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    const auto section = [&](const char* key) { return ServerResponse::getMap(map, key); };
    const auto i = [](const VariantMap& from, const char* key) { return ServerResponse::getIVal(from, key, 0); };
    const auto f = [](const VariantMap& from, const char* key) { return ServerResponse::getFVal(from, key, 0.0f); };

    const VariantMap base = section("base");
    m_base = static_cast<std::uint16_t>((i(base, "countInit") & 0xFF) | ((i(base, "countFeaver") & 0xFF) << 8));

    const VariantMap character = section("char");
    m_char.feaverSpCoef = f(character, "feaverSpCoef");
    m_char.feaverDamageCoef = f(character, "feaverDamageCoef");
    m_char.spRecoveryFrame = static_cast<std::uint8_t>(i(character, "spRecoveryFrame"));
    m_char.baseCritical = static_cast<std::uint16_t>(i(character, "baseCritical"));
    m_char.baseStand = static_cast<std::uint16_t>(i(character, "baseStand"));
    m_char.coefCritical = f(character, "coefCritical");
    m_char.coefStand = f(character, "coefStand");
    m_char.standMax = static_cast<std::uint8_t>(i(character, "standMax"));
    m_char.spMax = i(character, "spMax");
    m_char.spRecoverBase = i(character, "spRecoverBase");
    m_char.coolTimeRand = static_cast<std::uint8_t>(i(character, "coolTimeRand"));
    m_char.spRecoveryRate = f(character, "spRecoveryRate");
    m_char.spRecoverFormula = ServerResponse::getString(character, "spRecoverFormula", "");
    m_char.motivationDexCoef = coefficientMap(character, "motivationDexCoef");

    const VariantMap cheer = section("cheer");
    m_cheer.cheerOutputFrame = static_cast<std::uint16_t>(i(cheer, "cheerOutputFrame"));
    m_cheer.decisionFrame = static_cast<std::uint16_t>(i(cheer, "decisionFrame"));
    m_cheer.apperReteInit = static_cast<std::uint16_t>(i(cheer, "apperReteInit"));
    m_cheer.apperReteInitLoop = static_cast<std::uint16_t>(i(cheer, "apperReteInitLoop"));
    m_cheer.coefHp = static_cast<float>(i(cheer, "coefHp"));
    m_cheer.coefSp = static_cast<float>(i(cheer, "coefSp"));
    m_cheer.coefAtk = static_cast<float>(i(cheer, "coefAtk"));
    m_cheer.coefEmotionHp = static_cast<float>(i(cheer, "coefEmotionHp"));
    m_cheer.coefEmotionSp = static_cast<float>(i(cheer, "coefEmotionSp"));
    m_cheer.coefEmotionAtk = static_cast<float>(i(cheer, "coefEmotionAtk"));
    m_cheer.coefTimeAtk = static_cast<std::uint16_t>(i(cheer, "coefTimeAtk"));
    m_cheer.coefSpBulrred = i(cheer, "coefSpBulrred");

    const VariantMap group = section("group");
    m_group.tagGageNum1 = f(group, "tagGageNum1");
    m_group.tagGageNum2 = f(group, "tagGageNum2");
    m_group.tagGageNum3 = f(group, "tagGageNum3");
    m_group.tagAtkCoef = f(group, "tagAtkCoef");
    m_group.tagChanceFrame = static_cast<std::uint8_t>(static_cast<std::int32_t>(f(group, "tagChanceFrame")));

    const VariantMap skill = section("skill");
    m_skill.atkCorrectionValue = f(skill, "atkCorrectionValue");
    m_skill.attrMatch = f(skill, "attrMatch");
    m_skill.attrStrength = f(skill, "attrStrength");
    m_skill.attrWeek = f(skill, "attrWeek");
    m_skill.critical = f(skill, "critical");
    m_skill.strongTypeCoef = f(skill, "strongTypeCoef");

    const VariantMap help = section("help");
    m_help.startCoef = f(help, "startCoef");
    m_help.recoveryInterval = static_cast<std::uint8_t>(i(help, "recoveryInterval"));
    m_help.recoveryAmount = static_cast<std::int8_t>(i(help, "recoveryAmount"));
    m_help.helpPtMax = static_cast<std::uint8_t>(i(help, "helpPtMax"));
    m_help.defSupportCost = static_cast<std::uint8_t>(i(help, "defSupportCost"));
    m_help.atkSupportCost = static_cast<std::uint8_t>(i(help, "atkSupportCost"));
    m_help.atkSupportCoef = coefficientMap(help, "atkSupportCoef");
    m_help.defSupportCoef = coefficientMap(help, "defSupportCoef");
    return true;
}
