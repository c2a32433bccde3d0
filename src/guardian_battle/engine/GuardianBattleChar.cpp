/*
 * Builds a battle guardian from its AI type and start data, then runs its state frame by frame.
 * HP, SP, death, buffs, moves and skill runs change through setters that emit an event for
 * listeners, while getters serve calculations. Decisions that clients must share go out through
 * shareFuncRun and come back through the numbered handlers registered at the end: a skill request
 * is stamped by the host, sent again as a run, and started by runSkill. The host flag of the model
 * decides who recovers SP, lets the AI act and stamps requests. setData must come before use, and
 * a parent manager is needed for time, player and HP changes.
 */
#include "guardian_battle/engine/GuardianBattleChar.h"

#include "guardian_battle/engine/GuardianBattleCharAi.h"
#include "guardian_battle/engine/GuardianBattleCharAiManual.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleLogWriter.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleMath.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "guardian/data/UserGuardianManager.h"

#include "core/Debug.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "core/Str.h"
#include "data/DefineGuardianBattle.h"

#include "engine/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

namespace {

using GuardianBattleMath::truncated;

constexpr std::size_t kDebugLineMax = 5;
// The host mirrors a guardian's SP at each change and at least this often
// (seconds of game time), so that a guest whose SP was moved by a hit the
// host's client has not played yet comes back to the host's.
constexpr double kSpMirrorInterval = 1.0;

} // namespace

namespace {

// None stands for a type that matches no constant; it makes isKnownAiType false and
// createWithAiType return null.
enum class AiClass { None, Balance, MainLarge, MainMidium, MainSmall, MainAttr, Manual, ManualTutorial };

// The class of an AI type, compared with the constants in the table's order.
AiClass aiClassOf(std::uint8_t aiType)
{
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    // The tests below run from top to bottom and the first match wins, so their order would decide
    // if two constants held the same value.
    const auto any = [aiType](std::initializer_list<std::uint8_t> types) {
        return std::find(types.begin(), types.end(), aiType) != types.end();
    };
    if (any({ d.DEF_GUARDIAN_BATTLE_BALANCE1, d.DEF_GUARDIAN_BATTLE_BALANCE2, d.DEF_GUARDIAN_BATTLE_BALANCE3 }))
        return AiClass::Balance;
    if (any({ d.DEF_GUARDIAN_BATTLE_MAIN_LARGE1, d.DEF_GUARDIAN_BATTLE_MAIN_LARGE2, d.DEF_GUARDIAN_BATTLE_MAIN_LARGE3 }))
        return AiClass::MainLarge;
    if (any({ d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1, d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM2, d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM3 }))
        return AiClass::MainMidium;
    if (any({ d.DEF_GUARDIAN_BATTLE_MAIN_SMALL1, d.DEF_GUARDIAN_BATTLE_MAIN_SMALL2, d.DEF_GUARDIAN_BATTLE_MAIN_SMALL3 }))
        return AiClass::MainSmall;
    if (any({ d.DEF_GUARDIAN_BATTLE_MAIN_ATTR1, d.DEF_GUARDIAN_BATTLE_MAIN_ATTR2, d.DEF_GUARDIAN_BATTLE_MAIN_ATTR3 }))
        return AiClass::MainAttr;
    if (aiType == d.DEF_GUARDIAN_BATTLE_MANUAL)
        return AiClass::Manual;
    if (aiType == d.DEF_GUARDIAN_BATTLE_MANUAL_TUTORIAL)
        return AiClass::ManualTutorial;
    return AiClass::None;
}

// Hands back a raw object that is constructed but not initialised. The caller owns it and must
// call init, then either release or autorelease it.
GuardianBattleChar* newWithAiType(std::uint8_t aiType)
{
    switch (aiClassOf(aiType)) {
    case AiClass::Balance:
        return new GuardianBattleCharAiBalance();
    case AiClass::MainLarge:
        return new GuardianBattleCharAiMainLarge();
    case AiClass::MainMidium:
        return new GuardianBattleCharAiMainMidium();
    case AiClass::MainSmall:
        return new GuardianBattleCharAiMainSmall();
    case AiClass::MainAttr:
        return new GuardianBattleCharAiMainAttr();
    case AiClass::Manual:
        return new GuardianBattleCharAiManual();
    case AiClass::ManualTutorial:
        return new GuardianBattleCharAiManualTutorial();
    case AiClass::None:
        break;
    }
    return nullptr;
}

} // namespace

// Uses the same lookup as createWithAiType, so a type accepted here also finds a class there;
// creation can still fail in init.
bool GuardianBattleChar::isKnownAiType(std::uint8_t aiType) { return aiClassOf(aiType) != AiClass::None; }

GuardianBattleChar* GuardianBattleChar::createWithAiType(std::uint8_t aiType, const VariantMap& data)
{
    GuardianBattleChar* character = newWithAiType(aiType);
    if (!character)
        return nullptr;
    // Nothing else holds the object yet, so a failed init gives up the creator's reference here
    // instead of leaving it to the autorelease pool.
    if (!character->init()) {
        character->release();
        return nullptr;
    }
    character->setAiType(aiType);
    // setData is virtual and runs after construction and init, so a subclass override takes effect
    // and can already add children or emit events.
    character->setData(data);
    // After this the creator's reference is gone with the pool: a caller that wants to keep the
    // guardian must retain it or add it to a parent.
    character->autorelease();
    return character;
}

bool GuardianBattleChar::init()
{
    return Node::init() && MyEmitter::init();
}

// Evaluates the comma-separated coefficients as a polynomial in spBase, highest power first. With
// "0.001,0.5,3" and a base of 100 it sums 3 × 1, 0.5 × 100 and 0.001 × 10000, which gives 63.
std::uint16_t GuardianBattleChar::spRecoverFormula(const std::string& formula, std::uint16_t spBase)
{
    std::vector<std::string> terms = Str::split(formula, ",");
    // Reversed so that the last term meets power 1 and each step to the left multiplies by the
    // base once more.
    std::reverse(terms.begin(), terms.end());
    double sum = 0;
    double power = 1;
    for (const std::string& term : terms) {
        char* end = nullptr;
        const double coefficient = std::strtod(term.c_str(), &end);
        if (end != term.c_str() && std::isfinite(coefficient))
            sum += coefficient * power;
        // The power also advances past a term that is no number, so the other terms keep their
        // places: "2,x,5" with base 10 gives 200 + 0 + 5 = 205.
        power *= spBase;
    }
    // Huge terms can add up to infinity or NaN, which cannot be converted to an integer; such a
    // formula recovers nothing.
    if (!std::isfinite(sum))
        return 0;
    // Truncated to 16 bits: the whole part taken modulo 2^16.
    const double wrapped = std::fmod(std::trunc(sum), 65536.0);
    // fmod keeps the sign, so a negative remainder is lifted into range first: -1 becomes 65535,
    // and 70000 becomes 4464.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped < 0 ? wrapped + 65536.0 : wrapped));
}

bool GuardianBattleChar::isDataInRange(const VariantMap& data)
{
    // The limits mirror the narrowing casts in setData. Without this check an HP of 70000 would be
    // stored there as 4464.
    return ServerResponseRange::areCountsInRange(data, { "lv", "hp", "atk", "sp" }, UINT16_MAX)
        && ServerResponseRange::isInRange(data, "motivation", 0, UINT8_MAX);
}

void GuardianBattleChar::setData(const VariantMap& data)
{
    // Cleared together with the two coefficients further down; setFeaver does nothing while this
    // flag is set.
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
    // Emptied first because setData may run again on the same guardian. The rows keep the order of
    // the settings, and supportCoef depends on it, since it takes the first row that fits.
    m_atkSupportTable.clear();
    for (const auto& [bound, coefficient] : help.atkSupportCoef)
        m_atkSupportTable.push_back({ bound, coefficient });
    m_defSupportTable.clear();
    for (const auto& [bound, coefficient] : help.defSupportCoef)
        m_defSupportTable.push_back({ bound, coefficient });

    // A key that is absent reads as 0, so incomplete data yields zeros rather than an error.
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
    // Must follow the line that sets m_coolTimeBase, which nextCoolTime reads.
    m_coolTime = nextCoolTime();
    m_personalityId = static_cast<std::uint8_t>(i("personality_id"));

    m_hitRadius = kHitRadius;
    m_dex = kDex;
    m_dexSupport = false;
    m_spCoef = 1.0f;
    m_damageCoef = 1.0f;
    // Computed once from the base SP read above; spUpdate uses it as SP per second of game time.
    m_spRecover = spRecoverFormula(c.spRecoverFormula, m_spBase);

    // Created on the first call only and refilled on later ones. As a child node it is kept alive
    // by this guardian, which is why a plain pointer is enough.
    if (!m_skillManager) {
        m_skillManager = GuardianBattleSkillManager::create();
        m_skillManager->setParentChar(this);
        addChild(m_skillManager);
    }
    m_skillManager->setData(ServerResponse::getMap(data, "skill_data"));

    m_initMotion = "wait";
    // A guardian starts with full HP, half its SP rounded down (a maximum of 1001 gives 500) and
    // all its stands. The maxima must have been read before this point.
    m_hp = m_hpMax;
    m_sp = static_cast<std::uint16_t>(m_spMax / 2);
    m_standStock = m_standMax;
}

double GuardianBattleChar::nextCoolTime() const
{
    // lrand48 is not negative, so the remainder is 0 to 59 and the offset -29 to 30: a base of 180
    // frames gives 151 to 210. A small base can go below zero, in which case the next
    // coolTimeCheck passes at once.
    return static_cast<double>(m_coolTimeBase) + static_cast<double>(lrand48() % 60) - 29.0;
}

// Null until setParentManager has been called, so callers test the result before asking for time
// or host state.
GuardianBattleMainModel* GuardianBattleChar::getModel() const
{
    return m_parentManager ? m_parentManager->getParentModel() : nullptr;
}

// Walks from the manager to the model to its player list and gives null when a link is absent. The
// player is found by entry id, the same id that names the guardian in HP stock and targets.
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
    // With a base of 50, an emotionally value of 20 and a coefficient of 1.5 this gives 80. It is
    // worked out on each call, so there is no cached rate to refresh.
    return truncated<std::uint16_t>(static_cast<float>(m_baseCritical) + static_cast<float>(m_emotionally) * m_coefCritical);
}

std::uint16_t GuardianBattleChar::getStandRate() const
{
    return truncated<std::uint16_t>(static_cast<float>(m_baseStand) + static_cast<float>(m_emotionally) * m_coefStand);
}

float GuardianBattleChar::getDexCoef() const
{
    const auto row = m_motivationDexCoef.find(UserGuardianManager::motivationToId(m_motivation));
    // An id that the settings do not list gives 0, not a neutral 1.
    return row == m_motivationDexCoef.end() ? 0.0f : row->second;
}

float GuardianBattleChar::getBuff(StatusType kind) const
{
    // Buffs of one kind multiply: 1.5 and 0.8 together give 1.2, and none gives 1. An entry with 0
    // frames has no effect while it waits for updateBuff to remove it.
    float product = 1.0f;
    for (const BuffEffect& buff : m_buffs) {
        if (buff.kind == kind && buff.frames != 0)
            product *= buff.coefficient;
    }
    return product;
}

std::size_t GuardianBattleChar::getBuffNum(const std::function<bool(const BuffEffect&)>& predicate) const
{
    // An empty predicate means no filter, and expired entries not yet removed are counted too.
    // Calling an empty std::function would throw.
    if (!predicate)
        return m_buffs.size();
    return static_cast<std::size_t>(std::count_if(m_buffs.begin(), m_buffs.end(), predicate));
}

// ---- Changes ----

void GuardianBattleChar::setHp(std::int32_t hp, std::int32_t unique)
{
    const std::uint16_t previous = m_hp;
    // Clamped as a 32-bit value before the cast; cast first, -5 would turn into 65531 and then
    // into full HP.
    m_hp = static_cast<std::uint16_t>(std::clamp<std::int32_t>(hp, 0, m_hpMax));
    // "add" comes from the requested value, not the clamped one: at 30 HP a request for -20
    // reports -50 although HP stops at 0.
    emitListener(GuardianBattleEvent::kSetHp,
        VariantMap { { "hp", static_cast<std::int32_t>(m_hp) }, { "add", truncated<std::int32_t>(static_cast<double>(hp) - previous) },
            { "unique", unique } });
    // Fires on the step from above 0 to 0, so further hits at 0 do not repeat the death. Raising
    // HP later does not clear the dead flag; that takes setDead(false).
    if (m_hp == 0 && previous != 0)
        setDead(true);
}

void GuardianBattleChar::setSp(std::int16_t sp)
{
    const std::uint16_t previous = m_sp;
    m_sp = static_cast<std::uint16_t>(std::clamp<std::int32_t>(sp, 0, m_spMax));
    // Unlike in setHp, "add" is the change really made: 95 raised to 105 with a maximum of 100
    // reports 5.
    emitListener(GuardianBattleEvent::kSetSp, VariantMap { { "add", static_cast<std::int32_t>(m_sp) - previous } });
}

void GuardianBattleChar::addSp(std::int16_t n)
{
    setSp(static_cast<std::int16_t>(static_cast<std::int32_t>(m_sp) + n));
}

void GuardianBattleChar::setDead(bool dead)
{
    m_dead = dead;
    // The move and the skill run are dropped before the event, so listeners find a guardian at
    // rest. initMove discards the arrival callback without calling it, so a walk towards a target
    // cannot start its skill after death. This happens for a revival as well.
    initMove();
    initSkillRun();
    emitListener(GuardianBattleEvent::kSetDead, VariantMap { { "flg", dead } });
}

void GuardianBattleChar::setFeaver()
{
    // Takes effect once until setData clears the flag, so repeated calls neither emit again nor
    // overwrite coefficients changed since through their setters.
    if (m_feaver)
        return;
    m_feaver = true;
    // m_damageCoef scales the damage this guardian receives, in setSkillDamageHp; m_spCoef scales
    // its SP recovery.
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

// Picks the first row whose bound reaches the owner's patron value. With rows 10 → 1.1 and 50 →
// 1.3, a patron of 30 gives 1.3 and a patron of 60 finds no row and gives 1. A guardian without a
// player counts as patron 0 and gets the first row.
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
    // Cleared through the setter and not by writing flg, so that listeners get the support event.
    // flg refers to the same member that the setter changes.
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
    // Added beside existing buffs, even of the same kind; nothing is replaced or prolonged.
    m_buffs.push_back({ kind, coefficient, frames });
    emitListener(GuardianBattleEvent::kBuffAdd, VariantMap { { "effectCoef", coefficient } });
}

// Counts calls, not time: each call takes one frame off every buff, whatever dt is. After a
// removal the index stays, because the next buff slides into the freed place.
void GuardianBattleChar::updateBuff(float /*dt*/)
{
    for (std::size_t index = 0; index < m_buffs.size();) {
        // A buff of 0 frames goes with one of 1: counting it down would wrap.
        if (m_buffs[index].frames > 1) {
            --m_buffs[index].frames;
            ++index;
            continue;
        }
        // Copied before the erase, since the event and the count below still need it.
        const float removed = m_buffs[index].coefficient;
        m_buffs.erase(m_buffs.begin() + static_cast<std::ptrdiff_t>(index));
        // The remaining buffs are counted by direction, without regard to kind, with exactly 1.0
        // counted as raising. If 1.2 runs out beside 1.5 and 0.7, "restNum" is 1.
        const bool raising = removed >= 1.0f;
        const auto rest = std::count_if(
            m_buffs.begin(), m_buffs.end(), [&](const BuffEffect& buff) { return raising ? buff.coefficient >= 1.0f : buff.coefficient < 1.0f; });
        emitListener(GuardianBattleEvent::kBuffDel, VariantMap { { "restNum", static_cast<std::int32_t>(rest) }, { "effectCoef", removed } });
    }
}

void GuardianBattleChar::hitMotion(bool damage)
{
    // While a skill runs its own motion goes on; a hit motion would cut it short.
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
    // Negative values are damage and positive ones healing. The coefficient applies to damage
    // alone.
    const std::int32_t value = damage < 0 ? truncated<std::int32_t>(static_cast<double>(static_cast<float>(damage) * m_damageCoef)) : damage;
    std::int32_t stock = value;
    bool standFlg = false;
    // A stand is spent when the hit would take HP below 0; one that lands exactly on 0 does not
    // use it. At 100 HP a hit of -150 is stocked as 1 - 100 = -99, leaving 1 HP. The sum is made
    // in 64 bits so that a huge value cannot overflow.
    if (stand && m_standStock > 0 && static_cast<std::int64_t>(m_hp) + value < 0) {
        --m_standStock;
        stock = 1 - static_cast<std::int32_t>(m_hp);
        standFlg = true;
    }
    // HP is not touched here. The amount is handed to the manager, and the new HP arrives later
    // through shared function 4.
    if (m_parentManager)
        m_parentManager->setHpStock({ m_entryId, stock, 0, unique });
    hitMotion(value < 0);
    if (effectKind != 0 && effectKind != 3)
        setEffect(effectKind, static_cast<std::uint8_t>(attrId));
    // Carries the full damage, not the amount reduced by a stand: in the example above listeners
    // get -150 with "standFlg" set.
    emitListener(GuardianBattleEvent::kSetDamageHp, VariantMap { { "damage", value }, { "attrId", static_cast<std::int32_t>(attrId) },
                                                        { "critical", critical }, { "standFlg", standFlg }, { "unique", unique } });
}

void GuardianBattleChar::setSkillDamageSp(std::int32_t value, std::int8_t attrId, std::int32_t effectKind, bool critical)
{
    if (m_dead)
        return;
    // SP changes directly on the client that runs the hit, unlike HP. The event below reports the
    // requested value, even where the clamp in setSp let less through.
    addSp(static_cast<std::int16_t>(value));
    hitMotion(value < 0);
    setEffect(effectKind, static_cast<std::uint8_t>(attrId));
    emitListener(GuardianBattleEvent::kSetDamageSp,
        VariantMap { { "damage", value }, { "attrId", static_cast<std::int32_t>(attrId) }, { "critical", critical } });
}

void GuardianBattleChar::setSkillMiss()
{
    // Shares its event with real damage but has no "damage" entry, so listeners must look for
    // "miss" first.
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
    // Emits on a change only, so initMove and endMove can both switch the flag off without a
    // second event.
    if (m_moveFlg == flg)
        return;
    m_moveFlg = flg;
    emitListener(GuardianBattleEvent::kSetMoveFlg, VariantMap { { "flg", flg } });
}

void GuardianBattleChar::setDebugQue(const std::string& text)
{
    if (!Debug::getInstance()->getDebugUserFlg())
        return;
    // The newest line is at the front, so the one dropped from the back is the oldest.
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
    const GuardianBattleMainModel* model = getModel();
    if (model && model->getHost()) {
        const GuardianBattlePlayer* player = getPlayer();
        // coolTimeCheck must stay last: when it returns true it also restarts the cool time, and
        // evaluated earlier it would use up a turn in which a skill run, a move or m_brainFreeze
        // keeps the guardian from acting.
        if (!(player && player->getPlayerFlg()) && !m_brainFreeze && !m_runSkillData && !m_moveFlg && coolTimeCheck())
            aiUpdate();
    }
    updateBuff(dt);
    // Tested after aiUpdate, so a move begun by this frame's decision takes its first step in the
    // same frame.
    if (m_moveFlg)
        moveUpdate(dt);
}

void GuardianBattleChar::updateEnd(float dt)
{
    // Only the walk goes on here; SP, buffs and decisions stand still.
    if (!m_dead && m_moveFlg)
        moveUpdate(dt);
}

bool GuardianBattleChar::coolTimeCheck()
{
    const GuardianBattleMainModel* model = getModel();
    const double t = model ? model->getGameTimeCount() : 0.0;
    // 0 means the clock has not started. The first call sets it to the current time, so a positive
    // cool time is waited out in full from then on.
    if (m_lastCoolTime == 0)
        m_lastCoolTime = t;
    // The cool time is in frames at 60 to the second, the game time in seconds: 180 frames pass
    // once more than 3 seconds have gone by.
    if (!(m_coolTime / 60.0 < t - m_lastCoolTime))
        return false;
    m_coolTime = nextCoolTime();
    m_lastCoolTime = t;
    emitListener(GuardianBattleEvent::kCoolTimeReset, VariantMap { { "coolTime", m_coolTime } });
    return true;
}

double GuardianBattleChar::getProcessCoolTome() const
{
    const GuardianBattleMainModel* model = getModel();
    // Until coolTimeCheck has run for the first time the start is 0, so this returns the whole
    // game time.
    return model ? model->getGameTimeCount() - m_lastCoolTime : 0.0;
}

void GuardianBattleChar::spUpdate()
{
    const GuardianBattleMainModel* model = getModel();
    if (!model)
        return;
    const double t = model->getGameTimeCount();
    if (m_lastSpTime == 0)
        m_lastSpTime = t;
    // Recovery goes in steps of more than 0.1 seconds. Taken each frame, small gains would be cut
    // to 0 by the truncation below.
    if (t - m_lastSpTime <= 0.1)
        return;
    // Each client's game time holds for its own cut-ins and loses its own
    // long frames, and each step drops its own fraction: recovered on every
    // client, SP would drift apart. The host recovers and mirrors it.
    if (model->getHost()) {
        // A recovery of 63 over 0.25 seconds with a coefficient of 1 is 15.75, so 15 SP are added.
        // The fraction is lost because the start time moves on regardless.
        if (m_sp < m_spMax)
            addSp(truncated<std::int16_t>(static_cast<double>(m_spRecover) * (t - m_lastSpTime) * static_cast<double>(m_spCoef)));
        // A local battle sends no mirror. m_spMirrored starts at -1, a value SP cannot have, so
        // the first pass sends one.
        if (!model->getLocalFlg() && (m_sp != m_spMirrored || t - m_lastSpMirrorTime >= kSpMirrorInterval)) {
            m_spMirrored = m_sp;
            m_lastSpMirrorTime = t;
            shareFuncRun(5, VariantMap { { "sp", static_cast<std::int32_t>(m_sp) } });
        }
    }
    // Moved on for guests too: a guest that becomes host then recovers from its last step, not for
    // the whole battle so far.
    m_lastSpTime = t;
}

// ---- Skill runs ----

void GuardianBattleChar::runSkillSet(std::int8_t skillSetId, const std::vector<std::int8_t>& targets)
{
    // Drawn once by the requesting client and sent along, so that every client works out the hits
    // of this run from the same numbers. The keys are the indexes as text, "0" to "14", and shared
    // function 3 reads them back that way.
    VariantMap randoms;
    for (std::int8_t index = 0; index < kRandomCount; ++index)
        randoms[std::to_string(index)] = static_cast<std::int32_t>(lrand48());
    VariantMap targetMap;
    for (std::size_t index = 0; index < targets.size(); ++index)
        targetMap[std::to_string(index)] = static_cast<std::int32_t>(targets[index]);
    shareFuncRun(2, VariantMap { { "targetEntryId", targetMap }, { "skillSetId", static_cast<std::int32_t>(skillSetId) },
                        { "randVector", randoms }, { "sendHost", true } });
}

bool GuardianBattleChar::runSkillSetManual(std::int8_t skillSetId, const std::vector<std::int8_t>& targets)
{
    const GuardianBattleSkill* skill = m_skillManager ? m_skillManager->getData(skillSetId) : nullptr;
    const GuardianBattleMainModel* model = getModel();
    const bool host = model && model->getHost();
    // Between a guest's tap and the host's stamp no run is under way yet: a
    // second tap would pay again and its run replace the first. A client
    // made host meanwhile stamps its own, so a request lost with the old
    // host blocks nothing.
    if (!skill || skill->getSp() > static_cast<std::int32_t>(m_sp) || m_runSkillFlg || (m_manualRequestPending && !host) || m_dead
        || m_moveFlg)
        return false;
    // Pays before the request goes out, and sends the resulting SP rather than the difference: 300
    // SP and a cost of 120 send 180. The check above ensures that the result is not negative.
    shareFuncRun(5, VariantMap { { "sp", static_cast<std::int32_t>(m_sp) - skill->getSp() } });
    // Set before the request, because runSkill clears it; if the run came back within the call,
    // setting it afterwards would leave it on.
    m_manualRequestPending = true;
    runSkillSet(skillSetId, targets);
    emitListener(GuardianBattleEvent::kSetManualSkill);
    return true;
}

// Starts a stamped run on this client. It stores the run's values first and then decides whether
// it may start. Motion types 1 and 3 walk to the first target before kInvovationSkill is emitted;
// others emit it on the spot.
void GuardianBattleChar::runSkill(
    std::int8_t skillSetId, const std::vector<std::int8_t>& targets, const std::vector<std::int32_t>& randoms, std::int32_t unique)
{
    m_manualRequestPending = false;
    m_runSkillData = m_skillManager ? m_skillManager->getData(skillSetId) : nullptr;
    m_randVector = randoms;
    m_targets = targets;
    m_runUnique = unique;
    // Back to the start, so that every client draws the values of this run in the same order.
    m_popIndex = 0;
    m_runSkillFlg = true;
    const GuardianBattleMainModel* model = getModel();
    // A run may arrive after the battle has gone into its result, after this guardian died, or for
    // a skill it does not have.
    if ((model && model->getProcNow() == GuardianBattleMainModel::kProcResult) || !m_runSkillData || m_dead) {
        // The run does not start; nothing of it may block the next decision.
        m_runSkillFlg = false;
        m_runSkillData = nullptr;
        return;
    }
    emitListener(GuardianBattleEvent::kSetSkill, VariantMap { { "skillSetId", static_cast<std::int32_t>(skillSetId) } });
    const std::int32_t motion = m_runSkillData->getMotionType();
    if (motion != 1 && motion != 3) {
        emitListener(GuardianBattleEvent::kInvovationSkill);
        return;
    }
    GuardianBattleChar* target = m_targets.empty() || !m_parentManager ? nullptr : m_parentManager->getData(m_targets.front());
    if (!target) {
        m_runSkillData = nullptr;
        // The bus gives no payload and an empty one alike: the cancel is named.
        emitListener(GuardianBattleEvent::kInvovationSkill, VariantMap { { "cancel", true } });
        return;
    }
    // Facing is set on arrival, when the guardian stands beside the target. The walk ends after at
    // most kMoveTimeMax even if the target keeps moving, so the skill does not wait for it
    // endlessly.
    setMove(target, [this, target] {
        faceTo(*target);
        emitListener(GuardianBattleEvent::kInvovationSkill);
    });
}

void GuardianBattleChar::initSkillRun()
{
    // Also when a player left (the host among them): a request it never
    // stamped would block every tap for good.
    m_manualRequestPending = false;
    m_runSkillFlg = false;
    m_targets.clear();
    m_runSkillData = nullptr;
    m_runUnique = 0;
    m_randVector.clear();
    m_popIndex = 0;
    // Sent last, when the getters already describe a guardian without a run.
    emitListener(GuardianBattleEvent::kInitSkill, VariantMap {});
}

// Each call moves the shared position on, so clients stay in step only while they draw equally
// often and in the same order.
std::int32_t GuardianBattleChar::runSkillRandPop()
{
    if (m_randVector.empty())
        return 0;
    if (m_popIndex >= m_randVector.size())
        m_popIndex = 0;
    return m_randVector[m_popIndex++];
}

std::int32_t GuardianBattleChar::getRunSkillRandManual(std::int8_t index) const
{
    if (m_randVector.empty() || index < 0)
        return 0;
    // Reads by index without moving the position of runSkillRandPop. The index wraps: 17 with 15
    // values reads number 2.
    return m_randVector[static_cast<std::size_t>(index) % m_randVector.size()];
}

// ---- Moves ----

void GuardianBattleChar::faceTo(const GuardianBattleChar& target)
{
    // Direction 1 looks towards growing x and 0 the other way; equal x counts as 0.
    setDirection(static_cast<std::int8_t>(target.getPos().x > m_pos.x ? 1 : 0));
}

void GuardianBattleChar::setMove(const engine::Vec2& point, Callback onArrival)
{
    m_moveTarget = nullptr;
    // At 150 units a second the limit of 0.5 seconds covers about 75 units; a longer way is
    // finished by the snap in endMove.
    m_timeLeft = kMoveTimeMax;
    m_onArrival = std::move(onArrival);
    m_destination = point;
    m_snapFlg = true;
    // Under 3 units no walk is shown. endMove snaps at once and the callback runs before this call
    // returns, so callers must have their state ready.
    if (m_pos.distance(point) < 3.0f) {
        endMove();
        return;
    }
    setMotion("walk", static_cast<std::int32_t>(1));
    setMoveFlg(true);
}

void GuardianBattleChar::setMove(GuardianBattleChar* target, Callback onArrival)
{
    m_timeLeft = kMoveTimeMax;
    m_moveTarget = target;
    m_onArrival = std::move(onArrival);
    m_destination = engine::Vec2();
    // There is no snap, because the destination is not known yet: moveUpdate derives it from the
    // target in each frame. Without a target, or with the guardian itself, the move ends on the
    // spot and the callback still runs.
    m_snapFlg = false;
    if (!target || target == this) {
        endMove();
        return;
    }
    setMotion("walk", static_cast<std::int32_t>(1));
    setMoveFlg(true);
}

void GuardianBattleChar::moveUpdate(float dt)
{
    if (m_moveTarget) {
        // The stopping place is the sum of both radii in front of the target, judged by its start
        // direction. With radii of 35, a target at x 400 with start direction 0 is met at x 330.
        const float reach = static_cast<float>(m_hitRadius) + static_cast<float>(m_moveTarget->getHitRadius());
        const engine::Vec2 at = m_moveTarget->getPos();
        m_destination = engine::Vec2(m_moveTarget->getInitDirection() == 0 ? at.x - reach : at.x + reach, at.y);
    }
    const engine::Vec2 way = m_destination - m_pos;
    const float distance = way.length();
    m_timeLeft -= dt;
    const float step = dt * kMoveSpeed;
    // Standing on the destination there is no way to go: the step stays put.
    if (distance > 0.0f) {
        const engine::Vec2 unit(way.x / distance, way.y / distance);
        setPos(m_pos + engine::Vec2(unit.x * step, unit.y * step));
        const std::int8_t facing = unit.x > 0 ? 1 : (unit.x < 0 ? 0 : m_direction);
        // Within half a unit the direction is left alone, so a tiny remainder of the way does not
        // turn the guardian round. A purely vertical way keeps the facing too.
        if (distance > 0.5f && facing != m_direction)
            setDirection(facing);
    }
    // Ends when the rest is shorter than one step, since another step would overshoot: at 60
    // frames a second that is 2.5 units. Running out of time ends the move as well.
    if (m_timeLeft <= 0.0f || m_pos.distance(m_destination) < step)
        endMove();
}

// Finishes a move in a fixed order: snap to the point, clear the move state, then run the
// callback, which thus sees a guardian standing still.
void GuardianBattleChar::endMove()
{
    if (m_snapFlg)
        setPos(m_destination);
    setMoveFlg(false);
    m_snapFlg = false;
    m_moveTarget = nullptr;
    // Taken out first: the callback may start the next move.
    Callback onArrival = std::move(m_onArrival);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly;
    // otherwise the old callback might run again at the end of a later move.
    m_onArrival = nullptr;
    if (onArrival)
        onArrival();
}

// Cancels a move where the guardian stands, with neither the snap nor the arrival callback that
// endMove would perform.
void GuardianBattleChar::initMove()
{
    setMoveFlg(false);
    m_moveTarget = nullptr;
    m_destination = engine::Vec2();
    m_timeLeft = 0;
    m_onArrival = nullptr;
    m_snapFlg = false;
}

void GuardianBattleChar::initActionInitPos()
{
    // The run is closed before the walk back begins. The end event follows on arrival, which may
    // be at once if the guardian is already within 3 units of its place.
    initSkillRun();
    setMove(m_initPos, [this] {
        initMove();
        setDirection(m_initDirection);
        setMotion(m_initMotion, static_cast<std::int32_t>(1));
        emitListener(GuardianBattleEvent::kActionInitPosEnd);
    });
}

void GuardianBattleChar::endBattleInitPos()
{
    // Sent for dead guardians as well, though they then stay where they are.
    emitListener(GuardianBattleEvent::kEndBattle);
    if (m_dead)
        return;
    initSkillRun();
    setMove(m_initPos, [this] {
        initMove();
        setDirection(m_initDirection);
        const GuardianBattleMainModel* model = getModel();
        // The result is looked up on arrival, not when the walk begins. Without a model the value
        // 3 falls to the default case and the motion stays as it is.
        switch (model ? model->getResultEntryId(m_entryId) : 3) {
        case 0:
            setMotion("wait", static_cast<std::int32_t>(1));
            break;
        case 1:
            setMotion(GuardianBattleEvent::kComboLabelWin, static_cast<std::int32_t>(2));
            break;
        case 2:
            setMotion("malfunction1", static_cast<std::int32_t>(1));
            break;
        default:
            break;
        }
    });
}

// Registers what this client does for each numbered function. Senders and receivers agree on the
// number and the payload keys alone, so changing either here means changing the matching
// shareFuncRun calls too. The handlers hold this guardian's pointer.
void GuardianBattleChar::setShareFuncInit()
{
    setShareFunc(1, [this](VariantMap& value) { setDead(ServerResponse::getBool(value, "flg", false)); });
    setShareFunc(4, [this](VariantMap& value) {
        // Kept so that the log gets the change after clamping, not the requested one.
        const std::int32_t before = m_hp;
        const std::int32_t unique = ServerResponse::getIVal(value, "unique", 0);
        setHp(ServerResponse::getIVal(value, "hp", 0), unique);
        if (GuardianBattleMainModel* model = getModel())
            model->writeLog(GuardianBattleLogWriter::describeHp(model->getCountTime(), m_entryId, m_hp, m_hp - before, unique));
    });
    // Clamped, not cut to 16 bits: a cut could turn a large loss into a gain.
    // The host's mirror mostly repeats what this client holds: no change, no event.
    setShareFunc(5, [this](VariantMap& value) {
        const std::int32_t sp = std::clamp<std::int32_t>(ServerResponse::getIVal(value, "sp", 0), INT16_MIN, INT16_MAX);
        // Compares the value as setSp would clamp it: 1200 with a maximum of 1000 is no change for
        // a guardian that already holds 1000.
        if (std::clamp<std::int32_t>(sp, 0, m_spMax) != m_sp)
            setSp(static_cast<std::int16_t>(sp));
    });
    // The host stamps a request with the next unique id and runs it everywhere;
    // a guest that gets one leaves it.
    setShareFunc(2, [this](VariantMap& value) {
        GuardianBattleMainModel* model = getModel();
        if (!model || !model->getHost())
            return;
        // A copy is extended, so the received request stays as it was. Ids come from the host's
        // counter alone, which keeps two requests from different clients from getting the same
        // one.
        VariantMap run = value;
        run.erase("sendHost");
        run["uniqueId"] = model->nextUnique();
        shareFuncRun(3, run);
    });
    setShareFunc(3, [this](VariantMap& value) {
        const VariantMap randMap = ServerResponse::getMap(value, "randVector");
        std::vector<std::int32_t> randoms;
        // The vector gets kRandomCount entries in any case; a value absent from the message
        // becomes 0.
        for (std::int8_t index = 0; index < kRandomCount; ++index)
            randoms.push_back(ServerResponse::getIVal(randMap, std::to_string(index), 0));
        std::vector<std::int8_t> targets;
        for (const auto& [key, entry] : ServerResponse::getMap(value, "targetEntryId"))
            targets.push_back(static_cast<std::int8_t>(ServerResponse::getIVal(entry, 0)));
        const auto skillSetId = static_cast<std::int8_t>(ServerResponse::getIVal(value, "skillSetId", 0) & 0xFF);
        const std::int32_t unique = ServerResponse::getIVal(value, "uniqueId", 0);
        if (GuardianBattleMainModel* model = getModel()) {
            // Every client that receives the run reports its id to the model, not just the host
            // that issued it.
            model->followUnique(unique);
            model->writeLog(GuardianBattleLogWriter::describeSkillRun(model->getCountTime(), unique, m_entryId, skillSetId, targets));
        }
        // Comes after the log entry, so a run that runSkill refuses to start is logged all the
        // same.
        runSkill(skillSetId, targets, randoms, unique);
    });
    setShareFunc(6, [this](VariantMap& value) { setAtkSupportFlg(ServerResponse::getBool(value, "flg", false)); });
    setShareFunc(7, [this](VariantMap& value) { setDefSupportFlg(ServerResponse::getBool(value, "flg", false)); });
}
