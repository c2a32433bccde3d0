/*
 * Turns a skill record into up to three effects and, on use, into a list of hits on their
 * receivers. Creation decodes the bit-field texts of each effect into an occurrence and then picks
 * the motion from the finished set. getAffect chooses a builder by the effect's main kind and the
 * receivers by its subject and range; the builders work out amounts, flags and staging and add the
 * hits to the list. A separate path derives the staging kinds from the same effects, which gives
 * both the pool counts and the preload steps, so changes to staging in the builders usually
 * concern that path too.
 */
#include "battle/engine/BattleSkill.h"

#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleAmount.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubject.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/data/BattleValueRead.h"

#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"

#include "core/Calculation.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "core/WaterfallFunction.h"

#include "data/Define.h"
#include "data/DefineBattle.h"

#include <string>

namespace {

// True when at least one bit is shared. A constant of 0 matches nothing, so an unset define
// switches its branch off.
bool has(std::uint8_t field, std::uint8_t constant) { return (field & constant) != 0; }

// The pieces of a bit-field text, each of width characters read as base 2,
// the rightmost first.
std::vector<std::uint8_t> readBits(const VariantMap& data, const std::string& key, std::uint8_t width)
{
    // With a width of 4, "00100001" gives 1 and then 2. A missing key is read as "0" and gives a
    // single 0, while a text that is present but empty gives no fields; piece makes both read as
    // 0.
    std::vector<std::uint8_t> fields;
    const std::string text = ServerResponse::getString(data, key, "0");
    if (text.empty())
        return fields;
    for (const std::string& piece : Str::splitLenStrRight(text, width))
        fields.push_back(static_cast<std::uint8_t>(Calculation::convertBinToDec(piece)));
    return fields;
}

// A record with fewer groups than expected reads as 0 for the rest, which has no flag set.
std::uint8_t piece(const std::vector<std::uint8_t>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : 0;
}

// Bits of the correction byte that goes with a hit. They combine freely: a critical skill hit that
// ends its series is 0x40 + 0x80 + 0x02 = 0xC2.
constexpr std::uint8_t kSkillHit = 0x40;
constexpr std::uint8_t kLastHit = 0x80;
constexpr std::uint8_t kMissed = 0x01;
constexpr std::uint8_t kCritical = 0x02;
// Effect times are given in frames: 90 becomes 1.5 seconds.
constexpr float kFramesPerSecond = 60.0f;
// A gradual heal ticks ten times over its time.
constexpr float kGradualTickShare = 0.1f;

// A hit from the pool with its kinds, receiver, attribute and staging; the
// caller hands it to a list at once (the pool gives it out again otherwise).
BattleAffect* newHit(SubjectEffect effect, SubjectFocus focus, std::uint8_t targetKind, std::uint32_t targetId,
    std::uint8_t attr, SubjectStagingEffect staging)
{
    BattleAffect* hit = BattleAffect::create();
    // The pool can fail to give a hit, so callers test the result before using it.
    if (hit == nullptr)
        return nullptr;
    // Parameter, focus id and correction flags are not set here; the caller adds the ones its kind
    // of hit needs.
    hit->setEffectKind(effect);
    hit->setFocusKind(focus);
    hit->setTargetKind(static_cast<SubjectTarget>(targetKind));
    hit->setTargetId(targetId);
    hit->setAttrId(attr);
    hit->setStagingEffect(staging);
    return hit;
}

} // namespace

// ---- BattleSkillEffect ----

BattleSkillEffect::BattleSkillEffect() = default;

BattleSkillEffect::~BattleSkillEffect() = default;

// The number is the suffix of the record's keys: 2 reads effect_2, affect_2, param_main_2 and so
// on.
BattleSkillEffect* BattleSkillEffect::create(const VariantMap& data, std::uint8_t number)
{
    auto* effect = new BattleSkillEffect();
    return engine::autoreleaseIfInitialised(effect, effect->init(data, number));
}

// Order matters here: the time and the float parameter are set first, because the gradual heal
// reads the time back, and the kind branches then set the integer parameter where their kind needs
// one.
bool BattleSkillEffect::init(const VariantMap& data, std::uint8_t number)
{
    BattleOccurredEffectBase::init();
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::string n = std::to_string(number);
    m_id = number;
    // Stays nullptr unless the branch that grants an ailment fills it.
    m_ailment = nullptr;
    // Since the rightmost group comes first, the text reads detail, sub, main from left to right.
    const std::vector<std::uint8_t> effect = readBits(data, "effect_" + n, define.DEF_BATTLE_SKILL_EFFECT_BIT);
    m_main = piece(effect, 0);
    m_sub = piece(effect, 1);
    m_detail = piece(effect, 2);
    // Same layout: the rightmost group says whose side is affected, the next one which of its
    // members.
    const std::vector<std::uint8_t> affect = readBits(data, "affect_" + n, define.DEF_BATTLE_SKILL_AFFECT_BIT);
    m_affectSubject = piece(affect, 0);
    m_affectRange = piece(affect, 1);
    m_mainParam = battleread::u16(data, "param_main_" + n);
    // Its meaning depends on the kind: the number of hits for a consecutive attack, thousandths of
    // the damage for absorption and recoil, and an attribute where a match is tested.
    m_subParam = battleread::u16(data, "param_sub_" + n);
    m_effectTime = battleread::u16(data, "time_" + n);

    setOccEffectSource(OccEffectSource::Skill);
    setOccEffectTiming(OccEffectTiming::Received);
    // The main parameter counts thousandths here, so 1500 becomes a factor of 1.5. Kinds that need
    // the raw number store it again as the integer parameter.
    setEffectParamFloat(static_cast<float>(m_mainParam) / 1000.0f);
    // A time of 0 sets no deadline, rather than one that ends at once.
    if (m_effectTime != 0) {
        setWithDeadline(true);
        setOccEffectTime(static_cast<float>(m_effectTime) / kFramesPerSecond);
    }
    // The first status detail present names the kind: attack, defence,
    // speed, then attribute damage (whose attribute is the sub parameter).
    const auto byDetail = [this, &define](OccEffectKind atk, OccEffectKind def, OccEffectKind spd,
                              OccEffectKind attrDamage) {
        // The order decides when several details are set: with attack and defence both present,
        // only attack is used.
        if (has(m_detail, define.DEF_BATTLE_SKILL_DETAIL_STATUS_ATK))
            return atk;
        if (has(m_detail, define.DEF_BATTLE_SKILL_DETAIL_STATUS_DEF))
            return def;
        if (has(m_detail, define.DEF_BATTLE_SKILL_DETAIL_STATUS_SPD))
            return spd;
        if (has(m_detail, define.DEF_BATTLE_SKILL_DETAIL_STATUS_ATTR_DAMAGE)) {
            // A side effect beside the returned kind: the attribute goes into the integer
            // parameter, where the plain up and down branches leave it.
            setEffectParamInt(m_subParam);
            return attrDamage;
        }
        return OccEffectKind::None;
    };
    // A release has no kind of its own per status; the kind it removes travels as a number in the
    // integer parameter.
    const auto released = [](OccEffectKind kind) { return static_cast<std::int32_t>(kind); };
    // An attack passes through this chain without setting an occurrence kind, and so does a plain
    // heal, whose amount setAffectHeal works out when the skill is used.
    if (has(m_main, define.DEF_BATTLE_SKILL_MAIN_HEAL)) {
        // Revival is tested first, so a heal flagged as both revival and gradual becomes a
        // revival.
        if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_HEAL_REVIVAL)) {
            setOccEffectKind(OccEffectKind::Revival);
            setEffectParamInt(m_mainParam);
        } else if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_HEAL_GRADUALLY)) {
            setOccEffectKind(OccEffectKind::Regeneration);
            // Needs the time set above: 600 frames are 10 seconds, which gives one tick per
            // second.
            setOccEffectInterval(getOccEffectTime() * kGradualTickShare);
        }
    } else if (has(m_main, define.DEF_BATTLE_SKILL_MAIN_STATUS)) {
        using K = OccEffectKind;
        // Up, down, up release and down release are tested in this order, and the first flag
        // present wins.
        if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_UP)) {
            setOccEffectKind(byDetail(K::AtkUp, K::DefUp, K::SpdUp, K::AttrDamageUp));
        } else if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_DOWN)) {
            setOccEffectKind(byDetail(K::AtkDown, K::DefDown, K::SpdDown, K::AttrDamageDown));
        } else if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_UP_RELEASE)) {
            setOccEffectKind(K::StatusUpRelease);
            // byDetail runs as the argument, before the outer setter, so the attribute it may
            // store is replaced by the number of the released kind. Attribute damage has no
            // release kind and gives None.
            setEffectParamInt(released(byDetail(K::AtkUp, K::DefUp, K::SpdUp, K::None)));
        } else if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_DOWN_RELEASE)) {
            setOccEffectKind(K::StatusDownRelease);
            setEffectParamInt(released(byDetail(K::AtkDown, K::DefDown, K::SpdDown, K::None)));
        }
    } else if (has(m_main, define.DEF_BATTLE_SKILL_MAIN_AILMENT)) {
        if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_AILMENT_GRANT)) {
            // The ailment is its own base; this effect keeps kind 0.
            m_ailment = BattleAilment::create(ServerResponse::getMap(data, "ailment_" + n));
        } else if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_AILMENT_RELEASE)) {
            // The raw main parameter goes along, not the factor in thousandths.
            setOccEffectKind(OccEffectKind::AilmentRelease);
            setEffectParamInt(m_mainParam);
        }
    }
    setCanOverlap(true);
    return true;
}

// Strengthens a status factor for a matching attribute. Other kinds get their plain factor back.
float BattleSkillEffect::getEffectParamFloatEnhance()
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    const float f = getEffectParamFloat();
    if (!has(m_main, define.DEF_BATTLE_SKILL_MAIN_STATUS))
        return f;
    // With a setting of 1.5, an up factor of 1.2 becomes 1.8.
    const float m = BattleSetting::getInstance()->getData().skillMatchStatus;
    if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_UP))
        return f * m;
    // A down factor has to shrink to grow stronger, so the gain is subtracted instead of added:
    // 0.8 with a setting of 1.25 gains 0.2 and ends at 0.6. That equals f * (2 - m), which reaches
    // 0 at a setting of 2.
    if (has(m_sub, define.DEF_BATTLE_SKILL_SUB_STATUS_DOWN))
        return f - (f * m - f);
    return f;
}

// Status effects on attribute damage are the ones that depend on an attribute, which isAbleMatch
// compares.
bool BattleSkillEffect::isAbleConditional()
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    return has(m_main, define.DEF_BATTLE_SKILL_MAIN_STATUS)
        && has(m_detail, define.DEF_BATTLE_SKILL_DETAIL_STATUS_ATTR_DAMAGE);
}

// Answers with the attribute of the piece of equipment that the detail field points to, or 0 when
// it points to none or there is no subject. Callers treat 0 as no match.
std::uint8_t BattleSkillEffect::matchAttr(BattleSubject* subject, bool valueDetails) const
{
    if (subject == nullptr)
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    // The detail field has two sets of constants, one for heal values and one for statuses.
    // Reading it with the wrong set would test bits that belong to something else.
    const std::uint8_t weapon = valueDetails ? define.DEF_BATTLE_SKILL_DETAIL_VALUE_MATCH_ATTR_WEAPON
                                             : define.DEF_BATTLE_SKILL_DETAIL_STATUS_MATCH_ATTR_WEAPON;
    const std::uint8_t clothes = valueDetails ? define.DEF_BATTLE_SKILL_DETAIL_VALUE_MATCH_ATTR_CLOTHES
                                              : define.DEF_BATTLE_SKILL_DETAIL_STATUS_MATCH_ATTR_CLOTHES;
    const std::uint8_t accessory = valueDetails ? define.DEF_BATTLE_SKILL_DETAIL_VALUE_MATCH_ATTR_ACCESSORY
                                                : define.DEF_BATTLE_SKILL_DETAIL_STATUS_MATCH_ATTR_ACCESSORY;
    const std::uint8_t guardian = valueDetails ? define.DEF_BATTLE_SKILL_DETAIL_VALUE_MATCH_ATTR_GUARDIAN
                                               : define.DEF_BATTLE_SKILL_DETAIL_STATUS_MATCH_ATTR_GUARDIAN;
    // The first flag present decides; attributes of several pieces are not combined.
    if (has(m_detail, weapon))
        return subject->getWeaponAttr();
    if (has(m_detail, clothes))
        return subject->getClothesAttr();
    if (has(m_detail, accessory))
        return subject->getAccessoryAttr();
    if (has(m_detail, guardian))
        return subject->getGuardianAttr();
    return 0;
}

// Looks at the first subject, with the status constants. An attribute passed in takes the place of
// the subject's own, so the subject may then be nullptr.
bool BattleSkillEffect::isAbleMatch(BattleSubject* a, BattleSubject*, std::uint8_t, std::uint8_t attr)
{
    const std::uint8_t value = attr != 0 ? attr : matchAttr(a, false);
    // Without the test for 0, a subject with no attribute would match an effect whose sub
    // parameter is 0.
    return value != 0 && value == m_subParam;
}

// Looks at the second subject, the receiver in the calls from the builders. Main kinds other than
// heal and status never match.
bool BattleSkillEffect::isMatch(BattleSubject*, BattleSubject* b, std::uint8_t, std::uint8_t attr)
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    bool valueDetails = false;
    // Heals describe their match with the value constants, statuses with the status constants.
    if (has(m_main, define.DEF_BATTLE_SKILL_MAIN_HEAL))
        valueDetails = true;
    else if (!has(m_main, define.DEF_BATTLE_SKILL_MAIN_STATUS))
        return false;
    const std::uint8_t value = attr != 0 ? attr : matchAttr(b, valueDetails);
    return value != 0 && value == m_subParam;
}

// ---- BattleSkill ----

BattleSkill* BattleSkill::create(const VariantMap& data)
{
    auto* skill = new BattleSkill();
    return engine::autoreleaseIfInitialised(skill, skill->init(data));
}

// Makes a skill from its id alone; see init for what such a skill contains.
BattleSkill* BattleSkill::create(std::uint32_t skillId)
{
    auto* skill = new BattleSkill();
    return engine::autoreleaseIfInitialised(skill, skill->init(skillId));
}

// The record built here has no effect texts, so the three effects read as 0 and getBuilder finds
// no builder for them. With no attack among them, the motion is the support one. An id of 0 is
// refused by the other init.
bool BattleSkill::init(std::uint32_t skillId)
{
    VariantMap data;
    data["skill_id"] = static_cast<std::int32_t>(skillId);
    return init(data);
}

bool BattleSkill::init(const VariantMap& data)
{
    // Has to come first, because the id tested below is held by the base.
    if (!SkillBase::init(data))
        return false;
    // No weapon is known yet; getUseStagingEffect compares this value when it looks for a five-hit
    // finish.
    m_weaponKind = 0;
    if (getSkillId() == 0)
        return false;
    m_strongType = battleread::u8(data, "strong_type");
    m_stagingLv = battleread::u8(data, "staging_lv");
    // Both start equal; the base is kept apart so that a correction can be replaced later.
    m_spBase = m_sp = battleread::u32(data, "sp");
    m_spCor = 1.0f;
    m_cooltime = battleread::u16(data, "cool_time");
    // Keeps effects of an earlier init from mixing with the new ones.
    m_effects.clear();
    for (std::uint8_t number = 1; number <= 3; ++number) {
        BattleSkillEffect* effect = BattleSkillEffect::create(data, number);
        // Skipping here is what lets the loops over m_effects use the held effects without a null
        // test.
        if (effect == nullptr)
            continue;
        effect->setParentSkill(this);
        // The map's hold keeps the effect alive once the autorelease reference is gone.
        m_effects[number] = effect;
    }
    // Comes last because it looks through m_effects, which has to be complete by now.
    chooseMotionKind();
    return true;
}

// Works from the base cost each time, so corrections do not pile up: with a base of 100, 0.5 gives
// 50 and a later 0.25 gives 25, not 12.
void BattleSkill::setUseSpEffect(float f)
{
    m_spCor = f;
    m_sp = battleamount::truncate(static_cast<float>(m_spBase) * f);
}

// Gives the occurrence behind an effect number, or nullptr for a number the skill does not hold.
BattleOccurredEffectBase* BattleSkill::getEffect(std::uint8_t number) const
{
    const auto it = m_effects.find(number);
    if (it == m_effects.end())
        return nullptr;
    BattleSkillEffect* effect = it->second.get();
    // An ailment is an occurrence of its own, so it is handed out in place of the effect that
    // carries it.
    if (has(effect->getEffectMain(), DefineBattleUtil::getDefine().DEF_BATTLE_SKILL_MAIN_AILMENT))
        return effect->getAilment();
    return effect;
}

// Stops at the first effect that passes. A skill without effects gives false.
template <typename Test>
bool BattleSkill::anyEffect(Test test) const
{
    for (const auto& [number, effect] : m_effects) {
        if (test(*effect))
            return true;
    }
    return false;
}

// One attack among the effects is enough to make this false; a skill with no effects counts as
// support.
bool BattleSkill::isSupportSkill() const
{
    const std::uint8_t attack = DefineBattleUtil::getDefine().DEF_BATTLE_SKILL_MAIN_ATTACK;
    return !anyEffect([attack](const BattleSkillEffect& effect) { return has(effect.getEffectMain(), attack); });
}

// More than 4 is the same limit at which setAffectAttack makes five hits, so the two have to
// change together.
bool BattleSkill::isFiveAttackSkill() const
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    return anyEffect([&define](const BattleSkillEffect& effect) {
        return has(effect.getEffectMain(), define.DEF_BATTLE_SKILL_MAIN_ATTACK)
            && has(effect.getEffectSub(), define.DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE) && effect.getSubParam() > 4;
    });
}

// Values from 0 to 3 count as three, in step with the three hits setAffectAttack makes for them.
bool BattleSkill::isThreeAttackSkill() const
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    return anyEffect([&define](const BattleSkillEffect& effect) {
        return has(effect.getEffectMain(), define.DEF_BATTLE_SKILL_MAIN_ATTACK)
            && has(effect.getEffectSub(), define.DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE) && effect.getSubParam() <= 3;
    });
}

// Both flags must be on the same effect: an attack on one target together with a heal for everyone
// does not count.
bool BattleSkill::isAllAttackSkill() const
{
    const DefineBattle define = DefineBattleUtil::getDefine();
    return anyEffect([&define](const BattleSkillEffect& effect) {
        return has(effect.getEffectMain(), define.DEF_BATTLE_SKILL_MAIN_ATTACK)
            && has(effect.getAffectRange(), define.DEF_BATTLE_SKILL_AFFECT_RANGE_ALL);
    });
}

// The order of the tests is the priority: an attack with five hits on all targets moves as a
// five-hit skill, not as an all-target one.
void BattleSkill::chooseMotionKind()
{
    const Define define = DefineUtil::getDefine();
    // Tested first, since the three tests after it each need an attack effect and a support skill
    // has none.
    if (isSupportSkill())
        m_motionKind = define.DEF_WEAPON_MOTION_SKILL_SUPPORT;
    else if (isFiveAttackSkill())
        m_motionKind = define.DEF_WEAPON_MOTION_SKILL_FIVE;
    else if (isThreeAttackSkill())
        m_motionKind = define.DEF_WEAPON_MOTION_SKILL_THREE;
    else if (isAllAttackSkill())
        m_motionKind = define.DEF_WEAPON_MOTION_SKILL_ALL;
    else
        m_motionKind = define.DEF_WEAPON_MOTION_SKILL_SINGLE;
}

BattleSkill::Builder BattleSkill::getBuilder(std::uint8_t main) const
{
    // An effect the record leaves out reads as 0 and builds nothing, even
    // where a constant is still unset.
    if (main == 0)
        return nullptr;
    const DefineBattle define = DefineBattleUtil::getDefine();
    // The table is built on each call because the constants come from getDefine at run time. The
    // builders share one signature, so getAffect can call whichever one it gets.
    const std::pair<std::uint8_t, Builder> rows[] = {
        { define.DEF_BATTLE_SKILL_MAIN_ATTACK, &BattleSkill::setAffectAttack },
        { define.DEF_BATTLE_SKILL_MAIN_HEAL, &BattleSkill::setAffectHeal },
        { define.DEF_BATTLE_SKILL_MAIN_STATUS, &BattleSkill::setAffectStatus },
        { define.DEF_BATTLE_SKILL_MAIN_AILMENT, &BattleSkill::setAffectAilment },
    };
    return battleread::firstRow(rows, main, Builder { nullptr });
}

// Gives nullptr only when no list could be made. Effects whose main kind has no builder are
// skipped, and the others add their hits to the one list.
BattleAffectManager* BattleSkill::getAffect(BattleSubject* subject, SubjectAction action, BattleSubjectManager* ally,
    BattleSubjectManager* enemy)
{
    BattleAffectManager* list = BattleAffectManager::create();
    if (list == nullptr)
        return nullptr;
    // The list is a skill's whatever the use; the formulas still see the
    // action the user makes.
    list->setAffectAction(SubjectAction::FirstSkill);
    // A missing subject or manager gives an empty list, which is not the same answer as the
    // nullptr above.
    if (subject == nullptr || ally == nullptr || enemy == nullptr)
        return list;
    const DefineBattle define = DefineBattleUtil::getDefine();
    // Looked up once, so the effects of one use share the same targets. Either may be nullptr,
    // which the ranges below test for where they need a target.
    BattleSubject* allyTarget = ally->getSubject(subject->getTargetAlly());
    BattleSubject* enemyTarget = enemy->getSubject(subject->getTargetEnemy());
    for (const auto& [number, held] : m_effects) {
        BattleSkillEffect* effect = held.get();
        const Builder builder = getBuilder(effect->getEffectMain());
        if (builder == nullptr)
            continue;
        std::uint8_t targetKind = 0;
        BattleSubject* target = nullptr;
        BattleSubjectManager* side = nullptr;
        // The subject is compared as a whole value, not bit by bit; one that equals none of the
        // three constants skips the effect.
        if (effect->getAffectSubject() == define.DEF_BATTLE_SKILL_AFFECT_SUBJECT_ALLY) {
            targetKind = subject->getSubjectTargetAlly();
            target = allyTarget;
            side = ally;
        } else if (effect->getAffectSubject() == define.DEF_BATTLE_SKILL_AFFECT_SUBJECT_ENEMY) {
            targetKind = subject->getSubjectTargetEnemy();
            target = enemyTarget;
            side = enemy;
        } else if (effect->getAffectSubject() == define.DEF_BATTLE_SKILL_AFFECT_SUBJECT_OWN) {
            (this->*builder)(list, effect, subject->getSubjectTargetAlly(), subject, subject, action, 0);
            // An effect on the user is built once and does not look at the range.
            continue;
        } else {
            continue;
        }
        const std::uint8_t range = effect->getAffectRange();
        // The last argument of a builder is an amount already decided; 0 asks the builder to work
        // out the amount itself.
        if (range == define.DEF_BATTLE_SKILL_AFFECT_RANGE_TARGET) {
            if (target != nullptr)
                (this->*builder)(list, effect, targetKind, subject, target, action, 0);
        } else if (range == define.DEF_BATTLE_SKILL_AFFECT_RANGE_VANGUARD) {
            // Each member gets a calculation of its own, so amounts can differ along the row.
            for (const auto& [id, receiver] : side->getSubjectVanguard())
                (this->*builder)(list, effect, targetKind, subject, receiver, action, 0);
        } else if (range == define.DEF_BATTLE_SKILL_AFFECT_RANGE_REARGUARD) {
            for (const auto& [id, receiver] : side->getSubjectRearguard())
                (this->*builder)(list, effect, targetKind, subject, receiver, action, 0);
        } else if (range == define.DEF_BATTLE_SKILL_AFFECT_RANGE_SUPREAD) {
            // The neighbours are found from the target's id, so without a target there is nobody
            // to spread to.
            if (target == nullptr)
                continue;
            // The neighbours take half of the target's amount, not one of their own.
            const std::uint32_t half = (this->*builder)(list, effect, targetKind, subject, target, action, 0) / 2;
            // A target at the edge may have no neighbour on one side; the builders accept nullptr
            // and add nothing. If the target's amount is 101, each neighbour is handed 50.
            const std::uint32_t targetId = target->getSubjectId();
            (this->*builder)(list, effect, targetKind, subject, side->getSubjectUp(targetId), action, half);
            (this->*builder)(list, effect, targetKind, subject, side->getSubjectDown(targetId), action, half);
        } else if (range == define.DEF_BATTLE_SKILL_AFFECT_RANGE_ALL) {
            // The receiver is fetched again by its id; members without HP are left out by the
            // builders.
            for (const auto& [id, member] : side->getSubjectAll())
                (this->*builder)(list, effect, targetKind, subject, side->getSubject(id), action, 0);
        }
    }
    return list;
}

// Finds the total first, splits it evenly over the hits, and then rolls miss, spread and critical
// for each hit on its own. Damage that drains or recoils adds a second hit on the giver after each
// hit on the receiver.
std::uint32_t BattleSkill::setAffectAttack(BattleAffectManager* list, BattleSkillEffect* effect,
    std::uint8_t targetKind, BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value)
{
    // Leaves before anything is drawn from the randomizer, so a receiver without HP does not shift
    // later draws.
    if (receiver == nullptr || !BattleSubjectManager::hasHpLeft(receiver))
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    const std::uint8_t sub = effect->getEffectSub();
    const std::uint8_t detail = effect->getEffectDetail();
    const float main = static_cast<float>(effect->getMainParam());
    const auto attr = static_cast<std::int8_t>(getAttrId());
    std::uint32_t hits = 1;
    // A consecutive attack has either five or three hits, whatever other number the sub parameter
    // holds.
    if (has(sub, define.DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE))
        hits = effect->getSubParam() > 4 ? 5 : 3;
    // Passed to calculateGivenDamage, and whatever it holds afterwards goes into the correction
    // byte of each hit below.
    std::uint8_t flags = 0;
    std::uint32_t total = value;
    // An amount from outside, as for the neighbours in a spread, replaces the calculation but is
    // still split and rolled below.
    if (value == 0) {
        if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_OWN_ATK)) {
            const std::uint32_t d = giver->calculateGivenDamage(receiver, action, flags, attr, m_strongType,
                has(sub, define.DEF_BATTLE_SKILL_SUB_ATTACK_IGNORE_DEFENSE), false);
            // The main parameter is a share in thousandths: 200 damage at 1500 gives 300.
            total = battleamount::truncate(static_cast<float>(d) * main / 1000.0f);
        } else if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_TGT_HP)) {
            // Takes the HP the receiver has now, where a heal takes the maximum: 800 HP at 250
            // gives 200.
            total = battleamount::truncate(static_cast<float>(receiver->getNowHp()) * main / 1000.0f);
        } else if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_FIXED)) {
            // Here the parameter is the amount itself, not thousandths.
            total = effect->getMainParam();
        }
    }
    // Whole-number division drops the remainder: 1000 over 3 hits gives 333 each, while the
    // returned total stays 1000.
    const std::uint32_t perHit = total / hits;
    const SubjectStagingEffect staging = hits == 1 ? SubjectStagingEffect::SingleHit : SubjectStagingEffect::MultiHit;
    // Does not depend on the single hit, so it is worked out once for the series.
    const float critical = giver->getOccurredEffect()->getAbilityCorrection(OccEffectKind::CriticalDamageUp,
        OccEffectKind::CriticalDamageDown, giver, nullptr, getAttrId(), 0);
    for (std::uint32_t i = 0; i < hits; ++i) {
        BattleAffect* hit = newHit(
            SubjectEffect::Damage, SubjectFocus::Hp, targetKind, receiver->getSubjectId(), getAttrId(), staging);
        // Hits already in the list stay there, and the total still goes back so that a spread can
        // halve it.
        if (hit == nullptr)
            return total;
        // Draw order per hit: miss (under darkness only), spread, critical
        // (only with a rate); a missed hit draws nothing more.
        const bool missed = giver->checkMiss();
        bool crit = false;
        if (!missed) {
            const float r = giver->getRandomizer()->get_minus1_1();
            // With 333 per hit, a damAtkRand of 0.1 and a draw of 0.5, this is 333 + 16.65 =
            // 349.65 before truncation.
            const float x = static_cast<float>(perHit) + static_cast<float>(perHit) * setting.damAtkRand * r;
            // Drawn for each hit that lands, so one series can mix critical and normal hits.
            crit = giver->checkCritical();
            std::uint32_t d = battleamount::truncate(x);
            // Multiplies the amount already truncated, by both the giver's correction and the
            // general critical factor: 349 with 1.0 and 1.5 gives 523.5, truncated again.
            if (crit)
                d = battleamount::truncate(static_cast<float>(d) * critical * setting.damAtkCritical);
            hit->setParam(d);
        }
        auto correction = static_cast<std::uint8_t>(flags | kSkillHit);
        if (missed)
            correction |= kMissed;
        if (crit)
            correction |= kCritical;
        // Set by position alone, so the series has its end mark even when the final hit misses.
        if (i + 1 == hits)
            correction |= kLastHit;
        hit->setCorrectionFlg(correction);
        // The index of the hit is its group, which keeps the damage and its drain or recoil
        // together.
        const auto group = static_cast<std::uint8_t>(i);
        list->setData(group, hit);
        // Absorption wins when both flags are set, and one extra hit at most is made.
        const bool absorb = has(sub, define.DEF_BATTLE_SKILL_SUB_ATTACK_ABSORPTION);
        if (!absorb && !has(sub, define.DEF_BATTLE_SKILL_SUB_ATTACK_RECOIL))
            continue;
        // Goes to the giver and carries no attribute. The sub parameter is a share in thousandths:
        // 300 of a hit of 349 is 104.7.
        BattleAffect* extra = newHit(absorb ? SubjectEffect::Heal : SubjectEffect::Damage, SubjectFocus::Hp,
            giver->getSubjectTargetAlly(), giver->getSubjectId(), 0,
            absorb ? SubjectStagingEffect::Absorb : SubjectStagingEffect::NormalHit);
        if (extra == nullptr)
            continue;
        // At least 1, so a missed hit still gives back 1.
        extra->setParam(static_cast<float>(hit->getParam()) * (static_cast<float>(effect->getSubParam()) / 1000.0f));
        list->setData(group, extra);
    }
    // This is the amount before spread and criticals, so the neighbours' half does not depend on
    // how the target's hits were rolled.
    return total;
}

// Adds one hit per receiver: a revival carries no amount, a gradual heal carries the amount of one
// tick, and a plain heal carries the whole amount.
std::uint32_t BattleSkill::setAffectHeal(BattleAffectManager* list, BattleSkillEffect* effect,
    std::uint8_t targetKind, BattleSubject* giver, BattleSubject* receiver, SubjectAction action, std::uint32_t value)
{
    // Holds for revival as well: it is attached as an occurrence to a receiver that still has HP.
    if (receiver == nullptr || !BattleSubjectManager::hasHpLeft(receiver))
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    BattleAffect* hit = newHit(SubjectEffect::Heal, SubjectFocus::Hp, targetKind, receiver->getSubjectId(),
        getAttrId(), SubjectStagingEffect::Recover);
    if (hit == nullptr)
        return 0;
    std::uint8_t flags = 0;
    const std::uint8_t sub = effect->getEffectSub();
    std::uint32_t result = value;
    if (has(sub, define.DEF_BATTLE_SKILL_SUB_HEAL_REVIVAL)) {
        // Points the hit at the occurrence instead of HP, so that nothing is healed directly.
        hit->setFocusKind(SubjectFocus::OccurredEffect);
        hit->setFocusId(effect->getTheId());
        // A revival in a spread therefore hands 0 to the neighbours, which get the same revival.
        result = 0;
    } else {
        if (has(sub, define.DEF_BATTLE_SKILL_SUB_HEAL_GRADUALLY)) {
            // The occurrence heals this amount at each of its ticks.
            hit->setFocusKind(SubjectFocus::OccurredEffect);
            hit->setFocusId(effect->getTheId());
        }
        // An amount handed in skips the whole calculation, including the match factor and the
        // minimum of 1.
        if (result == 0) {
            const std::uint8_t detail = effect->getEffectDetail();
            const float main = static_cast<float>(effect->getMainParam());
            if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_OWN_ATK)) {
                // Drawn before the calculation, because the flags are an argument of it. The other
                // two bases draw nothing and cannot be critical.
                if (giver->checkCritical())
                    flags |= kCritical;
                const std::uint32_t h
                    = giver->calculateGivenHeal(receiver, action, flags, static_cast<std::int8_t>(getAttrId()));
                // 500 at a main parameter of 1200 gives 600.
                result = battleamount::truncate(static_cast<float>(h) * main / 1000.0f);
            } else if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_TGT_HP)) {
                result = battleamount::truncate(static_cast<float>(receiver->getMaxHp()) * main / 1000.0f);
            } else if (has(detail, define.DEF_BATTLE_SKILL_DETAIL_VALUE_FIXED)) {
                result = effect->getMainParam();
            }
            // The match looks at the receiver's attributes. With a factor of 1.5, the 600 above
            // becomes 900.
            if (effect->isMatch(giver, receiver, 0, 0))
                result = battleamount::truncate(
                    static_cast<float>(result) * BattleSetting::getInstance()->getData().skillMatchHeal);
            // A heal worked out here restores at least 1, also when no value detail is set.
            if (result == 0)
                result = 1;
        }
        hit->setParam(result);
    }
    // A heal is a single hit, so it is the last one of its series too.
    hit->setCorrectionFlg(static_cast<std::uint8_t>(flags | kSkillHit | kLastHit));
    list->setData(hit);
    // The match factor is already inside: a target healed for 900 passes 450 on, which is why the
    // neighbours must not apply it again.
    return result;
}

// The common end of the status and ailment builders. The receiver is used without a test here, so
// callers check it first.
void BattleSkill::addEffectHit(BattleAffectManager* list, BattleSkillEffect* effect, std::uint8_t targetKind,
    BattleSubject* giver, BattleSubject* receiver, SubjectStagingEffect staging)
{
    // No direct effect and no attribute: the hit only points to an occurrence, which the focus id
    // below names.
    BattleAffect* hit = newHit(
        SubjectEffect::None, SubjectFocus::OccurredEffect, targetKind, receiver->getSubjectId(), 0, staging);
    if (hit == nullptr)
        return;
    hit->setFocusId(effect->getTheId());
    // 1 tells the occurrence to take the enhanced factor of a match.
    if (giver != nullptr && effect->isMatch(giver, receiver, 0, 0))
        hit->setParam(1);
    // There is one such hit per receiver, so it also closes the series.
    hit->setCorrectionFlg(kSkillHit | kLastHit);
    list->setData(hit);
}

// Ignores the amount and returns 0, so in a spread the neighbours get the same status as the
// target, not half of it.
std::uint32_t BattleSkill::setAffectStatus(BattleAffectManager* list, BattleSkillEffect* effect,
    std::uint8_t targetKind, BattleSubject* giver, BattleSubject* receiver, SubjectAction, std::uint32_t)
{
    if (receiver == nullptr || !BattleSubjectManager::hasHpLeft(receiver))
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::uint8_t sub = effect->getEffectSub();
    SubjectStagingEffect staging = SubjectStagingEffect::None;
    // The flags are tested in the same order as in BattleSkillEffect::init, so the staging shown
    // fits the occurrence kind. With no flag set the hit is still added, with staging None.
    if (has(sub, define.DEF_BATTLE_SKILL_SUB_STATUS_UP))
        staging = SubjectStagingEffect::StatusUp;
    else if (has(sub, define.DEF_BATTLE_SKILL_SUB_STATUS_DOWN))
        staging = SubjectStagingEffect::StatusDown;
    else if (has(sub, define.DEF_BATTLE_SKILL_SUB_STATUS_UP_RELEASE)
        || has(sub, define.DEF_BATTLE_SKILL_SUB_STATUS_DOWN_RELEASE))
        staging = SubjectStagingEffect::StatusRelease;
    addEffectHit(list, effect, targetKind, giver, receiver, staging);
    return 0;
}

// Works like setAffectStatus, but passes no giver on, which makes addEffectHit skip the match
// test.
std::uint32_t BattleSkill::setAffectAilment(BattleAffectManager* list, BattleSkillEffect* effect,
    std::uint8_t targetKind, BattleSubject*, BattleSubject* receiver, SubjectAction, std::uint32_t)
{
    if (receiver == nullptr || !BattleSubjectManager::hasHpLeft(receiver))
        return 0;
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::uint8_t sub = effect->getEffectSub();
    SubjectStagingEffect staging = SubjectStagingEffect::None;
    // Granting an ailment shares the look of a status going down.
    if (has(sub, define.DEF_BATTLE_SKILL_SUB_AILMENT_GRANT))
        staging = SubjectStagingEffect::StatusDown;
    else if (has(sub, define.DEF_BATTLE_SKILL_SUB_AILMENT_RELEASE))
        staging = SubjectStagingEffect::Release;
    // An ailment hit carries no parameter.
    addEffectHit(list, effect, targetKind, nullptr, receiver, staging);
    return 0;
}

// Lists the staging kinds one effect may show. The pool counts and the preload both read this
// list, so a kind missing here is neither counted nor loaded by them.
std::vector<SubjectStagingEffect> BattleSkill::getUseStagingEffect(const BattleSkillEffect* effect) const
{
    std::vector<SubjectStagingEffect> staging;
    if (effect == nullptr)
        return staging;
    const DefineBattle battle = DefineBattleUtil::getDefine();
    const std::uint8_t main = effect->getEffectMain();
    const std::uint8_t sub = effect->getEffectSub();
    if (main == battle.DEF_BATTLE_SKILL_MAIN_ATTACK) {
        // Tested before the number of hits, so an attack on all targets lists its one all-target
        // staging even if it is consecutive.
        if (has(effect->getAffectRange(), battle.DEF_BATTLE_SKILL_AFFECT_RANGE_ALL)) {
            // Staging levels 0 and 1 give the normal form, 2 and above the strong one.
            staging.push_back(m_stagingLv > 1 ? SubjectStagingEffect::AllHitStrong : SubjectStagingEffect::AllHit);
        } else if (has(sub, battle.DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE)) {
            staging.push_back(SubjectStagingEffect::MultiHit);
            // The fifth hit and the weapon's finish come on top of MultiHit: a bow gives MultiHit,
            // FifthHit and FiveBow.
            if (effect->getSubParam() >= 5) {
                staging.push_back(SubjectStagingEffect::FifthHit);
                const Define define = DefineUtil::getDefine();
                const std::pair<std::uint8_t, SubjectStagingEffect> finishes[] = {
                    { define.DEF_WEAPON_KIND_BOW, SubjectStagingEffect::FiveBow },
                    { define.DEF_WEAPON_KIND_GUN, SubjectStagingEffect::FiveGun },
                    { define.DEF_WEAPON_KIND_THROW, SubjectStagingEffect::FiveThrow },
                    { define.DEF_WEAPON_KIND_CANE, SubjectStagingEffect::FiveCane },
                    { define.DEF_WEAPON_KIND_MUSICAL, SubjectStagingEffect::FiveMusical },
                    { define.DEF_WEAPON_KIND_MEDICINE, SubjectStagingEffect::FiveMedicine },
                };
                // A weapon kind outside the six rows gives None and adds no finish.
                const SubjectStagingEffect finish
                    = battleread::firstRow(finishes, m_weaponKind, SubjectStagingEffect::None);
                if (finish != SubjectStagingEffect::None)
                    staging.push_back(finish);
            }
        } else {
            staging.push_back(SubjectStagingEffect::SingleHit);
        }
    } else if (main == battle.DEF_BATTLE_SKILL_MAIN_HEAL) {
        staging.push_back(SubjectStagingEffect::Recover);
    } else if (main == battle.DEF_BATTLE_SKILL_MAIN_STATUS) {
        // Keep the order of these tests equal to setAffectStatus, or the staging prepared would
        // differ from the one the hit asks for.
        if (has(sub, battle.DEF_BATTLE_SKILL_SUB_STATUS_UP))
            staging.push_back(SubjectStagingEffect::StatusUp);
        else if (has(sub, battle.DEF_BATTLE_SKILL_SUB_STATUS_DOWN))
            staging.push_back(SubjectStagingEffect::StatusDown);
        else if (has(sub, battle.DEF_BATTLE_SKILL_SUB_STATUS_UP_RELEASE)
            || has(sub, battle.DEF_BATTLE_SKILL_SUB_STATUS_DOWN_RELEASE))
            staging.push_back(SubjectStagingEffect::StatusRelease);
    } else if (main == battle.DEF_BATTLE_SKILL_MAIN_AILMENT) {
        if (has(sub, battle.DEF_BATTLE_SKILL_SUB_AILMENT_GRANT))
            staging.push_back(SubjectStagingEffect::StatusDown);
        else if (has(sub, battle.DEF_BATTLE_SKILL_SUB_AILMENT_RELEASE))
            staging.push_back(SubjectStagingEffect::Release);
    }
    return staging;
}

// Counts how many objects of each pooled kind this skill wants; BattleShare sizes its pools from
// maps of this type. A five-hit bow attack needs AttrHit twice, for MultiHit and FifthHit, and
// FiveBowSet once.
UseShareEffectMap BattleSkill::getUseShareEffectMap() const
{
    using S = SubjectStagingEffect;
    // Several staging kinds may lead to the same pool, as both releases do, and their counts then
    // add up. Staging without a row is passed over.
    const std::pair<S, ShareEffect> kinds[] = {
        { S::MultiHit, ShareEffect::AttrHit },
        { S::FifthHit, ShareEffect::AttrHit },
        { S::SingleHit, ShareEffect::SkillHit },
        { S::FiveGun, ShareEffect::FiveGunSet },
        { S::FiveCane, ShareEffect::FiveCaneSet },
        { S::FiveBow, ShareEffect::FiveBowSet },
        { S::FiveThrow, ShareEffect::FiveThrowSet },
        { S::FiveMusical, ShareEffect::FiveMusicalSet },
        { S::FiveMedicine, ShareEffect::FiveMedicineSet },
        { S::Release, ShareEffect::Release },
        { S::StatusRelease, ShareEffect::Release },
        { S::AllHit, ShareEffect::AllSword },
        { S::AllHitStrong, ShareEffect::AllSwordStrong },
        { S::StatusUp, ShareEffect::StatusUp },
        { S::StatusDown, ShareEffect::StatusDown },
        { S::StatusCharge, ShareEffect::StatusCharge },
    };
    UseShareEffectMap needs;
    for (const auto& [number, effect] : m_effects) {
        for (const SubjectStagingEffect staging : getUseStagingEffect(effect.get())) {
            for (const auto& [from, kind] : kinds) {
                if (from == staging) {
                    // A kind seen for the first time starts at 0 and becomes 1.
                    ++needs[kind];
                    break;
                }
            }
        }
    }
    return needs;
}

// Collects one loading step per staging kind in a waterfall, where each step gets a next callback
// to call when it has finished. done is handed over at the start.
void BattleSkill::preload(std::function<void()> done) const
{
    using S = SubjectStagingEffect;
    using Preload = std::function<void(const std::uint8_t& attr, const std::function<void()>& next)>;
    // Here the number passed is the kind of release, not an attribute.
    const Preload release = [](const std::uint8_t& kind, const std::function<void()>& next) {
        BattleStagingEffectRelease::preload(kind, next);
    };
    // The status effects take no attribute.
    const auto status = [](void (*load)(const std::function<void()>&)) -> Preload {
        // Wraps a loader that takes just the callback, so that it fits the common step type. The
        // function pointer is captured by value, since load ends with this call.
        return [load](const std::uint8_t&, const std::function<void()>& next) { load(next); };
    };
    WaterfallFunction* waterfall = WaterfallFunction::create();
    if (waterfall == nullptr) {
        // Without a waterfall nothing is loaded, but done still runs so that the caller is not
        // left waiting.
        if (done)
            done();
        return;
    }
    for (const auto& [number, effect] : m_effects) {
        for (const S staging : getUseStagingEffect(effect.get())) {
            Preload load;
            // The skill's attribute is the usual argument; the two releases below replace it.
            std::uint8_t value = getAttrId();
            switch (staging) {
            case S::MultiHit:
            case S::FifthHit:
                load = &BattleStagingEffectAttrHit::preload;
                break;
            case S::SingleHit:
                load = &BattleStagingEffectSkillHit::preload;
                break;
            case S::FiveGun:
            case S::FiveCane:
            case S::FiveBow:
            case S::FiveThrow:
            case S::FiveMusical:
            case S::FiveMedicine:
                load = &BattleStagingEffect5Set::preload;
                break;
            case S::AllHit:
                load = &BattleStagingEffectAllSkill::preload;
                break;
            case S::AllHitStrong:
                load = &BattleStagingEffectAllSkillStrong::preload;
                break;
            case S::Release:
                load = release;
                // Tells the shared release loader which form to load: 1 for an ailment release, 2
                // for a status release.
                value = 1;
                break;
            case S::StatusRelease:
                load = release;
                value = 2;
                break;
            case S::StatusUp:
                load = status(&BattleStagingEffectStatusUp::preload);
                break;
            case S::StatusDown:
                load = status(&BattleStagingEffectStatusDown::preload);
                break;
            case S::StatusCharge:
                load = status(&BattleStagingEffectStatusCharge::preload);
                break;
            // Staging such as Recover has no step here; load stays empty and the test below skips
            // it.
            default:
                break;
            }
            // load and value are captured by copy, because the step can run after this pass of the
            // loop has ended.
            if (load)
                waterfall->pushFunction([load, value](WaterfallFunction::Done next) { load(value, next); }, "");
        }
    }
    // Started once the steps are all in place. done is moved away and must not be used after this.
    waterfall->start(std::move(done));
}
