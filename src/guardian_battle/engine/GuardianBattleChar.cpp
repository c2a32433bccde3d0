#include "guardian_battle/engine/GuardianBattleChar.h"

#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "guardian/data/UserGuardianManager.h"

#include "core/Debug.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/DefineGuardianBattle.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Cut toward zero into the integer's range; the server's numbers can make
// a product that no cast may take.
template <typename Int> Int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double high = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::trunc(std::clamp(value, low, high)));
}

constexpr std::size_t kDebugLineMax = 5;

} // namespace

bool GuardianBattleChar::isKnownAiType(std::uint8_t aiType)
{
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    for (const std::uint8_t type : { d.DEF_GUARDIAN_BATTLE_BALANCE1, d.DEF_GUARDIAN_BATTLE_BALANCE2, d.DEF_GUARDIAN_BATTLE_BALANCE3,
             d.DEF_GUARDIAN_BATTLE_MAIN_LARGE1, d.DEF_GUARDIAN_BATTLE_MAIN_LARGE2, d.DEF_GUARDIAN_BATTLE_MAIN_LARGE3,
             d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1, d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM2, d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM3,
             d.DEF_GUARDIAN_BATTLE_MAIN_SMALL1, d.DEF_GUARDIAN_BATTLE_MAIN_SMALL2, d.DEF_GUARDIAN_BATTLE_MAIN_SMALL3,
             d.DEF_GUARDIAN_BATTLE_MAIN_ATTR1, d.DEF_GUARDIAN_BATTLE_MAIN_ATTR2, d.DEF_GUARDIAN_BATTLE_MAIN_ATTR3,
             d.DEF_GUARDIAN_BATTLE_MANUAL, d.DEF_GUARDIAN_BATTLE_MANUAL_TUTORIAL }) {
        if (type == aiType)
            return true;
    }
    return false;
}

GuardianBattleChar* GuardianBattleChar::createWithAiType(std::uint8_t aiType, const VariantMap& data)
{
    if (!isKnownAiType(aiType))
        return nullptr;
    auto* character = new GuardianBattleChar();
    if (!character->init()) {
        character->release();
        return nullptr;
    }
    character->setAiType(aiType);
    character->setData(data);
    character->autorelease();
    return character;
}

bool GuardianBattleChar::init()
{
    return Node::init() && MyEmitter::init();
}

std::uint16_t GuardianBattleChar::spRecoverFormula(const std::string& formula, std::uint16_t spBase)
{
    std::vector<std::string> terms = Str::split(formula, ",");
    std::reverse(terms.begin(), terms.end());
    double sum = 0;
    double power = 1;
    for (const std::string& term : terms) {
        char* end = nullptr;
        const double coefficient = std::strtod(term.c_str(), &end);
        if (end != term.c_str() && std::isfinite(coefficient))
            sum += coefficient * power;
        power *= spBase;
    }
    if (!std::isfinite(sum))
        return 0;
    // Truncated to 16 bits: the whole part taken modulo 2^16.
    const double wrapped = std::fmod(std::trunc(sum), 65536.0);
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped < 0 ? wrapped + 65536.0 : wrapped));
}

void GuardianBattleChar::setData(const VariantMap& data)
{
    m_feaver = false;
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create());
    const GuardianBattleSetting::CharSetting c = setting->getCharSetting();
    m_spUpdateFrame = static_cast<std::int8_t>(c.spRecoveryFrame);
    m_baseCritical = c.baseCritical;
    m_baseStand = c.baseStand;
    m_coefCritical = c.coefCritical;
    m_coefStand = c.coefStand;
    m_standMax = static_cast<std::int8_t>(c.standMax);
    m_spRecoveryRate = c.spRecoveryRate;
    m_coolTimeRand = c.coolTimeRand;
    m_spMax = static_cast<std::uint16_t>(c.spMax);
    m_feaverSpCoef = c.feaverSpCoef;
    m_feaverDamageCoef = c.feaverDamageCoef;
    m_motivationDexCoef = c.motivationDexCoef;
    const GuardianBattleSetting::HelpSetting help = setting->getHelpSetting();
    m_atkSupportTable.clear();
    for (const auto& [bound, coefficient] : help.atkSupportCoef)
        m_atkSupportTable.push_back({ bound, coefficient });
    m_defSupportTable.clear();
    for (const auto& [bound, coefficient] : help.defSupportCoef)
        m_defSupportTable.push_back({ bound, coefficient });

    const auto i = [&](const char* key) { return ServerResponse::getIVal(data, key, 0); };
    m_guardianId = i("guardian_id");
    m_uId = i("u_id");
    m_ownId = i("own_id");
    m_avatarId = i("avatar_id");
    m_imgId = i("img_id");
    m_lv = static_cast<std::uint16_t>(i("lv"));
    m_hpMax = static_cast<std::uint16_t>(i("hp"));
    m_atk = static_cast<std::uint16_t>(i("atk"));
    m_name = ServerResponse::getString(data, "name", "");
    m_spBase = static_cast<std::uint16_t>(i("sp"));
    m_motivation = static_cast<std::uint8_t>(i("motivation"));
    m_emotionally = i("emotionally");
    m_favoriteFlg = static_cast<std::uint8_t>(i("favorite_flg"));
    m_aiType = static_cast<std::uint8_t>(i("ai_type"));
    m_entryId = static_cast<std::int8_t>(i("entry_id"));
    m_ownerName = ServerResponse::getString(data, "own_name", "");
    m_attrId = static_cast<std::uint8_t>(i("attr_id"));
    m_tribeId = static_cast<std::uint8_t>(i("tribe_id"));
    m_coolTimeBase = i("cool_time");
    m_coolTime = nextCoolTime();
    m_personalityId = static_cast<std::uint8_t>(i("personality_id"));

    m_hitRadius = kHitRadius;
    m_dex = kDex;
    m_dexSupport = false;
    m_spCoef = 1.0f;
    m_damageCoef = 1.0f;
    m_spRecover = spRecoverFormula(c.spRecoverFormula, m_spBase);

    m_initMotion = "wait";
    m_hp = m_hpMax;
    m_sp = static_cast<std::uint16_t>(m_spMax / 2);
    m_standStock = m_standMax;
}

double GuardianBattleChar::nextCoolTime() const
{
    return static_cast<double>(m_coolTimeBase) + static_cast<double>(lrand48() % 60) - 29.0;
}

GuardianBattleMainModel* GuardianBattleChar::getModel() const
{
    return m_parentManager ? m_parentManager->getParentModel() : nullptr;
}

GuardianBattlePlayer* GuardianBattleChar::getPlayer() const
{
    GuardianBattleMainModel* model = getModel();
    GuardianBattlePlayerManager* players = model ? model->getPlayerManager() : nullptr;
    return players ? players->getData(m_entryId) : nullptr;
}

std::int32_t GuardianBattleChar::getGroupId() const
{
    return m_parentManager ? m_parentManager->getCharGroupId(m_entryId) : 0;
}

// ---- Statistics ----

std::uint16_t GuardianBattleChar::getCriticalRate() const
{
    return truncated<std::uint16_t>(static_cast<float>(m_baseCritical) + static_cast<float>(m_emotionally) * m_coefCritical);
}

std::uint16_t GuardianBattleChar::getStandRate() const
{
    return truncated<std::uint16_t>(static_cast<float>(m_baseStand) + static_cast<float>(m_emotionally) * m_coefStand);
}

float GuardianBattleChar::getDexCoef() const
{
    const auto row = m_motivationDexCoef.find(UserGuardianManager::motivationToId(m_motivation));
    return row == m_motivationDexCoef.end() ? 0.0f : row->second;
}

float GuardianBattleChar::getBuff(StatusType kind) const
{
    float product = 1.0f;
    for (const BuffEffect& buff : m_buffs) {
        if (buff.kind == kind && buff.frames != 0)
            product *= buff.coefficient;
    }
    return product;
}

std::size_t GuardianBattleChar::getBuffNum(const std::function<bool(const BuffEffect&)>& predicate) const
{
    if (!predicate)
        return m_buffs.size();
    return static_cast<std::size_t>(std::count_if(m_buffs.begin(), m_buffs.end(), predicate));
}

// ---- Changes ----

void GuardianBattleChar::setHp(std::int32_t hp, std::int32_t unique)
{
    const std::uint16_t previous = m_hp;
    m_hp = static_cast<std::uint16_t>(std::clamp<std::int32_t>(hp, 0, m_hpMax));
    emitListener(GuardianBattleEvent::kSetHp,
        VariantMap { { "hp", static_cast<std::int32_t>(m_hp) }, { "add", truncated<std::int32_t>(static_cast<double>(hp) - previous) },
            { "unique", unique } });
    if (m_hp == 0 && previous != 0)
        setDead(true);
}

void GuardianBattleChar::setSp(std::int16_t sp)
{
    const std::uint16_t previous = m_sp;
    m_sp = static_cast<std::uint16_t>(std::clamp<std::int32_t>(sp, 0, m_spMax));
    emitListener(GuardianBattleEvent::kSetSp, VariantMap { { "add", static_cast<std::int32_t>(m_sp) - previous } });
}

void GuardianBattleChar::addSp(std::int16_t n)
{
    setSp(static_cast<std::int16_t>(static_cast<std::int32_t>(m_sp) + n));
}

void GuardianBattleChar::setDead(bool dead)
{
    m_dead = dead;
    initMove();
    initSkillRun();
    emitListener(GuardianBattleEvent::kSetDead, VariantMap { { "flg", dead } });
}

void GuardianBattleChar::setFeaver()
{
    if (m_feaver)
        return;
    m_feaver = true;
    m_damageCoef = m_feaverDamageCoef;
    m_spCoef = m_feaverSpCoef;
    emitListener(GuardianBattleEvent::kFeaverChar);
}

void GuardianBattleChar::setAtkSupportFlg(bool flg)
{
    m_atkSupportFlg = flg;
    emitListener(GuardianBattleEvent::kSetAtkSupport, VariantMap {});
}

void GuardianBattleChar::setDefSupportFlg(bool flg)
{
    m_defSupportFlg = flg;
    emitListener(GuardianBattleEvent::kSetDefSupport, VariantMap {});
}

float GuardianBattleChar::supportCoef(const std::vector<SupportRow>& table, bool& flg, bool consume, void (GuardianBattleChar::*clear)(bool))
{
    if (!flg)
        return 1.0f;
    const GuardianBattlePlayer* player = getPlayer();
    const std::int32_t patron = player ? player->getPatron() : 0;
    float coefficient = 1.0f;
    for (const SupportRow& row : table) {
        if (row.patronBound >= patron) {
            coefficient = row.coefficient;
            break;
        }
    }
    if (consume)
        (this->*clear)(false);
    return coefficient;
}

float GuardianBattleChar::getCoefAtkSupport(bool consume)
{
    return supportCoef(m_atkSupportTable, m_atkSupportFlg, consume, &GuardianBattleChar::setAtkSupportFlg);
}

float GuardianBattleChar::getCoefDefSupport(bool consume)
{
    return supportCoef(m_defSupportTable, m_defSupportFlg, consume, &GuardianBattleChar::setDefSupportFlg);
}

void GuardianBattleChar::setBuff(StatusType kind, float coefficient, std::uint16_t frames)
{
    m_buffs.push_back({ kind, coefficient, frames });
    emitListener(GuardianBattleEvent::kBuffAdd, VariantMap { { "effectCoef", coefficient } });
}

void GuardianBattleChar::updateBuff(float /*dt*/)
{
    for (std::size_t index = 0; index < m_buffs.size();) {
        // A buff of 0 frames goes with one of 1: counting it down would wrap.
        if (m_buffs[index].frames > 1) {
            --m_buffs[index].frames;
            ++index;
            continue;
        }
        const float removed = m_buffs[index].coefficient;
        m_buffs.erase(m_buffs.begin() + static_cast<std::ptrdiff_t>(index));
        const bool raising = removed >= 1.0f;
        const auto rest = std::count_if(
            m_buffs.begin(), m_buffs.end(), [&](const BuffEffect& buff) { return raising ? buff.coefficient >= 1.0f : buff.coefficient < 1.0f; });
        emitListener(GuardianBattleEvent::kBuffDel, VariantMap { { "restNum", static_cast<std::int32_t>(rest) }, { "effectCoef", removed } });
    }
}

void GuardianBattleChar::hitMotion(bool damage)
{
    if (m_runSkillFlg)
        return;
    if (!damage)
        setMotion("jump", static_cast<std::int32_t>(0));
    else if (!m_dead)
        setMotion("damage", static_cast<std::int32_t>(0));
}

void GuardianBattleChar::setSkillDamageHp(
    std::int32_t damage, std::int8_t attrId, std::int32_t effectKind, bool critical, bool stand, std::int32_t unique)
{
    if (m_dead)
        return;
    const std::int32_t value = damage < 0 ? truncated<std::int32_t>(static_cast<double>(static_cast<float>(damage) * m_damageCoef)) : damage;
    std::int32_t stock = value;
    bool standFlg = false;
    if (stand && m_standStock > 0 && static_cast<std::int64_t>(m_hp) + value < 0) {
        --m_standStock;
        stock = 1 - static_cast<std::int32_t>(m_hp);
        standFlg = true;
    }
    if (m_parentManager)
        m_parentManager->setHpStock({ m_entryId, stock, 0, unique });
    hitMotion(value < 0);
    if (effectKind != 0 && effectKind != 3)
        setEffect(effectKind, static_cast<std::uint8_t>(attrId));
    emitListener(GuardianBattleEvent::kSetDamageHp, VariantMap { { "damage", value }, { "attrId", static_cast<std::int32_t>(attrId) },
                                                        { "critical", critical }, { "standFlg", standFlg }, { "unique", unique } });
}

void GuardianBattleChar::setSkillDamageSp(std::int32_t value, std::int8_t attrId, std::int32_t effectKind, bool critical)
{
    if (m_dead)
        return;
    addSp(static_cast<std::int16_t>(value));
    hitMotion(value < 0);
    setEffect(effectKind, static_cast<std::uint8_t>(attrId));
    emitListener(GuardianBattleEvent::kSetDamageSp,
        VariantMap { { "damage", value }, { "attrId", static_cast<std::int32_t>(attrId) }, { "critical", critical } });
}

void GuardianBattleChar::setSkillMiss()
{
    emitListener(GuardianBattleEvent::kSetDamageHp, VariantMap { { "miss", true } });
}

void GuardianBattleChar::setEffect(std::int32_t key, std::uint8_t attrId)
{
    emitListener(GuardianBattleEvent::kSetEffect, VariantMap { { "key", key }, { "attrId", static_cast<std::int32_t>(attrId) } });
}

void GuardianBattleChar::setMotion(const std::string& name, std::int32_t repeatType)
{
    emitListener(GuardianBattleEvent::kSetMotion, VariantMap { { "motion", name }, { "repeatType", repeatType } });
}

void GuardianBattleChar::setPos(const engine::Vec2& pos)
{
    m_pos = pos;
    emitListener(GuardianBattleEvent::kSetPos, VariantMap {});
}

void GuardianBattleChar::setDirection(std::int8_t direction)
{
    m_direction = direction;
    emitListener(GuardianBattleEvent::kSetDirection, VariantMap {});
}

void GuardianBattleChar::setMoveFlg(bool flg)
{
    if (m_moveFlg == flg)
        return;
    m_moveFlg = flg;
    emitListener(GuardianBattleEvent::kSetMoveFlg, VariantMap { { "flg", flg } });
}

void GuardianBattleChar::setDebugQue(const std::string& text)
{
    if (!Debug::getInstance()->getDebugUserFlg())
        return;
    if (m_debugLines.size() >= kDebugLineMax)
        m_debugLines.pop_back();
    m_debugLines.push_front(text);
    emitListener(GuardianBattleEvent::kDebug);
}

void GuardianBattleChar::setDebugQueReset()
{
    if (!Debug::getInstance()->getDebugUserFlg())
        return;
    m_debugLines.clear();
    emitListener(GuardianBattleEvent::kDebug);
}

// ---- Steps ----

void GuardianBattleChar::updateMain(float dt)
{
    if (m_dead)
        return;
    spUpdate();
    updateBuff(dt);
}

void GuardianBattleChar::spUpdate()
{
    const GuardianBattleMainModel* model = getModel();
    if (!model)
        return;
    const double t = model->getGameTimeCount();
    if (m_lastSpTime == 0)
        m_lastSpTime = t;
    if (t - m_lastSpTime <= 0.1)
        return;
    if (m_sp < m_spMax)
        addSp(truncated<std::int16_t>(static_cast<double>(m_spRecover) * (t - m_lastSpTime) * static_cast<double>(m_spCoef)));
    m_lastSpTime = t;
}

void GuardianBattleChar::initSkillRun()
{
    m_runSkillFlg = false;
    emitListener(GuardianBattleEvent::kInitSkill, VariantMap {});
}

void GuardianBattleChar::setShareFuncInit()
{
    setShareFunc(1, [this](VariantMap& value) { setDead(ServerResponse::getBool(value, "flg", false)); });
    setShareFunc(4, [this](VariantMap& value) { setHp(ServerResponse::getIVal(value, "hp", 0), ServerResponse::getIVal(value, "unique", 0)); });
    // Clamped, not cut to 16 bits: a cut could turn a large loss into a gain.
    setShareFunc(5, [this](VariantMap& value) {
        setSp(static_cast<std::int16_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(value, "sp", 0), INT16_MIN, INT16_MAX)));
    });
    setShareFunc(6, [this](VariantMap& value) { setAtkSupportFlg(ServerResponse::getBool(value, "flg", false)); });
    setShareFunc(7, [this](VariantMap& value) { setDefSupportFlg(ServerResponse::getBool(value, "flg", false)); });
}
