/*
 * Turns the latent modifiers of one subject into active occurrences, ages them, releases them and
 * folds them into the factors and sums used for its status and damage. Latent bases wait until
 * setAbleTiming finds their timing and condition met; hits come in directly through setAble. Each
 * activation goes into m_active and, if it has a deadline, also into m_timed, which update steps.
 * Activation raises an occurrence's pool use once and release lowers it once, however many lists
 * held it. The correction getters only read m_active, so their results change as soon as an
 * occurrence comes or goes.
 */
#include "battle/engine/BattleOccurredEffectManager.h"

#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleSetting.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

bool contains(const BattleOccurredEffectManager::EffectList& list, const BattleOccurredEffect* occurrence)
{
    return std::any_of(list.begin(), list.end(), [occurrence](const auto& entry) { return entry == occurrence; });
}

// Takes the first entry that matches out of the list; answers it, or nullptr.
engine::RefPtr<BattleOccurredEffect> takeFirst(BattleOccurredEffectManager::EffectList& list,
    const std::function<bool(BattleOccurredEffect*)>& matches)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return matches(entry.get()); });
    if (it == list.end())
        return nullptr;
    // The reference is taken before the erase, so the entry outlives its place in the list and the
    // caller can still call onPoolExit on it.
    engine::RefPtr<BattleOccurredEffect> taken = *it;
    list.erase(it);
    return taken;
}

void eraseAll(BattleOccurredEffectManager::EffectList& list, const BattleOccurredEffect* occurrence)
{
    list.erase(std::remove_if(list.begin(), list.end(), [occurrence](const auto& entry) { return entry == occurrence; }),
        list.end());
}

OccEffectSource sourceOf(const BattleOccurredEffect* occurrence)
{
    return occurrence->getBase() != nullptr ? occurrence->getBase()->getOccEffectSource() : OccEffectSource::None;
}

OccEffectKind kindOf(const BattleOccurredEffect* occurrence)
{
    return occurrence->getBase() != nullptr ? occurrence->getBase()->getOccEffectKind() : OccEffectKind::None;
}

// The value an occurrence contributes to a correction: the enhanced value
// when the hit gave it a parameter, else the base's own.
float valueOf(BattleOccurredEffect* occurrence)
{
    // No null check here: setAble refuses an occurrence without a base, so entries of m_active
    // have one. Occurrences started by setAbleTiming carry parameter 0 and so use the base's own
    // value.
    BattleOccurredEffectBase* base = occurrence->getBase();
    return occurrence->getEffectParam() != 0 ? base->getEffectParamFloatEnhance() : base->getEffectParamFloat();
}

} // namespace

bool BattleOccurredEffectManager::init()
{
    if (!engine::Node::init() || !MyEmitter::init())
        return false;
    m_latent.clear();
    m_active.clear();
    m_timed.clear();
    m_update = false;
    m_isEffect = false;
    m_effectUpdateCallback = nullptr;
    m_regularEffectCallback = nullptr;
    return true;
}

BattleOccurredEffectManager::~BattleOccurredEffectManager()
{
    // Occurrences can live on in the pool after this node, and their manager pointer is a plain
    // one. Clearing it turns a later clock step into mere counting, and lowering the use lets the
    // pool hand the object out again.
    for (const auto& occurrence : m_active) {
        occurrence->setManager(nullptr);
        occurrence->setAble(false);
        occurrence->onPoolExit();
    }
    // Timed entries are in m_active as well, so their pool use was already given back above;
    // lowering it here again would count one release twice.
    for (const auto& occurrence : m_timed)
        occurrence->setManager(nullptr);
}

// The latent list holds plain pointers and owns nothing: a base must be taken out with
// removeLatencyBase before its record goes away. A source of None marks a base that was never
// filled in, and it is refused.
void BattleOccurredEffectManager::addLatencyBase(BattleOccurredEffectBase* base)
{
    if (base == nullptr || base->getOccEffectSource() == OccEffectSource::None)
        return;
    // A base listed twice would be activated twice by one timing when it may overlap, and its
    // factor would count double.
    if (std::find(m_latent.begin(), m_latent.end(), base) == m_latent.end())
        m_latent.push_back(base);
}

void BattleOccurredEffectManager::addLatencyBase(BattleAbility* ability)
{
    if (ability == nullptr)
        return;
    // The ability's order of effects becomes the order in the latent list, and so the order of
    // activation when several share a timing.
    for (const auto& effect : ability->getEffect())
        addLatencyBase(effect.get());
}

// Stops later activations only; occurrences of the base that are already active stay until a
// setDisable call or their clock ends them.
void BattleOccurredEffectManager::removeLatencyBase(BattleOccurredEffectBase* base)
{
    const auto it = std::find(m_latent.begin(), m_latent.end(), base);
    if (it != m_latent.end())
        m_latent.erase(it);
}

// Called last on each path, once the lists and m_isEffect are settled, because the callback may
// read the corrections or start further changes on this manager.
void BattleOccurredEffectManager::notify(OccEffectSource source, OccEffectKind kind)
{
    if (m_effectUpdateCallback)
        m_effectUpdateCallback(source, kind);
}

void BattleOccurredEffectManager::setAble(BattleOccurredEffectBase* base, std::uint32_t param)
{
    // Lets the caller ask afterwards whether the hit did anything: it stays false for a repeat
    // that is ignored and for a release that finds nothing to take off.
    m_isEffect = false;
    if (base == nullptr)
        return;
    const auto releaseTarget = static_cast<std::uint8_t>(base->getEffectParamInt());
    // The three release kinds act at once and never become occurrences. Their integer parameter
    // names what to take off: StatusDownRelease with 4 ends the AtkDown (4) occurrences that came
    // from skills.
    switch (base->getOccEffectKind()) {
    case OccEffectKind::StatusDownRelease:
        setDisableStatusDown(releaseTarget);
        return;
    case OccEffectKind::StatusUpRelease:
        setDisableStatusUp(releaseTarget);
        return;
    case OccEffectKind::AilmentRelease:
        setDisableAilment(releaseTarget);
        return;
    default:
        break;
    }
    if (!base->getCanOverlap()) {
        for (const auto& active : m_active) {
            if (active->getBase() == base) {
                // The running occurrence is already able, so the overload returns at its first
                // checks: neither its clocks nor its parameter change. A base of 10 seconds with 4
                // left still has 4 left after a second hit.
                setAble(active.get());
                return;
            }
        }
    }
    // When the pool gives nothing, the overload ignores the null and m_isEffect stays false.
    setAble(BattleOccurredEffect::create(base, param));
}

void BattleOccurredEffectManager::setAble(BattleOccurredEffect* occurrence)
{
    if (occurrence == nullptr || occurrence->getBase() == nullptr)
        return;
    BattleOccurredEffectBase* base = occurrence->getBase();
    if (occurrence->getAble() && !base->getCanOverlap())
        return;
    // Held: the pool may be the only other owner while the lists change.
    engine::RefPtr<BattleOccurredEffect> keep(occurrence);
    // A subject carries one ailment at a time, whatever its kind: Slow arriving on a poisoned
    // subject ends Poison. The old one leaves both lists, but its pool use is lowered once, to
    // match the single raise when it was activated. No separate notification goes out for it.
    if (occurrence->isAilment()) {
        const auto isAilment = [](BattleOccurredEffect* entry) { return entry->isAilment(); };
        takeFirst(m_timed, isAilment);
        if (auto old = takeFirst(m_active, isAilment))
            old->onPoolExit();
    }
    // A skill base that may overlap replaces its own earlier occurrence, which restarts the time
    // in full. Overlapping bases of other sources, such as abilities, skip this step and pile up,
    // one occurrence per activation.
    if (occurrence->isSkill()) {
        const auto sameBase = [base](BattleOccurredEffect* entry) { return entry->getBase() == base; };
        if (auto old = takeFirst(m_active, sameBase)) {
            eraseAll(m_timed, old.get());
            old->onPoolExit();
        }
    }
    // The clocks are filled here rather than at creation, so the time counts from the activation.
    occurrence->initCount();
    occurrence->setManager(this);
    occurrence->setAble(true);
    occurrence->onPoolEnter();
    m_active.emplace_back(occurrence);
    // Without a deadline the occurrence is never stepped by update: it neither ticks nor runs out,
    // even if its base has a time or an interval.
    if (base->getWithDeadline()) {
        m_timed.emplace_back(occurrence);
        m_update = true;
    }
    m_isEffect = true;
    notify(base->getOccEffectSource(), base->getOccEffectKind());
}

bool BattleOccurredEffectManager::removeWhere(const std::function<bool(BattleOccurredEffect*)>& matches)
{
    // Matches are collected before anything is erased, since erasing would break the loops over
    // the lists. The collected references also keep each occurrence alive until its pool use has
    // been lowered.
    std::vector<engine::RefPtr<BattleOccurredEffect>> removed;
    for (const auto& entry : m_active) {
        if (matches(entry.get()))
            removed.push_back(entry);
    }
    for (const auto& entry : m_timed) {
        // An occurrence in both lists must be collected once, or its pool use would be lowered
        // twice.
        if (matches(entry.get()) && !contains(removed, entry.get()))
            removed.push_back(entry);
    }
    for (const auto& entry : removed) {
        eraseAll(m_active, entry.get());
        eraseAll(m_timed, entry.get());
        entry->onPoolExit();
    }
    return !removed.empty();
}

void BattleOccurredEffectManager::setDisable(BattleOccurredEffect* occurrence)
{
    if (occurrence == nullptr)
        return;
    engine::RefPtr<BattleOccurredEffect> keep(occurrence);
    // Read before the release: once its use is 0 the pool may hand the object out again with
    // another base.
    const OccEffectSource source = sourceOf(occurrence);
    const OccEffectKind kind = kindOf(occurrence);
    removeWhere([occurrence](BattleOccurredEffect* entry) { return entry == occurrence; });
    occurrence->setAble(false);
    // Stops update from doing any work. The other release paths leave the flag on, which costs no
    // more than a pass over an empty list.
    if (m_timed.empty())
        m_update = false;
    notify(source, kind);
}

void BattleOccurredEffectManager::setDisable(BattleOccurredEffectBase* base)
{
    if (base == nullptr)
        return;
    removeWhere([base](BattleOccurredEffect* entry) { return entry->getBase() == base; });
    if (m_timed.empty())
        m_update = false;
    // Sent even when the base had no active occurrence, so a listener must cope with a notice that
    // changed nothing.
    notify(base->getOccEffectSource(), base->getOccEffectKind());
}

void BattleOccurredEffectManager::setDisableAilment(std::uint8_t ailmentKind)
{
    const OccEffectKind kind = BattleAilment::getOccEffectFromKind(ailmentKind);
    // Source and kind must both fit, so an occurrence with an ailment kind from another source
    // stays.
    m_isEffect = removeWhere([kind](BattleOccurredEffect* entry) {
        return sourceOf(entry) == OccEffectSource::Ailment && kindOf(entry) == kind;
    });
    notify(OccEffectSource::Ailment, kind);
}

void BattleOccurredEffectManager::setDisableStatusUp(std::uint8_t kind)
{
    // Only AtkUp, DefUp and SpdUp can be taken off this way. Any other number does nothing and
    // sends no notice.
    if (kind == 3 || kind == 5 || kind == 7)
        releaseSkillKind(kind);
}

void BattleOccurredEffectManager::setDisableStatusDown(std::uint8_t kind)
{
    // The lowering counterparts: AtkDown, DefDown and SpdDown.
    if (kind == 4 || kind == 6 || kind == 8)
        releaseSkillKind(kind);
}

void BattleOccurredEffectManager::releaseSkillKind(std::uint8_t kind)
{
    // Limited to the skill source, so the same kind from an ability or a guild support survives.
    // Unlike the ailment release, the notice goes out only if something was removed, and with kind
    // None, so a listener cannot tell from it which status changed.
    m_isEffect = removeWhere([kind](BattleOccurredEffect* entry) {
        return sourceOf(entry) == OccEffectSource::Skill && static_cast<std::uint8_t>(kindOf(entry)) == kind;
    });
    if (m_isEffect)
        notify(OccEffectSource::Skill, OccEffectKind::None);
}

// Ends what came from skills and ailments and keeps abilities, supports, equipment and bonuses.
// Both sources are notified whether or not anything was active.
void BattleOccurredEffectManager::setDisableDown()
{
    removeWhere([](BattleOccurredEffect* entry) { return entry->isReleasable(); });
    notify(OccEffectSource::Skill, OccEffectKind::None);
    notify(OccEffectSource::Ailment, OccEffectKind::None);
}

void BattleOccurredEffectManager::setAbleTiming(OccEffectTiming timing, BattleSubject* a, BattleSubject* b,
    std::uint8_t x, std::uint8_t y)
{
    // A copy: an activation's callback may change the latent list.
    const std::vector<BattleOccurredEffectBase*> latent = m_latent;
    for (BattleOccurredEffectBase* base : latent) {
        // A base without a condition starts whenever its timing comes up; one with a condition
        // must also pass isAbleMatch, which gets the two subjects and two bytes unchanged.
        // Parameter 0 means that no hit supplied a value.
        if (base->getOccEffectTiming() == timing && (!base->isAbleConditional() || base->isAbleMatch(a, b, x, y)))
            setAble(base, 0);
    }
}

void BattleOccurredEffectManager::setDisableTimingAll(OccEffectTiming timing)
{
    // Each setDisable notifies, and the callback may release further occurrences. The copy keeps
    // the loop valid, and the second look into m_active skips those already gone.
    const EffectList active = m_active;
    for (const auto& occurrence : active) {
        if (occurrence->getBase()->getOccEffectTiming() == timing && contains(m_active, occurrence.get()))
            setDisable(occurrence.get());
    }
}

void BattleOccurredEffectManager::setAbleTimingInit(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y)
{
    setAbleTiming(OccEffectTiming::BattleStart, a, b, x, y);
}

// The counterpart of setAbleTiming for conditions that can lapse, such as an HP threshold: an
// active occurrence of this timing ends once isAbleMatch no longer holds. It works on a copy for
// the same reason as setDisableTimingAll.
void BattleOccurredEffectManager::setDisableTiming(OccEffectTiming timing, BattleSubject* a, BattleSubject* b,
    std::uint8_t x, std::uint8_t y)
{
    const EffectList active = m_active;
    for (const auto& occurrence : active) {
        BattleOccurredEffectBase* base = occurrence->getBase();
        if (base->getOccEffectTiming() == timing && !base->isAbleMatch(a, b, x, y) && contains(m_active, occurrence.get()))
            setDisable(occurrence.get());
    }
}

void BattleOccurredEffectManager::setAbleTimingHpUpper(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y)
{
    setAbleTiming(OccEffectTiming::HpUpper, a, b, x, y);
}

void BattleOccurredEffectManager::setAbleTimingHpLower(BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y)
{
    setAbleTiming(OccEffectTiming::HpLower, a, b, x, y);
}

void BattleOccurredEffectManager::setDisableTimingHpUpper(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y)
{
    setDisableTiming(OccEffectTiming::HpUpper, a, b, x, y);
}

void BattleOccurredEffectManager::setDisableTimingHpLower(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y)
{
    setDisableTiming(OccEffectTiming::HpLower, a, b, x, y);
}

void BattleOccurredEffectManager::callbackEffectEnd(BattleOccurredEffect* occurrence)
{
    // A tick in the same step may already have released it (the subject
    // went down); releasing twice would free a pool use it no longer holds.
    if (contains(m_timed, occurrence))
        setDisable(occurrence);
}

void BattleOccurredEffectManager::update(float dt)
{
    if (!m_update)
        return;
    // A tick or an end may change m_timed during the pass. Occurrences released meanwhile are
    // skipped by the check below, and those activated meanwhile get their first step in the next
    // update.
    const EffectList pass = m_timed;
    for (const auto& occurrence : pass) {
        if (contains(m_timed, occurrence.get()))
            occurrence->updateOccuredEffect(dt);
    }
}

// Activations are appended, so with several of one kind this answers the oldest. The pointer is
// not held for the caller: a later release can put the object back into the pool.
BattleOccurredEffect* BattleOccurredEffectManager::getActiveEffect(OccEffectKind kind) const
{
    for (const auto& occurrence : m_active) {
        if (kindOf(occurrence.get()) == kind)
            return occurrence.get();
    }
    return nullptr;
}

bool BattleOccurredEffectManager::searchActiveKind(OccEffectKind kind) const { return getActiveEffect(kind) != nullptr; }

// The first hit is the only one, since setAble ends the old ailment before it adds a new one.
BattleOccurredEffect* BattleOccurredEffectManager::getActiveAilment() const
{
    for (const auto& occurrence : m_active) {
        if (occurrence->isAilment())
            return occurrence.get();
    }
    return nullptr;
}

std::vector<BattleOccurredEffect*> BattleOccurredEffectManager::getActiveSkill() const
{
    std::vector<BattleOccurredEffect*> skills;
    for (const auto& occurrence : m_active) {
        if (occurrence->isSkill())
            skills.push_back(occurrence.get());
    }
    return skills;
}

bool BattleOccurredEffectManager::searchActiveSource(OccEffectSource source) const
{
    return std::any_of(m_active.begin(), m_active.end(), [source](const auto& entry) { return sourceOf(entry.get()) == source; });
}

// The common filter behind productOf and sumOf. Source None means every source, and one kind
// passed twice means that kind alone. The visitor gets the base, not the occurrence, so a hit's
// parameter has no influence on these results.
template <typename Visit>
void BattleOccurredEffectManager::forCounted(OccEffectSource source, OccEffectKind first, OccEffectKind second,
    BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y, Visit visit) const
{
    for (const auto& occurrence : m_active) {
        BattleOccurredEffectBase* base = occurrence->getBase();
        if (source != OccEffectSource::None && base->getOccEffectSource() != source)
            continue;
        const OccEffectKind kind = base->getOccEffectKind();
        if (kind != first && kind != second)
            continue;
        // This is the condition for counting, separate from isAbleMatch, which decides on
        // activation: an active modifier can be left out of one calculation and count in the next.
        if (base->isConditional() && !base->isMatch(a, b, x, y))
            continue;
        visit(base);
    }
}

float BattleOccurredEffectManager::productOf(OccEffectSource source, OccEffectKind first, OccEffectKind second,
    BattleSubject* a, BattleSubject* b, std::uint8_t x, std::uint8_t y) const
{
    // With nothing to count the factor is 1 and changes nothing. Lowering kinds are multiplied in
    // like raising ones, so their parameter has to be below 1: 1.2 and 0.5 give 0.6.
    float product = 1.0f;
    forCounted(source, first, second, a, b, x, y,
        [&product](BattleOccurredEffectBase* base) { product *= base->getEffectParamFloat(); });
    return product;
}

std::int32_t BattleOccurredEffectManager::sumOf(OccEffectKind add, OccEffectKind take, BattleSubject* a,
    BattleSubject* b, std::uint8_t x, std::uint8_t y) const
{
    std::int32_t sum = 0;
    forCounted(OccEffectSource::None, add, take, a, b, x, y, [&sum, add](BattleOccurredEffectBase* base) {
        // Parameters of the lowering kind are stored positive and subtracted here: 50 up and 20
        // down give 30.
        sum += base->getOccEffectKind() == add ? base->getEffectParamInt() : -base->getEffectParamInt();
    });
    return sum;
}

std::int32_t BattleOccurredEffectManager::getHpAdd(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return sumOf(OccEffectKind::MaxHpUp, OccEffectKind::MaxHpDown, a, b, x, y);
}

std::int32_t BattleOccurredEffectManager::getMaxSpAdd(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return sumOf(OccEffectKind::MaxSpAdd, OccEffectKind::MaxSpSub, a, b, x, y);
}

// Reads the same kinds as getHpAdd, but their float parameters. A base that only adds a flat
// amount leaves this factor alone, because init sets its float parameter to 1.
float BattleOccurredEffectManager::getHpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::MaxHpUp, OccEffectKind::MaxHpDown, a, b, x, y);
}

float BattleOccurredEffectManager::getMaxSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::MaxSpAdd, OccEffectKind::MaxSpAdd, a, b, x, y);
}

float BattleOccurredEffectManager::getInitSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::InitSp, OccEffectKind::InitSp, a, b, x, y);
}

float BattleOccurredEffectManager::getUseSpCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::SpUseUp, OccEffectKind::SpUseDown, a, b, x, y);
}

float BattleOccurredEffectManager::getInitEnergyCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::InitEnergy, OccEffectKind::InitEnergy, a, b, x, y);
}

float BattleOccurredEffectManager::getEnergyCorrection(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::None, OccEffectKind::EnergyGainUp, OccEffectKind::EnergyGainDown, a, b, x, y);
}

// This getter and those below limit the product to one source, so that a caller can apply the
// share of each source separately.
float BattleOccurredEffectManager::getGuardianAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::GuardianSupport, OccEffectKind::AtkUp, OccEffectKind::AtkDown, a, b, x, y);
}

float BattleOccurredEffectManager::getGuildEquipmentAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::GuildEquipment, OccEffectKind::AtkUp, OccEffectKind::AtkDown, a, b, x, y);
}

float BattleOccurredEffectManager::getSpecialEventBonusAtk(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::SpecialEventBonus, OccEffectKind::AtkUp, OccEffectKind::AtkDown, a, b, x, y);
}

float BattleOccurredEffectManager::getGuardianDef(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::GuardianSupport, OccEffectKind::DefUp, OccEffectKind::DefDown, a, b, x, y);
}

float BattleOccurredEffectManager::getSpecialEventBonusDef(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::SpecialEventBonus, OccEffectKind::DefUp, OccEffectKind::DefDown, a, b, x, y);
}

float BattleOccurredEffectManager::getGuildSupportAttrGivenDamage(BattleSubject* a, BattleSubject* b, std::uint8_t x,
    std::uint8_t y) const
{
    return productOf(OccEffectSource::GuildSupport, OccEffectKind::AttrDamageUp, OccEffectKind::AttrDamageDown, a, b,
        x, y);
}

// Multiplies the skill effects of one status with weakened stacking, raising and lowering kinds
// apart. Unlike forCounted it checks the activation condition again on each call, so a skill whose
// condition has lapsed stops counting while still active.
float BattleOccurredEffectManager::getSkillCorrection(OccEffectKind up, OccEffectKind down, BattleSubject* a,
    BattleSubject* b, std::uint8_t x, std::uint8_t y) const
{
    std::vector<float> ups;
    std::vector<float> downs;
    for (const auto& occurrence : m_active) {
        BattleOccurredEffectBase* base = occurrence->getBase();
        if (base->getOccEffectSource() != OccEffectSource::Skill)
            continue;
        const bool applies = !base->isAbleConditional() || base->isAbleMatch(a, b, x, y);
        if (!applies)
            continue;
        if (base->getOccEffectKind() == up)
            ups.push_back(valueOf(occurrence.get()));
        else if (base->getOccEffectKind() == down)
            downs.push_back(valueOf(occurrence.get()));
    }
    float upFactor = 1.0f;
    if (!ups.empty()) {
        // Largest first: the strongest raise counts in full and the order of activation has no
        // effect. 1.5 and 1.3 give 1.5 * (1.3 / 15 + 1) = 1.63; a third of 1.2 is divided by 30
        // and adds a factor of 1.04.
        std::sort(ups.begin(), ups.end(), std::greater<float>());
        upFactor = ups[0];
        for (std::size_t i = 1; i < ups.size(); ++i)
            upFactor *= ups[i] / (15.0f * static_cast<float>(i)) + 1.0f;
    }
    float downFactor = 1.0f;
    if (!downs.empty()) {
        // Smallest first, since the smallest factor is the strongest reduction. 0.7 and 0.8 give
        // 0.7 * (0.8 / 10 + 0.9) = 0.686. The step is computed in double and rounded to float each
        // time; doing it all in float could change the last digits.
        std::sort(downs.begin(), downs.end());
        downFactor = downs[0];
        for (std::size_t i = 1; i < downs.size(); ++i)
            downFactor = static_cast<float>(
                static_cast<double>(downFactor) * (static_cast<double>(downs[i]) / (10.0 * static_cast<double>(i)) + 0.9));
    }
    return upFactor * downFactor;
}

// Multiplies the ability effects of one status. Timings that can come up repeatedly in a battle
// are gathered per timing and limited, while the rest go straight into the result without a limit.
float BattleOccurredEffectManager::getAbilityCorrection(OccEffectKind up, OccEffectKind down, BattleSubject* a,
    BattleSubject* b, std::uint8_t x, std::uint8_t y) const
{
    float result = 1.0f;
    std::map<OccEffectTiming, float> stacked; // in timing order
    for (const auto& occurrence : m_active) {
        BattleOccurredEffectBase* base = occurrence->getBase();
        if (base->getOccEffectSource() != OccEffectSource::Ability)
            continue;
        if (base->getOccEffectKind() != up && base->getOccEffectKind() != down)
            continue;
        if (base->isConditional() && !base->isMatch(a, b, x, y))
            continue;
        const float value = valueOf(occurrence.get());
        const OccEffectTiming timing = base->getOccEffectTiming();
        if (timing == OccEffectTiming::EveryWave || timing == OccEffectTiming::AllyDown
            || timing == OccEffectTiming::EnemyKill) {
            // The emplace starts a timing at 1 and leaves an existing product as it is, so the
            // line below works for first and later entries alike.
            auto [it, first] = stacked.emplace(timing, 1.0f);
            it->second *= value;
        } else {
            result *= value;
        }
    }
    if (stacked.empty())
        return result;
    // Fetched only when a limited timing is present; results without one never depend on the
    // settings.
    const BattleSetting::AllData setting = BattleSetting::getInstance()->getData();
    for (const auto& [timing, product] : stacked) {
        // The limits of EveryWave are the starting values, and the two other timings replace them.
        float low = setting.abilityEveryWaveMin;
        float high = setting.abilityEveryWaveMax;
        if (timing == OccEffectTiming::AllyDown) {
            low = setting.abilityAllyDownMin;
            high = setting.abilityAllyDownMax;
        } else if (timing == OccEffectTiming::EnemyKill) {
            low = setting.abilityEnemyDownMin;
            high = setting.abilityEnemyDownMax;
        }
        // Lowered to the maximum first, then raised to the minimum.
        result *= std::max(std::min(product, high), low);
    }
    return result;
}
