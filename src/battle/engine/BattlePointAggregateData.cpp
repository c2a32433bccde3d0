/*
 * Sums up value and points per kind of deed, for the own avatar in one set of counters and for
 * other avatars in a map by id, and works out what a deed is worth. The adders expect points
 * already computed, as the static formulas give them. They save nothing: to reach the file, the
 * own counters have to go through getValueMap and writeData, and init of a raid quest reads them
 * back. The other avatars' counters stay in memory.
 */
#include "battle/engine/BattlePointAggregateData.h"

#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleTimer.h"
#include "battle/data/BattleValueRead.h"

#include "core/CryptoEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include <cmath>
#include <cstdio>

namespace {

// The file's keys, in the order of the counters.
constexpr const char* kKeys[] = { "damage", "heal", "buff", "debuff", "damage_point", "heal_point", "buff_point",
    "debuff_point" };
// Paired with kKeys by index. init and getValueMap loop over the length of kKeys, so a new counter
// needs an entry at the same position in both arrays.
constexpr std::uint32_t BattlePointAggregateData::Param::*kCounters[]
    = { &BattlePointAggregateData::Param::damage, &BattlePointAggregateData::Param::heal,
          &BattlePointAggregateData::Param::buff, &BattlePointAggregateData::Param::debuff,
          &BattlePointAggregateData::Param::damagePoint, &BattlePointAggregateData::Param::healPoint,
          &BattlePointAggregateData::Param::buffPoint, &BattlePointAggregateData::Param::debuffPoint };

// The base point counts in thousandths on top of the fixed part: 0.5 fixed and a base point of 250
// give 0.75.
float basePointRate(float fixed, std::uint32_t basePoint) { return fixed + static_cast<float>(basePoint) / 1000.0f; }

// The point count of a formula's float, at least 1: a negative or NaN
// result from a corrupt constant counts as none rather than wrapping.
std::uint32_t points(float value) { return BattlePointAggregateData::minEventPt(battleamount::truncate(value)); }

} // namespace

BattlePointAggregateData* BattlePointAggregateData::create(const std::string& roomName, std::uint8_t questFlag)
{
    auto* data = new BattlePointAggregateData();
    return engine::autoreleaseIfInitialised(data, data->init(roomName, questFlag));
}

bool BattlePointAggregateData::init(const std::string& roomName, std::uint8_t questFlag)
{
    const bool initialised = engine::Node::init();
    m_roomName = roomName;
    m_param = Param {};
    m_others.clear();
    if (questFlag != DefineUtil::getDefine().DEF_QUEST_FLG_RAID)
        return initialised;
    const VariantMap entry = readData(roomName);
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        m_param.*kCounters[i] = battleread::u32(entry, kKeys[i]);
    return initialised;
}

// With a factor the total is cut to a whole number on each call, so fractions don't build up: at
// factor 1.5, adding 3 to 0 gives 4, and adding 3 again gives 8, not 9. Without a factor the sum
// stays in integers.
void BattlePointAggregateData::addTo(Param& param, std::uint32_t Param::*counter, std::uint32_t Param::*pointsOf,
    const float* factor, std::uint32_t value, std::uint32_t point)
{
    if (factor == nullptr)
        param.*counter += value;
    else
        param.*counter
            = battleamount::truncate(static_cast<float>(param.*counter) + static_cast<float>(value) * *factor);
    // Points go in as given; the factor applies to the value alone.
    param.*pointsOf += point;
}

void BattlePointAggregateData::addDamage(std::uint32_t value, std::uint32_t point)
{
    addTo(m_param, &Param::damage, &Param::damagePoint, nullptr, value, point);
}

void BattlePointAggregateData::addHeal(std::uint32_t value, std::uint32_t point)
{
    addTo(m_param, &Param::heal, &Param::healPoint, nullptr, value, point);
}

void BattlePointAggregateData::addBuff(std::uint32_t value, std::uint32_t point)
{
    const float buffFactor = DefineUtil::getDefine().DEF_EVENT_PT_BUFF_QUEST_LV_FIXED_VALUE;
    addTo(m_param, &Param::buff, &Param::buffPoint, &buffFactor, value, point);
}

void BattlePointAggregateData::addDebuff(std::uint32_t value, std::uint32_t point)
{
    const float debuffFactor = DefineUtil::getDefine().DEF_EVENT_PT_DEBUFF_QUEST_LV_FIXED_VALUE;
    addTo(m_param, &Param::debuff, &Param::debuffPoint,
        &debuffFactor, value, point);
}

// The first deed of an id creates its entry with the counters at zero. The id isn't compared with
// the own avatar, so the caller has to choose between this and addDamage.
void BattlePointAggregateData::addDamageOther(std::uint32_t value, std::uint32_t point, std::uint32_t id)
{
    addTo(m_others[id], &Param::damage, &Param::damagePoint, nullptr, value, point);
}

void BattlePointAggregateData::addHealOther(std::uint32_t value, std::uint32_t point, std::uint32_t id)
{
    addTo(m_others[id], &Param::heal, &Param::healPoint, nullptr, value, point);
}

void BattlePointAggregateData::addBuffOther(std::uint32_t value, std::uint32_t point, std::uint32_t id)
{
    const float buffFactor = DefineUtil::getDefine().DEF_EVENT_PT_BUFF_QUEST_LV_FIXED_VALUE;
    addTo(m_others[id], &Param::buff, &Param::buffPoint,
        &buffFactor, value, point);
}

void BattlePointAggregateData::addDebuffOther(std::uint32_t value, std::uint32_t point, std::uint32_t id)
{
    const float debuffFactor = DefineUtil::getDefine().DEF_EVENT_PT_DEBUFF_QUEST_LV_FIXED_VALUE;
    addTo(m_others[id], &Param::debuff, &Param::debuffPoint,
        &debuffFactor, value, point);
}

VariantMap BattlePointAggregateData::getValueMap() const
{
    VariantMap map;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        // Holds the longest text, "-2147483648", with its end mark. A counter above 2147483647
        // comes out negative: 4294967295 is written as "-1".
        char text[16];
        // "%d" as the file has always held them; readers cut them back to 32 bits.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(m_param.*kCounters[i]));
        map[kKeys[i]] = std::string(text);
    }
    return map;
}

// At a rate of 0.75, 10 damage make 7.5, cut to 7 points; 0 damage still gives 1.
std::uint32_t BattlePointAggregateData::getDamagePointCalc(std::uint32_t damage, std::uint32_t basePoint)
{
    return points(static_cast<float>(damage)
        * basePointRate(DefineUtil::getDefine().DEF_EVENT_PT_DAMAGE_BASE_FIXED_VALUE, basePoint));
}

std::uint32_t BattlePointAggregateData::getDamageHpOverPointCalc(std::uint32_t remainingHp, std::uint32_t basePoint)
{
    return points(static_cast<float>(remainingHp)
        * basePointRate(DefineUtil::getDefine().DEF_EVENT_PT_DAMAGE_HP_OVER_BASE_FIXED_VALUE, basePoint));
}

// The healed amount, scaled by its constants, is divided by a term that changes with battle time.
// If the scaled amount is 100, the fixed part 1, the second constant 10, the level 20 and the
// elapsed time 6, the divisor is 1 + 10 / 20 * 6 = 4 and the result 25 points.
std::uint32_t BattlePointAggregateData::getHealPointCalc(
    std::uint32_t healed, std::uint8_t questLv, std::uint32_t basePoint)
{
    const Define define = DefineUtil::getDefine();
    const float x = (static_cast<float>(healed) * define.DEF_EVENT_PT_HEAL_HEAL_VALUE)
        * basePointRate(define.DEF_EVENT_PT_HEAL_BASE_FIXED_VALUE, basePoint);
    // A quest of level 0 has no level to divide by: its time term is none.
    const float perLevel
        = questLv == 0 ? 0.0f : define.DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE2 / static_cast<float>(questLv);
    const float product = perLevel * static_cast<float>(BattleTimer::getTotalElapsedTime());
    const float y = define.DEF_EVENT_PT_HEAL_QUEST_LV_FIXED_VALUE + product;
    // Dividing by a zero (or negative, or not finite) divisor has no
    // meaningful count: the least one stands.
    if (!(y > 0.0f) || !std::isfinite(y))
        return 1;
    return points(x / y);
}

// The level product is cut before the rate applies: level 5 at factor 1.5 gives 7, and a rate of
// 2.5 makes that 17, where the uncut 7.5 would give 18. addBuff scales its counter by the same
// level factor, so changing that constant moves both.
std::uint32_t BattlePointAggregateData::getBuffPointCalc(std::uint8_t questLv, std::uint32_t basePoint)
{
    const Define define = DefineUtil::getDefine();
    const std::uint32_t b
        = battleamount::truncate(static_cast<float>(questLv) * define.DEF_EVENT_PT_BUFF_QUEST_LV_FIXED_VALUE);
    return points(static_cast<float>(b) * basePointRate(define.DEF_EVENT_PT_BUFF_BASE_FIXED_VALUE, basePoint));
}

std::uint32_t BattlePointAggregateData::getDeBuffPointCalc(std::uint8_t questLv, std::uint32_t basePoint)
{
    const Define define = DefineUtil::getDefine();
    const std::uint32_t b
        = battleamount::truncate(static_cast<float>(questLv) * define.DEF_EVENT_PT_DEBUFF_QUEST_LV_FIXED_VALUE);
    return points(static_cast<float>(b) * basePointRate(define.DEF_EVENT_PT_DEBUFF_BASE_FIXED_VALUE, basePoint));
}

// Undoes the encoding of writeFile; the two have to change together, or saved entries can't be
// read back.
VariantMap BattlePointAggregateData::readFile()
{
    return CryptoEx::decode(FileAsync::getInstance()->readValueMap(kFileName, false));
}

void BattlePointAggregateData::writeFile(const VariantMap& file)
{
    FileAsync::getInstance()->writeValueMap(kFileName, CryptoEx::encode(file), false);
}

// Reads and rewrites the whole file so that the other rooms' entries survive. The room's own entry
// is replaced, not merged.
void BattlePointAggregateData::writeData(const VariantMap& map, const std::string& key)
{
    VariantMap file = readFile();
    file[key] = map;
    writeFile(file);
}

// An unknown key erases nothing, but the file is still written again.
void BattlePointAggregateData::dropData(const std::string& key)
{
    VariantMap file = readFile();
    file.erase(key);
    writeFile(file);
}

VariantMap BattlePointAggregateData::readData(const std::string& key)
{
    return ServerResponse::getMap(readFile(), key);
}
