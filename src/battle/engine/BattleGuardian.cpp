/*
 * Builds a summoned guardian either from two ids or from a server record, then computes what its
 * summon does and draws its picture. Both ways end in setStats, which makes the support object
 * from the finished guardian. The tribe decides which formula applies: human and dog attack, bird
 * heals HP and float heals SP, and a formula asked of the wrong tribe falls back to 1. Factors
 * come from the battle settings, and float results are brought back to integers between steps, so
 * the order of the steps affects the outcome.
 */
#include "battle/engine/BattleGuardian.h"

#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleFormulaLog.h"
#include "battle/engine/BattleGuardianSupport.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/UserGuardian.h"

#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Any result of getAttrCompatibility other than these two leaves the damage as it is.
constexpr std::uint8_t kCompatibilityResisted = 1;
constexpr std::uint8_t kCompatibilityWeak = 3;

// (k1, k2, k3) of a tribe: human 0, dog 1, bird 2, float 3.
std::array<std::uint16_t, 3> factors(int tribe)
{
    // The table is flat, three values per tribe: float, 3, reads entries 9, 10 and 11. The tribe
    // must be 0 to 3, as there is no range check.
    const std::array<std::uint16_t, 12> all = BattleSetting::getInstance()->getData().guardianSummon;
    return { all[static_cast<std::size_t>(tribe) * 3], all[static_cast<std::size_t>(tribe) * 3 + 1],
        all[static_cast<std::size_t>(tribe) * 3 + 2] };
}

// level ÷ k on integers; a divisor of 0 from the settings adds nothing
// instead of a division fault.
std::int64_t levelShare(std::uint32_t lv, std::uint16_t k) { return k == 0 ? 0 : lv / k; }

// Cuts toward zero and clamps, because casting a float outside the int range is undefined.
std::int32_t toInt(float value)
{
    // The negated test also catches NaN, which fails every comparison; NaN gives 0 and anything
    // too low gives INT32_MIN.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT32_MIN;
    // 2147483520 is the largest float below 2^31; from there on the result is INT32_MAX.
    return value < 2147483520.0f ? static_cast<std::int32_t>(value) : INT32_MAX;
}

// The inputs of a summon formula: the guardian's level, the stat it uses and
// the summoner's patron value.
void logInputs(const BattleFormulaLog& log, std::uint32_t lv, const char* stat, std::uint32_t value, std::uint32_t patron)
{
    char line[128];
    std::snprintf(line, sizeof line, "Lv:%u %s:%u パトロン:%u", static_cast<unsigned>(lv), stat, static_cast<unsigned>(value),
        static_cast<unsigned>(patron));
    log.text(line);
}

} // namespace

BattleGuardian::BattleGuardian() = default;

BattleGuardian::~BattleGuardian() = default;

BattleGuardian* BattleGuardian::create(std::uint8_t attrId, std::uint8_t tribeId)
{
    auto* guardian = new BattleGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init(attrId, tribeId));
}

// Sets no user record, so a guardian made this way has no picture in createFullThum.
bool BattleGuardian::init(std::uint8_t attrId, std::uint8_t tribeId)
{
    setStats(attrId, tribeId);
    return true;
}

BattleGuardian* BattleGuardian::create(const VariantMap& record)
{
    auto* guardian = new BattleGuardian();
    return engine::autoreleaseIfInitialised(guardian, guardian->init(record));
}

bool BattleGuardian::init(const VariantMap& record)
{
    m_guardianId = battleread::u32(record, "guardian_id");
    // A missing or zero id means no guardian, and create fails.
    if (m_guardianId == 0)
        return false;
    m_record = UserGuardian::create();
    if (m_record)
        m_record->setData(record);
    m_lv = battleread::u32(record, "lv");
    m_lvMax = battleread::u32(record, "lv_max");
    m_rareId = battleread::u8(record, "rare_id");
    m_hp = battleread::u16(record, "hp");
    m_atk = battleread::u16(record, "atk");
    m_sp = battleread::u16(record, "sp");
    m_summonText = ServerResponse::getString(record, "summon_text", "");
    // Comes last, since the support object is built from this guardian and should find level and
    // stats filled in.
    setStats(battleread::u8(record, "attr_id"), battleread::u8(record, "tribe_id"));
    return true;
}

void BattleGuardian::setStats(std::uint8_t attrId, std::uint8_t tribeId)
{
    m_attrId = attrId;
    m_tribeId = tribeId;
    m_support = BattleGuardianSupport::create(*this);
}

bool BattleGuardian::isSummonAttack() const
{
    const Define define = DefineUtil::getDefine();
    return m_tribeId == define.DEF_GUARDIAN_TRIBE_HUMAN || m_tribeId == define.DEF_GUARDIAN_TRIBE_DOG;
}

bool BattleGuardian::isSummonHeal() const
{
    const Define define = DefineUtil::getDefine();
    return m_tribeId == define.DEF_GUARDIAN_TRIBE_BIRD || m_tribeId == define.DEF_GUARDIAN_TRIBE_FLOAT;
}

// Example with k1 10, k2 5, k3 80: attack 100 at level 50 gives 100 * (10 + 10) = 2000. Defence
// 400 takes off 300, leaving 1700, and patron 10 scales it by 80 + 20 = 100 percent. A dog deals a
// third of that, 566; against a weak attribute this becomes 622 before the random part.
std::uint32_t BattleGuardian::calculateSummonAttack(BattleSubject* user, BattleSubject* target)
{
    if (user == nullptr || target == nullptr)
        return 1;
    const Define define = DefineUtil::getDefine();
    const bool dog = m_tribeId == define.DEF_GUARDIAN_TRIBE_DOG;
    const BattleFormulaLog log;
    std::int32_t v = 0;
    if (isSummonAttack()) {
        // The table's tribe number is chosen here and is not m_tribeId, whose values come from the
        // defines.
        const auto [k1, k2, k3] = factors(dog ? 1 : 0);
        logInputs(log, m_lv, "攻撃力", m_atk, user->getPatron());
        const std::int64_t a = static_cast<std::int64_t>(m_atk) * (k1 + levelShare(m_lv, k2));
        char line[128];
        std::snprintf(line, sizeof line, "計算:(%d * (%d + (%d / %d))) - %d * %f", static_cast<int>(m_atk),
            static_cast<int>(k1), static_cast<int>(m_lv), static_cast<int>(k2), static_cast<int>(target->getAllDef()),
            0.75);
        log.text(line);
        // May go negative against a high defence; the final max turns that into 1.
        v = toInt(static_cast<float>(a) - static_cast<float>(target->getAllDef()) * 0.75f);
        const auto patron = static_cast<std::int64_t>(user->getPatron());
        v = toInt(static_cast<float>(v) * static_cast<float>(k3 + 2 * patron) * 0.01f);
        if (dog)
            v = v / 3;
    }
    const std::uint8_t compatibility = BattleCommon::getAttrCompatibility(m_attrId, target->getDefenceAttr());
    if (compatibility == kCompatibilityResisted) {
        v = toInt(static_cast<float>(v) * 0.9f);
        log.number("抵抗補正 * 0.9後", v);
    } else if (compatibility == kCompatibilityWeak) {
        v = toInt(static_cast<float>(v) * 1.1f);
        log.number("弱点補正 * 1.1後", v);
    }
    // Only the dog's damage varies, by a tenth of itself times the random value; a human's is
    // fixed.
    if (dog)
        v = toInt(static_cast<float>(v) + static_cast<float>(v) * 0.1f * user->getRandomizer()->get_minus1_1());
    log.number("最終ダメージ", std::max(v, 1));
    return static_cast<std::uint32_t>(std::max(v, 1));
}

// The target plays no part. HP is halved as an integer, so 101 counts as 50; with k1 10, k2 5 and
// level 50 that gives 1000, scaled by k3 plus 1.4 times the patron in percent.
std::uint32_t BattleGuardian::calculateSummonHpHeal(BattleSubject* user, BattleSubject*)
{
    if (user == nullptr || m_tribeId != DefineUtil::getDefine().DEF_GUARDIAN_TRIBE_BIRD)
        return 1;
    const auto [k1, k2, k3] = factors(2);
    const BattleFormulaLog log;
    logInputs(log, m_lv, "HP", m_hp, user->getPatron());
    const std::int64_t a = static_cast<std::int64_t>(m_hp / 2) * (k1 + levelShare(m_lv, k2));
    const float patron = static_cast<float>(user->getPatron());
    const std::uint32_t w = battleamount::truncate(static_cast<float>(a) * (static_cast<float>(k3) + patron * 1.4f) * 0.01f);
    const auto heal = static_cast<float>(w);
    const std::uint32_t result = battleamount::truncate(heal + heal * 0.1f * user->getRandomizer()->get_minus1_1());
    log.number("最終回復値", std::max<std::uint32_t>(result, 1));
    return std::max<std::uint32_t>(result, 1);
}

// SP is divided by 5 as an integer, so 23 counts as 4 and anything below 5 heals the minimum of 1.
// No random part is applied.
std::uint32_t BattleGuardian::calculateSummonSpHeal(BattleSubject* user, BattleSubject*)
{
    if (user == nullptr || m_tribeId != DefineUtil::getDefine().DEF_GUARDIAN_TRIBE_FLOAT)
        return 1;
    const auto [k1, k2, k3] = factors(3);
    const BattleFormulaLog log;
    logInputs(log, m_lv, "SP", m_sp, user->getPatron());
    const std::int64_t a = static_cast<std::int64_t>(m_sp / 5) * (k1 + levelShare(m_lv, k2));
    const std::uint32_t result = battleamount::truncate(
        static_cast<float>(a) * (static_cast<float>(k3) + static_cast<float>(user->getPatron())) * 0.01f);
    log.number("最終回復値", std::max<std::uint32_t>(result, 1));
    return std::max<std::uint32_t>(result, 1);
}

engine::Sprite* BattleGuardian::createFullThum() const
{
    GuardianAnim* rig = m_record ? m_record->createAnim(2.0f) : nullptr;
    if (rig == nullptr)
        return nullptr;
    // Holds a reference to the rig until the function returns.
    const engine::RefPtr<GuardianAnim> keep = rig;
    const engine::Rect box = rig->getBoundingBox();
    // Centres the rig horizontally on its box; vertically, a box from 0 with height 200 gives 200
    // - 50 = 150.
    rig->setPosition(box.origin.x + box.size.width * 0.5f,
        box.size.height + box.origin.y - (box.origin.y + box.size.height * 0.5f) * 0.5f);
    rig->setRotation3D(engine::Vec3(180.0f, 0.0f, 0.0f));
    // The wait motion is started before the pause so that the rig is drawn in that motion and not
    // moving.
    rig->playMotionWait(false);
    rig->pause();
    const engine::Size size = rig->getContentSize();
    // Fractions are cut off, and an empty size still gives a texture of one pixel.
    engine::RenderTexture* target
        = engine::RenderTexture::create(std::max(1, static_cast<int>(size.width)), std::max(1, static_cast<int>(size.height)));
    if (target == nullptr)
        return nullptr;
    // Cleared to full transparency, so only the rig shows in the sprite.
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    rig->visit();
    target->end();
    target->getTexture()->setAntiAliasTexParameters();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(target->getTexture());
    // The dog's picture is turned by 350 degrees, ten short of a full turn.
    if (sprite != nullptr && m_tribeId == DefineUtil::getDefine().DEF_GUARDIAN_TRIBE_DOG)
        sprite->setRotation(350.0f);
    return sprite;
}
