#include "battle/engine/BattleAffect.h"

#include "battle/engine/BattleAffectPool.h"

#include <cmath>
#include <limits>

BattleAffect* BattleAffect::create()
{
    BattleAffectPool* pool = BattleAffectPool::getInstance();
    return pool != nullptr ? pool->getAffect() : nullptr;
}

bool BattleAffect::init()
{
    PoolObjectBase<BattleAffect>::init();
    m_focusId = 0;
    m_targetId = 0;
    m_attrId = 0;
    m_correctionFlg = 0;
    m_param = 0;
    m_effectKind = SubjectEffect::Damage;
    m_targetKind = SubjectTarget::None;
    m_focusKind = SubjectFocus::Hp;
    m_stagingEffect = SubjectStagingEffect::None;
    return true;
}

void BattleAffect::setParam(double amount)
{
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    // Converting a value outside the 32-bit range is undefined; such an
    // amount can only come from a corrupt factor, so it is held at the ends.
    if (!(amount >= 1.0))
        m_param = 1;
    else if (amount >= kMax)
        m_param = std::numeric_limits<std::uint32_t>::max();
    else
        m_param = static_cast<std::uint32_t>(std::trunc(amount));
}
