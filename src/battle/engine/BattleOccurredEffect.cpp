/*
 * Runs one active modifier on a subject from pooled creation to its end. The manager that
 * activates an occurrence calls initCount and sets itself as manager, then feeds time into
 * updateOccuredEffect. That step reports back to the manager twice over: through its regular
 * callback for a tick and through callbackEffectEnd when time runs out.
 */
#include "battle/engine/BattleOccurredEffect.h"

#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"

#include "engine/RefPtr.h"

BattleOccurredEffect* BattleOccurredEffect::create(BattleOccurredEffectBase* base, std::uint32_t param)
{
    BattleOccurredEffect* effect = BattleOccurredPool::getInstance()->getEffect();
    if (effect != nullptr)
        effect->init(base, param);
    return effect;
}

bool BattleOccurredEffect::init()
{
    PoolObjectBase<BattleOccurredEffect>::init();
    m_id = 0;
    m_able = false;
    m_remainingTime = 0.0f;
    m_timeToNextTick = 0.0f;
    m_base = nullptr;
    m_param = 0;
    m_manager = nullptr;
    return true;
}

bool BattleOccurredEffect::init(BattleOccurredEffectBase* base, std::uint32_t param)
{
    // Must come first: the plain init clears base and parameter too.
    init();
    m_base = base;
    m_param = param;
    return true;
}

void BattleOccurredEffect::initCount()
{
    m_remainingTime = m_base != nullptr ? m_base->getOccEffectTime() : 0.0f;
    m_timeToNextTick = m_base != nullptr ? m_base->getOccEffectInterval() : 0.0f;
}

// Goes by the source, while isAilment goes by the kind.
bool BattleOccurredEffect::isReleasable() const
{
    if (m_base == nullptr)
        return false;
    const OccEffectSource source = m_base->getOccEffectSource();
    return source == OccEffectSource::Skill || source == OccEffectSource::Ailment;
}

bool BattleOccurredEffect::isAilment() const
{
    return m_base != nullptr && BattleOccurredEffectBase::isAilmentKind(m_base->getOccEffectKind());
}

bool BattleOccurredEffect::isSkill() const
{
    return m_base != nullptr && m_base->getOccEffectSource() == OccEffectSource::Skill;
}

void BattleOccurredEffect::updateOccuredEffect(float dt)
{
    // The tick's callback may release this occurrence; keep it until done.
    engine::RefPtr<BattleOccurredEffect> keep(this);
    // An interval of 0 means no ticks, just as a time of 0 means no end by the clock.
    if (m_timeToNextTick > 0.0f) {
        m_timeToNextTick -= dt;
        if (m_timeToNextTick <= 0.0f) {
            if (m_manager != nullptr && m_manager->getRegularEffectCallback())
                m_manager->getRegularEffectCallback()(this);
            // The overshoot is dropped: with interval 1.0 and steps of 0.3, a tick falls every
            // fourth step.
            m_timeToNextTick = m_base != nullptr ? m_base->getOccEffectInterval() : 0.0f;
        }
    }
    // Runs after the tick, so time 3 with interval 1 in steps of 0.5 gives three ticks, then the
    // end.
    if (m_remainingTime > 0.0f) {
        m_remainingTime -= dt;
        if (m_remainingTime <= 0.0f && m_manager != nullptr)
            m_manager->callbackEffectEnd(this);
    }
}
