#include "battle/engine/BattleSubject.h"

#include "battle/engine/BattleRootEmitter.h"

#include <cstdio>
#include <utility>

void BattleSubject::emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter,
    std::uint32_t id)
{
    char subjectId[16];
    std::snprintf(subjectId, sizeof subjectId, "%d", static_cast<int>(getSubjectId()));
    payload["subject_id"] = std::string(subjectId);
    BattleRootEmitter::getInstance()->emitListener(name, payload, filter, id);
}

void BattleSubject::emitListenerWhole(const std::string& name, std::uint16_t filter, std::uint32_t id)
{
    emitListenerWhole(name, VariantMap {}, filter, id);
}

void BattleSubject::emitListenerAlly(const std::string& name, VariantMap payload, std::uint32_t id)
{
    emitListenerWhole(name, std::move(payload), BattleRootEmitter::getThemselvesFilter(getThemselves()), id);
}

void BattleSubject::emitListenerMyself(const std::string& name, VariantMap payload)
{
    emitListenerAlly(name, std::move(payload), getSubjectId());
}

void BattleSubject::emitListenerAllAlly(const std::string& name, VariantMap payload)
{
    emitListenerAlly(name, std::move(payload), 0);
}
