/*
 * Creates pooled test subjects and turns the bus events of one channel into an ordered list that a
 * test can read back.
 */
#include "BattleTestSubject.h"

#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"

BattleTestSubject* BattleTestSubject::create(std::uint8_t themselves, std::uint32_t subjectId)
{
    auto* subject = new BattleTestSubject();
    // Side and id are set before init() runs, so the overridden getters already answer with them
    // there.
    subject->m_themselves = themselves;
    subject->m_subjectId = subjectId;
    return engine::autoreleaseIfInitialised(subject, subject->init());
}

BattleEventRecorder::BattleEventRecorder(std::uint16_t filter, std::uint32_t subjectId, const std::vector<std::string>& names)
    : m_listener(MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, subjectId)))
{
    for (const std::string& name : names)
        m_listener->setCallBack(name, std::function<void(VariantMap)>([this, name](VariantMap payload) {
            // The closure keeps its own copy of the name, because the caller's vector may be gone
            // when an event arrives.
            m_events.emplace_back(name, std::move(payload));
        }));
}

BattleEventRecorder::~BattleEventRecorder() = default;

std::vector<std::string> BattleEventRecorder::names() const
{
    std::vector<std::string> result;
    for (const auto& event : m_events)
        result.push_back(event.first);
    return result;
}
